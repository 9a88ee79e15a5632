# shellcheck shell=bash
# The checks of both programs' help_mouse_drop_test.sh: F1 to the help text (its title
# naming the way back) and back to the same page and column, holding F1, the left click on a
# row, a right-button drag held at the bottom edge, one released below the window and one
# held at the left zone's edge, and files dropped on the window by X drag and drop (a folder
# first, which opens nothing).
# Sourced after the program's library; the script starts the viewer on help_log and then
# calls help_mouse_drop_checks.

# Lines "NNNNN " and 60 '#'; every tenth line holds 200 '#', so every page is wider than
# the window and a short line leaves columns 66 onwards blank.
help_log="$E2E_WORK/pages.log"
awk 'BEGIN {
    short = sprintf("%60s", ""); gsub(/ /, "#", short)
    long = sprintf("%200s", ""); gsub(/ /, "#", long)
    for (k = 0; k < 3000; k++) printf "%05d %s\n", k, (k % 10 == 0 ? long : short)
}' >"$help_log"

# A file to drop whose first line fills row 0 and whose other lines are short, so only its
# first page has a bright row 0; and a second file, all short lines, dropped with it. The
# name's blank and letter outside ASCII travel percent-encoded in the drop.
mkdir -p "$E2E_WORK/drop folder"
dropped="$E2E_WORK/drop folder/dropped file é.log"
{
    printf '%089d\n' 0 | tr 0 '#'
    for i in $(seq 1 300); do echo "y $i"; done
} >"$dropped"
second="$E2E_WORK/drop folder/second.log"
for i in $(seq 1 300); do echo "z $i"; done >"$second"

# Row 0 between columns 50 and 61: '#' in every line of the log, blank in the help text's
# title line; row 2 is a blank line of the help text.
expect_help_shown() {
    darker_than "$1: row 0 of the help text is short" 500 2 120 18 0.001
    darker_than "$1: row 2 of the help text is blank" 0 38 900 18 0.001
}
expect_log_shown() {
    brighter_than "$1: row 0 of the log" 500 2 120 18 0.1
    brighter_than "$1: row 2 of the log" 100 38 500 18 0.1
}

help_checks() {
    press Next Next Right Right Right
    screenshot log-page
    expect_log_shown "before F1"
    save_page_region "$E2E_WORK/log-page.png"

    press F1
    screenshot help
    expect_help_shown "after F1"
    local title
    title=$(xdotool getwindowname "$WINDOW")
    [ "$title" = "Tavrune: help (F1 returns to pages.log)" ] ||
        check_failed "with the help text shown the title is '$title'"
    press F1
    title=$(xdotool getwindowname "$WINDOW")
    [ "$title" = "Tavrune: pages.log" ] || check_failed "back on the log the title is '$title'"
    screenshot log-again
    save_page_region "$E2E_WORK/log-again.png"
    same_page "F1 twice returns to the same page and column" \
        "$E2E_WORK/log-page.png" "$E2E_WORK/log-again.png"

    # Held, the key repeats after half a second; the help text shows throughout and after the
    # release (a switch per repeat would show the log in some of the samples).
    local sample
    xdotool keydown F1
    sleep 0.4
    for sample in 1 2 3 4 5; do
        sleep 0.15
        snapshot_now "held-F1-$sample"
        expect_help_shown "F1 held, sample $sample"
    done
    xdotool keyup F1
    screenshot held-F1-released
    expect_help_shown "F1 held and released"
    press F1
    screenshot log-after-hold
    save_page_region "$E2E_WORK/log-after-hold.png"
    same_page "F1 after the held F1 returns to the same page" \
        "$E2E_WORK/log-page.png" "$E2E_WORK/log-after-hold.png"
}

# At the top of the log line 12 is short: (800, row 12) is a blank cell.
click_checks() {
    press ctrl+Prior Home
    point_at 800 "$(row_y 12)"
    xdotool click 1
    screenshot clicked
    expect_pixel "a left click puts the cursor row on row 12" 800 "$(row_y 12)" AAAAFF
    expect_pixel "row 12's band, top line" 800 $((2 + 18 * 12)) AAAAFF
    expect_pixel "row 11 stays plain" 800 "$(row_y 11)" 000000
    expect_pixel "row 13 stays plain" 800 "$(row_y 13)" 000000
    xdotool click 1
    screenshot clicked-again
    expect_pixel "a second click hides the cursor row" 800 "$(row_y 12)" 000000
}

# From the top of the log no move goes up, so any change of the page is a move down.
drag_checks() {
    screenshot before-drag
    save_page_region "$E2E_WORK/drag-0.png"
    xdotool mousemove "$((CLIENT_X + 450))" "$((CLIENT_Y + $(row_y 15)))"
    sleep 0.1
    xdotool mousedown 3
    local row step
    for row in 18 21 24 27 29; do
        sleep 0.1
        xdotool mousemove "$((CLIENT_X + 450))" "$((CLIENT_Y + $(row_y "$row")))"
    done
    for step in 1 2 3; do
        sleep 0.3
        snapshot_now "drag-$step"
        save_page_region "$E2E_WORK/drag-$step.png"
        other_page "held at the bottom edge, step $step" \
            "$E2E_WORK/drag-$((step - 1)).png" "$E2E_WORK/drag-$step.png"
    done
    xdotool mouseup 3
    screenshot released-1
    save_page_region "$E2E_WORK/released-1.png"
    sleep 0.5
    screenshot released-2
    save_page_region "$E2E_WORK/released-2.png"
    same_page "the release stops the scrolling" "$E2E_WORK/released-1.png" \
        "$E2E_WORK/released-2.png"
}

# Held at the bottom edge, the pointer leaves the window below it: the page goes on scrolling
# down, and the release out there still ends the drag (the window holds the pointer).
release_outside_checks() {
    press ctrl+Prior
    xdotool mousemove "$((CLIENT_X + 450))" "$((CLIENT_Y + $(row_y 15)))"
    sleep 0.1
    xdotool mousedown 3
    local row
    for row in 21 27 29; do
        sleep 0.1
        xdotool mousemove "$((CLIENT_X + 450))" "$((CLIENT_Y + $(row_y "$row")))"
    done
    sleep 0.1
    xdotool mousemove "$((CLIENT_X + 450))" "$((CLIENT_Y + CLIENT_H + 60))"
    sleep 0.3
    snapshot_now outside-held-1
    save_page_region "$E2E_WORK/outside-1.png"
    sleep 0.3
    snapshot_now outside-held-2
    save_page_region "$E2E_WORK/outside-2.png"
    other_page "held below the window, the page scrolls on" "$E2E_WORK/outside-1.png" \
        "$E2E_WORK/outside-2.png"
    xdotool mouseup 3
    screenshot released-outside-1
    save_page_region "$E2E_WORK/released-outside-1.png"
    sleep 0.5
    screenshot released-outside-2
    save_page_region "$E2E_WORK/released-outside-2.png"
    same_page "a release outside the window stops the scrolling" \
        "$E2E_WORK/released-outside-1.png" "$E2E_WORK/released-outside-2.png"
    point_at 450 200
}

# side_zone_hold X NAME: from the middle of row 15 a right-button drag to client x X on the
# same row, held 0.6 s; the page before the hold is saved as before-NAME.png, the page held
# as held-NAME.png.
side_zone_hold() {
    xdotool mousemove "$((CLIENT_X + 450))" "$((CLIENT_Y + $(row_y 15)))"
    screenshot "before-$2"
    save_page_region "$E2E_WORK/before-$2.png"
    xdotool mousedown 3
    sleep 0.1
    xdotool mousemove "$((CLIENT_X + $1))" "$((CLIENT_Y + $(row_y 15)))"
    sleep 0.6
    snapshot_now "held-$2"
    save_page_region "$E2E_WORK/held-$2.png"
    xdotool mouseup 3
}

# The left zone is the first 15 columns, client pixels 0 to 149, whatever the frame around
# the client area (3 pixels on Linux, Windows' sizing border of 4): with the page scrolled
# sideways, a drag held at pixel 150 scrolls nothing, one at 149 scrolls back left.
side_zone_checks() {
    press ctrl+Prior Home Right Right Right
    side_zone_hold 150 left-zone-outside
    same_page "a drag held in column 15 does not scroll left" \
        "$E2E_WORK/before-left-zone-outside.png" "$E2E_WORK/held-left-zone-outside.png"
    side_zone_hold 149 left-zone-inside
    other_page "a drag held in column 14 scrolls left" \
        "$E2E_WORK/before-left-zone-inside.png" "$E2E_WORK/held-left-zone-inside.png"
    point_at 450 200
}

drop_checks() {
    local title quiet before
    # A dropped folder opens nothing: the title and the page stay, and a note says why.
    before=$(xdotool getwindowname "$WINDOW")
    screenshot before-folder-drop
    save_page_region "$E2E_WORK/before-folder-drop.png"
    quiet=$(note_pixels)
    drop_files 450 300 "$E2E_WORK/drop folder" || return
    screenshot folder-dropped
    save_page_region "$E2E_WORK/folder-dropped.png"
    title=$(xdotool getwindowname "$WINDOW")
    [ "$title" = "$before" ] || check_failed "after a folder's drop the title is '$title'"
    same_page "a dropped folder leaves the page" "$E2E_WORK/before-folder-drop.png" \
        "$E2E_WORK/folder-dropped.png"
    [ "$(note_pixels)" -gt $((quiet + 50)) ] ||
        check_failed "a dropped folder shows no note (see $SHOT)"
    drop_files 450 300 "$dropped" "$second" || return
    title=$(xdotool getwindowname "$WINDOW")
    [ "$title" = "Tavrune: dropped file é.log" ] ||
        check_failed "after the drop the title is '$title'"
    screenshot dropped
    brighter_than "the dropped file's first line is row 0" 100 2 700 18 0.1
    darker_than "the dropped file's second line is short" 100 20 700 18 0.001
    press F1
    screenshot dropped-help
    expect_help_shown "F1 after the drop"
    press F1
    screenshot dropped-back
    brighter_than "F1 twice after the drop shows the dropped file's top" 100 2 700 18 0.1
}

help_mouse_drop_checks() {
    point_at 450 200
    help_checks
    click_checks
    drag_checks
    release_outside_checks
    side_zone_checks
    drop_checks
}
