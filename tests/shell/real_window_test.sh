#!/usr/bin/env bash
# Opens the game's real window on a private X server, closes it with the
# close box's own message (WM_DELETE_WINDOW) and expects the program to end
# at once, with status 0 and nothing on stderr.
# Usage: real_window_test.sh <anzan-doji> <shell-send-close> <shell-fixture-pictures>
set -euo pipefail

. "$(dirname "$0")/../support/x_session.sh"
[ "${1:-}" = --inside ] || rerun_on_private_display 1024x768 "$0" "$@"
shift
program=$1 send_close=$2 fixture_pictures=$3
command -v xdotool >/dev/null || { echo "xdotool is missing" >&2; exit 1; }

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

program=$(program_with_pictures "$program" "$fixture_pictures" "$work")

"$program" 2>"$work/stderr" &
pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || {
    echo "the window never appeared" >&2; cat "$work/stderr" >&2; exit 1; }
title=$(xdotool getwindowname "$window")
case "$title" in
    '暗算童子(ひゃくさんせんにん)') ;;
    *) echo "unexpected title: $title" >&2; exit 1 ;;
esac
echo "window $window: $(xdotool getwindowgeometry "$window" | tr -s ' \n' ' ')"

# Let it settle into its waits, as a player would look before closing.
sleep 0.5
"$send_close" "$window"

for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "still running 5 s after the window was closed" >&2
    exit 1
fi
status=0
wait "$pid" || status=$?
pid=
if [ "$status" -ne 0 ]; then
    echo "exit status $status" >&2; cat "$work/stderr" >&2; exit 1
fi
if [ -s "$work/stderr" ]; then
    echo "unexpected output on stderr:" >&2; cat "$work/stderr" >&2; exit 1
fi
echo "closed cleanly"
