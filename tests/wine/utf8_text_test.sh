#!/usr/bin/env bash
# The Windows program under Wine in Xvfb: a UTF-8 log shows its Latin, Cyrillic and CJK glyphs
# and the status bar's mark, a Windows-1252 log renders as before (tests/e2e/utf8_text.sh).
# Usage: utf8_text_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/utf8_text.sh
source "$(dirname "$0")/../e2e/utf8_text.sh"
use_program "${1:?usage: utf8_text_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
utf8_text_checks
finish
