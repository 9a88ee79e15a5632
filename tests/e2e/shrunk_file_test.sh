#!/usr/bin/env bash
# The Linux program on a log cut far below its page (tests/e2e/shrunk_file.sh).
# Usage: shrunk_file_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/shrunk_file.sh
source "$(dirname "$0")/shrunk_file.sh"
use_program "${1:?usage: shrunk_file_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
shrunk_file_checks
finish
