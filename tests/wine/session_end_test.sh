#!/usr/bin/env bash
# The Windows program under Wine when the session ends before Esc (wineboot --end-session,
# which sends the windows WM_QUERYENDSESSION and WM_ENDSESSION as a Windows logoff does):
# config.txt then holds exactly what Esc writes after the same keys, and no temporary file
# is left.
# Usage: session_end_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
use_program "${1:?usage: session_end_test.sh BUILD_WINDOWS_DIR}"

log="$E2E_WORK/logs/app.log"
mkdir -p "$(dirname "$log")"
seq -f 'line %05g of the log' 1 5000 >"$log"
config="$E2E_WORK/program/data/config.txt"

# The same keys every run: three pages down, a column right and a search text.
run_keys() {
    rm -f "$config"
    open_window "$log" 900 619
    point_at 450 300
    press Next Next Next Right l o g
}

start_xvfb
prepare_program
run_keys
expect_escape_ends_viewer
cp "$config" "$E2E_WORK/by_esc.txt"
[ "$(file_line "$config" 11)" = log ] || check_failed "Esc saved no search text"

run_keys
"$WINE" wineboot --end-session >/dev/null 2>&1
for _ in $(seq 1 100); do
    [ -f "$config" ] && break
    sleep 0.1
done
sleep 0.5
if ! cmp -s "$config" "$E2E_WORK/by_esc.txt"; then
    check_failed "config.txt differs from Esc's: $(tr '\r\n' '|/' <"$config" 2>&1)"
fi
expect_no_temporary "the session's end" "$config"
stop_viewer
finish
