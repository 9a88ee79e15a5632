#!/usr/bin/env bash
# The Windows program under Wine when the session ends before Esc (wineboot --end-session,
# which sends the windows WM_QUERYENDSESSION and WM_ENDSESSION as a Windows logoff does):
# config.txt then holds exactly what Esc writes after the same keys (tests/e2e/session_end.sh).
# Usage: session_end_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/session_end.sh
source "$(dirname "$0")/../e2e/session_end.sh"
use_program "${1:?usage: session_end_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
session_end_by_esc

run_keys
"$WINE" wineboot --end-session >/dev/null 2>&1
for _ in $(seq 1 100); do
    [ -f "$config" ] && break
    sleep 0.1
done
sleep 0.5
expect_saved_as_esc "the session's end"
stop_viewer
finish
