# shellcheck shell=bash
# The Windows program's side of the end-to-end scripts: a fresh prefix, starting the program
# in a private copy of its folder on Windows paths, Wine's own frame around the client area,
# moving the window by its caption and the geometry it stores. Sourced by tests/wine/*_test.sh.

# shellcheck source=tests/e2e/x11_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x11_lib.sh"
# shellcheck source=tests/wine/wine_prefix.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"

# Wine's own frame with an unmanaged window: the client area starts 4 pixels (the sizing
# border) right of the outer left edge and 23 (border and caption) below its top.
FRAME_LEFT=4
FRAME_TOP=23
# Read by the sourced checks (tests/e2e/saved_state.sh).
# shellcheck disable=SC2034
{
    # Wine's X window is the outer window, whose corner move_window_to places and the viewer
    # stores.
    STORED_FRAME_LEFT=0
    STORED_FRAME_TOP=0
    # The client area of a maximised window on the 1280x1024 screen.
    MAXIMIZED_CLIENT_W=1280
    MAXIMIZED_CLIENT_H=1005
}

# Names the program the script drives: the folder of the Windows build.
use_program() {
    TAVRUNE_PROGRAM=$(cd "$1" && pwd) || exit 1
}

# The prefix the program runs in, fresh for each script.
prepare_program() {
    wine_prefix_create
}

# Starts the Windows program of BUILD_WINDOWS_DIR in the prefix with the given arguments;
# sets VIEWER_PID. The program's folder is copied so its data folder starts as shipped. With
# VIEWER_FILE_LIMIT set, the Wine process runs under that file-size limit in bytes; with
# VIEWER_CORES set (a taskset list), on those cores alone, which Windows's affinity mask gives.
start_viewer() {
    local build=$1
    shift
    local cores=()
    [ -z "${VIEWER_CORES:-}" ] || cores=(taskset -c "$VIEWER_CORES")
    mkdir -p "$E2E_WORK/program"
    cp "$build/tavrune.exe" "$E2E_WORK/program/"
    cp -r "$build/data" "$E2E_WORK/program/"
    if [ -n "${VIEWER_FILE_LIMIT:-}" ]; then
        # Writes past VIEWER_FILE_LIMIT bytes of any file fail, as on a full disk, which
        # sends no signal: the limit's SIGXFSZ is ignored, as Windows has none.
        (trap '' XFSZ && cd "$E2E_WORK/program" &&
            exec "${cores[@]}" prlimit --fsize="$VIEWER_FILE_LIMIT" -- "$WINE" tavrune.exe "$@") \
            >"$E2E_WORK/viewer.log" 2>&1 &
    else
        (cd "$E2E_WORK/program" && exec "${cores[@]}" "$WINE" tavrune.exe "$@") \
            >"$E2E_WORK/viewer.log" 2>&1 &
    fi
    VIEWER_PID=$!
    at_exit 'stop_viewer'
}

# The Windows path of a file of this machine, as Wine's Z: drive shows it.
windows_path() {
    local full
    full=$(readlink -f "$1")
    echo "Z:${full//\//\\}"
}

# Prints FILE as the program is given it and stores it.
program_path() {
    windows_path "$1"
}

# Drags WINDOW by its caption, which Wine draws, so that its outer corner lands at X, Y.
move_window_to() {
    local info left top
    info=$(xwininfo -id "$WINDOW")
    left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    xdotool mousemove $((left + 300)) $((top + 10))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mousemove $((left + 300 + ($1 - left) / 2)) $((top + 10 + ($2 - top) / 2))
    sleep 0.2
    xdotool mousemove $(($1 + 300)) $(($2 + 10))
    sleep 0.2
    xdotool mouseup 1
    sleep 0.2
}
