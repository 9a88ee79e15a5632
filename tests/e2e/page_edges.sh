# shellcheck shell=bash
# The checks of both programs' page_edges_test.sh, on logs with long lines: Page Up passes a
# line of 40000 bytes row by row, as Page Down does, and reaches the top in three presses; a
# line of exactly lineLimit - 1 bytes shows no empty row after it; the last page of a log that
# ends in a long line exports only its own rows; and a log cut to nothing while it is shown
# leaves a held Page Up and Esc answered at once. Through the configuration file: a
# line-length limit of 32 in a maximised window keeps every move working, and a log replaced
# by a smaller one while the help text was shown opens at its top. Sourced after the
# program's library; the script calls page_edges_checks, which starts each run itself.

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

# 500 lines of 10 bytes, "line 0000" to "line 0499": line k starts at 10 k.
numbered_log="$edges_logs/numbered.log"
for i in $(seq 0 499); do printf 'line %04d\n' "$i"; done >"$numbered_log"
edges_config="$E2E_WORK/program/data/config.txt"

# run_keys WHAT W H KEY...: one run on the numbered log that presses the keys and Esc, in a
# window of client size W x H; prints nothing, leaves the configuration file.
run_keys() {
    local what=$1 w=$2 h=$3
    shift 3
    open_window "$numbered_log" "$w" "$h"
    point_at 450 300
    press "$@" Escape
    wait_for_exit 10 || check_failed "$what: Esc did not end the process within 10 s"
}

stored_page() {
    file_line "$edges_config" 6
}

small_limit_checks() {
    local down end_up
    run_keys "first run" 900 619 Down
    sed -i '1s/^[0-9]*/32/; 5s/^0/1/' "$edges_config"
    run_keys "Page Down with lineLimit 32" "$MAXIMIZED_CLIENT_W" "$MAXIMIZED_CLIENT_H" \
        Down Down Down Down Down Next
    [ "$(stored_page)" -gt 50 ] ||
        check_failed "Page Down from line 5 with lineLimit 32 went to offset $(stored_page)"
    run_keys "the end and back with lineLimit 32" "$MAXIMIZED_CLIENT_W" "$MAXIMIZED_CLIENT_H" \
        ctrl+Prior ctrl+Next Prior
    end_up=$(stored_page)
    run_keys "Down after the end with lineLimit 32" "$MAXIMIZED_CLIENT_W" "$MAXIMIZED_CLIENT_H" \
        ctrl+Prior ctrl+Next Prior Down Down
    down=$(stored_page)
    [ "$down" = $((end_up + 20)) ] ||
        check_failed "two Downs after the end moved from $end_up to $down, expected $((end_up + 20))"
    sed -i '1s/^[0-9]*/4096/; 5s/^1/0/' "$edges_config"
}

replaced_log_checks() {
    local saved
    saved="$E2E_WORK/numbered-copy.log"
    cp "$numbered_log" "$saved"
    open_window "$numbered_log" 900 619
    point_at 450 300
    press Next Next Next Next F1
    head -c 1000 "$saved" >"$numbered_log"
    press Escape
    wait_for_exit 10 || check_failed "help shown: Esc did not end the process within 10 s"
    run_keys "the run after the replacement" 900 619 Down
    [ "$(stored_page)" = 10 ] ||
        check_failed "the smaller log did not open at its top: Down stored page $(stored_page)"
    cp "$saved" "$numbered_log"
}

page_edges_checks() {
    long_line_checks
    ending_checks
    cut_log_checks
    small_limit_checks
    replaced_log_checks
}
