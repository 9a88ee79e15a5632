# shellcheck shell=bash
# The Linux program's side of the end-to-end scripts: starting it on the X display in a
# private copy of its folder (so its configuration file is the test's own), moving its window
# and the geometry it stores. The X window is the client area itself.
# Sourced by tests/e2e/*_test.sh.

# shellcheck source=tests/e2e/x11_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/x11_lib.sh"
FRAME_LEFT=0
FRAME_TOP=0
# Read by the sourced checks (tests/e2e/saved_state.sh).
# shellcheck disable=SC2034
{
    # The outer corner the viewer stores lies this far left of and above the client area,
    # which move_window_to places: the platform layer's virtual frame around the X window.
    STORED_FRAME_LEFT=3
    STORED_FRAME_TOP=22
    # The client area of a maximised window on the 1280x1024 screen.
    MAXIMIZED_CLIENT_W=1274
    MAXIMIZED_CLIENT_H=999
}

# Names the program the script drives: the path of tavrune.
use_program() {
    TAVRUNE_PROGRAM=$1
}

# Nothing to set up before the Linux program's first start.
prepare_program() {
    :
}

# Prints FILE as the program is given it and stores it.
program_path() {
    echo "$1"
}

# Moves WINDOW, the client area, to screen point X, Y.
move_window_to() {
    xdotool windowmove "$WINDOW" "$1" "$2"
}

# Starts the program at path PROGRAM with the given arguments; sets VIEWER_PID. The first
# start copies the program and its data folder; later starts reuse the copy and its config.
# With VIEWER_FILE_LIMIT set, the program runs under that file-size limit in bytes; with
# VIEWER_CORES set (a taskset list), on those cores alone.
start_viewer() {
    local program=$1
    shift
    local cores=()
    [ -z "${VIEWER_CORES:-}" ] || cores=(taskset -c "$VIEWER_CORES")
    if [ ! -d "$E2E_WORK/program" ]; then
        mkdir -p "$E2E_WORK/program"
        cp "$program" "$E2E_WORK/program/tavrune"
        cp -r "$(dirname "$program")/data" "$E2E_WORK/program/"
        # The build's data folder holds the configuration a scenario test is writing while
        # tests run side by side; the copy starts as shipped, without one.
        rm -f "$E2E_WORK/program/data/config.txt" "$E2E_WORK/program/data/.scenario-lock"
    fi
    if [ -n "${VIEWER_FILE_LIMIT:-}" ]; then
        # Writes past VIEWER_FILE_LIMIT bytes of any file fail, as on a full disk.
        "${cores[@]}" prlimit --fsize="$VIEWER_FILE_LIMIT" -- "$E2E_WORK/program/tavrune" "$@" \
            >"$E2E_WORK/viewer.log" 2>&1 &
    else
        "${cores[@]}" "$E2E_WORK/program/tavrune" "$@" >"$E2E_WORK/viewer.log" 2>&1 &
    fi
    VIEWER_PID=$!
    at_exit 'stop_viewer'
}

# Starts openbox on the display and waits until it announces itself on the root window.
start_window_manager() {
    openbox --sm-disable --config-file /dev/null >"$E2E_WORK/openbox.log" 2>&1 &
    local pid=$!
    at_exit "kill $pid 2>/dev/null; wait $pid 2>/dev/null"
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start: $(cat "$E2E_WORK/openbox.log")" >&2
    exit 1
}
