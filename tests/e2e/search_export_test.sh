#!/usr/bin/env bash
# The Linux program under Xvfb: a typed search text colours the rows that hold it, Enter
# exports them under a green flash, again when held, and a later run restores the search
# text and starts a new block in the export file (tests/e2e/search_export.sh).
# Usage: search_export_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/search_export.sh
source "$(dirname "$0")/search_export.sh"
use_program "${1:?usage: search_export_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
open_window "$search_log" 900 619
search_export_checks
finish
