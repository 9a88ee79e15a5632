# shellcheck shell=bash
# The checks of both programs' filter_test.sh: F4 shows only the rows that hold the search
# text, Enter exports those rows, Ctrl+Page Down shows the last ones, F4 again returns to the
# context of the first filtered row, Ctrl+Enter writes every match of a log of over 100 MB
# to the export file, Ctrl+Page Down then Page Up shows the page before the last, and the
# opposite view (Shift+F4) shows the first row without the text, 17 MB in, and nothing above
# it; the view is saved at exit. Sourced after the program's library; the script starts the
# viewer on filter_log and then calls filter_checks.

folder="$E2E_WORK/logs"
mkdir -p "$folder"
filter_log="$folder/plum.log"
# 6.5 million lines of 17 bytes; line 50 + 100 k (k = 0 .. 64999) holds "plum".
awk 'BEGIN { for (i = 0; i < 6500000; i++) printf "row %07d %s\n", i, (i % 100 == 50 ? "plum" : "pear") }' >"$filter_log"
filter_export="$folder/Tavrune.txt"

# matches FIRST COUNT: the matching lines from the FIRST-th on, as the export file holds them.
matches() {
    awk -v first="$1" -v count="$2" \
        'BEGIN { for (k = first; k < first + count; k++) printf "row %07d plum\r\n", 50 + 100 * k }'
}

# unmatched FIRST COUNT: lines FIRST to FIRST + COUNT - 1 as the export file holds them.
unmatched() {
    awk -v first="$1" -v count="$2" \
        'BEGIN { for (i = first; i < first + count; i++) printf "row %07d %s\r\n", i, (i % 100 == 50 ? "plum" : "pear") }'
}

# expect_filtered WHAT: every row of the page is orange (it holds the text).
expect_filtered() {
    local r
    for r in 0 1 15 31; do expect_pixel "$1: row $r matches" 880 "$(row_y "$r")" F2AA19; done
}

# wait_for_size FILE BYTES SECONDS: until FILE holds BYTES bytes.
wait_for_size() {
    for _ in $(seq 1 $(($3 * 10))); do
        [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

filter_checks() {
    local body all
    point_at 450 300
    press p l u m F4
    screenshot filtered
    expect_filtered "F4"

    press Return
    body="$E2E_WORK/filter-export.txt"
    { printf '\r\n'; matches 0 32; } >"$body"
    sleep 0.6
    expect_export "Enter in the filter view" "$filter_export" plum.log "$body"

    press ctrl+Next
    screenshot filtered-end
    expect_filtered "Ctrl+Page Down"
    press Return
    { printf '\r\n'; matches 64968 32; } >>"$body"
    sleep 0.6
    expect_export "Enter on the last filtered page" "$filter_export" plum.log "$body"

    press F4
    screenshot context
    expect_pixel "F4 off: the first filtered row starts the page" 880 "$(row_y 0)" F2AA19
    expect_pixel "F4 off: its context follows" 880 "$(row_y 1)" 000000
    press Return
    { printf '\r\n'; matches 64968 1; } >>"$body"
    sleep 0.6
    expect_export "Enter after F4 off" "$filter_export" plum.log "$body"

    press F4 ctrl+Return
    all="$E2E_WORK/filter-all.txt"
    { cat "$body"; printf '\r\n'; matches 0 65000; } >"$all"
    wait_for_size "$filter_export" $(($(stat -c %s "$all") + 22)) 60 ||
        check_failed "Ctrl+Enter did not write every match within 60 s"
    sleep 0.5
    expect_export "Ctrl+Enter" "$filter_export" plum.log "$all"

    # The last page, then Page Up: the 32 matches before it, gathered upwards (on the scan
    # pool, whose chunks of 1 MiB each hold matches).
    press ctrl+Next Prior
    sleep 0.5
    screenshot filtered-page-up
    expect_filtered "Ctrl+Page Down, Page Up"
    press Return
    { printf '\r\n'; matches 64936 32; } >>"$all"
    sleep 0.6
    expect_export "Enter after Page Up" "$filter_export" plum.log "$all"

    # Shift+F4 on "row 0", from the start: the first row without it is line 1000000, 17 MB
    # in, past chunks that keep no row; Page Up finds none above it and leaves the page.
    press F4 BackSpace BackSpace BackSpace BackSpace r o w space 0 shift+F4 ctrl+Prior
    sleep 1
    screenshot opposite
    expect_pixel "Shift+F4: row 0 does not match" 880 "$(row_y 0)" 000000
    press Return
    { printf '\r\n'; unmatched 1000000 32; } >>"$all"
    sleep 0.6
    expect_export "Enter in the opposite view" "$filter_export" plum.log "$all"
    press Prior
    sleep 1
    press Return
    { printf '\r\n'; unmatched 1000000 32; } >>"$all"
    sleep 0.6
    expect_export "Enter after Page Up in the opposite view" "$filter_export" plum.log "$all"

    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the process within 5 s"
    grep -q '^filter=2' "$E2E_WORK/program/data/config.txt" ||
        check_failed "the opposite filter view was not saved"
}
