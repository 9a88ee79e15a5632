#!/usr/bin/env bash
# Following a live log on the real Linux program under a private Xvfb: the latency from an
# appended line's write() to the frame that shows it, single lines and bursts, against
# `tail -f` on a pseudo-terminal in the same run, and again with the change notices off (the
# poll alone); the CPU and the reads over 60 s on an unchanged log, with follow on and off;
# and a writer at 50 MB/s for 60 s (resident memory, the looks' spacing, the last line's delay).
# Usage: follow_live.sh PATH_TO_TAVRUNE PATH_TO_FRAME_WATCH   (a Release build; see README.md)
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/linux_lib.sh
source "$here/../tests/e2e/linux_lib.sh"
use_program "${1:?usage: follow_live.sh PATH_TO_TAVRUNE PATH_TO_FRAME_WATCH}"
watch=${2:?usage: follow_live.sh PATH_TO_TAVRUNE PATH_TO_FRAME_WATCH}
seconds=${FOLLOW_CPU_SECONDS:-60}
writer_seconds=${FOLLOW_WRITER_SECONDS:-60}
rounds=${FOLLOW_ROUNDS:-100}

log="$E2E_WORK/live.log"
seq -f 'line %04g' 0 99 >"$log"
ticks_per_second=$(getconf CLK_TCK)

# User and system CPU ticks of the viewer so far.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$VIEWER_PID/stat"
}

# The viewer's time on a processor so far in milliseconds, from the scheduler (finer than ticks).
cpu_milliseconds() {
    awk '/^se.sum_exec_runtime/ { print $3 }' "/proc/$VIEWER_PID/sched"
}

# The kernel's count of the viewer's read calls and the bytes they read, as "CALLS BYTES".
read_counts() {
    awk '/^syscr/ { calls = $2 } /^rchar/ { bytes = $2 } END { print calls, bytes }' \
        "/proc/$VIEWER_PID/io"
}

# The share of one core the viewer took over the given seconds, in percent, and its reads.
cpu_share() {
    local before after ran_before ran_after reads_before reads_after
    before=$(cpu_ticks)
    ran_before=$(cpu_milliseconds)
    reads_before=$(read_counts)
    sleep "$1"
    after=$(cpu_ticks)
    ran_after=$(cpu_milliseconds)
    reads_after=$(read_counts)
    awk -v d=$((after - before)) -v t="$ticks_per_second" -v s="$1" \
        -v r0="$ran_before" -v r1="$ran_after" -v rb="$reads_before" -v ra="$reads_after" \
        'BEGIN { split(rb, b); split(ra, a)
                 printf "%.4f %% of a core (%.1f ms on a processor in %d s; %d ticks of 1/%d s), " \
                        "%d read calls, %d bytes",
                        (r1 - r0) / (10 * s), r1 - r0, s, d, t, a[1] - b[1], a[2] - b[2] }'
}

resident_kib() {
    awk '/^VmRSS/ { print $2 }' "/proc/$VIEWER_PID/status"
}

start_xvfb
echo "tail -f: $("$watch" tail "$log" "$rounds" 1)"
echo "tail -f: $("$watch" tail "$log" $((rounds / 2)) 20)"

open_window "$log" 900 619
point_at 450 300
press F5
echo "append to frame: $("$watch" latency "$WINDOW" "$log" "$rounds" 1)"
echo "append to frame: $("$watch" latency "$WINDOW" "$log" $((rounds / 2)) 20)"
echo "follow on, unchanged log: $(cpu_share "$seconds")"
press F5
echo "follow off: $(cpu_share "$seconds")"
press F5

# The looks during the writer, from the kernel: each opens the log's path for its status.
strace -qq -ttt -e trace=openat -o "$E2E_WORK/opens.txt" -p "$VIEWER_PID" &
tracer=$!
sleep 1
before=$(resident_kib)
"$watch" write "$log" 50 "$writer_seconds" >"$E2E_WORK/writer.txt" &
writer=$!
samples=()
for _ in $(seq 1 $((writer_seconds - 1))); do
    sleep 1
    samples+=("$(resident_kib)")
done
wait "$writer"
sed 's/^/writer: /' "$E2E_WORK/writer.txt"
echo "after the writer stopped: $("$watch" settle "$WINDOW" 1000)"
kill "$tracer"
wait "$tracer" 2>/dev/null
[ -n "${FOLLOW_KEEP_TRACE:-}" ] && cp "$E2E_WORK/opens.txt" "$FOLLOW_KEEP_TRACE"
awk -v path="$log" 'index($0, "\"" path "\"") && /O_PATH/ {
        if (n > 0 && (least == "" || $1 - last < least)) least = $1 - last
        last = $1; n++ }
    END { printf "looks while writing: %d, the closest two %.1f ms apart\n", n, 1000 * least }' \
    "$E2E_WORK/opens.txt"
printf 'resident memory (KiB): %s before, least %s and most %s while writing, %s after; ' \
    "$before" "$(printf '%s\n' "${samples[@]}" | sort -n | head -n 1)" \
    "$(printf '%s\n' "${samples[@]}" | sort -n | tail -n 1)" "$(resident_kib)"
echo "file $(($(stat -c %s "$log") / 1000000)) MB"
press f i n a l
screenshot fast-writer
if [ "$(client_pixel 850 "$(row_y 31)")" = F2AA19 ]; then
    echo "the last row shows the final line"
else
    echo "the last row does not show the final line (see $SHOT)"
fi
press Escape
wait_for_exit 5

# The poll alone, as on a file system without notices.
seq -f 'line %04g' 0 99 >"$log"
export TAVRUNE_FOLLOW_WAKE=poll
open_window "$log" 900 619
point_at 450 300
press F5
echo "notices off, append to frame: $("$watch" latency "$WINDOW" "$log" "$rounds" 1)"
press Escape
wait_for_exit 5
