#!/usr/bin/env bash
# Plays the real program on a private X server as a player would: the title
# shows, Enter starts a game at the first level, a wrong answer is typed and
# OK clicked, the wrong-answer screens follow, and closing the window ends the
# program with status 0. Then a second start quits from the title's last entry.
# With a scale factor, the same game on a high-DPI screen: the window and every
# position in it are that many times larger.
# Usage: real_game_test.sh <anzan-doji> <shell-send-close> <game-window-pixels> [scale]
set -euo pipefail

. "$(dirname "$0")/../support/x_session.sh"
program=$1 send_close=$2 pixels=$3 scale=${4:-1}
need_tools xdotool
pictures_beside "$program"

own_work
own_display 1600x1200
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
if [ "$scale" != 1 ]; then
    export QT_SCALE_FACTOR=$scale
fi

start() {
    "$program" 2>"$WORK/stderr" &
    pid=$!
    started anzan-doji "$pid"
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
        fail "the window never appeared"
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$window")
    width=$(( $(sed -n 's/^WIDTH=//p' <<<"$geometry") / scale ))
    height=$(( $(sed -n 's/^HEIGHT=//p' <<<"$geometry") / scale ))
    [ "$height" -eq 480 ] || fail "the drawing area is $height pixels high at scale $scale"
    # Keys go to the window under the pointer: there is no window manager.
    xdotool mousemove --window "$window" $((600 * scale)) $((60 * scale))
}

# "r g b" of points "x,y" of the window, in the drawing area's own pixels
read_pixels() {
    local point scaled=()
    for point in "$@"; do scaled+=("$((${point%,*} * scale)),$((${point#*,} * scale))"); done
    "$pixels" "$window" "${scaled[@]}"
}

# The answer box and the OK button, centred under the drawing area.
start
find_answer_box

wait_for 10 "the title's cursor on the first level" title_cursor
tap Return
# A first question: its title, then two speakers looked at for 4 s.
wait_for 15 "the ask screen with the answer box" ask_screen
xdotool type --delay 60 -- "-1"
click_in_window "$window" $((ok_x * scale)) $((row_y * scale))
wait_for 3 "the wrong-answer screen" wrong_verdict
wait_for 3 "the missed question revealed" reveal
"$send_close" "$window"
ends_with_status_0 "closing the window during a game"

start
wait_for 10 "the title" title_cursor
for _ in 1 2 3 4 5; do tap Down; done # one too many: stays on the last entry
wait_for 3 "the cursor on the quit entry" is_orange 240 385
tap Return
ends_with_status_0 "choosing 終　了"
