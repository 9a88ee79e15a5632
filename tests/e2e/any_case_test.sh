#!/usr/bin/env bash
# The Linux program under Xvfb: F6 matches the search text in any case, Enter exports those
# rows, Ctrl+Backspace clears the text, and the mode is saved (tests/e2e/any_case.sh).
# Usage: any_case_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/any_case.sh
source "$(dirname "$0")/any_case.sh"
use_program "${1:?usage: any_case_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
open_window "$case_log" 900 619
any_case_checks
finish
