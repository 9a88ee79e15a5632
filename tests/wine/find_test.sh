#!/usr/bin/env bash
# The Windows program under Wine in Xvfb: F3 and Shift+F3 find through the file, land on the
# rows and columns of the hits and say when there is none; a long find shows its progress and
# a key ends it (tests/e2e/find.sh).
# Usage: find_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/find.sh
source "$(dirname "$0")/../e2e/find.sh"
use_program "${1:?usage: find_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
open_window "$find_log" 900 619
find_checks
finish
