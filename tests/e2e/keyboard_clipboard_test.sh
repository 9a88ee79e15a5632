#!/usr/bin/env bash
# The Linux program under Xvfb: characters typed on US, German and French layouts, the id
# pasted with Ctrl+V and found with F3, the cursor row copied with Ctrl+C
# (tests/e2e/keyboard_clipboard.sh).
# Usage: keyboard_clipboard_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/keyboard_clipboard.sh
source "$(dirname "$0")/keyboard_clipboard.sh"
use_program "${1:?usage: keyboard_clipboard_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
open_window "$keys_log" 900 619
keyboard_checks
accent_checks
clipboard_checks
copy_during_find_checks
setxkbmap -layout us
finish
