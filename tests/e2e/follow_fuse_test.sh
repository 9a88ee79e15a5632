#!/usr/bin/env bash
# The Linux program following a log on a file system that sends no change notices for writes
# made beside it: a bindfs mount of a folder, written through the folder itself. The watch is
# set up but stays silent, so the poll alone shows the new lines; once it has found a change
# that no notice told, it stays at 250 ms however quiet the log is.
# Usage: follow_fuse_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
use_program "${1:?usage: follow_fuse_test.sh PATH_TO_TAVRUNE}"

source_folder="$E2E_WORK/source"
mounted="$E2E_WORK/mounted"
mkdir -p "$source_folder" "$mounted"
if ! bindfs "$source_folder" "$mounted" 2>"$E2E_WORK/bindfs.log"; then
    echo "cannot mount with bindfs: $(cat "$E2E_WORK/bindfs.log")" >&2
    exit 1
fi
at_exit "fusermount -u '$mounted'"
seq -f 'line %04g' 0 99 >"$source_folder/app.log"

# expect_last_row WHAT WORD: the bottom row holds WORD, typed as the search text.
expect_last_row() {
    local k
    for ((k = 0; k < ${#2}; k++)); do press "${2:k:1}"; done
    screenshot "$1"
    expect_pixel "$1: the last row holds $2" 850 "$(row_y 31)" F2AA19
    for ((k = 0; k < ${#2}; k++)); do press BackSpace; done
}

start_xvfb
prepare_program
open_window "$mounted/app.log" 900 619
point_at 450 300
press F5
echo "written beside the mount" >>"$source_folder/app.log"
sleep 0.6
expect_last_row "at the poll" beside
# Quiet for more than 10 s, which stretches the poll only where notices keep up.
sleep 11
echo "after a quiet spell" >>"$source_folder/app.log"
sleep 0.4
expect_last_row "after a quiet spell" quiet
expect_escape_ends_viewer
finish
