#!/usr/bin/env bash
# The Linux program under Xvfb: a UTF-16LE log written as PowerShell writes one renders as its
# UTF-8 twin, F3 finds a typed word, Enter exports it as UTF-8, F8 cycles the encodings and
# Ctrl+G finds a time (tests/e2e/utf16_text.sh).
# Usage: utf16_text_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/utf16_text.sh
source "$(dirname "$0")/utf16_text.sh"
use_program "${1:?usage: utf16_text_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
utf16_text_checks
finish
