#!/usr/bin/env bash
# The Linux program under Xvfb: F4 shows only the matching rows, Enter exports them,
# Ctrl+Page Down shows the last ones, F4 off returns to their context, Ctrl+Enter writes
# every match of a 100 MB log, Page Up after the last page and the opposite view far into it
# show the rows a scan without the pool shows (tests/e2e/filter.sh).
# Usage: filter_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/filter.sh
source "$(dirname "$0")/filter.sh"
use_program "${1:?usage: filter_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
open_window "$filter_log" 900 619
filter_checks
finish
