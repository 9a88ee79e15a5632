#!/usr/bin/env bash
# The Linux program on a log of lone CR line ends (tests/e2e/line_ends.sh).
# Usage: line_ends_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/line_ends.sh
source "$(dirname "$0")/line_ends.sh"
use_program "${1:?usage: line_ends_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
line_end_checks
finish
