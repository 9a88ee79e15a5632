# shellcheck shell=bash
# The Windows program's side of the end-to-end scripts: a fresh prefix, starting the program
# in a private copy of its folder, and Wine's own frame around the client area.
# Sourced by tests/wine/*_test.sh.

# shellcheck source=tests/e2e/x11_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x11_lib.sh"
# shellcheck source=tests/wine/wine_prefix.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"

# Wine's own frame with an unmanaged window: the client area starts 3 pixels right of the
# outer left edge and 22 (frame and caption) below its top.
FRAME_LEFT=3
FRAME_TOP=22

# Starts the Windows program of BUILD_WINDOWS_DIR in the prefix with the given arguments;
# sets VIEWER_PID. The program's folder is copied so its data folder starts as shipped.
start_viewer() {
    local build=$1
    shift
    mkdir -p "$E2E_WORK/program"
    cp "$build/tavrune.exe" "$E2E_WORK/program/"
    cp -r "$build/data" "$E2E_WORK/program/"
    (cd "$E2E_WORK/program" && exec "$WINE" tavrune.exe "$@") >"$E2E_WORK/viewer.log" 2>&1 &
    VIEWER_PID=$!
    at_exit 'stop_viewer'
}

stop_viewer() {
    [ -n "${VIEWER_PID:-}" ] || return 0
    kill "$VIEWER_PID" 2>/dev/null
    wait "$VIEWER_PID" 2>/dev/null
    VIEWER_PID=""
}

# The Windows path of a file of this machine, as Wine's Z: drive shows it.
windows_path() {
    local full
    full=$(readlink -f "$1")
    echo "Z:${full//\//\\}"
}
