# shellcheck shell=bash
# The checks of both programs' export_full_disk_test.sh: Enter when the export cannot be
# written whole, the program running under a file-size limit, which refuses writes as a full
# disk does, with no room at all and with room for the header and a few rows. Tavrune.txt
# keeps exactly its earlier bytes (cut back, no torn header or row), no row flashes green,
# the status bar shows the note, and the program goes on and ends with code 0. Sourced after
# the program's library, whose start_viewer honours VIEWER_FILE_LIMIT.

folder="$E2E_WORK/logs"
mkdir -p "$folder"
log="$folder/app.log"
seq -f 'line %05g of the log' 1 500 >"$log"
export_file="$folder/Tavrune.txt"
limit=8192

# refused_export_checks WHAT ROOM: an export file of limit - ROOM bytes, then Enter.
refused_export_checks() {
    head -c $((limit - $2)) /dev/zero | tr '\0' 'e' >"$export_file"
    cp "$export_file" "$E2E_WORK/before.txt"
    VIEWER_FILE_LIMIT=$limit open_window "$log" 900 619
    expect_refused_enter "$1"
    cmp -s "$export_file" "$E2E_WORK/before.txt" ||
        check_failed "$1: the export file is $(stat -c %s "$export_file") bytes, not as before"
    expect_escape_ends_viewer
}

export_full_disk_checks() {
    refused_export_checks "no room" 0
    refused_export_checks "room for a header and rows" 100
}
