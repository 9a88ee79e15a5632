#!/usr/bin/env bash
# The Windows program under Wine in Xvfb on logs with long lines and on a log cut while shown
# (tests/e2e/page_edges.sh).
# Usage: page_edges_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/page_edges.sh
source "$(dirname "$0")/../e2e/page_edges.sh"
use_program "${1:?usage: page_edges_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
page_edges_checks
finish
