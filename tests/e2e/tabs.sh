# shellcheck shell=bash
# The checks of both programs' tabs_test.sh: a tab-separated log, in Windows-1252 and in
# UTF-8, lines up in columns: each field after a tab starts at the next multiple of 8
# columns (cell k spans x = 5 + 10 k to 15 + 10 k), whatever the width of the field before;
# the horizontal wheel (buttons 7 and 6) and Shift+wheel move the fields 3 columns sideways.
# Sourced after the program's library; the script then calls tab_checks.

# expect_field_start WHAT ROW COLUMN: the cell holds ink and the cell before it none.
expect_field_start() {
    local y=$((2 + 18 * $2)) x=$((5 + 10 * $3))
    brighter_than "$1: row $2 has a field at column $3" "$x" "$y" 10 18 0.04
    darker_than "$1: row $2 is blank before column $3" $((x - 10)) "$y" 10 18 0.001
}

# tab_log FILE FIRST: three rows of fields, the first field of row 0 being FIRST, and a row
# of 200 columns, so the view can move sideways.
tab_log() {
    printf '%s\tab\tlonger field\tz\n1234567\tx\n\t\tlast\n%0200d\n' "$2" 0 >"$1"
}

tab_checks_of() {
    local what=$1 file=$2
    open_window "$file" 900 619
    screenshot "tabs-$what"
    expect_field_start "$what" 0 8
    expect_field_start "$what" 0 16
    expect_field_start "$what" 0 32
    expect_field_start "$what" 1 8
    expect_field_start "$what" 2 16
    darker_than "$what: a row of tabs is blank up to its field" 5 38 160 18 0.001

    point_at 450 100
    xdotool click 7
    screenshot "tabs-$what-wheel-right"
    expect_field_start "$what, the horizontal wheel to the right" 0 5
    xdotool click 6
    screenshot "tabs-$what-wheel-left"
    expect_field_start "$what, the horizontal wheel back" 0 8
    xdotool keydown shift click 5 keyup shift
    screenshot "tabs-$what-shift-wheel"
    expect_field_start "$what, Shift and the wheel towards the user" 0 5
    expect_escape_ends_viewer
}

tab_checks() {
    tab_log "$E2E_WORK/bytes.tsv" "caf$(printf '\351')"
    tab_checks_of "Windows-1252" "$E2E_WORK/bytes.tsv"
    # "e" and a combining acute, then a wide character: three columns before the tab.
    tab_log "$E2E_WORK/utf8.tsv" "$(printf 'e\314\201\346\227\245')"
    tab_checks_of "UTF-8" "$E2E_WORK/utf8.tsv"
}
