# shellcheck shell=bash
# The checks of both programs' goto_test.sh: Ctrl+G 5000 Enter puts line 5000 first (the page
# start saved at Esc is its offset), 50% goes to the middle of the file's bytes, a time on a
# generated log lands on its line, and Esc in the prompt closes it without quitting. Sourced
# after the program's library; the script calls goto_checks.

folder="$E2E_WORK/logs"
mkdir -p "$folder"
# 20000 lines of 10 bytes: line n starts at 10 (n - 1); the file is 200000 bytes.
lines_log="$folder/lines.log"
seq -f 'L%08g' 1 20000 >"$lines_log"
# A line a second from 2026-12-24 10:00:00, 32 bytes each: 11:00:00 is line 3601, at 115200.
times_log="$folder/times.log"
awk 'BEGIN { for (k = 0; k < 20000; k++)
    printf "2026-12-24 %02d:%02d:%02d event %05d\n", 10 + int(k / 3600), int(k / 60) % 60, k % 60, k }' \
    >"$times_log"

goto_checks() {
    go_to "$lines_log" "5 0 0 0" 49990
    go_to "$lines_log" "5 0 percent" 100000
    go_to "$times_log" "1 1 colon 0 0" 115200

    # Esc in the prompt closes it; the program goes on until the next Esc.
    open_window "$lines_log" 900 619
    point_at 450 300
    press ctrl+g 1 2 Escape
    sleep 0.5
    kill -0 "$VIEWER_PID" 2>/dev/null || check_failed "Esc in the prompt ended the program"
    press Down
    press Escape
    wait_for_exit 5 || check_failed "Esc after the prompt did not end the process within 5 s"
    [ "$(file_line "$E2E_WORK/program/data/config.txt" 6)" = 10 ] ||
        check_failed "the digits typed into the prompt moved the page, or Down did not"
}
