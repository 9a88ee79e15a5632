#!/usr/bin/env bash
# The unpacked zip under Wine, run as a normal user from a folder it cannot write: Esc keeps
# the configuration file under the user's local application data (its Tavrune folder made
# when missing) and nothing in the program's folder, and the next start comes back at the
# page left. Runs as the user tests/package/zip_test.sh chose. Usage: portable_wine_run.sh ZIP
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/../wine/lib.sh"
zip=${1:?usage: portable_wine_run.sh ZIP}

unpacked="$E2E_WORK/unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip") || { echo "cannot unpack $zip" >&2; exit 1; }
program_folder="$unpacked/$(basename "$zip" .zip)"
chmod -R a-w "$program_folder"
at_exit "chmod -R u+w '$program_folder'"
if touch "$program_folder/data/probe" 2>/dev/null; then
    echo "the program's folder can still be written (running as root?)" >&2
    exit 1
fi

# Starts the unpacked program in its own folder with the given arguments; sets VIEWER_PID.
start_viewer() {
    local folder=$1
    shift
    (cd "$folder" && exec "$WINE" tavrune.exe "$@") >"$E2E_WORK/viewer.log" 2>&1 &
    VIEWER_PID=$!
    at_exit 'stop_viewer'
}
use_program "$program_folder"

log="$E2E_WORK/big.log"
awk 'BEGIN { for (i = 1; i <= 20000; i++) printf "%06d portable\n", i }' >"$log"

start_xvfb
prepare_program
state_folders() {
    find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/Tavrune' -type d
}
[ -z "$(state_folders)" ] || check_failed "the Tavrune folder exists before the first run"

open_window "$log" 900 619
point_at 450 300
press Next Next Next
screenshot left
save_page_region "$E2E_WORK/left.png"
expect_escape_ends_viewer
config="$(state_folders | head -n 1)/config.txt"
echo "state kept in $config"
[ -f "$config" ] || check_failed "no configuration file under the local application data"
[ ! -e "$program_folder/data/config.txt" ] || check_failed "a config.txt beside the program"
[ -z "$(find "$program_folder" -newer "$zip" -type f)" ] ||
    check_failed "files written in the program's folder"
expect_config_line_ends "$config"
[ "$(file_line "$config" 9)" = "$(program_path "$log")" ] ||
    check_failed "line 9 is '$(file_line "$config" 9)'"
[ "$(file_line "$config" 6)" -gt 0 ] || check_failed "the page start saved is not past the top"

open_window "$log" 900 619
point_at 450 300
screenshot restarted
save_page_region "$E2E_WORK/restarted.png"
same_page "the restart shows the page left" "$E2E_WORK/left.png" "$E2E_WORK/restarted.png"
expect_escape_ends_viewer
finish
