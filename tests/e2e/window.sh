# shellcheck shell=bash
# The checks of both programs' window_test.sh: the window and its client area, the first page
# and the status bar's gradient, the cursor row after Insert, the wheel, Page Down and back,
# and Esc ending the process. Sourced after the program's library; the script starts the
# viewer on window_log and then calls window_checks.

# Row 0 and line 41 are long lines of '#', lines 2 to 32 short; from line 33 on short and long
# lines alternate in fives, so after Page Down row 5 holds a long line and row 0 a short one.
window_log="$E2E_WORK/pages.log"
{
    printf '%080d\n' 0 | tr 0 '#'
    for i in $(seq 2 32); do echo "short $i"; done
    for i in $(seq 33 400); do
        if [ "$i" = 41 ] || [ $(((i - 33) / 5 % 2)) = 1 ]; then
            printf '%089d\n' 0 | tr 0 '#'
        else
            echo "short $i"
        fi
    done
} >"$window_log"

# The frame, where the program has one, lies just outside the client area on every side.
expect_window_frame() {
    [ "$FRAME_LEFT" -gt 0 ] || return 0
    expect_not_pixel "frame left of the client area" -1 100 000000
    expect_not_pixel "frame right of the client area" 900 100 000000
    expect_not_pixel "frame above the client area" 450 -1 000000
    expect_not_pixel "frame below the client area" 450 619 000000
}

window_checks() {
    expect_opened_window pages.log

    point_at 450 298
    screenshot first-page
    expect_window_frame
    for point in "0 100" "899 100" "450 0" "450 618"; do
        # shellcheck disable=SC2086
        expect_pixel "client area edge at $point" $point 000000
    done
    expect_status_bar
    expect_pixel "plain row background" 850 10 000000
    brighter_than "row 0 holds the long line" 100 2 700 18 0.1
    brighter_than "row 5 shows its short line" 5 92 70 18 0.05
    darker_than "row 5 is blank after its short line" 200 92 690 18 0.001
    # (797, 97) lies on the upper bar of a '#' in column 79 of row 5 once a long line shows.
    expect_pixel "a blank cell of row 5" 797 97 000000

    press Insert
    screenshot cursor-row
    for y in 290 298 307; do
        expect_pixel "cursor row 16 at a blank cell, y $y" 800 "$y" AAAAFF
    done
    expect_pixel "row 15 stays plain" 800 289 000000
    expect_pixel "row 17 stays plain" 800 308 000000
    press Insert
    screenshot cursor-row-off
    expect_pixel "cursor row switched off" 800 298 000000

    xdotool click 5
    screenshot wheel-down
    darker_than "the wheel moved three lines down" 100 2 700 18 0.05
    xdotool click 4
    screenshot wheel-up
    brighter_than "the wheel moved three lines up" 100 2 700 18 0.1

    press Next
    screenshot page-down
    darker_than "Page Down left the first line" 100 2 700 18 0.05
    brighter_than "line 41 is row 8 after Page Down" 100 $((18 * 8 + 2)) 700 18 0.1
    brighter_than "after Page Down row 5 holds a long line" 200 92 690 18 0.1
    expect_not_pixel "after Page Down the blank cell of row 5 holds a '#'" 797 97 000000
    expect_status_bar
    press ctrl+Prior
    screenshot top-again
    brighter_than "Ctrl+Page Up went back to the top" 100 2 700 18 0.1

    expect_escape_ends_viewer
    [ -z "$(xdotool search --name '^Tavrune: ' 2>/dev/null)" ] ||
        check_failed "the window is still there"
    [ -s "$E2E_WORK/program/data/config.txt" ] ||
        check_failed "no configuration file written at exit"
}
