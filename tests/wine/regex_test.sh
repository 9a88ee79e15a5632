#!/usr/bin/env bash
# The Windows program under Wine in Xvfb: F7 reads the search text as a regular expression;
# Enter exports the rows it matches, F4 shows them alone, F3 lands on the next, a fault
# shows in the status bar and the mode is saved (tests/e2e/regex.sh).
# Usage: regex_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/regex.sh
source "$(dirname "$0")/../e2e/regex.sh"
use_program "${1:?usage: regex_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
open_window "$regex_log" 900 619
regex_checks
finish
