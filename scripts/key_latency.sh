#!/usr/bin/env bash
# How long a key takes from its press to the answer box, with no screen
# reader, with Orca quiet (its speech off) and with Orca speaking (it echoes
# each key): the real program on a private X server with openbox, a session
# bus and an accessibility bus of its own, in a PID namespace (Orca runs
# once per user). In each, anzan-key-latency starts a game, waits for the
# first ask and types <rounds> times the digits 0 to 9, each followed by a
# BackSpace, a key every 150 ms. Prints a row per case: keys, median, 90th
# percentile and largest, in milliseconds.
# Usage: scripts/key_latency.sh [rounds] [build-dir]   (4 rounds; build/release)
# Root or a user namespace; installs what it needs as scripts/measure.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

if [ "${1:-}" = --case ]; then
    # One case, inside its namespace and session bus: --case <name> <build>
    # <rounds>
    case_name=$2 bin=$3/bin rounds=$4
    . tests/support/x_session.sh
    . tests/support/screen_reader.sh
    skip() { echo "key_latency.sh: $*" >&2; exit 1; }
    fail() { skip "$@"; }
    track_processes "$WORK/$case_name"
    trap 'end_stage at-spi2-registryd' EXIT
    start_accessibility_bus
    if [ "$case_name" != none ]; then
        start_speech_server || fail "$why"
        if [ "$case_name" = quiet ]; then start_orca disable || fail "$why"; else start_orca || fail "$why"; fi
    fi
    start_accessible_game "$bin/anzan-doji"
    width=$(xwininfo -id "$window" | awk '/^ *Width:/ { print $NF }')
    find_answer_box
    keys=$(printf '0123456789%.0s' $(seq "$rounds"))
    "$bin/anzan-key-latency" "$window" "$box_left" $((row_y - 8)) 105 16 "$keys" 150 >"$WORK/$case_name.times"
    tail -n 1 "$WORK/$case_name.times"
    exit 0
fi
if [ "${1:-}" = --display ]; then
    # The X server and the window manager of one case: --display <case> ...
    . tests/support/x_session.sh
    skip() { echo "key_latency.sh: $*" >&2; exit 1; }
    track_stage "display-$2"
    trap end_stage EXIT
    own_display 1024x768
    openbox >"$WORK/openbox-$2.log" 2>&1 &
    started openbox $!
    dbus-run-session -- "$0" --case "$2" "$3" "$4" 2>>"$WORK/session.log"
    exit 0
fi

rounds=${1:-4} build=${2:-build/release}
scripts/deps.sh test >/dev/null
scripts/deps.sh measure >/dev/null
if [ "$build" = build/release ]; then
    [ -f build/release/CMakeCache.txt ] || cmake --preset release -DANZAN_BUILD_TESTS=OFF >/dev/null
    cmake --build build/release -j "$(nproc)" --target anzan-doji anzan-key-latency >/dev/null
fi
build=$(cd "$build" && pwd)

. tests/support/processes.sh
WORK=$(mktemp -d /tmp/anzan-key-latency.XXXXXX)
export WORK HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/runtime LC_ALL=C.UTF-8
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
track_processes "$WORK"
trap 'finish_test "$WORK"' EXIT
pid_namespace user

echo "| Screen reader | Keys | Median ms | 90th percentile ms | Largest ms |"
echo "|---|---|---|---|---|"
for case_name in none quiet speaking; do
    line=$("${namespace[@]}" "$here/scripts/key_latency.sh" --display "$case_name" "$build" "$rounds")
    read -r _ keys _ lost _ median _ p90 _ max <<<"$line"
    case $case_name in
    none) name="none" ;;
    quiet) name="Orca $(dpkg-query -W -f='${Version}' orca 2>/dev/null), speech off" ;;
    speaking) name="Orca, echoing each key" ;;
    esac
    echo "| $name | $keys ($lost lost) | $median | $p90 | $max |"
done
