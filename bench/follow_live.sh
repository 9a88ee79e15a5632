#!/usr/bin/env bash
# Following a live log on the real Linux program under a private Xvfb: the latency from an
# appended line to the frame that shows it (100 appends), the CPU the viewer takes over 60 s on
# an unchanged log with follow on and with follow off, and a writer at 50 MB/s for 10 s
# (how soon the last line shows once it stops, and the resident memory before and after).
# Usage: follow_live.sh PATH_TO_TAVRUNE PATH_TO_FRAME_WATCH   (a Release build; see README.md)
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/linux_lib.sh
source "$here/../tests/e2e/linux_lib.sh"
use_program "${1:?usage: follow_live.sh PATH_TO_TAVRUNE PATH_TO_FRAME_WATCH}"
watch=${2:?usage: follow_live.sh PATH_TO_TAVRUNE PATH_TO_FRAME_WATCH}
seconds=${FOLLOW_CPU_SECONDS:-60}

log="$E2E_WORK/live.log"
seq -f 'line %04g' 0 99 >"$log"
ticks_per_second=$(getconf CLK_TCK)

# User and system CPU ticks of the viewer so far.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$VIEWER_PID/stat"
}

# The share of one core the viewer took over the given seconds, in percent.
cpu_share() {
    local before after
    before=$(cpu_ticks)
    sleep "$1"
    after=$(cpu_ticks)
    awk -v d=$((after - before)) -v t="$ticks_per_second" -v s="$1" \
        'BEGIN { printf "%.3f %% of a core (%d ticks of 1/%d s in %d s)", 100 * d / (t * s), d, t, s }'
}

resident_kib() {
    awk '/^VmRSS/ { print $2 }' "/proc/$VIEWER_PID/status"
}

start_xvfb
open_window "$log" 900 619
point_at 450 300
press F5

echo "append to frame: $("$watch" latency "$WINDOW" "$log" 100)"
echo "follow on, unchanged log: $(cpu_share "$seconds")"
press F5
echo "follow off: $(cpu_share "$seconds")"
press F5

before=$(resident_kib)
"$watch" write "$log" 50 10 >"$E2E_WORK/writer.txt" &
writer=$!
samples=()
for _ in $(seq 1 9); do
    sleep 1
    samples+=("$(resident_kib)")
done
wait "$writer"
sed 's/^/writer: /' "$E2E_WORK/writer.txt"
echo "after the writer stopped: $("$watch" settle "$WINDOW" 1000)"
echo "resident memory (KiB): $before before, ${samples[*]} each second while writing," \
    "$(resident_kib) after; file $(($(stat -c %s "$log") / 1000000)) MB"
press f i n a l
screenshot fast-writer
if [ "$(client_pixel 850 "$(row_y 31)")" = F2AA19 ]; then
    echo "the last row shows the final line"
else
    echo "the last row does not show the final line (see $SHOT)"
fi
press Escape
wait_for_exit 5
