#!/usr/bin/env bash
# The Windows program under Wine in Xvfb: characters typed on US, German and French layouts
# as Wine's keyboard gives them through WM_CHAR, the id pasted with Ctrl+V (Wine bridges the X
# CLIPBOARD to CF_UNICODETEXT) and found with F3, the cursor row copied with Ctrl+C
# (tests/e2e/keyboard_clipboard.sh).
# Usage: keyboard_clipboard_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/keyboard_clipboard.sh
source "$(dirname "$0")/../e2e/keyboard_clipboard.sh"
use_program "${1:?usage: keyboard_clipboard_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
open_window "$keys_log" 900 619
keyboard_checks
accent_checks
clipboard_checks
copy_during_find_checks
setxkbmap -layout us
finish
