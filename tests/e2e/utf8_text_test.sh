#!/usr/bin/env bash
# The Linux program under Xvfb: a UTF-8 log shows its Latin, Cyrillic and CJK glyphs and the
# status bar's mark, a Windows-1252 log renders as before (tests/e2e/utf8_text.sh).
# Usage: utf8_text_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/utf8_text.sh
source "$(dirname "$0")/utf8_text.sh"
use_program "${1:?usage: utf8_text_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
utf8_text_checks
finish
