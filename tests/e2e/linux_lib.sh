# shellcheck shell=bash
# The Linux program's side of the end-to-end scripts: starting it on the X display in a
# private copy of its folder (so its configuration file is the test's own). The SDL window
# is the client area itself. Sourced by tests/e2e/*_test.sh.

# shellcheck source=tests/e2e/x11_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/x11_lib.sh"
FRAME_LEFT=0
FRAME_TOP=0

# Starts the program at path PROGRAM with the given arguments; sets VIEWER_PID. The first
# start copies the program and its data folder; later starts reuse the copy and its config.
start_viewer() {
    local program=$1
    shift
    if [ ! -d "$E2E_WORK/program" ]; then
        mkdir -p "$E2E_WORK/program"
        cp "$program" "$E2E_WORK/program/tavrune"
        cp -r "$(dirname "$program")/data" "$E2E_WORK/program/"
    fi
    SDL_VIDEODRIVER=x11 "$E2E_WORK/program/tavrune" "$@" >"$E2E_WORK/viewer.log" 2>&1 &
    VIEWER_PID=$!
    at_exit 'stop_viewer'
}

stop_viewer() {
    [ -n "${VIEWER_PID:-}" ] || return 0
    kill "$VIEWER_PID" 2>/dev/null
    wait "$VIEWER_PID" 2>/dev/null
    VIEWER_PID=""
}
