#!/usr/bin/env bash
# The Windows program under Wine on a log of lone CR line ends (tests/e2e/line_ends.sh).
# Usage: line_ends_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/line_ends.sh
source "$(dirname "$0")/../e2e/line_ends.sh"
use_program "${1:?usage: line_ends_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
line_end_checks
finish
