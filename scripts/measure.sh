#!/usr/bin/env bash
# Measures the game's speed and appetite on a private X server and prints a
# table: start-up time, processor share on the title (beside the floor: a bare
# window with the title's waits) and on an ask screen, the title's frame
# period, wait accuracy, peak memory, drawing benchmarks and the title
# frame's instruction count.
# Usage: scripts/measure.sh [--game] [--wayland] [--peers] [build-dir]   (default: build/release, the release preset)
#   --game     also plays a whole expert game on the wall clock (about four minutes)
#   --wayland  also measures the title on weston (headless, the pixman
#              renderer, never idle, with Xwayland): natively, through
#              Xwayland, and the way the game goes by itself there, with
#              weston's and Xwayland's shares; and tuxmath's menu there
#              where tuxmath is installed (about a minute)
#   --peers  also installs tuxmath, gcompris-qt and kbruch from Debian and
#            measures them beside this game, interleaved, three rounds (about
#            ten minutes), and prints a side-by-side table with versions
# Installs what scripts/deps.sh lists for the tests (Xvfb, xdotool, Google
# Benchmark) and for measuring (Xlib's Damage, for the start-up probe);
# valgrind, for the instruction count, and imagemagick, to keep screenshots
# of what was measured, are used when present.
# Fails when one title frame takes more instructions than
# ANZAN_TITLE_FRAME_BOUND (60,000 unless set): a change that quietly undoes
# the title's savings.
# Measure on a quiet machine: other work on the same cores shows in every figure.
set -euo pipefail
cd "$(dirname "$0")/.."
game_run=
wayland_run=
peers_run=
while [ $# -gt 0 ]; do
    case "$1" in
        --game) game_run=1 ;;
        --wayland) wayland_run=1 ;;
        --peers) peers_run=1 ;;
        *) break ;;
    esac
    shift
done
build=${1:-build/release}
# Instructions one title frame may take (callgrind, anzan-frames title).
title_frame_bound=${ANZAN_TITLE_FRAME_BOUND:-60000}
over_bound=

scripts/deps.sh test
scripts/deps.sh measure
[ -n "$peers_run" ] && scripts/deps.sh peers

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
targets=(anzan-doji pictures anzan-frames anzan-title-pace anzan-idle-floor anzan-startup-probe game-window-pixels)
[ -n "$game_run" ] && targets+=(anzan-game-pace)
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

. tests/support/x_session.sh
. scripts/procfigures.sh
. scripts/startup_probe.sh

fail() {
    echo "measure.sh: $*; see $out" >&2
    exit 1
}
trap 'echo "measure.sh: failed at line $LINENO; see $out" >&2' ERR
# Whatever the script starts is ended by its PID before it exits, and then
# whatever those left behind, found by the mark; the folder stays.
track_processes "$out"
trap end_stage EXIT
game=

start_xvfb 1024x768 "$out" || exit 1
xvfb=$xvfb_pid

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
# "wall-clock-ns process-ns x-server-ns" for process $1 and the X server $2
rest_sample() { echo "$(date +%s%N) $(cpu_ns "$1") $(cpu_ns "$2")"; }
# Over $3 seconds, for process $1 and the X server $2: the processor share of
# all the process's threads, their wake-ups a second and the X server's share;
# then the medians of the same shares taken second by second, which a burst
# of other work on the machine moves less than the whole window's.
at_rest() {
    local v_before v_after samples
    v_before=$(voluntary "$1")
    samples=$(rest_sample "$1" "$2")
    for _ in $(seq "$3"); do
        sleep 1
        samples+=$'\n'$(rest_sample "$1" "$2")
    done
    v_after=$(voluntary "$1")
    echo "$samples" | awk -v v=$((v_after - v_before)) '
        function median(a, n,   i, j, swap) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { swap = a[j]; a[j] = a[j - 1]; a[j - 1] = swap }
            return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        { t[NR] = $1; ns[NR] = $2; x[NR] = $3 }
        END {
            for (i = 2; i <= NR; i++) { g[i - 1] = (ns[i] - ns[i - 1]) / (t[i] - t[i - 1]) * 100; h[i - 1] = (x[i] - x[i - 1]) / (t[i] - t[i - 1]) * 100 }
            wall = (t[NR] - t[1]) / 1e9
            printf "%.2f %% of a core, %.0f wake-ups a second; X server %.2f %%; medians of 1 s: %.2f %%, X server %.2f %%",
                (ns[NR] - ns[1]) / wall / 1e7, v / wall, (x[NR] - x[1]) / wall / 1e7, median(g, NR - 1), median(h, NR - 1)
        }'
}
shot() { command -v import >/dev/null && import -window root "$out/$1.png" 2>/dev/null || true; }

end_game() {
    end_now "${1:-anzan-doji}" "$game"
    game=
}
# Sets $window to the program $game's window once it is mapped, and the
# answer box's place in it.
find_window() {
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$game" | head -n 1) ||
        fail "no window of pid $game within 30 s"
    width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
    find_answer_box
}
read_pixels() { "$bin/game-window-pixels" "$window" "$@"; }
# seen <seconds> <what> <test...>: the tests' wait_for on the program $game,
# noting what it saw away from the table.
seen() { pid=$game wait_for "$@" >>"$out/seen.log"; }
# Keys go to the window under the pointer: there is no window manager.
point_at_window() {
    xdotool mousemove --window "$window" 600 60
    [[ "$(xdotool getmouselocation --shell)" == *$'\n'"WINDOW=$window"* ]] ||
        fail "the pointer is not over the game's window $window"
}
# From the title to the first ask screen of the first level.
enter_first_question() {
    seen 10 "the title's cursor on the first level" title_cursor
    point_at_window
    tap Return
    seen 15 "the ask screen with the answer box" ask_screen
}

# Start-up, five times: exec to the title on the X server.
echo "start-up ..." >&2
: >"$out/startup"
for _ in 1 2 3 4 5; do
    probe_start "$bin"
    echo "$ms" >>"$out/startup"
    # The game stays a moment on its title, as when these figures began.
    sleep 0.3
    end_game
done
startup=$(median <"$out/startup")

# The real program: ten seconds of title, then an ask screen for ten seconds.
echo "title and ask screens ..." >&2
probe_start "$bin"
find_window
# The method's settling: the title is measured from a second after it shows.
sleep 1
title_cpu=$(cpu_share "$game" 10)
title_rest=$(at_rest "$game" "$xvfb" 10)
shot title
enter_first_question
# The method's settling: measured from 6 s after Enter, which the caption
# and the look at two speakers take 4.5 s of.
sleep 1.5
shot ask
ask_cpu=$(cpu_share "$game" 10)
ask_rest=$(at_rest "$game" "$xvfb" 10)
peak=$(peak_kb "$game")
end_game

# The floor under the title's figure: a window of the game's size and the
# title's 10 ms waits, with the game's process settings, nothing drawn or sent.
echo "idle floor ..." >&2
"$bin/anzan-idle-floor" >/dev/null 2>"$out/floor.err" &
game=$!
started anzan-idle-floor "$game"
find_window
# The method's settling, as for the title.
sleep 1
floor_rest=$(at_rest "$game" "$xvfb" 10)
end_game anzan-idle-floor

# The title loop measured from inside: frames, waits, processor.
echo "title loop from inside ..." >&2
"$bin/anzan-title-pace" 10 >"$out/pace" 2>"$out/pace.err"
fps=$(sed -n 's/^  frames [0-9]*, \([0-9.]*\) per second.*/\1/p' "$out/pace")
period=$(sed -n 's/.*mean period \([0-9.]*\) ms/\1/p' "$out/pace")
pace_cpu=$(sed -n 's/.*(\([0-9.]*\) % of a core)/\1/p' "$out/pace")
wait10=$(sed -n 's/^  10 ms waits: mean overshoot \([0-9.]*\) ms.*/\1/p' "$out/pace")
wait2000=$(sed -n 's/^  2000 ms waits x3: mean overshoot \([0-9.]*\) ms.*/\1/p' "$out/pace")

# A whole expert game, played by the tests' scripted player on the wall clock.
game_row=
if [ -n "$game_run" ]; then
    echo "a whole expert game (about four minutes) ..." >&2
    x_before=$(cpu_ns "$xvfb")
    started=$(date +%s.%N)
    "$bin/anzan-game-pace" >"$out/game" 2>"$out/game.err"
    x_after=$(cpu_ns "$xvfb")
    x_game=$(awk -v x=$((x_after - x_before)) -v t0="$started" -v t1="$(date +%s.%N)" \
        'BEGIN { printf "%.2f", x / (t1 - t0) / 1e7 }')
    game_peak=$(sed -n 's/^  peak memory \([0-9]*\) kB/\1/p' "$out/game")
    game_row="| A whole expert game (anzan-game-pace: $(sed -n 's/.*: \([0-9]* asks in [0-9.]* s\)/\1/p' "$out/game")) | $(sed -n 's/^  processor [0-9.]* s (\([0-9.]*\) % of a core), \([0-9.]*\) wake-ups.*/\1 % of a core, \2 wake-ups a second/p' "$out/game"); X server ${x_game} %; peak memory $(awk -v k="${game_peak:-0}" 'BEGIN { printf "%.1f MB", k * 1.024 / 1000 }') |
"
fi

# The title on a Wayland desktop: weston, and Xwayland for programs that
# speak X11. The game's threads, weston and Xwayland, each over 10 s once
# the title settled.
wayland_rows=
if [ -n "$wayland_run" ]; then
    echo "the title on weston ..." >&2
    command -v weston >/dev/null || { echo "measure.sh: weston is missing (scripts/deps.sh test installs it)" >&2; exit 1; }
    xwayland=
    command -v Xwayland >/dev/null && xwayland=--xwayland
    # shellcheck disable=SC2086 # no word where there is no Xwayland
    start_weston "$out" anzan-measure --backend=headless-backend.so --use-pixman --idle-time=0 \
        --width=1024 --height=768 $xwayland || fail "weston did not start"
    weston=$weston_pid
    xserver=
    if [ -n "$xwayland" ]; then
        # Xwayland starts with its first client.
        DISPLAY=$xdisplay xdotool getdisplaygeometry >/dev/null 2>&1 || true
        xserver=$(pgrep -P "$weston" -x Xwayland || true)
        [ -z "$xserver" ] || started Xwayland "$xserver"
    fi
    # The program in $program (the game unless set) started with env "$@", 10 s after $settle s
    # (5 unless set): its processor time, its wake-ups, weston's and Xwayland's processor time (in
    # nanoseconds), the time taken, its peak memory and its platform
    on_weston() {
        # shellcheck disable=SC2206 # the program's words
        local command=(${program:-"$bin/anzan-doji"})
        env "$@" WAYLAND_DISPLAY=anzan-measure DISPLAY="$xdisplay" "${command[@]}" \
            >>"$out/wayland.err" 2>&1 </dev/null &
        game=$!
        started "${command[0]##*/}" "$game"
        # The method's settling: nothing is acted on, and a native Wayland
        # window cannot be looked for from here.
        sleep "${settle:-5}"
        process_runs "$game" || fail "${command[0]##*/} ended on weston; see wayland.err"
        local v0 g0 w0 x0=0 t0 v1 g1 w1 x1=0 t1 platform=xcb
        v0=$(voluntary "$game") g0=$(cpu_ns "$game") w0=$(cpu_ns "$weston") t0=$(date +%s%N)
        [ -n "$xserver" ] && x0=$(cpu_ns "$xserver")
        sleep 10
        v1=$(voluntary "$game") g1=$(cpu_ns "$game") w1=$(cpu_ns "$weston") t1=$(date +%s%N)
        [ -n "$xserver" ] && x1=$(cpu_ns "$xserver")
        grep -qx WaylandEventThr /proc/"$game"/task/*/comm && platform=wayland
        echo "$(( g1 - g0 )) $(( v1 - v0 )) $(( w1 - w0 )) $(( x1 - x0 )) $(( t1 - t0 )) $(peak_kb "$game") $platform" >"$out/wayland.sample"
        end_game "${command[0]##*/}"
    }
    # wayland_row <name> <env arguments...>: one row of the table
    wayland_row() {
        on_weston "${@:2}"
        read -r g v w x t kb platform <"$out/wayland.sample"
        wayland_rows+=$(awk -v name="$1" -v g="$g" -v v="$v" -v w="$w" -v x="$x" -v t="$t" -v kb="$kb" \
                            -v p="$platform" -v xw="$xserver" 'BEGIN {
            printf "| %s (%s) | %.2f %% of a core, %.0f wake-ups a second; weston %.2f %%", name, p, g / t * 100, v / t * 1e9, w / t * 100
            if (xw != "") printf ", Xwayland %.2f %%", x / t * 100
            printf "; in all %.2f %%; peak memory %.1f MB |", (g + w + x) / t * 100, kb * 1.024 / 1000 }')$'\n'
    }
    wayland_row "Title on weston, natively" QT_QPA_PLATFORM=wayland
    [ -n "$xserver" ] && wayland_row "Title on weston, through Xwayland" QT_QPA_PLATFORM=xcb
    wayland_row "Title on weston, QT_QPA_PLATFORM unset" -u QT_QPA_PLATFORM
    # tuxmath, where it is installed (--peers installs it), on the same desktop: its menu through
    # Xwayland, with a home of its own, once its title has flown in
    if [ -n "$xserver" ] && [ -x /usr/games/tuxmath ]; then
        rm -rf "$out/tuxmath-home"
        mkdir -p "$out/tuxmath-home"
        program="/usr/games/tuxmath --windowed" settle=10 \
            wayland_row "tuxmath $(dpkg-query -W -f='${Version}' tuxmath 2>/dev/null)'s menu on weston, through Xwayland" \
            HOME="$out/tuxmath-home"
    fi
    end_now weston "$weston"
    [ -z "$xserver" ] || end_now Xwayland "$xserver"
fi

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
    # The text steps a title frame repeats are skipped, and the discs come
    # from kept sprites: about 29,000 instructions a frame (release build,
    # 2026-12-15). Losing the repeat brings the figure back several times
    # over with no pixel changed, so the run fails then (a test counts the
    # repeated steps as well); losing the sprites costs about 16,000 more.
    if [ "$instructions" -gt "$title_frame_bound" ]; then
        over_bound="one title frame took $instructions instructions, over the bound of $title_frame_bound"
    fi
fi

load=$(cut -d' ' -f1-3 /proc/loadavg)
cat <<EOF

Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, load average $load, display $DISPLAY

| What | Figure |
|---|---|
| Start-up, exec to the title on screen (median of 5) | ${startup} ms |
| Title screen, processor over 10 s | ${title_cpu} of a core |
| Title screen, all threads over the next 10 s | ${title_rest} |
| Floor: a window and the title's 10 ms waits, nothing drawn (anzan-idle-floor), all threads over 10 s | ${floor_rest} |
| Ask screen (waiting for OK), processor over 10 s | ${ask_cpu} of a core |
| Ask screen, all threads over the next 10 s | ${ask_rest} |
${game_row}${wayland_rows}| Title frames (in-process driver, 10 s) | ${fps} per second, period ${period} ms, ${pace_cpu} % of a core |
| waitMs(10), mean overshoot | ${wait10} ms |
| waitMs(2000), mean overshoot | ${wait2000} ms |
| Peak resident memory (VmHWM) | $(awk -v k="$peak" 'BEGIN { printf "%.1f MB (%.1f MiB)", k * 1.024 / 1000, k / 1024 }') |
${bench_rows}
| One title frame, callgrind | ${instructions} instructions |

Details and screenshots: $out
EOF

if [ -n "$over_bound" ]; then
    echo "FAILED: $over_bound (ANZAN_TITLE_FRAME_BOUND)" >&2
    exit 1
fi

[ -n "$peers_run" ] || exit 0

# The peers, measured the same way as this game and interleaved with it: the
# menu at rest, then one question screen, each over 10 s once it settled;
# start to window mapped; peak memory. Each program starts with a home of its
# own, as on a first run. The clicks are where each program put its buttons
# on this 1024 x 768 screen, and each waits until the screen shows the
# points below, looked at on Debian 12 (tuxmath 2.0.3, gcompris-qt 3.1,
# kbruch 22.12.3); see the screenshots.
echo "peers (about ten minutes) ..." >&2
rounds=3
peer_home=$out/peer-home
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
# screen_near <x,y> <r> <g> <b> ...: each point of the screen is within 32
# of that colour in each channel.
screen_near() {
    local points=() colours=()
    while [ $# -ge 4 ]; do
        points+=("$1")
        colours+=("$2 $3 $4")
        shift 4
    done
    "$bin/game-window-pixels" "$root" "${points[@]}" | awk -v want="${colours[*]}" '
        BEGIN { n = split(want, w, " ") }
        { for (c = 1; c <= 3; c++) { d = $c - w[3 * (NR - 1) + c]; if (d < -32 || d > 32) bad = 1 } }
        END { exit bad || 3 * NR != n }'
}
# Help's "?", Quit's door
tuxmath_menu() { screen_near 420,510 255 255 255 400,500 18 65 208 422,660 85 35 2; }
# Play Alone's list, its last entry Main Menu's dot
tuxmath_alone() { screen_near 420,480 255 255 255 400,470 14 62 207 440,470 0 41 163; }
# the levels, their last entry Main Menu's dot
tuxmath_levels() { screen_near 422,660 255 255 255 400,640 41 84 212 440,640 5 50 187; }
# the arcade: two igloos and the console's red display
tuxmath_arcade() { screen_near 50,715 110 253 253 975,715 106 251 251 512,670 127 0 0; }
# the first-run welcome, with its close button, and the note on assets, whose
# buttons end higher up
gcompris_welcome() { screen_near 974,30 217 68 68 512,552 241 243 241 512,642 216 217 215; }
gcompris_assets() { screen_near 974,30 217 68 68 512,582 234 236 234 512,642 113 127 112; }
# the activity menu's sun, undimmed
gcompris_menu() { screen_near 30,30 247 162 9 55,50 252 232 165; }
# the modes' cards; an exercise's three bars
kbruch_modes() { screen_near 230,215 118 192 97 330,215 118 192 98 555,215 237 182 52; }
kbruch_exercise() { screen_near 670,509 37 255 37 670,530 255 37 37 670,551 255 255 37; }
# click <x> <y> <what it needs> <test...>
click() {
    seen 30 "$3" "${@:4}"
    xdotool mousemove --sync "$1" "$2" click 1
}
# Starts "$@" with a fresh home; sets $game, and $ms to the milliseconds to
# its first viewable window, found by the pid the window carries, and
# $mapped_at to that moment.
start_peer() {
    rm -rf "$peer_home"
    mkdir -p "$peer_home"
    local t0 w=
    t0=$(date +%s%N)
    HOME=$peer_home XDG_CONFIG_HOME=$peer_home/.config XDG_DATA_HOME=$peer_home/.local/share \
        QT_QUICK_BACKEND=software "$@" >>"$out/peer.log" 2>&1 </dev/null &
    game=$!
    started "${1##*/}" "$game"
    for _ in $(seq 3000); do
        w=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1 || true)
        [ -n "$w" ] && break
        sleep 0.005
    done
    mapped_at=$(date +%s%N)
    ms=$(( (mapped_at - t0) / 1000000 ))
    [ -n "$w" ] || fail "no window of ${1##*/} in $ms ms"
}
# settled <seconds>: the method's settling: a menu is measured that long
# after the window was mapped, as in the first figures, though never before
# it shows.
settled() {
    sleep "$(awk -v s="$1" -v t0="$mapped_at" -v t1="$(date +%s%N)" \
                 'BEGIN { left = s - (t1 - t0) / 1e9; printf "%.3f", (left > 0 ? left : 0) }')"
}
# From start to the menu, and from the menu to a question; to_question fails
# where this script cannot reach one. The sleeps there are the method's
# settling, from what the last action led to.
to_menu() {
    case "$1" in
        anzan) find_window
               seen 10 "the title" title_cursor
               settled 2 ;;
        tuxmath) seen 30 "tuxmath's menu" tuxmath_menu
                 settled 8 ;; # the title flies in
        gcompris) click 974 48 "gcompris-qt's welcome" gcompris_welcome
                  click 512 596 "gcompris-qt's note on assets" gcompris_assets # No
                  seen 30 "gcompris-qt's activity menu" gcompris_menu
                  settled 16.5 ;; # it works for some 17 s after it starts, whatever is clicked
        kbruch) seen 30 "kbruch's modes" kbruch_modes
                settled 4 ;;
    esac
}
to_question() {
    case "$1" in
        anzan) enter_first_question
               sleep 1.5 ;;
        tuxmath) click 600 216 "tuxmath's menu" tuxmath_menu              # Play Alone
                 click 600 344 "tuxmath's Play Alone" tuxmath_alone       # Arcade
                 click 600 216 "tuxmath's levels" tuxmath_levels          # Space Cadet
                 seen 30 "tuxmath's arcade" tuxmath_arcade
                 sleep 4 ;;
        kbruch) click 290 300 "kbruch's modes" kbruch_modes              # Exercise
                seen 30 "kbruch's exercise" kbruch_exercise
                sleep 3 ;;
        *) return 1 ;; # gcompris-qt without gcompris-qt-data lists no activities
    esac
}
# "12.3 % of a core, 45 wake-ups a second; X server 0.40 %" -> "12.3 45 0.40"
rest_fields() { at_rest "$1" "$xvfb" 10 | awk '{ print $1, $6, $12 }'; }
declare -A menu_cpu menu_x ask_cpu ask_x ask_wake mapped peak
for round in $(seq "$rounds"); do
    for prog in anzan tuxmath gcompris kbruch; do
        case "$prog" in
            anzan) cmd=("$bin/anzan-doji") ;;
            tuxmath) cmd=(/usr/games/tuxmath) ;;
            gcompris) cmd=(/usr/games/gcompris-qt) ;;
            kbruch) cmd=(/usr/bin/kbruch) ;;
        esac
        start_peer "${cmd[@]}"
        mapped[$prog]+="$ms "
        to_menu "$prog"
        [ "$round" = 1 ] && shot "peer-$prog-menu"
        read -r c w x < <(rest_fields "$game")
        menu_cpu[$prog]+="$c "
        menu_x[$prog]+="$x "
        if to_question "$prog"; then
            [ "$round" = 1 ] && shot "peer-$prog-question"
            read -r c w x < <(rest_fields "$game")
            ask_cpu[$prog]+="$c "
            ask_x[$prog]+="$x "
            ask_wake[$prog]+="$w "
        fi
        peak[$prog]+="$(awk -v k="$(peak_kb "$game")" 'BEGIN { printf "%.0f", k / 1024 }') "
        # tuxmath 2.0.3 often crashes as it ends on SIGTERM, and bash says so.
        end_game "${cmd[0]##*/}"
        # A quiet second between programs, part of the method.
        sleep 1
    done
done
med() {
    if [ -z "$1" ]; then echo "-"; else printf '%s\n' $1 | median; fi
}
version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "?"; }
echo
echo "Peers, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)," \
     "Xvfb 1024 x 768 without a window manager, medians of $rounds interleaved rounds"
echo
echo "| Program | Menu at rest | X server meanwhile | A question screen | X server meanwhile | Wake-ups a second there | Window mapped after start | Peak memory |"
echo "|---|---|---|---|---|---|---|---|"
for prog in anzan tuxmath gcompris kbruch; do
    case "$prog" in
        anzan) name="this game (title; an ask screen)" ;;
        tuxmath) name="tuxmath $(version tuxmath) (menu; arcade, comets falling)" ;;
        gcompris) name="gcompris-qt $(version gcompris-qt), software renderer (activity menu)" ;;
        kbruch) name="kbruch $(version kbruch) (modes; an exercise)" ;;
    esac
    echo "| $name | $(med "${menu_cpu[$prog]}") % | $(med "${menu_x[$prog]}") % | $(med "${ask_cpu[$prog]:-}") % |" \
         "$(med "${ask_x[$prog]:-}") % | $(med "${ask_wake[$prog]:-}") | $(med "${mapped[$prog]}") ms | $(med "${peak[$prog]}") MiB |"
done
echo
echo "Screenshots of each screen measured: $out"
