#!/usr/bin/env bash
# The Windows program under Wine on a log cut far below its page (tests/e2e/shrunk_file.sh).
# Usage: shrunk_file_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/shrunk_file.sh
source "$(dirname "$0")/../e2e/shrunk_file.sh"
use_program "${1:?usage: shrunk_file_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
shrunk_file_checks
finish
