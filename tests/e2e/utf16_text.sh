# shellcheck shell=bash
# The checks of both programs' utf16_text_test.sh: a UTF-16LE log written the way PowerShell
# writes one (its mark, CR LF, "Zürich" and CJK) renders each row in the same cells as the
# UTF-8 log of the same text, with "UTF-16LE" in the status bar; F3 finds a typed word below
# the first page, Enter exports the rows that hold it as UTF-8 after a header that says so,
# F8 cycles the encodings back to the detected one, Ctrl+Enter writes the same rows of a 6 MB
# UTF-16LE log on the scan pool as on one core, and Ctrl+G by time lands on a timestamped line
# of a UTF-16LE log. On a UTF-16LE log of 4.6 MB, five of the scan pool's 1 MiB chunks with a
# CR LF split by the first chunk's edge, F3 and Shift+F3 land on the one row that holds the
# text and the line count gives its lines exactly (Ctrl+G to the last line lands on it).
# Sourced after the program's library; the script calls
# utf16_text_checks.

folder="$E2E_WORK/logs"
mkdir -p "$folder"
utf16_log="$folder/setup.log"
same_utf8_log="$folder/same.log"
{
    printf 'Z\xc3\xbcrich\r\n'
    printf '\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9eabc\r\n' # 日本語abc
    printf 'Z\xc3\xbcrich \xe6\x9d\xb1\xe4\xba\xac ok\r\n' # Zürich 東京 ok
    for i in $(seq 3 49); do printf 'line %d plain\r\n' "$i"; done
    printf 'line 50 kiwi in Z\xc3\xbcrich\r\n'
    for i in $(seq 51 80); do printf 'line %d plain\r\n' "$i"; done
} >"$same_utf8_log"
{
    printf '\xff\xfe'
    iconv -f UTF-8 -t UTF-16LE "$same_utf8_log"
} >"$utf16_log"
utf16_export="$folder/Tavrune.txt"
# The mark, a line of 21 units with its CR LF, then 120000 lines "line NNNNNN plain" of 19
# units (38 bytes) with CR LF; line k (from 0) of those starts at 2 + 42 + 38 k, so the CR of
# line 27592 is the unit at 1048574 and its LF the first of the second chunk. Line 100000
# says "kiwi!": it starts at 3800044, in the fourth chunk. The file holds 120001 lines; the
# last starts at 2 + 42 + 38 x 119999 = 4560006.
utf16_pooled_log="$folder/pooled16.log"
{
    printf '\xff\xfe'
    awk 'BEGIN { printf "pad line 0123456789\r\n"; for (k = 0; k < 120000; k++)
        printf "line %06d %s\r\n", k, k == 100000 ? "kiwi!" : "plain" }' | iconv -f UTF-8 -t UTF-16LE
} >"$utf16_pooled_log"
# A line a second from 2026-12-24 10:00:00, each "2026-12-24 HH:MM:SS Zürich NNNNN" and CR LF,
# 34 units or 68 bytes after the 2 of the mark: 11:00:00 is line 3601, at 2 + 68 x 3600 = 244802.
utf16_times_log="$folder/times16.log"
{
    printf '\xff\xfe'
    awk -v city="$(printf 'Z\xc3\xbcrich')" 'BEGIN { for (k = 0; k < 20000; k++)
        printf "2026-12-24 %02d:%02d:%02d %s %05d\r\n", 10 + int(k / 3600), int(k / 60) % 60, k % 60, city, k }' |
        iconv -f UTF-8 -t UTF-16LE
} >"$utf16_times_log"

# A UTF-16LE log of 6 MB for Ctrl+Enter on the scan pool, in its own folder: 100000 lines,
# every 97th holding "kiwi" and a surrogate pair (U+1F600), every 13th ending in LF alone,
# the others in CR LF, so that the chunks' edges fall inside pairs and line ends.
whole_folder="$E2E_WORK/whole16"
mkdir -p "$whole_folder"
whole_log="$whole_folder/whole16.log"
whole_export="$whole_folder/Tavrune.txt"
whole_rows="$E2E_WORK/whole16-rows.txt"
# whole_lines ONLY_KIWI: the log's lines in UTF-8, or (1) only those that hold "kiwi", each
# with CR LF as the export writes them.
whole_lines() {
    awk -v only="$1" -v city="$(printf 'Z\xc3\xbcrich')" -v east="$(printf '\xe6\x9d\xb1')" \
        -v face="$(printf '\xf0\x9f\x98\x80')" 'BEGIN { for (i = 0; i < 100000; i++) {
            kiwi = i % 97 == 5
            if (only && !kiwi) continue
            if (kiwi) printf "line %06d kiwi %s in %s", i, face, city
            else printf "line %06d plain %s %s", i, city, east
            printf "%s", (!only && i % 13 == 0) ? "\n" : "\r\n" } }'
}
{
    printf '\xff\xfe'
    whole_lines 0 | iconv -f UTF-8 -t UTF-16LE
} >"$whole_log"
{
    printf '\r\n'
    whole_lines 1
} >"$whole_rows"

# expect_utf16_export WHAT FILE NAME BODY: FILE is the header line of the UTF-16LE log NAME,
# which says its rows are written as UTF-8, followed by exactly the bytes of the file BODY.
expect_utf16_export() {
    local header
    if [ ! -f "$2" ]; then
        check_failed "$1: no export file $2"
        return
    fi
    header=$(head -n 1 "$2")
    [[ "$header" =~ ^${3//./\\.}\ \[[0-9/]+\ [0-9:]+\]\ \(UTF-16LE,\ written\ as\ UTF-8\)$'\r'$ ]] ||
        check_failed "$1: the export's header is '$header'"
    tail -c +$((${#header} + 2)) "$2" | cmp -s - "$4" ||
        check_failed "$1: the exported rows differ from $4 ($2)"
}

# A digest of the pixels of the first ROWS page rows of the last screenshot.
rows_digest() {
    convert "$SHOT" -crop "${CLIENT_W}x$((18 * $1))+$CLIENT_X+$((CLIENT_Y + 2))" +repage \
        -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# White text pixels over the status line's positions 18 to 33 (x = 4 + 10 p), where the
# encoding's name and " chosen" stand.
encoding_mark_ink() {
    count_client_colour 184 $((CLIENT_H - 22)) 160 18 FFFFFF
}

utf16_render_checks() {
    open_window "$same_utf8_log" 900 619
    point_at 450 300
    screenshot utf16-reference
    utf8_rows=$(rows_digest 3)
    save_mark_cells "$E2E_WORK/utf8-mark.png"
    expect_escape_ends_viewer

    open_window "$utf16_log" 900 619
    point_at 450 300
    screenshot utf16-opened
    [ "$(rows_digest 3)" = "$utf8_rows" ] ||
        check_failed "the UTF-16 rows differ from the UTF-8 rows of the same text (see $SHOT)"
    [ "$(encoding_mark_ink)" -gt 20 ] || check_failed "no UTF-16LE mark in the status bar (see $SHOT)"
    save_mark_cells "$E2E_WORK/utf16-mark.png"
    other_cells "the UTF-16 mark reads as the UTF-8 one" "$E2E_WORK/utf8-mark.png" "$E2E_WORK/utf16-mark.png"
}

utf16_find_export_checks() {
    local header expected
    rm -f "$utf16_export"
    press k i w i F3
    screenshot utf16-found
    expect_pixel "F3: row 0 holds kiwi" 880 "$(row_y 0)" F2AA19
    [ "$(count_client_colour 85 2 40 18 FF0000)" -gt 20 ] ||
        check_failed "F3: no red in cells 8 to 11 of row 0 (see $SHOT)"
    expect_pixel "F3: row 1 is plain" 880 "$(row_y 1)" 000000
    press Return
    sleep 1
    if [ ! -f "$utf16_export" ]; then
        check_failed "Enter wrote no export file"
        return
    fi
    expected="$E2E_WORK/utf16-rows.txt"
    printf '\r\nline 50 kiwi in Z\xc3\xbcrich\r\n' >"$expected"
    expect_utf16_export "Enter" "$utf16_export" setup.log "$expected"
}

# whole_export_run WHAT: opens the 6 MB UTF-16 log, with the search text "kiwi" that the run
# before saved, and waits until Ctrl+Enter has written its rows.
whole_export_run() {
    open_window "$whole_log" 900 619
    point_at 450 300
    press ctrl+Return
    wait_for_size "$whole_export" $(($(stat -c %s "$whole_rows") + 62)) 60 ||
        check_failed "$1: Ctrl+Enter did not write every row within 60 s"
    sleep 0.5
    expect_utf16_export "$1" "$whole_export" whole16.log "$whole_rows"
    expect_escape_ends_viewer
}

# Ctrl+Enter on the scan pool's workers writes the same bytes as on one core, where the
# message loop scans alone: the rows that hold "kiwi", as UTF-8.
utf16_whole_export_checks() {
    local pooled="$E2E_WORK/whole16-pooled.txt"
    rm -f "$whole_export"
    whole_export_run "Ctrl+Enter on the pool"
    [ -f "$whole_export" ] && mv "$whole_export" "$pooled"
    VIEWER_CORES=0 whole_export_run "Ctrl+Enter on one core"
    [ -f "$whole_export" ] && [ -f "$pooled" ] &&
        ! cmp -s <(tail -n +2 "$pooled") <(tail -n +2 "$whole_export") &&
        check_failed "Ctrl+Enter on the pool and on one core wrote other rows"
}

utf16_cycle_checks() {
    local found_rows
    screenshot utf16-before-f8
    found_rows=$(rows_digest 1)
    press F8
    screenshot utf16-as-utf8
    [ "$(rows_digest 1)" != "$found_rows" ] || check_failed "F8: the row still reads as UTF-16 (see $SHOT)"
    save_mark_cells "$E2E_WORK/chosen-mark.png"
    other_cells "F8: the mark still names the detected encoding" "$E2E_WORK/utf16-mark.png" \
        "$E2E_WORK/chosen-mark.png"
    press F8 F8 F8 F8
    screenshot utf16-detected-again
    [ "$(rows_digest 1)" = "$found_rows" ] ||
        check_failed "F8 five times: the row does not read as UTF-16 again (see $SHOT)"
    save_mark_cells "$E2E_WORK/detected-mark.png"
    same_page "F8 five times: the mark names the detected encoding again" \
        "$E2E_WORK/utf16-mark.png" "$E2E_WORK/detected-mark.png"
    expect_escape_ends_viewer
}

# F3 from the top and Shift+F3 from the end of the pooled log land on the row that holds
# kiwi, and the count finds line 120001 where it starts.
utf16_pool_checks() {
    local saved
    open_window "$utf16_pooled_log" 900 619
    point_at 450 300
    # The search text the last run saved goes first.
    press BackSpace BackSpace BackSpace BackSpace k i w i F3
    sleep 0.5
    screenshot utf16-pooled-found
    expect_pixel "F3 on the pool: row 0 holds kiwi" 880 "$(row_y 0)" F2AA19
    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the process within 5 s"
    saved=$(file_line "$E2E_WORK/program/data/config.txt" 6)
    [ "$saved" = 3800044 ] || check_failed "F3 on the pool landed on $saved, not 3800044"
    # The page and the text come back; from the end Shift+F3 finds the same row.
    open_window "$utf16_pooled_log" 900 619
    point_at 450 300
    press ctrl+End shift+F3
    sleep 0.5
    screenshot utf16-pooled-found-back
    expect_pixel "Shift+F3 on the pool: row 0 holds kiwi" 880 "$(row_y 0)" F2AA19
    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the process within 5 s"
    saved=$(file_line "$E2E_WORK/program/data/config.txt" 6)
    [ "$saved" = 3800044 ] || check_failed "Shift+F3 on the pool landed on $saved, not 3800044"
    # One line end too many (a CR LF across the chunks' edge taken twice) would land a line
    # early, one too few on the page before (3800044, with a note).
    go_to "$utf16_pooled_log" "1 2 0 0 0 1" 4560006
}

utf16_text_checks() {
    utf16_render_checks
    utf16_find_export_checks
    utf16_cycle_checks
    utf16_whole_export_checks
    go_to "$utf16_times_log" "1 1 colon 0 0" 244802
    utf16_pool_checks
}
