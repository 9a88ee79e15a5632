# shellcheck shell=bash
# Checks of following a live log, shared by both programs' follow scripts: F5 marks the
# status bar and goes to the end, lines another process appends show at the bottom, and the
# page leaves the end alone once scrolled away; and a whole run by the change notices alone.
# Sourced after the program's library; the script starts the viewer on follow_log and then
# calls follow_checks, and may go on with its own, or calls follow_by_notices_alone.

folder="$E2E_WORK/logs"
mkdir -p "$folder"
follow_log="$folder/app.log"
seq -f 'line %04g' 0 99 >"$follow_log"

# Appends lines "WORD NNNN", numbered from FIRST to LAST, from a process of its own.
append_lines() {
    bash -c 'seq -f "$1 %04g" "$2" "$3" >>"$4"' append "$1" "$2" "$3" "$follow_log"
}

# expect_rows_match WHAT WORD FIRST LAST: rows FIRST to LAST hold WORD, typed as the search
# text (so they turn orange), the rows around them do not; the search text is erased again.
expect_rows_match() {
    local r k
    for ((k = 0; k < ${#2}; k++)); do press "${2:k:1}"; done
    screenshot "$1"
    for r in $(seq "$3" "$4"); do
        expect_pixel "$1: row $r holds $2" 850 "$(row_y "$r")" F2AA19
    done
    if [ "$3" -gt 0 ]; then
        expect_pixel "$1: row $(($3 - 1)) does not" 850 "$(row_y $(($3 - 1)))" 000000
    fi
    if [ "$4" -lt 31 ]; then
        expect_pixel "$1: row $(($4 + 1)) does not" 850 "$(row_y $(($4 + 1)))" 000000
    fi
    for ((k = 0; k < ${#2}; k++)); do press BackSpace; done
}

# How many pixels of page row R are not black in the last screenshot.
row_ink() {
    echo $((900 * 18 - $(count_client_colour 0 $((2 + 18 * $1)) 900 18 000000)))
}

follow_checks() {
    point_at 450 300
    screenshot before-follow
    # The follow mark takes the place of the line-number mark's start.
    save_mark_cells "$E2E_WORK/unmarked.png"

    press F5
    screenshot follow-on
    save_mark_cells "$E2E_WORK/follow-mark.png"
    other_cells "no follow mark (see $SHOT)" "$E2E_WORK/unmarked.png" "$E2E_WORK/follow-mark.png"
    expect_rows_match "at the end" 009 22 31

    append_lines zebra 0 4
    sleep 0.6
    expect_rows_match "appended" zebra 27 31

    press ctrl+Prior
    append_lines yak 0 2
    sleep 0.6
    expect_rows_match "scrolled away" 000 0 9
    press ctrl+Next
    expect_rows_match "back at the end" yak 29 31
}

# A start with the poll switched off (TAVRUNE_FOLLOW_WAKE=notices), so only the folder's
# change notices can show a change: the shared checks, 2000 lines written one write each as
# fast as a shell can (the last at the bottom, the one before it above), then the log renamed
# and a new one written at its name; Esc ends the viewer.
follow_by_notices_alone() {
    export TAVRUNE_FOLLOW_WAKE=notices
    start_xvfb
    prepare_program
    open_window "$follow_log" 900 619
    follow_checks
    bash -c 'for k in $(seq -f %04g 0 1999); do echo "burst $k" >>"$1"; done' burst "$follow_log"
    sleep 0.6
    expect_rows_match "after a burst" 1999 31 31
    expect_rows_match "the line before" 1998 30 30

    mv "$follow_log" "$follow_log.1"
    seq -f 'fresh %04g' 0 2 >"$follow_log"
    sleep 0.6
    expect_rows_match "renamed and re-created" fresh 0 2
    [ "$(row_ink 3)" = 0 ] || check_failed "rows of the rotated log stay below the new file"
    append_lines fresh 3 4
    sleep 0.6
    expect_rows_match "the new file grows" fresh 0 4
    expect_escape_ends_viewer
}
