#!/usr/bin/env bash
# The installed Linux program run as a normal user under Xvfb: without a file it shows the
# installed help text; a file named --help opens as ./--help; on a log in a folder the user
# cannot write, Esc writes the configuration file into the user's XDG folder (made when
# missing, for the user alone), the next start comes back at the page left, and Enter there
# flashes nothing and writes nothing. Runs as the user tests/package/deb_test.sh chose.
# Usage: installed_run.sh PROGRAM
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/../e2e/linux_lib.sh"
use_program "${1:?usage: installed_run.sh PROGRAM}"

# Starts the program where it is installed, with the given arguments; sets VIEWER_PID.
start_viewer() {
    local program=$1
    shift
    "$program" "$@" >"$E2E_WORK/viewer.log" 2>&1 &
    VIEWER_PID=$!
    at_exit 'stop_viewer'
}

config="$HOME/.config/tavrune/config.txt"
log="$E2E_WORK/read-only/big.log"
mkdir -p "$E2E_WORK/read-only"
awk 'BEGIN { for (i = 1; i <= 20000; i++) printf "%06d installed\n", i }' >"$log"
cp "$log" "$E2E_WORK/--help"
chmod a-w "$E2E_WORK/read-only"
at_exit "chmod u+w '$E2E_WORK/read-only'"
[ ! -e "$HOME/.config/tavrune" ] || check_failed "the user's folder exists before the first run"

start_xvfb
start_viewer "$TAVRUNE_PROGRAM"
find_window "Tavrune: readme.txt" || exit 1
wait_for_client_size 900 619
point_at 450 300
screenshot help
brighter_than "the installed help text is shown" 0 2 450 100 0.05
expect_escape_ends_viewer

cd "$E2E_WORK" || exit 1
start_viewer "$TAVRUNE_PROGRAM" ./--help
cd - >/dev/null || exit 1
find_window "Tavrune: --help" || check_failed "./--help did not open the file named --help"
wait_for_client_size 900 619
point_at 450 300
expect_escape_ends_viewer

open_window "$log" 900 619
point_at 450 300
press Next Next Next
screenshot left
save_page_region "$E2E_WORK/left.png"
expect_escape_ends_viewer
[ -f "$config" ] || check_failed "no configuration file at $config"
expect_config_line_ends "$config"
[ "$(file_line "$config" 9)" = "$log" ] || check_failed "line 9 is '$(file_line "$config" 9)'"
[ "$(file_line "$config" 6)" -gt 0 ] || check_failed "the page start saved is not past the top"
[ "$(stat -c %a "$HOME/.config/tavrune")" = 700 ] ||
    check_failed "the configuration folder's mode is $(stat -c %a "$HOME/.config/tavrune")"

open_window "$log" 900 619
point_at 450 300
screenshot restarted
save_page_region "$E2E_WORK/restarted.png"
same_page "the restart shows the page left" "$E2E_WORK/left.png" "$E2E_WORK/restarted.png"
xdotool key Return
snapshot_now read-only-export
expect_pixel "Enter into a read-only folder flashes no row" 850 2 000000
[ ! -e "$E2E_WORK/read-only/Tavrune.txt" ] || check_failed "an export file in the read-only folder"
expect_escape_ends_viewer
finish
