#!/usr/bin/env bash
# The Linux program under Xvfb, over several runs on one large log: page, column and window
# position come back at the next start, also after an append; a changed sampled byte opens
# the top; a saved maximized state covers the screen (tests/e2e/saved_state.sh).
# Usage: saved_state_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/saved_state.sh
source "$(dirname "$0")/saved_state.sh"
use_program "${1:?usage: saved_state_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
saved_state_checks
finish
