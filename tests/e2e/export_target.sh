# shellcheck shell=bash
# Checks that Enter never writes into the shown file when a name other than "Tavrune.txt" leads
# to the export file, shared by both programs' export_target scripts: the file stays as it was,
# no rows flash green, and the status bar says why. Sourced after the program's library; the
# script opens the export file under such names and calls export_target_checks for each.

folder="$E2E_WORK/logs"
mkdir -p "$folder"
export_file="$folder/Tavrune.txt"
seq -f 'entry %04g' 0 9 >"$export_file"
original="$E2E_WORK/original.txt"
cp "$export_file" "$original"

# White pixels of the status note's first 20 columns, right of the centred search line and
# left of where the author credit stands without a note.
note_pixels() {
    count_client_colour 474 $((CLIENT_H - 22)) 200 18 FFFFFF
}

# export_target_checks WHAT: Enter on the shown page, then the checks; Esc ends the viewer.
export_target_checks() {
    local quiet
    point_at 450 300
    screenshot "$1 before Enter"
    quiet=$(note_pixels)
    xdotool key Return
    snapshot_now "$1 after Enter"
    expect_pixel "$1: no green flash" 850 "$(row_y 0)" 000000
    sleep 0.3
    screenshot "$1 with the note"
    cmp -s "$export_file" "$original" || check_failed "$1: Enter wrote into the shown file"
    [ "$(note_pixels)" -gt $((quiet + 50)) ] || check_failed "$1: no note (see $SHOT)"
    expect_escape_ends_viewer
}
