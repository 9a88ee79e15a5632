# shellcheck shell=bash
# Shared pieces of the end-to-end scripts of both programs: a private Xvfb display, the
# viewer's window and its client area, colours at client points, the rows a size shows, keys
# and the pointer, the process's end. Sourced by tests/e2e/linux_lib.sh and tests/wine/lib.sh, which add how
# their program starts (use_program, prepare_program, start_viewer, program_path), how its
# window moves (move_window_to) and where its client area lies (FRAME_LEFT, FRAME_TOP: the
# offset of the client area in the window that xwininfo reports; STORED_FRAME_LEFT,
# STORED_FRAME_TOP; MAXIMIZED_CLIENT_W, MAXIMIZED_CLIENT_H). Failed checks are counted by
# check_failed and reported by finish.

# shellcheck source=tests/e2e/at_exit.sh
source "$(dirname "${BASH_SOURCE[0]}")/at_exit.sh"

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tavrune-e2e.XXXXXX")
at_exit "rm -rf '$E2E_WORK'"
E2E_SHOTS=${E2E_SHOTS:-$E2E_WORK/shots}
mkdir -p "$E2E_SHOTS"
E2E_FAILURES=0
FRAME_LEFT=${FRAME_LEFT:-0}
FRAME_TOP=${FRAME_TOP:-0}

check_failed() {
    echo "FAIL: $*" >&2
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

# A command or function that does not exist is a broken script, not a skipped check.
set -o errtrace
trap '[ $? -ne 127 ] || check_failed "no such command (${BASH_SOURCE[0]}:$LINENO)"' ERR

# Ends the script with the outcome of its checks; a failure keeps the screenshots.
finish() {
    if [ "$E2E_FAILURES" -eq 0 ]; then
        echo "all checks passed"
        exit 0
    fi
    local kept
    kept=$(mktemp -d "${TMPDIR:-/tmp}/tavrune-e2e-shots.XXXXXX")
    cp "$E2E_SHOTS"/*.png "$kept"/ 2>/dev/null
    echo "$E2E_FAILURES checks failed; screenshots in $kept" >&2
    exit 1
}

# Starts Xvfb on a display it picks itself (no race with other servers), exports DISPLAY and
# sets XVFB_PID (a script may end the server under the viewer).
# No reset when the last client leaves: a server resetting drops a program connecting in that
# moment ("Connection reset by peer"), which the next viewer start of a script can be. A script
# may set another XVFB_SCREEN and add options of its own in XVFB_OPTIONS.
XVFB_SCREEN=1280x1024x24
XVFB_OPTIONS=()
start_xvfb() {
    local number_file="$E2E_WORK/display" n
    Xvfb -displayfd 3 -screen 0 "$XVFB_SCREEN" -nolisten tcp -noreset "${XVFB_OPTIONS[@]}" \
        3>"$number_file" \
        >"$E2E_WORK/xvfb.log" 2>&1 &
    local pid=$!
    # shellcheck disable=SC2034 # read by the scripts that end the server
    XVFB_PID=$pid
    at_exit "kill $pid 2>/dev/null; wait $pid 2>/dev/null"
    for _ in $(seq 1 100); do
        n=$(head -n 1 "$number_file" 2>/dev/null)
        if [ -n "$n" ] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
            export DISPLAY=":$n"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "cannot start Xvfb: $(cat "$E2E_WORK/xvfb.log")" >&2
    exit 1
}

# Waits up to 30 s for a visible window whose name starts with the text; sets WINDOW.
find_window() {
    WINDOW=""
    for _ in $(seq 1 300); do
        WINDOW=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n 1)
        [ -n "$WINDOW" ] && return 0
        sleep 0.1
    done
    echo "no window named '$1'" >&2
    return 1
}

# Sets CLIENT_X, CLIENT_Y (screen origin of the client area), CLIENT_W and CLIENT_H of WINDOW.
read_client_geometry() {
    local info outer_w outer_h
    info=$(xwininfo -id "$WINDOW")
    CLIENT_X=$(($(awk '/Absolute upper-left X/ {print $4}' <<<"$info") + FRAME_LEFT))
    CLIENT_Y=$(($(awk '/Absolute upper-left Y/ {print $4}' <<<"$info") + FRAME_TOP))
    outer_w=$(awk '/Width:/ {print $2}' <<<"$info")
    outer_h=$(awk '/Height:/ {print $2}' <<<"$info")
    CLIENT_W=$((outer_w - 2 * FRAME_LEFT))
    CLIENT_H=$((outer_h - FRAME_TOP - FRAME_LEFT))
}

# Waits up to 10 s for the client area to reach a size (the window is resized after it is
# first shown), then reads the geometry once more.
wait_for_client_size() {
    for _ in $(seq 1 100); do
        read_client_geometry
        [ "$CLIENT_W" = "$1" ] && [ "$CLIENT_H" = "$2" ] && break
        sleep 0.1
    done
    sleep 0.2
    read_client_geometry
}

# Starts the program on FILE; sets VIEWER_PID.
open_in_viewer() {
    start_viewer "$TAVRUNE_PROGRAM" "$(program_path "$1")"
}

# Ends the process start_viewer started, if it still runs.
stop_viewer() {
    [ -n "${VIEWER_PID:-}" ] || return 0
    kill "$VIEWER_PID" 2>/dev/null
    wait "$VIEWER_PID" 2>/dev/null
    VIEWER_PID=""
}

# open_window FILE W H: starts the program on FILE and waits for its window with a client
# area of W x H; ends the script if no window appears.
open_window() {
    open_in_viewer "$1"
    if ! find_window "Tavrune: "; then
        # What the program said, when it says why no window came.
        [ -s "$E2E_WORK/viewer.log" ] && sed 's/^/viewer: /' "$E2E_WORK/viewer.log" >&2
        exit 1
    fi
    wait_for_client_size "$2" "$3"
}

# Checks that WINDOW is titled after the file NAME and has the default 900 x 619 client area.
expect_opened_window() {
    local title
    title=$(xdotool getwindowname "$WINDOW")
    [ "$title" = "Tavrune: $1" ] || check_failed "title is '$title'"
    if [ "$CLIENT_W" != 900 ] || [ "$CLIENT_H" != 619 ]; then
        check_failed "client area is ${CLIENT_W}x$CLIENT_H, expected 900x619"
    fi
}

# Esc ends the process within 5 s with exit code 0.
expect_escape_ends_viewer() {
    press Escape
    if wait_for_exit 5; then
        [ "$EXIT_CODE" = 0 ] || check_failed "exit code $EXIT_CODE, expected 0"
    else
        check_failed "Esc did not end the process within 5 s"
    fi
}

# Takes a screenshot of the whole screen as NAME.png; sets SHOT.
screenshot() {
    SHOT="$E2E_SHOTS/$1.png"
    sleep 0.3
    import -window root "$SHOT"
}

# Prints the colour at client point x, y of the last screenshot as RRGGBB.
client_pixel() {
    convert "$SHOT" -depth 8 -format '%[hex:p{'"$((CLIENT_X + $1)),$((CLIENT_Y + $2))"'}]' info:- |
        cut -c1-6 | tr 'a-f' 'A-F'
}

# expect_pixel WHAT X Y RRGGBB: the client point has exactly that colour.
expect_pixel() {
    local got
    got=$(client_pixel "$2" "$3")
    [ "$got" = "$4" ] || check_failed "$1: pixel ($2, $3) is $got, expected $4 (see $SHOT)"
}

# expect_not_pixel WHAT X Y RRGGBB: the client point has any other colour.
expect_not_pixel() {
    local got
    got=$(client_pixel "$2" "$3")
    [ "$got" != "$4" ] || check_failed "$1: pixel ($2, $3) is $got (see $SHOT)"
}

# Mean brightness, 0 to 1, of the client rectangle x y w h of the last screenshot.
client_brightness() {
    convert "$SHOT" -crop "$3x$4+$((CLIENT_X + $1))+$((CLIENT_Y + $2))" +repage \
        -colorspace Gray -format '%[fx:mean]' info:-
}

# brighter_than / darker_than WHAT X Y W H LIMIT: compares a rectangle's mean brightness.
brighter_than() {
    local b
    b=$(client_brightness "$2" "$3" "$4" "$5")
    awk -v b="$b" -v l="$6" 'BEGIN { exit !(b > l) }' ||
        check_failed "$1: brightness $b, expected above $6 (see $SHOT)"
}
darker_than() {
    local b
    b=$(client_brightness "$2" "$3" "$4" "$5")
    awk -v b="$b" -v l="$6" 'BEGIN { exit !(b < l) }' ||
        check_failed "$1: brightness $b, expected below $6 (see $SHOT)"
}

# Puts the pointer over client point x, y: without a window manager keys reach the window
# only while the pointer is over it.
point_at() {
    xdotool mousemove "$((CLIENT_X + $1))" "$((CLIENT_Y + $2))"
    sleep 0.2
}

# Sends keys (xdotool key names) one after another.
press() {
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.2
    done
}

# The colour of status-bar gradient line k as RRGGBB: red 2w, green w, blue 0, with w rising
# by 5 from 20 to 60 over lines 0 to 8 and falling back to 20 over lines 9 to 17.
gradient_hex() {
    local w
    if [ "$1" -le 8 ]; then w=$((20 + 5 * $1)); else w=$((60 - 5 * ($1 - 9))); fi
    printf '%02X%02X00' $((2 * w)) "$w"
}

# Checks the status bar's gradient lines at x = 134 (status column 13, between the horizontal
# percentage and the marks, where only the size note of an unmeasured file stands: no text
# there), the black 4 pixels at each end, and the black 4 lines below it.
expect_status_bar() {
    local k y
    for k in $(seq 0 17); do
        y=$((CLIENT_H - 22 + k))
        expect_pixel "gradient line $k" 134 "$y" "$(gradient_hex "$k")"
        expect_pixel "gradient line $k, first lit pixel" 4 "$y" "$(gradient_hex "$k")"
        expect_pixel "gradient line $k, last lit pixel" $((CLIENT_W - 5)) "$y" "$(gradient_hex "$k")"
        for x in 0 3 $((CLIENT_W - 4)) $((CLIENT_W - 1)); do
            expect_pixel "gradient line $k, black end" "$x" "$y" 000000
        done
    done
    expect_pixel "below the status bar" 250 $((CLIENT_H - 4)) 000000
}

# Waits up to a number of seconds for the viewer to end; sets EXIT_CODE.
# shellcheck disable=SC2034
wait_for_exit() {
    EXIT_CODE=""
    for _ in $(seq 1 $(($1 * 10))); do
        if ! kill -0 "$VIEWER_PID" 2>/dev/null; then
            wait "$VIEWER_PID"
            EXIT_CODE=$?
            VIEWER_PID=""
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Takes a screenshot at once, without waiting for the screen to settle (for the short export
# flash); sets SHOT.
snapshot_now() {
    SHOT="$E2E_SHOTS/$1.png"
    import -window root "$SHOT"
}

# snapshot_showing NAME X Y RRGGBB: snapshots until the client point shows that colour (a
# short-lived state such as a flash, which a loaded machine may paint late), two seconds
# at most; the last snapshot stays for the checks that follow.
snapshot_showing() {
    local tries=0
    snapshot_now "$1"
    while [ "$(client_pixel "$2" "$3")" != "$4" ] && [ "$tries" -lt 40 ]; do
        sleep 0.05
        snapshot_now "$1"
        tries=$((tries + 1))
    done
}

# Prints how many pixels of the client rectangle x y w h of the last screenshot are RRGGBB.
count_client_colour() {
    convert "$SHOT" -crop "$3x$4+$((CLIENT_X + $1))+$((CLIENT_Y + $2))" +repage -depth 8 txt:- |
        grep -ci "#$5"
}

# Copies the page rows of the client area (everything above the status bar) of the last
# screenshot to FILE, so pages of windows at different places can be compared.
save_page_region() {
    convert "$SHOT" -crop "${CLIENT_W}x$((CLIENT_H - 22))+$CLIENT_X+$CLIENT_Y" +repage "$1"
}

# Copies the status bar's first six mark columns (18 to 23, where the first mode mark
# stands, or else the line-number mark) of the last screenshot to FILE.
save_mark_cells() {
    convert "$SHOT" -crop "60x18+$((CLIENT_X + 184))+$((CLIENT_Y + CLIENT_H - 22))" +repage "$1"
}

# other_cells WHAT FILE_A FILE_B: two saved regions differ in some pixel.
other_cells() {
    local differing
    differing=$(compare -metric AE "$2" "$3" null: 2>&1)
    [ "$differing" != 0 ] || check_failed "$1: the same pixels ($2, $3)"
}

# same_page WHAT FILE_A FILE_B: two saved page regions are equal pixel for pixel.
same_page() {
    local differing
    differing=$(compare -metric AE "$2" "$3" null: 2>&1)
    [ "$differing" = 0 ] || check_failed "$1: $differing pixels differ ($2, $3)"
}

# expect_window_at WHAT X Y: the outer upper-left corner of WINDOW that xwininfo reports.
expect_window_at() {
    local info x y
    info=$(xwininfo -id "$WINDOW")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    [ "$x,$y" = "$2,$3" ] || check_failed "$1: window at $x,$y, expected $2,$3"
}

# Prints line N of a CR LF text file without its line end.
file_line() {
    sed -n "$2p" "$1" | tr -d '\r'
}

# go_to FILE WHAT EXPECTED: opens FILE, types WHAT (xdotool key names) into the Ctrl+G prompt
# and Enter, quits with Esc and checks the saved page start (configuration line 6).
go_to() {
    local file=$1 expected=$3
    open_window "$file" 900 619
    point_at 450 300
    # The count of a small file is done long before the keys arrive.
    sleep 0.5
    press ctrl+g
    # shellcheck disable=SC2086
    press $2 Return
    screenshot "goto-$expected"
    press Escape
    wait_for_exit 5 || check_failed "$2: Esc did not end the process within 5 s"
    local saved
    saved=$(file_line "$E2E_WORK/program/data/config.txt" 6)
    [ "$saved" = "$expected" ] || check_failed "Ctrl+G $2: the page saved is $saved, not $expected"
}

# expect_no_temporary WHAT CONFIG: no temporary file of a save is left beside CONFIG.
expect_no_temporary() {
    local left
    left=$(find "$(dirname "$2")" -name '*.tmp' | head -n 1)
    [ -z "$left" ] || check_failed "$1: a temporary file is left: $left"
}

# expect_config_line_ends FILE: lines 1 to 10 end with CR LF and line 11 has no line end.
expect_config_line_ends() {
    local lfs crs
    lfs=$(tr -cd '\n' <"$1" | wc -c)
    crs=$(tr -cd '\r' <"$1" | wc -c)
    if [ "$lfs" != 10 ] || [ "$crs" != 10 ]; then
        check_failed "$1 holds $lfs LF and $crs CR bytes, expected 10 of each"
    fi
    [ -z "$(sed -n '1,10{/\r$/!p}' "$1")" ] || check_failed "$1: a line of 1 to 10 lacks its CR"
}

# wait_for_size FILE BYTES SECONDS: until FILE holds BYTES bytes.
wait_for_size() {
    for _ in $(seq 1 $(($3 * 10))); do
        [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

# expect_export WHAT FILE NAME BODY: FILE is the header line of the log NAME (its date and
# time from this machine's clock, within a minute of now) followed by exactly the bytes of
# the file BODY.
expect_export() {
    local header stamp now written pattern
    local two='([0-9]{2})'
    pattern="^${3//./\\.} \\[$two/$two/$two $two:$two:$two\\]"$'\r''$'
    if [ ! -f "$2" ]; then
        check_failed "$1: no export file $2"
        return
    fi
    header=$(head -n 1 "$2")
    if [[ "$header" =~ $pattern ]]; then
        stamp=${BASH_REMATCH[1]}/${BASH_REMATCH[2]}/${BASH_REMATCH[3]}
        [ "$stamp" = "$(date +%m/%d/%y)" ] || check_failed "$1: header date $stamp"
        written=$((10#${BASH_REMATCH[4]} * 3600 + 10#${BASH_REMATCH[5]} * 60))
        written=$((written + 10#${BASH_REMATCH[6]}))
        now=$((10#$(date +%H) * 3600 + 10#$(date +%M) * 60 + 10#$(date +%S)))
        if [ $((now - written)) -lt 0 ] || [ $((now - written)) -gt 60 ]; then
            check_failed "$1: header time ${BASH_REMATCH[4]}:${BASH_REMATCH[5]} is not now"
        fi
    else
        check_failed "$1: header line is '$header'"
    fi
    tail -c +$((${#header} + 2)) "$2" | cmp -s - "$4" ||
        check_failed "$1: the export after the header differs from $4 ($2)"
}

# Prints the content fingerprint of FILE for page start P and size S as the configuration
# file holds it: the bytes at P-2..P+2 (clamped to 0 and S), then at P/20 * k + 10 for k = 5
# to 9 (clamped to S), each followed by a space, -1 for an offset at or past the end.
expected_fingerprint() {
    local file=$1 start=$2 size=$3 p limit k offset offsets=() text=""
    p=$((start < 2 ? 0 : start - 2))
    limit=$((start + 2 < size ? start + 2 : size))
    for _ in 1 2 3 4 5; do
        offsets+=("$p")
        [ "$p" -lt "$limit" ] && p=$((p + 1))
    done
    for k in 5 6 7 8 9; do
        # shellcheck disable=SC2017 # the truncating division comes first on purpose
        offset=$((start / 20 * k + 10))
        offsets+=("$((offset < size ? offset : size))")
    done
    for offset in "${offsets[@]}"; do
        if [ "$offset" -ge "$(stat -c %s "$file")" ]; then
            text+="-1 "
        else
            text+="$(od -An -tu1 -j "$offset" -N 1 "$file" | tr -d ' ') "
        fi
    done
    echo "$text"
}

# The client y of the middle of a page row (rows are 18 pixels high from y = 2).
row_y() {
    echo $((2 + 18 * $1 + 9))
}

# White pixels of the status note's first 20 columns, right of the centred search line and
# left of where the author credit stands without a note.
note_pixels() {
    count_client_colour 474 $((CLIENT_H - 22)) 200 18 FFFFFF
}

# expect_refused_enter WHAT [KEY]: Enter (or KEY, such as ctrl+Return) on the shown page, as
# for an export that writes nothing: no row flashes green and a status note shows; the note's
# screenshot stays in SHOT.
expect_refused_enter() {
    local quiet
    point_at 450 300
    screenshot "$1 before Enter"
    quiet=$(note_pixels)
    xdotool key "${2:-Return}"
    snapshot_now "$1 after Enter"
    expect_pixel "$1: no green flash" 850 "$(row_y 0)" 000000
    sleep 0.3
    screenshot "$1 with the note"
    [ "$(note_pixels)" -gt $((quiet + 50)) ] || check_failed "$1: no note (see $SHOT)"
}

# Holds a key down for a number of seconds, so the server repeats it, then releases it.
hold_key() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
    sleep 0.2
}

# other_page WHAT FILE_A FILE_B: two saved page regions differ.
other_page() {
    local differing
    differing=$(compare -metric AE "$2" "$3" null: 2>&1)
    [ "$differing" != 0 ] || check_failed "$1: the page did not change ($2, $3)"
}

# drop_files X Y FILE...: drops the files on WINDOW at client point x, y by X drag and drop,
# with the drag source that TAVRUNE_XDND_DROP names.
drop_files() {
    local x=$1 y=$2 status
    shift 2
    if [ ! -x "${TAVRUNE_XDND_DROP:-}" ]; then
        check_failed "no drag source: set TAVRUNE_XDND_DROP to the xdnd_drop program"
        return 1
    fi
    ASAN_OPTIONS=detect_leaks=0 timeout 30 "$TAVRUNE_XDND_DROP" "$WINDOW" \
        "$((CLIENT_X + x))" "$((CLIENT_Y + y))" "$@"
    status=$?
    [ "$status" = 0 ] || check_failed "the drop of $* ended with status $status"
    sleep 0.3
    return "$status"
}

# The rows a client area of height H holds: one per 19 pixels, all above the status bar.
rows_of_height() {
    local by_pitch=$(($1 / 19)) above=$((($1 - 24) / 18))
    echo $((by_pitch < above ? by_pitch : above))
}

# expect_rows WHAT N: rows 0 and N - 1 hold their line's text, the space below row N - 1 down
# to the status bar is blank, and the status bar lies at the client area's bottom.
expect_rows() {
    local last=$(($2 - 1))
    brighter_than "$1: row 0 holds its line" 5 2 90 18 0.05
    brighter_than "$1: row $last holds its line" 5 $((2 + 18 * last)) 90 18 0.05
    darker_than "$1: nothing below row $last" 5 $((2 + 18 * $2)) 90 $((CLIENT_H - 24 - 18 * $2)) 0.001
    expect_status_bar
}
