# shellcheck shell=bash
# The checks of both programs' page_edges_test.sh, on logs with long lines: Page Up passes a
# line of 40000 bytes row by row, as Page Down does, and reaches the top in three presses; a
# line of exactly lineLimit - 1 bytes shows no empty row after it; the last page of a log that
# ends in a long line exports only its own rows; and a log cut to nothing while it is shown
# leaves a held Page Up and Esc answered at once. Sourced after the program's library; the
# script calls page_edges_checks, which starts each run itself.

edges_logs="$E2E_WORK/edge-logs"
mkdir -p "$edges_logs"
# Lines "line N" ...; then a line of 4095 'y' bytes (one full row) and "zzzz"; a line of
# 39999 'x' bytes; 50 more short lines.
long_log="$edges_logs/long.log"
{
    for i in $(seq 0 49); do echo "line $i"; done
    printf '%04095d\n' 0 | tr 0 y
    echo zzzz
    printf '%039999d\n' 0 | tr 0 x
    for i in $(seq 50 99); do echo "line $i"; done
} >"$long_log"
# 100 short lines, then a last line of 10000 bytes.
ending_log="$edges_logs/ending.log"
{
    for i in $(seq 0 99); do echo "line $i"; done
    printf '%010000d\n' 0 | tr 0 x
} >"$ending_log"

# A row of x across the whole window.
expect_full_row() {
    brighter_than "$1" 0 $((2 + 18 * $2)) 890 18 0.08
}

long_line_checks() {
    open_window "$long_log" 900 619
    point_at 450 300
    press ctrl+Next Next
    press Prior Prior Prior Prior Prior
    screenshot long-top
    save_page_region "$E2E_WORK/long-top.png"
    press ctrl+Next
    press Prior
    screenshot long-up
    for row in 4 8 12; do
        expect_full_row "after one Page Up from the end, row $row is a full row of the long line" "$row"
    done
    press Prior Prior
    screenshot long-up-3
    save_page_region "$E2E_WORK/long-up-3.png"
    same_page "three Page Ups from the end reach the top" "$E2E_WORK/long-top.png" \
        "$E2E_WORK/long-up-3.png"
    for _ in $(seq 1 49); do press Down; done
    screenshot long-y-row
    # The page starts at "line 49": the row of 4095 'y' bytes, then "zzzz", no empty row.
    expect_full_row "the line of lineLimit - 1 bytes fills row 1" 1
    brighter_than "the line after it follows in row 2, with no empty row between" 0 38 40 18 0.08
    press Escape
    wait_for_exit 10 || check_failed "long lines: Esc did not end the process within 10 s"
}

ending_checks() {
    rm -f "$edges_logs/Tavrune.txt"
    open_window "$ending_log" 900 619
    point_at 450 300
    press ctrl+Next Return
    screenshot ending
    expect_full_row "the last page shows the long last line's first row" 29
    press Escape
    wait_for_exit 10 || check_failed "long last line: Esc did not end the process within 10 s"
    local body="$E2E_WORK/ending-rows.txt" x4095 x1810
    x4095=$(printf '%04095d' 0 | tr 0 x)
    x1810=$(printf '%01810d' 0 | tr 0 x)
    {
        printf '\r\n'
        for i in $(seq 71 99); do printf 'line %d\r\n' "$i"; done
        printf '%s\r\n%s\r\n%s\r\n' "$x4095" "$x4095" "$x1810"
    } >"$body"
    expect_export "the last page's export" "$edges_logs/Tavrune.txt" ending.log "$body"
}

cut_log_checks() {
    local cut_log="$edges_logs/cut.log"
    cp "$long_log" "$cut_log"
    for _ in $(seq 1 20); do cat "$long_log"; done >>"$cut_log"
    open_window "$cut_log" 900 619
    point_at 450 300
    press Next Next Next Next Next Next
    truncate -s 0 "$cut_log"
    hold_key Prior 2
    press Escape
    wait_for_exit 5 || check_failed "a log cut while shown: Esc after a held Page Up took over 5 s"
}

page_edges_checks() {
    long_line_checks
    ending_checks
    cut_log_checks
}
