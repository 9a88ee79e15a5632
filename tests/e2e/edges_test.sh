#!/usr/bin/env bash
# The Linux program under Xvfb at the edges of what it is given: FIFOs as the log, as the
# configuration file and as the export file never hold it up, a path of 1100 characters
# opens, a file name holding a line end or letters outside Windows-1252 is stored safely, and
# a save that cannot be made keeps the last configuration and ends the process with code 1.
# Usage: edges_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
use_program "${1:?usage: edges_test.sh PATH_TO_TAVRUNE}"

logs="$E2E_WORK/logs"
mkdir -p "$logs"
log="$logs/app.log"
for i in $(seq 1 300); do echo "line $i of the log"; done >"$log"
config="$E2E_WORK/program/data/config.txt"

# run_to_escape WHAT FILE [KEY...]: starts the program on FILE, waits for its window, presses
# the keys and Esc, and waits for the end; sets EXIT_CODE. No window in 30 s ends the script.
run_to_escape() {
    local what=$1 file=$2
    shift 2
    open_window "$file" 900 619
    point_at 450 300
    [ $# -eq 0 ] || press "$@"
    screenshot "$(echo "$what" | tr -c 'a-z0-9\n' '-')"
    press Escape
    wait_for_exit 5 || check_failed "$what: Esc did not end the process within 5 s"
}

expect_exit_code() {
    [ "$EXIT_CODE" = "$2" ] || check_failed "$1: exit code $EXIT_CODE, expected $2"
}

start_xvfb
prepare_program

# A path of 1100 characters: folders of 100 characters each.
deep="$logs"
while [ ${#deep} -lt 1100 ]; do deep="$deep/$(printf 'd%.0s' $(seq 1 100))"; done
mkdir -p "$deep"
echo "first line of a deep log" >"$deep/deep.log"
open_window "$deep/deep.log" 900 619
expect_opened_window deep.log
point_at 450 300
screenshot long-path
brighter_than "a path of ${#deep} characters opens its file" 0 2 240 18 0.05
press Escape
wait_for_exit 5 || check_failed "long path: Esc did not end the process within 5 s"
expect_exit_code "long path" 0

# A FIFO as the log: an empty page with the status bar, and Esc ends the process.
mkfifo "$logs/app.fifo"
run_to_escape "fifo log" "$logs/app.fifo" Next Down ctrl+Next
darker_than "a FIFO shows an empty page" 0 0 900 570 0.001
expect_status_bar
expect_exit_code "fifo log" 0
[ "$(file_line "$config" 8)" = 0 ] || check_failed "a FIFO is stored with size $(file_line "$config" 8)"

# A FIFO as the export file: Enter exports nothing into it.
mkfifo "$logs/Tavrune.txt"
run_to_escape "fifo export" "$log" Return
expect_exit_code "fifo export" 0
[ -p "$logs/Tavrune.txt" ] || check_failed "the export FIFO was replaced"
rm "$logs/Tavrune.txt"

# A FIFO as the configuration file: the defaults stand, and the save puts a file in its place.
rm -f "$config"
mkfifo "$config"
run_to_escape "fifo config" "$log"
expect_exit_code "fifo config" 0
[ -f "$config" ] && expect_config_line_ends "$config"

# A file name with a line end: line 9 stays empty and every line keeps its place.
odd="$logs/two"$'\n'"lines.log"
cp "$log" "$odd"
run_to_escape "line end in the name" "$odd" Next
expect_config_line_ends "$config"
[ -z "$(file_line "$config" 9)" ] || check_failed "line 9 holds '$(file_line "$config" 9)'"

# A name outside Windows-1252 is stored as its own bytes.
wide="$logs/日志.log"
cp "$log" "$wide"
run_to_escape "name outside the ANSI code page" "$wide" Next
[ "$(file_line "$config" 9)" = "$wide" ] ||
    check_failed "line 9 is '$(file_line "$config" 9)', expected '$wide'"
expect_no_temporary "after a save" "$config"

# No room to write (a file-size limit of 0, its signal ignored, so that writes fail as on a
# full disk): the last configuration stays whole and the exit code says the save failed.
cp "$config" "$E2E_WORK/last-config.txt"
trap '' XFSZ
ulimit -S -f 0
open_in_viewer "$log"
ulimit -S -f unlimited
trap - XFSZ
find_window "Tavrune: " || exit 1
wait_for_client_size 900 619
point_at 450 300
press Next Next Escape
wait_for_exit 5 || check_failed "full disk: Esc did not end the process within 5 s"
expect_exit_code "a save on a full disk" 1
cmp -s "$config" "$E2E_WORK/last-config.txt" || check_failed "the full disk changed the configuration"
expect_no_temporary "after a save on a full disk" "$config"

# A folder in the configuration file's place cannot be replaced.
rm "$config"
mkdir "$config"
run_to_escape "folder as the configuration" "$log" Next
expect_exit_code "a save over a folder" 1
[ -d "$config" ] || check_failed "the folder in the configuration's place was replaced"
expect_no_temporary "after a save over a folder" "$config"
finish
