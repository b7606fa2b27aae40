#!/usr/bin/env bash
# The real window under a window manager (openbox) on a private X server.
# Once the frame is known, the window is placed for it: the drawing area is
# 640 less the side borders wide and 480 high, the outer frame 640 wide is
# centred on the screen, and the answer box is centred under the drawing
# area. The drawing fills the narrower window, and the close box still ends
# the game with status 0.
# Usage: window_frame_test.sh <anzan-doji> <shell-send-close> <game-window-pixels> <shell-fixture-pictures>
set -euo pipefail

screen_w=1024 screen_h=768
. "$(dirname "$0")/../support/x_session.sh"
program=$1 send_close=$2 pixels=$3 fixture_pictures=$4
for tool in Xvfb openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps.sh test" >&2; exit 1; }
done

WORK=$(mktemp -d)
track_processes "$WORK"
trap 'finish_test "$WORK"' EXIT
pid=
fail() { echo "FAILED: $*" >&2; [ -s "$WORK/stderr" ] && cat "$WORK/stderr" >&2; exit 1; }
own_display "${screen_w}x${screen_h}"
export XDG_RUNTIME_DIR=$WORK/runtime HOME=$WORK/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
export QT_QPA_PLATFORM=xcb

program=$(program_with_pictures "$program" "$fixture_pictures" "$WORK")

openbox >"$WORK/openbox.log" 2>&1 &
started openbox $!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

"$program" 2>"$WORK/stderr" &
pid=$!
started anzan-doji "$pid"
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
    fail "the window never appeared"

# "left right top bottom" of the frame, once openbox has set it
frame() { xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p'; }
# "x y width height" of the inside, in screen coordinates
inside() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                  /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

for _ in $(seq 100); do [ -n "$(frame)" ] && break; sleep 0.05; done
read -r left right top bottom <<<"$(frame)" || fail "openbox set no frame extents"
width=$((640 - left - right))
outer_h=$((480 + top + bottom))
frame_x=$(( (screen_w - 640) / 2 )) frame_y=$(( (screen_h - outer_h) / 2 ))
expected="$((frame_x + left)) $((frame_y + top)) $width 480"
for _ in $(seq 100); do [ "$(inside)" = "$expected" ] && break; sleep 0.05; done
echo "frame $left,$right,$top,$bottom; inside at x y w h = $(inside); outer frame at $frame_x,$frame_y"
[ "$(inside)" = "$expected" ] || fail "the inside is at $(inside), not at $expected"

# "r g b" of points "x,y" of the drawing area
read_pixels() { "$pixels" "$window" "$@"; }

# The drawing reaches the last column of the narrower window.
for y in 10 240 470; do
    ! shows grey $((width - 1)) "$y" || fail "column $((width - 1)) shows the grey back colour at row $y"
done

# The answer box, centred under the drawing area: its black frame at both ends.
find_answer_box
framed_box() { shows white $((box_left + 50)) "$row_y" black "$box_left" "$row_y" black $((box_right - 1)) "$row_y"; }
# openbox gives the new window the focus; Enter on the first level, once the
# title shows and the window has the focus.
has_focus() { [ "$(xdotool getwindowfocus)" = "$window" ]; }
wait_for 10 "the game's window with the focus" has_focus
wait_for 10 "the title's cursor on the first level" title_cursor
tap Return
wait_for 15 "the answer box with its frame at x $box_left..$((box_left + 104))" framed_box

"$send_close" "$window"
ends_with_status_0 "the window was closed"
echo "passed"
