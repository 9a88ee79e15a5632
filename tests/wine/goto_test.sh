#!/usr/bin/env bash
# The Windows program under Wine in Xvfb: Ctrl+G goes to a line, a share of the file and a
# time, and Esc in its prompt does not quit (tests/e2e/goto.sh).
# Usage: goto_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/goto.sh
source "$(dirname "$0")/../e2e/goto.sh"
use_program "${1:?usage: goto_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
goto_checks
finish
