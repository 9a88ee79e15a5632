#!/usr/bin/env bash
# The Linux program under Xvfb: Ctrl+G goes to a line, a share of the file and a time, and
# Esc in its prompt does not quit (tests/e2e/goto.sh).
# Usage: goto_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/goto.sh
source "$(dirname "$0")/goto.sh"
use_program "${1:?usage: goto_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
goto_checks
finish
