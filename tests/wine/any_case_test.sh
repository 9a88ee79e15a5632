#!/usr/bin/env bash
# The Windows program under Wine in Xvfb: F6 matches the search text in any case, Enter
# exports those rows, Ctrl+Backspace clears the text, and the mode is saved
# (tests/e2e/any_case.sh).
# Usage: any_case_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/any_case.sh
source "$(dirname "$0")/../e2e/any_case.sh"
use_program "${1:?usage: any_case_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
open_window "$case_log" 900 619
any_case_checks
finish
