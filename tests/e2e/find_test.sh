#!/usr/bin/env bash
# The Linux program under Xvfb: F3 and Shift+F3 find through the file, land on the rows and
# columns of the hits and say when there is none; a long find shows its progress and a key
# ends it (tests/e2e/find.sh).
# Usage: find_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/find.sh
source "$(dirname "$0")/find.sh"
use_program "${1:?usage: find_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
open_window "$find_log" 900 619
find_checks
finish
