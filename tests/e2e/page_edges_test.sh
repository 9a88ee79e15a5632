#!/usr/bin/env bash
# The Linux program under Xvfb on logs with long lines and on a log cut while shown
# (tests/e2e/page_edges.sh).
# Usage: page_edges_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/page_edges.sh
source "$(dirname "$0")/page_edges.sh"
use_program "${1:?usage: page_edges_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
page_edges_checks
finish
