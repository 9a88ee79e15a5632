# shellcheck shell=bash
# The checks of both programs' export_full_disk_test.sh: Enter and Ctrl+Enter when the export
# cannot be written whole, the program running under a file-size limit, which refuses writes
# as a full disk does, with no room at all and with room for the header and a few rows.
# Tavrune.txt keeps exactly its earlier bytes (cut back, no torn header or row), no row
# flashes green, the status bar shows the note, and the program goes on and ends with code 0.
# A Ctrl+Enter with room for its first block of rows keeps the header and that block's whole
# rows. Sourced after the program's library, whose start_viewer honours VIEWER_FILE_LIMIT.

folder="$E2E_WORK/logs"
mkdir -p "$folder"
log="$folder/app.log"
seq -f 'line %05g of the log' 1 500 >"$log"
# 20000 lines of 21 bytes: Ctrl+Enter's first block of 256 KiB (262144 bytes) holds 11915
# of them with their LF (262130 bytes), 11915 * 23 bytes in the file with CR LF.
big_log="$folder/big.log"
seq -f 'line %05g of the log' 1 20000 >"$big_log"
export_file="$folder/Tavrune.txt"
limit=8192

# refused_export_checks WHAT ROOM KEY: an export file of limit - ROOM bytes, then KEY.
refused_export_checks() {
    head -c $((limit - $2)) /dev/zero | tr '\0' 'e' >"$export_file"
    cp "$export_file" "$E2E_WORK/before.txt"
    VIEWER_FILE_LIMIT=$limit open_window "$log" 900 619
    expect_refused_enter "$1" "$3"
    cmp -s "$export_file" "$E2E_WORK/before.txt" ||
        check_failed "$1: the export file is $(stat -c %s "$export_file") bytes, not as before"
    expect_escape_ends_viewer
}

# kept_block_checks: Ctrl+Enter over big.log with room for the 3 blank lines, the header
# "big.log [MM/DD/YY HH:MM:SS]" with its 2 line ends (37 bytes) and the first block, but not
# for the second: the file ends with the first block's last row, whole.
kept_block_checks() {
    local before=$((limit - 100))
    local kept=$((before + 37 + 11915 * 23))
    head -c "$before" /dev/zero | tr '\0' 'e' >"$export_file"
    VIEWER_FILE_LIMIT=$((kept + 1000)) open_window "$big_log" 900 619
    expect_refused_enter "Ctrl+Enter with room for a block" ctrl+Return
    [ "$(stat -c %s "$export_file")" = "$kept" ] ||
        check_failed "Ctrl+Enter with room for a block: the export file is $(stat -c %s "$export_file") bytes, not $kept"
    tail -c 23 "$export_file" | cmp -s - <(printf 'line 11915 of the log\r\n') ||
        check_failed "Ctrl+Enter with room for a block: the file does not end with row 11915 whole"
    expect_escape_ends_viewer
}

export_full_disk_checks() {
    refused_export_checks "no room" 0 Return
    refused_export_checks "room for a header and rows" 100 Return
    refused_export_checks "Ctrl+Enter, no room" 0 ctrl+Return
    refused_export_checks "Ctrl+Enter, room for a header and rows" 100 ctrl+Return
    kept_block_checks
}
