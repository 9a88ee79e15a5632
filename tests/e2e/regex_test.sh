#!/usr/bin/env bash
# The Linux program under Xvfb: F7 reads the search text as a regular expression; Enter
# exports the rows it matches, F4 shows them alone, F3 lands on the next, a fault shows in
# the status bar and the mode is saved (tests/e2e/regex.sh).
# Usage: regex_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/regex.sh
source "$(dirname "$0")/regex.sh"
use_program "${1:?usage: regex_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
open_window "$regex_log" 900 619
regex_checks
finish
