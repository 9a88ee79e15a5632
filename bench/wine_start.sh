#!/bin/bash
# The Windows program's start and exit under Wine, timed from outside on a private Xvfb with
# bench/first_screen_watch (spawn to the window, spawn to text in the first row, Esc to the
# exit), on the 1 MiB log of bench/whole_program.sh, beside the Linux program timed the same
# way. Wine is timed with its server already running (as when another Windows program runs)
# and with the server started by the viewer itself. Medians of RUNS runs.
#
# usage: bench/wine_start.sh BUILD_WINDOWS_DIR [BUILD_DIR [RUNS]]   (default build-bench, 5)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
windows_build=$(cd "${1:?usage: bench/wine_start.sh BUILD_WINDOWS_DIR [BUILD_DIR [RUNS]]}" && pwd)
build=$(realpath -m "${2:-$root/build-bench}")
runs=${3:-5}

# shellcheck source=tests/wine/lib.sh
source "$root/tests/wine/lib.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target tavrune tavrune_data first_screen_watch \
    tavrune_log_writer >/dev/null
log="$build/bench-logs/1MiB.log"
mkdir -p "$build/bench-logs"
[ -f "$log" ] || "$build/bench/tavrune_log_writer" "$log" $((1 << 20))
watch="$build/bench/first_screen_watch"

start_xvfb
echo "creating the Wine prefix" >&2
prepare_program
mkdir -p "$E2E_WORK/windows" "$E2E_WORK/linux"
cp "$windows_build/tavrune.exe" "$E2E_WORK/windows/"
cp -r "$windows_build/data" "$E2E_WORK/windows/"
cp "$build/tavrune" "$E2E_WORK/linux/"
cp -r "$build/data" "$E2E_WORK/linux/"
windows_log=$(windows_path "$log")

# One run; appends "case figure microseconds" lines.
measure() {
    local name=$1 folder=$2 left=$3 top=$4
    shift 4
    rm -f "$E2E_WORK/$folder/data/config.txt"
    local figures
    figures=$(cd "$E2E_WORK/$folder" && "$watch" "Tavrune" "$left" "$top" "$@") ||
        echo "run failed: $name: $figures" >&2
    # shellcheck disable=SC2086 # the watcher's "name value" pairs, split on purpose
    set -- $figures
    while [ $# -ge 2 ]; do
        [ "$2" -ge 0 ] && echo "$name $1 $2" >>"$E2E_WORK/figures"
        shift 2
    done
}

for run in $(seq 1 "$runs"); do
    echo "run $run of $runs" >&2
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w || true
    measure "wine, server started by the viewer" windows "$FRAME_LEFT" "$FRAME_TOP" \
        "$WINE" tavrune.exe "$windows_log"
    "$WINESERVER" -p || true
    measure "wine, server running" windows "$FRAME_LEFT" "$FRAME_TOP" \
        "$WINE" tavrune.exe "$windows_log"
    measure "linux" linux 0 0 ./tavrune "$log"
done

echo "| program | spawn to window | spawn to first screen | Esc to exit |"
echo "|---|---:|---:|---:|"
sort -t' ' -k1,1 "$E2E_WORK/figures" | awk '
    { name = $0; sub(/ [a-z]+ -?[0-9]+$/, "", name); figure = $(NF - 1)
      key = name SUBSEP figure; v[key, ++n[key]] = $NF; names[name] = 1 }
    function median(key,   i, j, t, c) {
        c = n[key]
        for (i = 1; i <= c; i++) s[i] = v[key, i]
        for (i = 1; i <= c; i++) for (j = i + 1; j <= c; j++) if (s[j] < s[i]) { t = s[i]; s[i] = s[j]; s[j] = t }
        return c == 0 ? -1 : (c % 2 ? s[(c + 1) / 2] : (s[c / 2] + s[c / 2 + 1]) / 2)
    }
    END {
        for (name in names)
            printf "| %s | %.1f ms | %.1f ms | %.1f ms |\n", name,
                median(name SUBSEP "window") / 1000, median(name SUBSEP "start") / 1000,
                median(name SUBSEP "exit") / 1000
    }'
