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
[ "${1:-}" = --inside ] || rerun_on_private_display "${screen_w}x${screen_h}" "$0" "$@"
shift
program=$1 send_close=$2 pixels=$3 fixture_pictures=$4
for tool in openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps.sh test" >&2; exit 1; }
done

work=$(mktemp -d)
pid= wm=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; [ -s "$work/stderr" ] && cat "$work/stderr" >&2; exit 1; }
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
export QT_QPA_PLATFORM=xcb

program=$(program_with_pictures "$program" "$fixture_pictures" "$work")

openbox >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

"$program" 2>"$work/stderr" &
pid=$!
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

# r g b of a point of the drawing area
pixel() { "$pixels" "$window" "$1,$2"; }
is_black() { pixel "$1" "$2" | awk '{ exit !($1 + $2 + $3 < 150) }'; }
is_grey() { pixel "$1" "$2" | awk '{ exit !($1 == 192 && $2 == 192 && $3 == 192) }'; }

# The drawing reaches the last column of the narrower window.
for y in 10 240 470; do
    ! is_grey $((width - 1)) "$y" || fail "column $((width - 1)) shows the grey back colour at row $y"
done

# The answer box, centred under the drawing area: its black frame at both ends.
find_answer_box
framed_box() { is_white $((box_left + 50)) "$row_y" && is_black "$box_left" "$row_y" && is_black $((box_right - 1)) "$row_y"; }
# openbox gives the new window the focus; Enter on the first level.
sleep 0.5
xdotool keydown Return
sleep 0.1
xdotool keyup Return
for _ in $(seq 75); do framed_box && break; kill -0 "$pid" || fail "the game ended"; sleep 0.2; done
framed_box || fail "no answer box with its frame at x $box_left..$((box_left + 104))"
echo "answer box at x $box_left..$((box_left + 104))"

"$send_close" "$window"
ends_with_status_0 "the window was closed"
echo "passed"
