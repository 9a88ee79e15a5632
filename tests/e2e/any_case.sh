# shellcheck shell=bash
# The checks of both programs' any_case_test.sh: a typed word matches only its own case until
# F6, which shows "any case" in the status bar; then Enter exports the rows holding it in any
# case, Ctrl+Backspace clears the whole text, F3 on the empty text says there is nothing to
# find, and the next run comes back with any case on ("anycase=1" after the eleven lines).
# Sourced after the program's library; the script starts the viewer on case_log and then
# calls any_case_checks.

# Rows 1, 2, 4 and 5 hold "error" in four cases; row 3 holds a near miss.
folder="$E2E_WORK/logs"
mkdir -p "$folder"
case_log="$folder/cases.log"
matching=("row 01 an error here" "row 02 Error: disk" "row 04 THREE ERROR" "row 05 erRor four")
{
    echo "row 00 first"
    echo "${matching[0]}"
    echo "${matching[1]}"
    echo "row 03 eror is no match"
    echo "${matching[2]}"
    echo "${matching[3]}"
    for i in $(seq 6 60); do echo "row $i plain"; done
} >"$case_log"
export_file="$folder/Tavrune.txt"
rows="$E2E_WORK/rows.txt"
printf '%s\r\n' "${matching[@]}" >"$rows"

# Pixels of text in the status bar's mark columns (18 to 29: x = 184 to 304).
mark_ink() {
    count_client_colour 184 "$((CLIENT_H - 22))" 120 18 FFFFFF
}

# The any-case mark's first six columns as the exact run showed them: the line-number mark
# stands there while no mode's mark does.
exact_marks="$E2E_WORK/exact-marks.png"

any_case_checks() {
    local first
    point_at 450 400
    press e r r o r
    screenshot exact
    expect_pixel "exact: row 1 matches" 850 "$(row_y 1)" F2AA19
    expect_pixel "exact: row 2 (Error) is plain" 850 "$(row_y 2)" 000000
    save_mark_cells "$exact_marks"

    press F6
    screenshot any-case
    for r in 1 2 4 5; do expect_pixel "any case: row $r matches" 850 "$(row_y "$r")" F2AA19; done
    expect_pixel "any case: row 3 is plain" 850 "$(row_y 3)" 000000
    [ "$(mark_ink)" -gt 20 ] || check_failed "no any-case mark in the status bar (see $SHOT)"
    save_mark_cells "$E2E_WORK/any-case-marks.png"
    other_cells "no any-case mark in the status bar (see $SHOT)" "$exact_marks" \
        "$E2E_WORK/any-case-marks.png"

    xdotool key Return
    sleep 0.8
    first="$E2E_WORK/first-export.txt"
    { printf '\r\n'; cat "$rows"; } >"$first"
    expect_export "any-case export" "$export_file" cases.log "$first"

    xdotool key ctrl+BackSpace
    sleep 0.2
    press F3
    screenshot cleared
    for r in 1 2 4 5; do expect_pixel "cleared: row $r is plain" 850 "$(row_y "$r")" 000000; done
    [ "$(count_client_colour 475 "$((CLIENT_H - 22))" 200 18 FFFFFF)" -gt 20 ] ||
        check_failed "F3 on an empty text shows no note (see $SHOT)"

    press e r r o r Escape
    wait_for_exit 5 || check_failed "Esc did not end the process within 5 s"
    [ "$(file_line "$E2E_WORK/program/data/config.txt" 11)" = error ] ||
        check_failed "the search text was not saved"
    [ "$(file_line "$E2E_WORK/program/data/config.txt" 12)" = anycase=1 ] ||
        check_failed "any case was not saved after the eleven lines"

    open_window "$case_log" 900 619
    point_at 450 400
    screenshot restored
    for r in 1 2 4 5; do expect_pixel "restored: row $r matches" 850 "$(row_y "$r")" F2AA19; done
    save_mark_cells "$E2E_WORK/restored-marks.png"
    other_cells "the restored run shows no any-case mark" "$exact_marks" \
        "$E2E_WORK/restored-marks.png"
    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the second run within 5 s"
}
