# shellcheck shell=bash
# The checks of both programs' search_export_test.sh: the empty search text's dim hint, which
# the first typed character replaces; a typed search text colours the rows
# that hold it, Enter writes them to the export file beside the log under a green flash, a
# second Enter and a held one append them again, and a later run restores the search text and
# starts a new block in the file. An export into a folder where the export file cannot be
# written flashes nothing and shows a note until the next key. Sourced after the program's
# library; the script starts the viewer on search_log and then calls search_export_checks.

# Rows 2, 5 and 6 hold "kiwi": in the visible columns, twice at the start, and only right of
# the 89 visible columns. Row 3 holds it in capitals only, which does not match.
folder="$E2E_WORK/logs"
mkdir -p "$folder"
search_log="$folder/kiwi.log"
matching=("row 02 has kiwi in it" "kiwikiwi twice at the start"
    "$(printf '%-100s' 'row 06 far')kiwi far right")
{
    echo "row 00 first"
    echo "row 01 plain"
    echo "${matching[0]}"
    echo "row 03 KIWI in capitals"
    echo "row 04 plain"
    echo "${matching[1]}"
    echo "${matching[2]}"
    for i in $(seq 7 60); do echo "row $i plain"; done
} >"$search_log"
export_file="$folder/Tavrune.txt"
rows="$E2E_WORK/rows.txt"
printf '%s\r\n' "${matching[@]}" >"$rows"

# A folder where "Tavrune.txt" is itself a folder: no one can append to it, not even root.
blocked_folder="$E2E_WORK/blocked"
mkdir -p "$blocked_folder/Tavrune.txt"
cp "$search_log" "$blocked_folder/kiwi.log"

# Copies the status bar's note columns (47 to 66 of the 89) of the last screenshot to FILE.
save_note_region() {
    convert "$SHOT" -crop "200x18+$((CLIENT_X + 475))+$((CLIENT_Y + CLIENT_H - 22))" +repage "$1"
}

# The blocked folder's log with the restored search text: Enter flashes no row, a note shows
# in the status bar until the next key, and nothing is written.
export_failure_checks() {
    open_window "$blocked_folder/kiwi.log" 900 619
    point_at 450 400
    screenshot blocked-before
    save_note_region "$E2E_WORK/note-before.png"
    xdotool key Return
    snapshot_now blocked-export
    for r in 2 5 6; do expect_pixel "blocked export: no flash on row $r" 850 "$(row_y "$r")" F2AA19; done
    sleep 0.7
    screenshot blocked-note
    for r in 2 5 6; do expect_pixel "blocked export: still no flash on row $r" 850 "$(row_y "$r")" F2AA19; done
    save_note_region "$E2E_WORK/note-shown.png"
    [ "$(compare -metric AE "$E2E_WORK/note-before.png" "$E2E_WORK/note-shown.png" null: 2>&1)" != 0 ] ||
        check_failed "blocked export: no note in the status bar (see $SHOT)"
    press shift
    screenshot blocked-after-key
    save_note_region "$E2E_WORK/note-after.png"
    same_page "blocked export: a key ends the note" "$E2E_WORK/note-before.png" "$E2E_WORK/note-after.png"
    [ -z "$(ls -A "$blocked_folder/Tavrune.txt")" ] || check_failed "blocked export wrote something"
    cmp -s "$search_log" "$blocked_folder/kiwi.log" || check_failed "blocked export changed the log"
    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the blocked run within 5 s"
}

# Blank-cell and cell-range checks of the page: row r spans y = 18 r + 2 to 18 r + 19, and
# column c of the 89 centred cells spans x = 5 + 10 c to 5 + 10 c + 9.
expect_search_colours() {
    expect_pixel "$1: row 2 matches" 850 "$(row_y 2)" F2AA19
    expect_pixel "$1: row 5 matches" 850 "$(row_y 5)" F2AA19
    expect_pixel "$1: row 6 matches beyond the view" 850 "$(row_y 6)" F2AA19
    expect_pixel "$1: row 1 is plain" 850 "$(row_y 1)" 000000
    expect_pixel "$1: row 3 (capitals) is plain" 850 "$(row_y 3)" 000000
    [ "$(count_client_colour 115 38 40 18 FF0000)" -gt 20 ] ||
        check_failed "$1: no red in the matched cells 11 to 14 of row 2"
    [ "$(count_client_colour 5 38 110 18 FF0000)" = 0 ] ||
        check_failed "$1: red outside the match in row 2"
    [ "$(count_client_colour 5 92 80 18 FF0000)" -gt 40 ] ||
        check_failed "$1: no red in the two matches of row 5"
    [ "$(count_client_colour 85 92 805 18 FF0000)" = 0 ] ||
        check_failed "$1: red after the matches of row 5"
    [ "$(count_client_colour 0 110 900 18 FF0000)" = 0 ] ||
        check_failed "$1: red in row 6, whose match is out of view"
}

# The Enter release exports and flashes exactly the matching rows; 1 s later they are orange.
press_enter_and_check_flash() {
    xdotool key Return
    snapshot_showing "$1-flash" 850 "$(row_y 2)" 009B00
    for r in 2 5 6; do expect_pixel "$1: flash on row $r" 850 "$(row_y "$r")" 009B00; done
    for r in 1 3 4; do expect_pixel "$1: no flash on row $r" 850 "$(row_y "$r")" 000000; done
    sleep 1
    screenshot "$1-after-flash"
    expect_pixel "$1: the flash ended on row 2" 850 "$(row_y 2)" F2AA19
}

# Pixels of colour RRGGBB in the status bar from client x X, W wide.
status_pixels() {
    count_client_colour "$1" $((CLIENT_H - 22)) "$2" 18 "$3"
}

# The 61 lines counted, the line mark "line 1 of 61" fills columns 18 to 29 (pixels 184 to
# 303), which reach into the hint's centred place (276 to 505): the hint stands a column after
# the mark instead, from pixel 314 to 543, grey, and nothing of it covers the mark. The first
# typed character takes its place ("k|" centred at 386 to 405).
hint_checks() {
    [ "$(status_pixels 314 230 A0A0A0)" -gt 20 ] ||
        check_failed "no dim hint with an empty search text (see $SHOT)"
    [ "$(status_pixels 314 230 FFFFFF)" = 0 ] || check_failed "the hint is not dim (see $SHOT)"
    [ "$(status_pixels 184 120 FFFFFF)" -gt 20 ] || check_failed "no line mark (see $SHOT)"
    [ "$(status_pixels 104 210 A0A0A0)" = 0 ] ||
        check_failed "the hint covers the line mark (see $SHOT)"
    press k
    screenshot first-character
    [ "$(status_pixels 104 700 A0A0A0)" = 0 ] ||
        check_failed "the hint stays after the first typed character (see $SHOT)"
    [ "$(status_pixels 386 20 FFFFFF)" -gt 10 ] ||
        check_failed "the typed k does not show in the search line (see $SHOT)"
}

search_export_checks() {
    local first second held size
    point_at 450 400
    screenshot before-search
    expect_pixel "no match without a search text" 850 "$(row_y 2)" 000000

    hint_checks

    press i w i
    screenshot searched
    expect_search_colours "typed kiwi"

    press_enter_and_check_flash first-export
    first="$E2E_WORK/first-export.txt"
    { printf '\r\n'; cat "$rows"; } >"$first"
    expect_export "first export" "$export_file" kiwi.log "$first"

    press_enter_and_check_flash second-export
    second="$E2E_WORK/second-export.txt"
    { cat "$first"; printf '\r\n'; cat "$rows"; } >"$second"
    expect_export "second export" "$export_file" kiwi.log "$second"

    # Enter held until the keyboard repeats it exports once, on the release.
    hold_key Return 1.5
    sleep 0.6
    held="$E2E_WORK/held-export.txt"
    { cat "$second"; printf '\r\n'; cat "$rows"; } >"$held"
    expect_export "held Enter" "$export_file" kiwi.log "$held"

    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the process within 5 s"
    [ "$(file_line "$E2E_WORK/program/data/config.txt" 11)" = kiwi ] ||
        check_failed "the search text was not saved"

    # A later run: the search text comes back, and its first export starts after three empty
    # lines.
    cp "$export_file" "$E2E_WORK/after-first-run.txt"
    open_window "$search_log" 900 619
    point_at 450 400
    screenshot restored-search
    expect_search_colours "restored kiwi"
    press_enter_and_check_flash later-run
    size=$(stat -c %s "$E2E_WORK/after-first-run.txt")
    head -c "$size" "$export_file" | cmp -s - "$E2E_WORK/after-first-run.txt" ||
        check_failed "the later run changed what the export file held"
    tail -c +$((size + 1)) "$export_file" >"$E2E_WORK/later-block.txt"
    [ "$(head -c 6 "$E2E_WORK/later-block.txt" | od -An -tx1 | tr -d ' \n')" = 0d0a0d0a0d0a ] ||
        check_failed "the later run's block does not start with three empty lines"
    tail -c +7 "$E2E_WORK/later-block.txt" >"$E2E_WORK/later-export.txt"
    expect_export "later run" "$E2E_WORK/later-export.txt" kiwi.log "$first"
    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the second run within 5 s"

    export_failure_checks
}
