#!/usr/bin/env bash
# Peak resident memory of the Linux program on a 1 MB log and on an 8 GB sparse log, paged
# through the same way, searched through to the end with F3, counted through to the end, then
# filtered with F4 and exported whole with Ctrl+Enter, under a private Xvfb: the two peaks
# (VmHWM, read just before Esc) and
# their ratio, which must stay within 1.05. With heaptrack installed, also the heap
# allocations the paging and the find made: the paged run's count less that of a run that only
# starts and quits.
# Usage: bench/peak_memory.sh BUILD_DIR (a Release build holding tavrune and data/)
set -u
# shellcheck source=tests/e2e/x11_lib.sh
source "$(dirname "$0")/../tests/e2e/x11_lib.sh"
build=${1:?usage: peak_memory.sh BUILD_DIR}
program="$build/tavrune"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
MaxRatio=1.05

# Prints log lines of 40 to 160 bytes, at least BYTES of them in all.
log_lines() {
    awk -v goal="$1" 'BEGIN {
        split("request served cache miss retry upstream timeout ok queue flushed", w, " ")
        split("INFO  DEBUG WARN  ERROR", lv, " ")
        seed = 12345; n = 0
        while (n < goal) {
            seed = (seed * 16807) % 2147483647; r = int(seed / 256)
            line = sprintf("2026-12-22 %02d:%02d:%02d.%03d %-5s worker-%02d", r % 24, \
                int(r / 24) % 60, int(r / 1440) % 60, r % 1000, lv[r % 4 + 1], r % 32)
            target = 40 + r % 121
            for (k = r; length(line) + 10 < target; k = (k * 7 + 3) % 1000003)
                line = line " " w[k % 10 + 1]
            print line; n += length(line) + 1
        }
    }'
}

small="$E2E_WORK/1MB.log"
log_lines 1048576 | head -c 1048576 >"$small"

# 8 GiB with 2 MiB of real lines at the start, around the middle and at the end; the rest is
# a hole. The stretches start and end with a line break, so they hold whole lines.
big="$E2E_WORK/8GB.log"
BigSize=$((8 << 30))
Stretch=$((2 << 20))
truncate -s "$BigSize" "$big"
stretch="$E2E_WORK/stretch"
{ echo; log_lines "$Stretch"; } | head -c "$Stretch" >"$stretch"
printf '\n' | dd of="$stretch" bs=1 seek=$((Stretch - 1)) conv=notrunc status=none
for at in 0 $((BigSize / 2 - Stretch / 2)) $((BigSize - Stretch)); do
    dd if="$stretch" of="$big" bs=1M seek="$at" oflag=seek_bytes conv=notrunc status=none
done

# A private copy of the program folder, so that no saved position applies and the
# configuration file written at exit is ours.
copy="$E2E_WORK/program"
mkdir -p "$copy"
cp "$program" "$copy/tavrune"
cp -r "$build/data" "$copy/"

# Starts the program on a log (under a wrapper command when given), waits for its window
# and sets VIEWER_PID to the program's own process (LAUNCH_PID: the process started here).
start_on() {
    local log=$1
    shift
    rm -f "$copy/data/config.txt"
    "$@" "$copy/tavrune" "$log" >"$E2E_WORK/viewer.log" 2>&1 &
    LAUNCH_PID=$!
    VIEWER_PID=$LAUNCH_PID
    find_window "Tavrune: " || exit 1
    wait_for_client_size 900 619
    point_at 450 300
    local child
    child=$(pgrep -P "$VIEWER_PID" -x tavrune | head -n 1)
    [ -n "$child" ] && VIEWER_PID=$child
}

# The same walk on every log: pages down, 100 jumps of half a percent (to the middle of the
# big log; on the small one, where jumps are not offered, plain pages), the end, pages up,
# jumps back, the start.
page_through() {
    press Next Next Next Next Next
    xdotool key --delay 40 --repeat 100 shift+Next
    sleep 0.5
    press ctrl+Next Prior Prior Prior shift+Prior shift+Prior shift+Prior ctrl+Prior Next
    sleep 0.5
}

# A find from the second page through the rest of the log for a text it does not hold.
find_through() {
    press z q x F3
    sleep 3
}

# The line count through the whole log, which runs once the find has ended (about 1.5 s for
# the 8 GiB log), so the peak is that of a complete count.
count_through() {
    sleep 3
}

# The filter view through the whole log: F4 on a word of the lines, its last page, pages up,
# its first page, then Ctrl+Enter, which scans the whole log into the export file beside it.
filter_through() {
    press BackSpace BackSpace BackSpace r e t r y F4
    sleep 1
    press ctrl+Next Prior Prior ctrl+Prior Next
    sleep 2
    xdotool key ctrl+Return
    sleep 4
}

# Quits with Esc and waits up to 20 s for the process to end.
quit_viewer() {
    local pid=$VIEWER_PID
    xdotool key Escape
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    wait "$LAUNCH_PID" 2>/dev/null
    VIEWER_PID=""
}

# Sets PEAK to the peak resident set in KiB of a fresh run on a log, paged through.
measure_peak() {
    start_on "$1"
    page_through
    find_through
    count_through
    filter_through
    PEAK=$(awk '/^VmHWM:/ {print $2}' "/proc/$VIEWER_PID/status")
    quit_viewer
    [ -n "$PEAK" ] || { echo "no VmHWM for $1" >&2; exit 1; }
}

# Sets CALLS to the allocation calls heaptrack counted in a run on a log, paged through or
# not (paged / idle), and HEAP to its peak heap in use.
count_allocations() {
    local data="$E2E_WORK/heap-$2" report
    start_on "$1" heaptrack -o "$data"
    [ "$2" = paged ] && page_through && find_through && count_through && filter_through
    sleep 0.5
    quit_viewer
    report=$(heaptrack_print "$data".* 2>/dev/null)
    CALLS=$(awk '/^calls to allocation functions:/ {print $5}' <<<"$report")
    HEAP=$(awk '/^peak heap memory consumption:/ {print $5}' <<<"$report")
    [ -n "$CALLS" ] || { echo "heaptrack gave no count for $1" >&2; exit 1; }
}

# A viewer left running by a failed step goes with the script.
stop_viewer_if_running() {
    [ -n "${VIEWER_PID:-}" ] && kill "$VIEWER_PID" 2>/dev/null
    return 0
}

start_xvfb
at_exit 'stop_viewer_if_running'

measure_peak "$small"
small_kib=$PEAK
measure_peak "$big"
big_kib=$PEAK
ratio=$(awk -v a="$big_kib" -v b="$small_kib" 'BEGIN { printf "%.3f", a / b }')
echo "peak RSS (VmHWM), 1 MB log: $small_kib KiB"
echo "peak RSS (VmHWM), 8 GB log: $big_kib KiB"
echo "ratio 8 GB / 1 MB: $ratio (at most $MaxRatio)"

if command -v heaptrack >/dev/null && command -v heaptrack_print >/dev/null; then
    count_allocations "$big" idle
    idle=$CALLS
    idle_heap=$HEAP
    count_allocations "$big" paged
    paged=$CALLS
    echo "heap allocation calls on the 8 GB log: $idle starting and quitting, $paged paged" \
        "through and searched, so $((paged - idle)) made by paging and the find"
    echo "peak heap in use: $idle_heap starting and quitting, $HEAP paged through"
fi

awk -v r="$ratio" -v m="$MaxRatio" 'BEGIN { exit !(r <= m) }' || {
    echo "FAIL: peak RSS grows with the file's size" >&2
    exit 1
}
