#!/bin/bash
# Whole-program benchmarks: what a user of the Linux program waits for, measured on a private
# Xvfb display against a reference run in the same loop: a bare Xlib program that shows the
# same page.
# Figures: spawn to the first screen; key to the last frame for Page Down, Shift+Page Down,
# Ctrl+Page Down and Up; Esc to the process's exit (the viewer's configuration save included).
# Logs of 1 MiB and 8 GiB (real files, generated once into the build folder), warm and evicted
# from the page cache. Programs run interleaved, the medians (and maxima) of RUNS runs printed.
# Then the paint of the normal and the maximised window, without and with the X11 present.
#
# With BENCH_DISK_WRITER=1 another process writes and flushes big files to the build folder's
# disk all through the runs (as other jobs do on a busy machine); BENCH_LOGS=1MiB leaves the
# 8 GiB log out; BENCH_VIEWER names another build of the viewer to time (an older one, say).
#
# usage: bench/whole_program.sh [BUILD_DIR [RUNS]]   (default build-bench, 7 runs)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-bench}")
runs=${2:-7}
big_bytes=$((8 << 30))

build_tools() {
    # shellcheck source=tools/packages.sh
    . "$root/tools/packages.sh"
    # shellcheck disable=SC2086 # package lists, split on purpose
    install_missing $TAVRUNE_LINUX_PACKAGES xvfb xauth x11-utils
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    cmake --build "$build" -j "$(nproc)" --target tavrune tavrune_data frame_driver \
        bare_xlib_viewer tavrune_log_writer tavrune_bench tavrune_x11_paint_bench >/dev/null
}

# Writes the log NAME of BYTES bytes into the build folder unless it is there already; skips a
# log for which the disk has no room (with a message) by printing nothing.
prepare_log() {
    local name=$1 bytes=$2 path="$build/bench-logs/$1"
    mkdir -p "$build/bench-logs"
    if [ "$(stat -c %s "$path" 2>/dev/null || echo 0)" != "$bytes" ]; then
        rm -f "$path"
        local free
        free=$(df -B1 --output=avail "$build/bench-logs" | tail -n 1)
        if [ "$free" -lt $((bytes + (1 << 30))) ]; then
            echo "not enough disk for the $name log in $build/bench-logs: skipped" >&2
            return 0
        fi
        echo "writing the $name log (once)" >&2
        "$build/bench/tavrune_log_writer" "$path" "$bytes"
    fi
    echo "$path"
}

# Starts Xvfb on a display it picks itself and exports DISPLAY. The screen is the headless
# paint benchmark's, so a maximised window there has the same client area of 1920 x 1080.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1926x1105x24 -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        local n
        n=$(head -n 1 "$work/display" 2>/dev/null || true)
        if [ -n "$n" ] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
            export DISPLAY=":$n"
            return 0
        fi
        sleep 0.1
    done
    echo "cannot start Xvfb: $(cat "$work/xvfb.log")" >&2
    exit 1
}

# Writes 256 MiB files to the build folder's disk and flushes each, over and over, until it is
# ended: the journal of that file system is busy all the while.
start_disk_writer() {
    (
        while :; do
            dd if=/dev/zero of="$build/bench-writer.tmp" bs=1M count=256 conv=fsync \
                status=none 2>/dev/null || break
        done
    ) &
    writer_pid=$!
}

cleanup() {
    [ -n "${writer_pid:-}" ] && kill "$writer_pid" 2>/dev/null
    rm -f "$build/bench-writer.tmp"
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}

# One run of PROGRAM on LOG; appends "log cache program figure microseconds" lines, the cache
# and figure names numbered so the table keeps the order of a session.
measure() {
    local log_name=$1 log=$2 cache=$3 program_name=$4 program=$5 flag="" order=1
    [ "$cache" = 2-evicted ] && flag=--evict
    rm -f "$work/program/data/config.txt"
    local figures
    # shellcheck disable=SC2086 # no flag at all when warm
    if ! figures=$("$build/bench/frame_driver" $flag "$log" "$program"); then
        echo "run failed: $program_name on $log_name ($cache): $figures" >&2
    fi
    # shellcheck disable=SC2086 # the driver's "name value" pairs, split on purpose
    set -- $figures
    while [ $# -ge 2 ]; do
        [ "$2" -ge 0 ] && echo "$log_name $cache $program_name $order-$1 $2" >>"$work/figures"
        order=$((order + 1))
        shift 2
    done
}

# Medians and maxima per log, cache, figure and program, as a table with the ratio of each
# program's median to the bare Xlib program's.
summarise() {
    sort -k1,1 -k2,2 -k4,4 -k3,3 -k5,5n "$work/figures" | awk '
        function flush() {
            if (n == 0) return
            median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            print key, median, v[n]
            n = 0
        }
        { k = $1 " " $2 " " $4 " " $3; if (k != key) { flush(); key = k } v[++n] = $5 }
        END { flush() }' | awk '
        BEGIN {
            print "| log | cache | figure | bare Xlib | Tavrune (max) | Tavrune / Xlib |"
            print "|---|---|---|---:|---:|---:|"
        }
        function ms(us) { return sprintf("%.2f ms", us / 1000) }
        {
            row = $1 " | " substr($2, 3) " | " substr($3, 3)
            if (row != last && last != "") emit()
            last = row
            median[$4] = $5; most[$4] = $6
        }
        function emit() {
            ratio = median["xlib"] > 0 ? sprintf("%.1f", median["tavrune"] / median["xlib"]) : "-"
            printf "| %s | %s | %s (%s) | %s |\n", last, ms(median["xlib"]),
                ms(median["tavrune"]), ms(most["tavrune"]), ratio
            delete median; delete most
        }
        END { if (last != "") emit() }'
}

# The paint without and with the X11 backend's present, in the same run; the difference is
# what the present costs.
compare_paints() {
    local options=(--benchmark_min_time=0.3 --benchmark_repetitions=3
        --benchmark_report_aggregates_only=true)
    echo
    "$build/bench/tavrune_bench" --benchmark_filter='^paint/(normal|maximised)/current$' \
        "${options[@]}" 2>/dev/null | grep _median
    "$build/bench/tavrune_x11_paint_bench" "${options[@]}" 2>/dev/null |
        grep _median
}

build_tools
small=$(prepare_log 1MiB.log $((1 << 20)))
big=""
[ "${BENCH_LOGS:-}" = 1MiB ] || big=$(prepare_log 8GiB.log "$big_bytes")
work=$(mktemp -d)
trap cleanup EXIT
mkdir -p "$work/program"
cp "${BENCH_VIEWER:-$build/tavrune}" "$work/program/tavrune"
cp -r "$build/data" "$work/program/"
start_xvfb
[ "${BENCH_DISK_WRITER:-}" = 1 ] && start_disk_writer
echo "$runs runs on $DISPLAY; $(nproc) cores; $(date -u '+%Y-%m-%d %H:%M UTC')" >&2
# One uncounted run of each program first, so that no counted run loads its libraries from disk.
for program in "$build/bench/bare_xlib_viewer" "$work/program/tavrune"; do
    "$build/bench/frame_driver" "$small" "$program" >/dev/null || true
done
for run in $(seq 1 "$runs"); do
    echo "run $run of $runs" >&2
    for log_name in 1MiB 8GiB; do
        log=$small
        [ "$log_name" = 8GiB ] && log=$big
        [ -z "$log" ] && continue
        for cache in 1-warm 2-evicted; do
            measure $log_name "$log" $cache xlib "$build/bench/bare_xlib_viewer"
            measure $log_name "$log" $cache tavrune "$work/program/tavrune"
        done
    done
done
summarise
compare_paints
