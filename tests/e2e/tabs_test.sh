#!/usr/bin/env bash
# The Linux program under Xvfb: a tab-separated log lines up in columns of 8, in
# Windows-1252 and in UTF-8 (tests/e2e/tabs.sh).
# Usage: tabs_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/tabs.sh
source "$(dirname "$0")/tabs.sh"
use_program "${1:?usage: tabs_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
tab_checks
finish
