#!/usr/bin/env bash
# Measures the game's speed and appetite on a private X server and prints a
# table: start-up time, processor share on the title and on an ask screen,
# the title's frame period, wait accuracy, peak memory, drawing benchmarks and
# the title frame's instruction count.
# Usage: scripts/measure.sh [build-dir]   (default: build/release, the release preset)
# Installs what scripts/deps.sh lists for the tests (Xvfb, xdotool, Google
# Benchmark); valgrind, for the instruction count, and imagemagick, to keep
# screenshots of what was measured, are used when present.
# Measure on a quiet machine: other work on the same cores shows in every figure.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}

scripts/deps.sh test

if [ ! -f "$build/CMakeCache.txt" ]; then
    if [ "$build" = build/release ]; then
        cmake --preset release -DANZAN_BUILD_TESTS=OFF >/dev/null
    else
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DANZAN_BUILD_BENCH=ON \
              -DANZAN_BUILD_TESTS=OFF >/dev/null
    fi
else
    # Again, keeping its options: Google Benchmark may have been installed since.
    cmake -S . -B "$build" >/dev/null
fi
targets=(anzan-doji pictures anzan-frames anzan-title-pace anzan-startup-probe)
# The benchmarks exist only where Google Benchmark was found.
cmake --build "$build" --target help 2>/dev/null | grep -q '^anzan-bench' && targets+=(anzan-bench)
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" >/dev/null
bin=$build/bin

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "measure.sh: $tool is missing (Debian: xvfb xdotool)" >&2; exit 1; }
done

out=$(mktemp -d /tmp/anzan-measure.XXXXXX)
export XDG_RUNTIME_DIR=$out/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset QT_HASH_SEED

game=
xvfb=
trap 'echo "measure.sh: failed at line $LINENO; see $out" >&2' ERR
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    # Wait for the server to go: a dying one removes its socket, which a
    # server started right after on the same number would have made anew.
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
}
trap cleanup EXIT

# A display of our own, away from :0 and from the numbers xvfb-run and the
# packaging check take; the next free one if another server gets there first.
for n in $(seq 60 89); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1 && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=:$n
        break
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
done
[ -n "$xvfb" ] || { echo "measure.sh: could not start Xvfb on any of :60 to :89" >&2; exit 1; }

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# run time of all its threads, in nanoseconds
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f", s }'; }
# percent of one core that process $1 uses over $2 seconds: from utime +
# stime, then in parentheses from the scheduler's nanosecond count
cpu_share() {
    local ticks_before ticks_after ns_before ns_after
    ticks_before=$(cpu_ticks "$1")
    ns_before=$(cpu_ns "$1")
    sleep "$2"
    ticks_after=$(cpu_ticks "$1")
    ns_after=$(cpu_ns "$1")
    awk -v d=$((ticks_after - ticks_before)) -v t="$ticks" -v s="$2" -v ns=$((ns_after - ns_before)) \
        'BEGIN { printf "%.2f %% (%.3f %%)", 100 * d / t / s, ns / s / 1e7 }'
}
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
shot() { command -v import >/dev/null && import -window root "$out/$1.png" 2>/dev/null || true; }

# Start-up, five times: exec to the title on the X server.
echo "start-up ..." >&2
: >"$out/startup"
for _ in 1 2 3 4 5; do
    "$bin/anzan-startup-probe" "$bin/anzan-doji" >"$out/probe" 2>>"$out/probe.err"
    game=$(awk '/^pid/ { print $2 }' "$out/probe")
    awk '/^title_ms/ { print $2 }' "$out/probe" >>"$out/startup"
    sleep 0.3
    kill "$game"
    wait "$game" 2>/dev/null || true
    game=
done
startup=$(median <"$out/startup")

# The real program: ten seconds of title, then an ask screen for ten seconds.
echo "title and ask screens ..." >&2
"$bin/anzan-startup-probe" "$bin/anzan-doji" >"$out/probe" 2>>"$out/probe.err"
game=$(awk '/^pid/ { print $2 }' "$out/probe")
window=$(xdotool search --onlyvisible --pid "$game" | head -n 1)
sleep 1
title_cpu=$(cpu_share "$game" 10)
shot title
# Keys go to the window under the pointer: there is no window manager.
xdotool mousemove --window "$window" 600 60
xdotool keydown Return
sleep 0.1
xdotool keyup Return
# The question's caption (half a second) and the look at two speakers (4 s).
sleep 6
shot ask
ask_cpu=$(cpu_share "$game" 10)
peak=$(peak_kb "$game")
kill "$game"
wait "$game" 2>/dev/null || true
game=

# The title loop measured from inside: frames, waits, processor.
echo "title loop from inside ..." >&2
"$bin/anzan-title-pace" 10 >"$out/pace" 2>"$out/pace.err"
fps=$(sed -n 's/^  frames [0-9]*, \([0-9.]*\) per second.*/\1/p' "$out/pace")
period=$(sed -n 's/.*mean period \([0-9.]*\) ms/\1/p' "$out/pace")
pace_cpu=$(sed -n 's/.*(\([0-9.]*\) % of a core)/\1/p' "$out/pace")
wait10=$(sed -n 's/^  10 ms waits: mean overshoot \([0-9.]*\) ms.*/\1/p' "$out/pace")
wait2000=$(sed -n 's/^  2000 ms waits x3: mean overshoot \([0-9.]*\) ms.*/\1/p' "$out/pace")

# Drawing benchmarks, offscreen.
bench_rows=
if [ -x "$bin/anzan-bench" ]; then
    echo "benchmarks ..." >&2
    # Two runs: the CSV form wants the same counters in every row.
    for filter in '^(Title|Stage|Bubble)' '^Caption'; do
        QT_QPA_PLATFORM=offscreen "$bin/anzan-bench" --benchmark_format=csv --benchmark_filter="$filter" 2>/dev/null
    done >"$out/bench.csv"
    bench_rows=$(awk -F, '/_median"/ {
        name = $1; gsub(/"/, "", name); sub(/\/repeats:.*/, "", name)
        extra = ($NF != "" && $NF ~ /^[0-9.e+-]+$/) ? sprintf(" (%.1f µs a character)", $NF * 1e6) : ""
        printf "| %s, median | %.0f µs wall, %.0f µs processor%s |\n", name, $3, $4, extra }' "$out/bench.csv")
fi

# Instructions of one title frame, from callgrind.
instructions="(valgrind not installed)"
if command -v valgrind >/dev/null; then
    echo "callgrind ..." >&2
    QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0 valgrind --tool=callgrind --toggle-collect='*renderFrames*' \
        --callgrind-out-file="$out/callgrind.out" "$bin/anzan-frames" title 100 >/dev/null 2>"$out/callgrind.log"
    instructions=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/callgrind.log" | awk '{ printf "%.0f", $1 / 100 }')
fi

load=$(cut -d' ' -f1-3 /proc/loadavg)
cat <<EOF

Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, load average $load, display $DISPLAY

| What | Figure |
|---|---|
| Start-up, exec to the title on screen (median of 5) | ${startup} ms |
| Title screen, processor over 10 s | ${title_cpu} of a core |
| Ask screen, processor over 10 s | ${ask_cpu} of a core |
| Title frames (in-process driver, 10 s) | ${fps} per second, period ${period} ms, ${pace_cpu} % of a core |
| waitMs(10), mean overshoot | ${wait10} ms |
| waitMs(2000), mean overshoot | ${wait2000} ms |
| Peak resident memory (VmHWM) | $((peak / 1024)) MB |
${bench_rows}
| One title frame, callgrind | ${instructions} instructions |

Details and screenshots: $out
EOF
