#!/usr/bin/env bash
# The Windows program under Wine in Xvfb: a tab-separated log lines up in columns of 8, in
# Windows-1252 and in UTF-8 (tests/e2e/tabs.sh).
# Usage: tabs_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/tabs.sh
source "$(dirname "$0")/../e2e/tabs.sh"
use_program "${1:?usage: tabs_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
tab_checks
finish
