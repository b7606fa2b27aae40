#!/usr/bin/env bash
# Compares builds of the game in rounds in turn: in each round every build
# runs once, each on a fresh private Xvfb (1024 x 768, no window manager),
# the order reversed every other round, so that the machine's hour weighs
# on all of them alike. Prints each run, then for each build its median and
# its paired differences from the first build (this build less the first,
# round by round: median, range, rounds lower).
# Usage: scripts/rounds.sh [--title | --startup | --pace | --wayland] [--rounds N] [NAME=VALUE...] BIN_DIR...
#   BIN_DIR  a build's bin folder (build/release/bin); name one twice to
#            measure the noise between two runs of the same build. Settings
#            NAME=VALUE before it are its environment (QT_QPA_PLATFORM=wayland
#            build/release/bin QT_QPA_PLATFORM=xcb build/release/bin).
#   --title    (default) the title over 10 s after 3 s: all threads' share of
#              a core (scheduler), utime + stime, wake-ups a second, the X
#              server's share, peak memory (VmHWM), and the start it took
#   --startup  exec to the title on screen (anzan-startup-probe), median of
#              five starts a run
#   --pace     anzan-title-pace 10: the frame period and the processor share
#   --wayland  the title on a fresh weston (headless, the pixman renderer,
#              never idle, with Xwayland) over 10 s after 5 s: the game,
#              weston and Xwayland together, the game's threads, its
#              wake-ups a second and its peak memory; the environment
#              decides the platform (QT_QPA_PLATFORM, or the game's own
#              choice where unset)
#   --rounds N at least 8 (default 8)
# Needs Xvfb and xdotool (and weston and Xwayland for --wayland), and the
# builds' anzan-doji, anzan-startup-probe and anzan-title-pace (the release
# preset builds them).
set -euo pipefail
mode=title
rounds=8
while [ $# -gt 0 ]; do
    case "$1" in
        --title) mode=title ;;
        --startup) mode=startup ;;
        --pace) mode=pace ;;
        --wayland) mode=wayland ;;
        --rounds) rounds=$2; shift ;;
        *) break ;;
    esac
    shift
done
[ $# -ge 2 ] || { sed -n '2,20p' "$0" >&2; exit 2; }
builds=()
settings=() # each build's environment, space-separated
pending=
for dir in "$@"; do
    if [[ "$dir" == *=* ]]; then
        pending+="$dir "
        continue
    fi
    [ -x "$dir/anzan-doji" ] || { echo "rounds.sh: no anzan-doji in $dir" >&2; exit 2; }
    builds+=("$(cd "$dir" && pwd)")
    settings+=("$pending")
    pending=
done
n=${#builds[@]}

out=$(mktemp -d /tmp/anzan-rounds.XXXXXX)
export XDG_RUNTIME_DIR=$out/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# On weston the game chooses its platform, unless a build's settings name one.
if [ "$mode" = wayland ]; then unset QT_QPA_PLATFORM; else export QT_QPA_PLATFORM=xcb; fi
unset QT_HASH_SEED

here=$(dirname "$0")
. "$here/../tests/support/processes.sh"
. "$here/../tests/support/displays.sh"
. "$here/procfigures.sh"
. "$here/startup_probe.sh"

fail() {
    echo "rounds.sh: $*; see $out" >&2
    exit 1
}
# Whatever the script starts is ended by its PID before it exits, and then
# whatever those left behind, found by the mark; the folder stays.
track_processes "$out"
trap end_stage EXIT
game=

# Each ended and gone before the next starts, so that no run shares the
# machine with the last one's leftovers.
start_x() {
    start_xvfb 1024x768 "$out" || fail "Xvfb did not start"
    xvfb=$xvfb_pid
}
stop_x() {
    [ -z "$game" ] || end_now anzan-doji "$game"
    game=
    end_now Xvfb "$xvfb"
}

# A fresh weston with Xwayland running; sets $weston, $xdisplay and $xserver.
start_wayland() {
    start_weston "$out" anzan-rounds --backend=headless-backend.so --use-pixman --idle-time=0 \
        --width=1024 --height=768 --xwayland || fail "weston with Xwayland did not start"
    weston=$weston_pid
    # Xwayland starts with its first client, whichever platform the game takes.
    DISPLAY=$xdisplay xdotool getdisplaygeometry >/dev/null 2>&1 || true
    xserver=$(pgrep -P "$weston" -x Xwayland || true)
    [ -n "$xserver" ] || fail "Xwayland did not start"
    started Xwayland "$xserver"
}
stop_wayland() {
    [ -z "$game" ] || end_now anzan-doji "$game"
    game=
    end_now weston "$weston"
    end_now Xwayland "$xserver"
}

# One run of build $1 with environment $2: prints its figures, space-separated.
run() {
    local bin=$1 ms t0 ns0 tk0 v0 x0 t1 ns1 tk1 v1 x1 peak w0 w1 g0 g1
    if [ "$mode" = wayland ]; then
        start_wayland
        # shellcheck disable=SC2086 # the settings are words
        env $2 WAYLAND_DISPLAY=anzan-rounds DISPLAY="$xdisplay" "$bin/anzan-doji" >>"$out/game.err" 2>&1 </dev/null &
        game=$!
        started anzan-doji "$game"
        # The method's settling: nothing is acted on, and a native Wayland
        # window cannot be looked for from here.
        sleep 5
        process_runs "$game" || fail "the game ended on weston; see game.err"
        t0=$(date +%s%N); g0=$(cpu_ns "$game"); v0=$(voluntary "$game"); w0=$(cpu_ns "$weston"); x0=$(cpu_ns "$xserver")
        sleep 10
        t1=$(date +%s%N); g1=$(cpu_ns "$game"); v1=$(voluntary "$game"); w1=$(cpu_ns "$weston"); x1=$(cpu_ns "$xserver")
        peak=$(peak_kb "$game")
        awk -v w=$((t1 - t0)) -v g=$((g1 - g0)) -v v=$((v1 - v0)) -v c=$((w1 - w0 + x1 - x0)) -v p="$peak" \
            'BEGIN { printf "%.3f %.3f %.1f %.1f\n", (g + c) / w * 100, g / w * 100, v / w * 1e9, p / 1024 }'
        stop_wayland
        return
    fi
    start_x
    case "$mode" in
        title)
            # shellcheck disable=SC2086 # the settings are words
            probe_start "$bin" $2
            # The method's settling: the title is measured from 3 s after it shows.
            sleep 3
            t0=$(date +%s%N); ns0=$(cpu_ns "$game"); tk0=$(cpu_ticks "$game"); v0=$(voluntary "$game"); x0=$(cpu_ns "$xvfb")
            sleep 10
            t1=$(date +%s%N); ns1=$(cpu_ns "$game"); tk1=$(cpu_ticks "$game"); v1=$(voluntary "$game"); x1=$(cpu_ns "$xvfb")
            peak=$(peak_kb "$game")
            awk -v w=$((t1 - t0)) -v ns=$((ns1 - ns0)) -v tk=$((tk1 - tk0)) -v t="$ticks" -v v=$((v1 - v0)) \
                -v x=$((x1 - x0)) -v p="$peak" -v ms="$ms" \
                'BEGIN { s = w / 1e9; printf "%.3f %.2f %.1f %.3f %.1f %s\n", ns / w * 100, tk / t / s * 100, v / s, x / w * 100, p / 1024, ms }'
            ;;
        startup)
            for _ in 1 2 3 4 5; do
                # shellcheck disable=SC2086
                probe_start "$bin" $2
                echo "$ms" >>"$out/starts"
                # The game stays a moment on its title, as when these figures began.
                sleep 0.3
                end_now anzan-doji "$game"
                game=
            done
            tail -n 5 "$out/starts" | median
            ;;
        pace)
            # shellcheck disable=SC2086
            env $2 "$bin/anzan-title-pace" 10 >"$out/pace" 2>>"$out/pace.err"
            awk '/mean period/ { sub(/.*mean period /, ""); p = $1 } /of a core\)/ { sub(/.*\(/, ""); c = $1 }
                 END { printf "%s %s\n", p, c }' "$out/pace"
            ;;
    esac
    stop_x
}

case "$mode" in
    title) names=("threads %" "utime+stime %" "wake-ups/s" "X server %" "VmHWM MiB" "start ms") ;;
    startup) names=("start ms (median of 5)") ;;
    pace) names=("period ms" "processor %") ;;
    wayland) names=("in all %" "game's threads %" "wake-ups/s" "VmHWM MiB") ;;
esac

echo "rounds.sh --$mode, $rounds rounds, $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq 0 $((n - 1))); do echo "  build $((i + 1)): ${settings[$i]}${builds[$i]}"; done
echo "round build: ${names[*]}"
: >"$out/runs"
for r in $(seq "$rounds"); do
    order=$(seq 0 $((n - 1)))
    [ $((r % 2)) = 0 ] && order=$(seq $((n - 1)) -1 0)
    for i in $order; do
        run "${builds[$i]}" "${settings[$i]}" >"$out/figures"
        figures=$(cat "$out/figures")
        echo "$r $((i + 1)) $figures" | tee -a "$out/runs"
    done
done
echo "done $(date -u '+%H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg)"

echo
for k in "${!names[@]}"; do
    col=$((k + 3))
    echo "${names[$k]}:"
    for i in $(seq 1 "$n"); do
        med=$(awk -v b="$i" -v c="$col" '$2 == b { print $c }' "$out/runs" | median)
        if [ "$i" = 1 ]; then
            echo "  build 1: median $med"
            continue
        fi
        diffs=$(awk -v b="$i" -v c="$col" '$2 == 1 { a[$1] = $c } $2 == b { d[$1] = $c }
                END { for (r in d) if (r in a) print d[r] - a[r] }' "$out/runs")
        echo "$diffs" | sort -g | awk -v m="$med" -v i="$i" '{ v[NR] = $1; if ($1 < 0) low++ }
            END { md = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                  printf "  build %d: median %s; less build 1: median %+.3f (%+.3f to %+.3f), lower in %d of %d\n",
                         i, m, md, v[1], v[NR], low, NR }'
    done
done
echo "runs: $out/runs"
