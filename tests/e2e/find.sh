# shellcheck shell=bash
# The checks of both programs' find_test.sh: F3 finds the next row that holds the search text
# and the page starts there, orange with red marks, the columns moving to a hit right of the
# view; Shift+F3 goes back the same way; past the last one the status bar says so. A long find
# shows its progress while the window keeps taking keys, and Down ends it; left alone, a find
# reads a whole 4 GiB log on the scan pool's workers and lands on the hit at its end. Sourced
# after the program's library; the script starts the viewer on find_log and then calls
# find_checks.

folder="$E2E_WORK/logs"
mkdir -p "$folder"
find_log="$folder/plum.log"
# Row 0 holds "plum" at column 14, line 120 at column 8, line 170 at column 200 of 300.
{
    echo "row 000 first plum"
    for i in $(seq 1 199); do
        if [ "$i" = 120 ]; then
            echo "row 120 plum here"
        elif [ "$i" = 170 ]; then
            printf 'row 170 %s\n' "$(printf '%-192splum%-96s' '' '' | tr ' ' .)"
        else
            printf 'row %03d plain\n' "$i"
        fi
    done
} >"$find_log"
# A sparse log far larger than one slice of a find, with its only hit at the very end.
long_log="$folder/long.log"
echo "first line" >"$long_log"
truncate -s 64G "$long_log"
printf '\nthe needle\n' >>"$long_log"
# The same at 4 GiB: a thousand chunks for the workers, read whole in seconds.
far_log="$folder/far.log"
echo "first line" >"$far_log"
truncate -s 4G "$far_log"
printf '\nthe needle\n' >>"$far_log"

# expect_found WHAT COLUMN: row 0 is orange with red in the four cells from COLUMN on and
# none in the cells before them.
expect_found() {
    local x=$((5 + 10 * $2))
    expect_pixel "$1: row 0 matches" 880 "$(row_y 0)" F2AA19
    [ "$(count_client_colour "$x" 2 40 18 FF0000)" -gt 20 ] ||
        check_failed "$1: no red in cells $2 to $(($2 + 3)) of row 0 (see $SHOT)"
    [ "$(count_client_colour 5 2 $((x - 5)) 18 FF0000)" = 0 ] ||
        check_failed "$1: red before the match in row 0 (see $SHOT)"
}

# The status note's columns, right of the centred search line: 47 to 66.
note_brightness() {
    client_brightness 475 $((CLIENT_H - 22)) 190 18
}

expect_note() {
    local now
    now=$(note_brightness)
    awk -v now="$now" -v plain="$2" 'BEGIN { exit !(now > plain + 0.03) }' ||
        check_failed "$1: nothing drawn in the status note (brightness $now, $2 without; see $SHOT)"
}

expect_no_note() {
    local now
    now=$(note_brightness)
    awk -v now="$now" -v plain="$2" 'BEGIN { exit !(now < plain + 0.01) }' ||
        check_failed "$1: the status note is still drawn (brightness $now; see $SHOT)"
}

find_checks() {
    local plain
    point_at 450 300
    press p l u m
    screenshot typed
    plain=$(note_brightness)
    expect_pixel "typed: row 0 matches" 880 "$(row_y 0)" F2AA19
    expect_pixel "typed: row 1 is plain" 880 "$(row_y 1)" 000000

    press F3
    screenshot f3-first
    expect_found "F3 to line 120" 8
    expect_pixel "F3 to line 120: row 1 is plain" 880 "$(row_y 1)" 000000

    press F3
    screenshot f3-wide
    # Column 200 goes a third into the view: offset 171, the hit in column 29.
    expect_found "F3 to the wide line 170" 29
    expect_no_note "F3 to line 170" "$plain"

    press shift+F3
    screenshot shift-f3-back
    expect_found "Shift+F3 back to line 120" 8

    press shift+F3
    screenshot shift-f3-top
    expect_found "Shift+F3 back to the first line" 14

    press shift+F3
    screenshot not-found
    expect_found "not found: the page stays" 14
    expect_note "not found" "$plain"
    press Right
    screenshot after-not-found
    expect_no_note "the next key ends the note" "$plain"

    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the process within 5 s"

    # The long log: the find runs on while the window shows its progress and takes keys.
    open_window "$long_log" 900 619
    point_at 450 300
    # The search text "plum" came back from the configuration file.
    press BackSpace BackSpace BackSpace BackSpace n e e d l e
    screenshot long-typed
    plain=$(note_brightness)
    xdotool key F3
    sleep 0.5
    screenshot long-running
    expect_note "a running find shows its progress" "$plain"
    press Down
    screenshot long-ended
    expect_note "Down ends the find, and the note says it stopped" "$plain"
    expect_not_pixel "Down ends the find: row 0 is not the hit" 880 "$(row_y 0)" F2AA19
    press shift
    screenshot long-ended-note-gone
    expect_no_note "the next key ends the note" "$plain"
    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the process within 5 s"
    [ "$(file_line "$E2E_WORK/program/data/config.txt" 6)" = 11 ] ||
        check_failed "the page saved after Down is not the second line"

    # Left alone, a find reads the whole log, in chunks on the scan pool's workers, and lands
    # on the needle at its end.
    open_window "$far_log" 900 619
    point_at 450 300
    xdotool key F3
    local waited=0
    screenshot long-landed
    while [ "$(client_pixel 880 "$(row_y 0)")" != F2AA19 ] && [ "$waited" -lt 120 ]; do
        sleep 1
        waited=$((waited + 1))
        screenshot long-landed
    done
    expect_found "F3 through 4 GiB lands on the needle" 4
    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the process within 5 s"
}
