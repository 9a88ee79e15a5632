# Shared pieces of the end-to-end scripts: a private Xvfb display, finding the viewer's window,
# screenshots and colours at client coordinates, input through xdotool.
# Sourced by tests/e2e/*_test.sh and tests/wine/*_test.sh. Each function fails loudly.

E2E_WORK="$(mktemp -d "${TMPDIR:-/tmp}/tavrune-e2e.XXXXXX")"
E2E_SHOTS="${E2E_SHOTS:-$E2E_WORK/shots}"
mkdir -p "$E2E_SHOTS"
XVFB_PID=""
E2E_FAILURES=0

e2e_cleanup() {
    [ -n "${VIEWER_PID:-}" ] && kill "$VIEWER_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$E2E_WORK"
}

fail() {
    echo "FAIL: $*" >&2
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

# Starts Xvfb on the first free display from :60 on and exports DISPLAY.
start_xvfb() {
    for n in $(seq 60 120); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$E2E_WORK/xvfb.log" 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 1 50); do
            if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":$n"
                return 0
            fi
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
    done
    echo "cannot start Xvfb" >&2
    exit 1
}

# Waits for a window whose name starts with the text; sets WINDOW.
wait_for_window() {
    WINDOW=""
    for _ in $(seq 1 100); do
        WINDOW="$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n 1)"
        [ -n "$WINDOW" ] && return 0
        sleep 0.1
    done
    echo "no window named '$1'" >&2
    return 1
}

# Sets CLIENT_X, CLIENT_Y (screen origin of the client area), CLIENT_W and CLIENT_H of WINDOW.
read_client_geometry() {
    info="$(xwininfo -id "$WINDOW")"
    CLIENT_X="$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')"
    CLIENT_Y="$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')"
    CLIENT_W="$(echo "$info" | awk '/Width:/ {print $2}')"
    CLIENT_H="$(echo "$info" | awk '/Height:/ {print $2}')"
}

# Takes a screenshot of the whole screen as NAME.png; sets SHOT.
screenshot() {
    SHOT="$E2E_SHOTS/$1.png"
    sleep 0.3
    import -window root "$SHOT"
}

# Prints the colour at client point x, y of the last screenshot as RRGGBB.
client_pixel() {
    convert "$SHOT" -crop "1x1+$((CLIENT_X + $1))+$((CLIENT_Y + $2))" -depth 8 txt:- |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tail -n 1 | tr 'a-f' 'A-F'
}

# expect_pixel WHAT X Y RRGGBB: the client point has exactly that colour.
expect_pixel() {
    got="$(client_pixel "$2" "$3")"
    [ "$got" = "$4" ] || fail "$1: pixel ($2, $3) is $got, expected $4 (see $SHOT)"
}

# Mean brightness, 0 to 1, of a client rectangle x y w h of the last screenshot.
client_brightness() {
    convert "$SHOT" -crop "$3x$4+$((CLIENT_X + $1))+$((CLIENT_Y + $2))" -colorspace Gray \
        -format '%[fx:mean]' info:
}

# brighter_than WHAT X Y W H LIMIT / darker_than ...: compares a rectangle's brightness.
brighter_than() {
    b="$(client_brightness "$2" "$3" "$4" "$5")"
    awk -v b="$b" -v l="$6" 'BEGIN { exit !(b > l) }' || fail "$1: brightness $b, expected above $6 (see $SHOT)"
}
darker_than() {
    b="$(client_brightness "$2" "$3" "$4" "$5")"
    awk -v b="$b" -v l="$6" 'BEGIN { exit !(b < l) }' || fail "$1: brightness $b, expected below $6 (see $SHOT)"
}

# Puts the pointer over the client point x, y and gives the window the keyboard focus.
point_at() {
    xdotool mousemove "$((CLIENT_X + $1))" "$((CLIENT_Y + $2))"
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"
    sleep 0.1
}

# Sends keys (xdotool key names) one after another.
press() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.1
    done
}

# The gradient colour of status-bar line y as RRGGBB: red 2w, green w, blue 0.
gradient_hex() {
    w=15
    k=0
    while [ "$k" -le "$1" ]; do
        [ "$k" -lt 9 ] && w=$((w + 5))
        [ "$k" -gt 9 ] && w=$((w - 5))
        k=$((k + 1))
    done
    printf '%02X%02X00' $((2 * w)) "$w"
}

# Checks every gradient line of the status bar, black at the four pixels of each end.
expect_status_bar() {
    for y in $(seq 0 17); do
        line=$((CLIENT_H - 22 + y))
        expect_pixel "gradient line $y" 600 "$line" "$(gradient_hex "$y")"
        expect_pixel "gradient line $y left" 4 "$line" "$(gradient_hex "$y")"
        expect_pixel "gradient line $y left edge" 3 "$line" 000000
        expect_pixel "gradient line $y right edge" "$((CLIENT_W - 4))" "$line" 000000
    done
}

# Waits up to a number of seconds for a process to end; sets EXIT_CODE (empty if still running).
wait_for_exit() {
    EXIT_CODE=""
    for _ in $(seq 1 $(($2 * 10))); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            EXIT_CODE=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Ends the script with the number of failed checks.
finish() {
    if [ "$E2E_FAILURES" -eq 0 ]; then
        echo "all checks passed"
        exit 0
    fi
    echo "$E2E_FAILURES checks failed" >&2
    exit 1
}
