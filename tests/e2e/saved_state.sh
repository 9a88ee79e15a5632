# shellcheck shell=bash
# The checks of both programs' saved_state_test.sh, over several runs on one large log: the
# page, column and window position left at Esc come back at the next start, also after lines
# were appended; a changed sampled byte sends the next start to the top; a saved maximized
# state makes the next window cover the screen. The configuration file is checked after each
# run, and so is that its save left no temporary file. Sourced after the program's library; the script calls saved_state_checks, which starts
# each run itself.

# 200000 numbered lines of 7 to 146 bytes, many of them wider than the 89 columns.
log="$E2E_WORK/logs/big.log"
mkdir -p "$(dirname "$log")"
awk 'BEGIN {
    for (k = 0; k < 14; k++) pad = pad "abcdefghij"
    for (i = 1; i <= 200000; i++) printf "%06d %s\n", i, substr(pad, 1, (i * 37) % 140)
}' >"$log"
config="$E2E_WORK/program/data/config.txt"
# Where move_window_to puts the window, and the outer corner the viewer then stores.
moved_x=140
moved_y=90
stored_left=$((moved_x - STORED_FRAME_LEFT))
stored_top=$((moved_y - STORED_FRAME_TOP))

run_viewer() {
    open_window "$log" "$@"
    point_at 450 300
}

quit_viewer() {
    press Escape
    wait_for_exit 5 || check_failed "$1: Esc did not end the process within 5 s"
}

# expect_saved WHAT LEFT TOP MAXIMIZED COLUMN: lines 1 to 11 of the configuration file,
# the fingerprint worked out from the log's bytes at the stored page start.
expect_saved() {
    local start
    expect_config_line_ends "$config"
    start=$(file_line "$config" 6)
    local size
    size=$(stat -c %s "$log")
    local expected=(4096 "$2" "$3" 0 "$4" "$start" "$5" "$size" "$(program_path "$log")"
        "$(expected_fingerprint "$log" "$start" "$size")" zz)
    local n got left
    for n in $(seq 1 11); do
        got=$(file_line "$config" "$n")
        [ "$got" = "${expected[$((n - 1))]}" ] ||
            check_failed "$1: config line $n is '$got', expected '${expected[$((n - 1))]}'"
    done
    # The file is replaced through a temporary file beside it, which the save removes.
    left=$(find "$(dirname "$config")" -name '*.tmp' | head -n 1)
    [ -z "$left" ] || check_failed "$1: a temporary file of the save is left: $left"
}

saved_state_checks() {
    local page_start size n got
    run_viewer 900 619
    screenshot top
    save_page_region "$E2E_WORK/top.png"
    # A search text that occurs nowhere in the log, so it is saved but colours no row.
    press z z Next Next Next Next Next Right Right Right
    move_window_to "$moved_x" "$moved_y"
    wait_for_client_size 900 619
    # The move may have taken the pointer off the client area.
    point_at 450 300
    expect_window_at "moved window" "$moved_x" "$moved_y"
    screenshot left-page
    save_page_region "$E2E_WORK/left.png"
    quit_viewer "first run"
    expect_saved "after the first run" "$stored_left" "$stored_top" 0 3
    page_start=$(file_line "$config" 6)
    [ "$page_start" -gt 0 ] ||
        check_failed "Page Down did not leave the top (page start $page_start)"

    run_viewer 900 619
    expect_window_at "restarted window" "$moved_x" "$moved_y"
    screenshot same-file
    save_page_region "$E2E_WORK/same-file.png"
    same_page "the same file shows the page and column left" "$E2E_WORK/left.png" \
        "$E2E_WORK/same-file.png"
    quit_viewer "second run"

    awk 'BEGIN { for (i = 200001; i <= 200500; i++) printf "%06d appended\n", i }' >>"$log"
    run_viewer 900 619
    screenshot appended
    save_page_region "$E2E_WORK/appended.png"
    same_page "a grown file shows the page left" "$E2E_WORK/left.png" "$E2E_WORK/appended.png"
    quit_viewer "run after the append"
    expect_saved "after the append" "$stored_left" "$stored_top" 0 3

    # One of the sampled bytes, the second after the page start, changes; the size stays.
    size=$(stat -c %s "$log")
    printf 'X' | dd of="$log" bs=1 seek=$((page_start + 1)) conv=notrunc status=none
    [ "$(stat -c %s "$log")" = "$size" ] || check_failed "the byte change altered the size"
    run_viewer 900 619
    screenshot changed-byte
    save_page_region "$E2E_WORK/changed-byte.png"
    same_page "a changed sampled byte opens the top" "$E2E_WORK/top.png" \
        "$E2E_WORK/changed-byte.png"
    quit_viewer "run after the byte change"
    for n in 6 7; do
        got=$(file_line "$config" "$n")
        [ "$got" = 0 ] || check_failed "the run at the top saved line $n as $got, expected 0"
    done

    # Saved as maximized: the next window covers the screen, its status bar at the bottom.
    sed -i '5s/^0/1/' "$config"
    run_viewer "$MAXIMIZED_CLIENT_W" "$MAXIMIZED_CLIENT_H"
    screenshot maximized
    if [ "$CLIENT_W" -le 900 ] || [ "$CLIENT_H" -le 619 ] ||
        [ $((CLIENT_Y + CLIENT_H)) -lt 1020 ]; then
        check_failed "maximized window is ${CLIENT_W}x$CLIENT_H at $CLIENT_X,$CLIENT_Y"
    fi
    expect_status_bar
    quit_viewer "maximized run"
    expect_saved "after the maximized run" "$stored_left" "$stored_top" 1 0
}
