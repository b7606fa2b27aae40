#!/usr/bin/env bash
# The game's window carries the game's icon on X11, where window managers
# and task bars read it (_NET_WM_ICON): every size the build drew up to
# 128 pixels, not the toolkit's generic one.
# Usage: window_icon_test.sh <anzan-doji> <shell-send-close>
set -euo pipefail
. "$(dirname "$0")/../support/x_session.sh"
program=$1 send_close=$2
pictures_beside "$program"
need_tools Xvfb xdotool xprop

own_work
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
ends_within 5 "its close box"
