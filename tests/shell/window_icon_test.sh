#!/usr/bin/env bash
# The game's window carries the game's icon on X11, where window managers
# and task bars read it (_NET_WM_ICON): every size the build drew up to
# 128 pixels, not the toolkit's generic one.
# Usage: window_icon_test.sh <anzan-doji> <shell-send-close>
set -euo pipefail
here=$(dirname "$0")
. "$here/../support/processes.sh"
. "$here/../support/displays.sh"
program=$1 send_close=$2
[ -f "$(dirname "$program")/Pic/背景.jpg" ] || { echo "FAILED: no pictures beside $program" >&2; exit 1; }
for tool in Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing" >&2; exit 1; }
done

WORK=$(mktemp -d)
track_processes "$WORK"
trap 'finish_test "$WORK"' EXIT
fail() { echo "FAILED: $*" >&2; [ -s "$WORK/stderr" ] && cat "$WORK/stderr" >&2; exit 1; }
start_xvfb 1024x768 "$WORK" || fail "the private X server did not start"
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

"$program" 2>"$WORK/stderr" &
pid=$!
started anzan-doji "$pid"
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
    fail "the window never appeared"
sizes=$(xprop -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' |
    sort -n | tr '\n' ' ')
[ "$sizes" = "16x16 24x24 32x32 48x48 64x64 128x128 " ] || fail "the window's icons are: ${sizes:-none}"
echo "the window's icons: $sizes"
"$send_close" "$window"
for _ in $(seq 50); do process_runs "$pid" || break; sleep 0.1; done
process_runs "$pid" && fail "still running 5 s after its close box"
status=0
wait "$pid" || status=$?
forget_started "$pid"
[ "$status" -eq 0 ] || fail "exit status $status"
