#!/usr/bin/env bash
# Opens the game's real window on a private X server, closes it with the
# close box's own message (WM_DELETE_WINDOW) once the title shows, and
# expects the program to end at once, with status 0 and nothing on stderr.
# Usage: real_window_test.sh <anzan-doji> <shell-send-close> <shell-fixture-pictures> <game-window-pixels>
set -euo pipefail

. "$(dirname "$0")/../support/x_session.sh"
program=$1 send_close=$2 fixture_pictures=$3 pixels=$4
command -v xdotool >/dev/null || { echo "xdotool is missing" >&2; exit 1; }

WORK=$(mktemp -d)
track_processes "$WORK"
trap 'finish_test "$WORK"' EXIT
pid=
fail() { echo "FAILED: $*" >&2; [ -s "$WORK/stderr" ] && cat "$WORK/stderr" >&2; exit 1; }
own_display 1024x768
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

program=$(program_with_pictures "$program" "$fixture_pictures" "$WORK")

"$program" 2>"$WORK/stderr" &
pid=$!
started anzan-doji "$pid"

window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
    fail "the window never appeared"
title=$(xdotool getwindowname "$window")
[ "$title" = '暗算童子(ひゃくさんせんにん)' ] || fail "unexpected title: $title"
echo "window $window: $(xdotool getwindowgeometry "$window" | tr -s ' \n' ' ')"

# Closed as a player would, looking at the title.
read_pixels() { "$pixels" "$window" "$@"; }
wait_for 10 "the title's cursor on the first level" title_cursor
"$send_close" "$window"
ends_with_status_0 "the window was closed"
echo "closed cleanly"
