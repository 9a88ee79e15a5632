# shellcheck shell=bash
# The checks of both programs' regex_test.sh: a typed expression matches nothing as a literal
# until F7, which shows "regex" in the status bar and colours the rows it matches; Enter
# exports exactly those rows, F4 shows them alone and Shift+F4 every other, F3 lands on the
# next one, a half-typed group shows where it goes wrong with nothing matching while the
# window keeps taking keys, and the mode is saved.
# Sourced after the program's library; the script starts the viewer on regex_log and then
# calls regex_checks.

# Rows 1, 2 and 4 match ERR(OR)?|fail[a-z]+; rows 3 and 5 are near misses.
folder="$E2E_WORK/logs"
mkdir -p "$folder"
regex_log="$folder/regex.log"
matching=("row 01 an ERROR here" "row 02 ERR short" "row 04 job failed")
{
    echo "row 00 first"
    echo "${matching[0]}"
    echo "${matching[1]}"
    echo "row 03 fail. no letter"
    echo "${matching[2]}"
    echo "row 05 err in lower case"
    for i in $(seq 6 60); do echo "row $i plain"; done
} >"$regex_log"
export_file="$folder/Tavrune.txt"
rows="$E2E_WORK/rows.txt"
printf '%s\r\n' "${matching[@]}" >"$rows"

# Pixels of text in the status bar's column 20: the "g" of the mark "regex", a blank in the
# line mark ("L1 /61") that stands at column 18 without it. And columns 30 to 34, which only
# the expression's fault ("regex: missing ) at 2") reaches while the search text is short.
mark_ink() {
    count_client_colour 204 "$((CLIENT_H - 22))" 10 18 FFFFFF
}
fault_ink() {
    count_client_colour 304 "$((CLIENT_H - 22))" 50 18 FFFFFF
}

# expect_marked WHAT ROW COLUMN: the row is orange with red in the cells from COLUMN on and
# none before them.
expect_marked() {
    local x=$((5 + 10 * $3))
    local y=$((2 + 18 * $2))
    expect_pixel "$1: row $2 matches" 880 "$(row_y "$2")" F2AA19
    [ "$(count_client_colour "$x" "$y" 30 18 FF0000)" -gt 20 ] ||
        check_failed "$1: no red from cell $3 of row $2 (see $SHOT)"
    [ "$(count_client_colour 5 "$y" $((x - 5)) 18 FF0000)" = 0 ] ||
        check_failed "$1: red before the match in row $2 (see $SHOT)"
}

# expect_empty_rows WHAT ROW...: the rows hold no text.
expect_empty_rows() {
    local what=$1 r
    shift
    for r in "$@"; do
        [ "$(count_client_colour 0 $((2 + 18 * r)) 900 18 FFFFFF)" = 0 ] ||
            check_failed "$what: row $r is not empty (see $SHOT)"
    done
}

# The filter view by the expression: F4 shows rows 01, 02 and 04 alone, each with its mark,
# and nothing below them; F7 gathers the view again by the literal, which no row holds, and
# by the expression again; Shift+F4 the other 58 rows, none of them a match. Both off again,
# the page is back at the log's top.
regex_filter_checks() {
    local r
    press F4
    screenshot regex-filter
    expect_marked "F4: row 01" 0 10
    expect_marked "F4: row 02" 1 7
    expect_marked "F4: row 04" 2 11
    expect_empty_rows "F4" 3 4 31
    # F7 reads the text as a literal, which no row holds, and back.
    press F7
    screenshot regex-filter-literal
    expect_empty_rows "F7 in the filter view" 0 1 2
    press F7
    screenshot regex-filter-again
    expect_marked "F7 again: row 01" 0 10
    expect_marked "F7 again: row 04" 2 11
    press shift+F4
    screenshot regex-filter-not
    for r in 0 1 2 3 4 31; do
        expect_pixel "Shift+F4: row $r does not match" 850 "$(row_y "$r")" 000000
        [ "$(count_client_colour 0 $((2 + 18 * r)) 300 18 FFFFFF)" -gt 20 ] ||
            check_failed "Shift+F4: row $r is empty (see $SHOT)"
    done
    press shift+F4 ctrl+Prior
    screenshot regex-filter-off
    expect_marked "filter off: row 01" 1 10
    expect_pixel "filter off: row 00 is plain" 850 "$(row_y 0)" 000000
}

regex_checks() {
    local first r
    point_at 450 400
    press E R R parenleft O R parenright question bar f a i l bracketleft a minus z \
        bracketright plus
    screenshot literal
    for r in 1 2 4; do expect_pixel "literal: row $r is plain" 850 "$(row_y "$r")" 000000; done
    [ "$(mark_ink)" = 0 ] || check_failed "a mark shows before F7 (see $SHOT)"

    press F7
    screenshot regex
    expect_marked "regex" 1 10
    expect_marked "regex" 2 7
    expect_marked "regex" 4 11
    for r in 0 3 5 6; do expect_pixel "regex: row $r is plain" 850 "$(row_y "$r")" 000000; done
    [ "$(mark_ink)" -gt 5 ] || check_failed "no regex mark in the status bar (see $SHOT)"

    xdotool key Return
    sleep 0.8
    first="$E2E_WORK/first-export.txt"
    { printf '\r\n'; cat "$rows"; } >"$first"
    expect_export "regex export" "$export_file" regex.log "$first"

    regex_filter_checks

    press F3
    screenshot f3-first
    expect_marked "F3 to row 01" 0 10
    press F3
    screenshot f3-second
    expect_marked "F3 to row 02" 0 7
    expect_marked "F3 to row 02, row 04 below" 2 11

    xdotool key ctrl+BackSpace
    sleep 0.2
    press a parenleft b
    screenshot fault
    [ "$(fault_ink)" -gt 8 ] || check_failed "a(b shows no fault in the status bar (see $SHOT)"
    for r in 0 1 2; do expect_pixel "a(b: row $r is plain" 850 "$(row_y "$r")" 000000; done
    press F3
    screenshot fault-f3
    for r in 0 1 2; do expect_pixel "F3 on a(b: row $r is plain" 850 "$(row_y "$r")" 000000; done
    [ "$(count_client_colour 475 "$((CLIENT_H - 22))" 200 18 FFFFFF)" = 0 ] ||
        check_failed "F3 on a(b shows a note (see $SHOT)"

    # The window still takes keys: the text becomes valid again and matches.
    xdotool key ctrl+BackSpace
    sleep 0.2
    press E R R
    screenshot typed-on
    expect_marked "typed on" 0 7
    [ "$(fault_ink)" = 0 ] || check_failed "the fault stays after typing on (see $SHOT)"

    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the process within 5 s"
    [ "$(file_line "$E2E_WORK/program/data/config.txt" 12)" = regex=1 ] ||
        check_failed "the regex mode was not saved after the eleven lines"
}
