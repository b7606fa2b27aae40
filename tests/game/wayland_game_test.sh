#!/usr/bin/env bash
# Plays the real program natively on Wayland as a player would: weston runs
# in a window of a private X server, so that xdotool can press keys and click
# there, and the game is a Wayland client of that weston. The title shows,
# Enter starts a game at the first level, a wrong answer is typed and OK
# pressed from the keyboard, the wrong-answer screens follow, and the close
# box of the frame Qt draws ends the program with status 0.
# Where weston or Qt's Wayland plugin cannot run, says why and skips (exit
# 77); on CI (CI=true) that is a failure instead.
# Usage: wayland_game_test.sh <anzan-doji> <game-window-pixels> [named|session]
# named (the default) names the platform, QT_QPA_PLATFORM=wayland; session
# names nothing, as a Wayland desktop without Xwayland starts the game.
set -euo pipefail

. "$(dirname "$0")/../support/x_session.sh"
needed_on_ci="the game on Wayland"
for tool in weston weston-debug Xvfb xdotool; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh test installs it)"
done
program=$1 pixels=$2 how=${3:-named}
pictures_beside "$program"

own_work
own_display 1024x768
export XDG_RUNTIME_DIR=$WORK/runtime HOME=$WORK/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"

# weston's screen is its window on the X server, at 0,0 and one pixel for
# one; its debug protocol tells where it put the game's window. No keyboard
# on the screen: it would pop up over the answer box and the OK button.
printf '[input-method]\npath=\n' >"$WORK/weston.ini"
start_weston "$WORK" anzan-test --config="$WORK/weston.ini" --backend=x11-backend.so --use-pixman \
    --idle-time=0 --debug --width=800 --height=600 || skip "weston did not start"
screen=$(timeout 10 xdotool search --sync --class '^Weston Compositor$' | head -n 1) || skip "weston made no window"

# Natively: no X server to fall back on.
case "$how" in
named) platform=(QT_QPA_PLATFORM=wayland) ;;
session) platform=(-u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland) ;;
*) fail "unknown way to start: $how" ;;
esac
env -u DISPLAY "${platform[@]}" WAYLAND_DISPLAY=anzan-test "$program" 2>"$WORK/stderr" &
pid=$!
started anzan-doji "$pid"

# "x1 y1 x2 y2 ox1 oy1 ox2 oy2": the game's window in weston's screen, and
# its opaque part, the drawing area without Qt's frame
placed() {
    WAYLAND_DISPLAY=anzan-test weston-debug scene-graph 2>/dev/null | awk -v pid="$pid" '
        /View / { mine = /role xdg_toplevel/ && index($0, "PID " pid ",") > 0; next }
        mine && /position:/ { gsub(/[(),>-]/, " "); p = $2 " " $3 " " $4 " " $5 }
        mine && /opaque:/ { gsub(/[][(),>:-]/, " "); print p, $2, $3, $4, $5; exit }'
}
geometry=
for _ in $(seq 300); do
    geometry=$(placed)
    [ -n "$geometry" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$geometry" ]; then
    grep -q 'platform plugin "wayland"' "$WORK/stderr" 2>/dev/null &&
        skip "Qt's Wayland plugin is missing (Debian: qt6-wayland)"
    fail "the game's window never showed on weston"
fi
read -r x1 y1 x2 _ ox oy ox2 oy2 <<<"$geometry"
width=$((ox2 - ox)) height=$((oy2 - oy))
echo "window at $x1,$y1; drawing area at $ox,$oy, $width x $height"
[ "$height" -eq 480 ] || fail "the drawing area is $height pixels high"
[ "$width" -le 640 ] && [ "$width" -ge 600 ] || fail "the drawing area is $width pixels wide"

# "r g b" of points "x,y" of the drawing area
read_pixels() {
    local point placed=()
    for point in "$@"; do placed+=("$((ox + ${point%,*})),$((oy + ${point#*,}))"); done
    "$pixels" "$screen" "${placed[@]}"
}

# "x1 y1 x2 y2": weston's pointer, the picture it draws for it
weston_pointer() {
    WAYLAND_DISPLAY=anzan-test weston-debug scene-graph 2>/dev/null | awk '
        /View / { mine = /role wl_pointer-cursor/; next }
        mine && /position:/ { gsub(/[(),>-]/, " "); print $2, $3, $4, $5; exit }'
}
pointer_over() {
    local x1 y1 x2 y2
    read -r x1 y1 x2 y2 <<<"$(weston_pointer)" || return 1
    [ -n "$y2" ] && [ "$x1" -le "$1" ] && [ "$1" -lt "$x2" ] && [ "$y1" -le "$2" ] && [ "$2" -lt "$y2" ]
}
# point <x> <y>: puts weston's pointer at a point of its screen, and waits
# until weston draws it there. weston's X11 backend moves its pointer by the
# X pointer's steps, from where the pointer entered its window: so the
# pointer leaves the window and enters it at the point.
point() {
    xdotool mousemove 1023 767
    xdotool mousemove --window "$screen" "$1" "$2"
    wait_for 5 "weston's pointer at $1,$2" pointer_over "$1" "$2"
}

find_answer_box

# Keys go to weston's window under the pointer, and from weston to the game.
point $((ox + 300)) $((oy + 60))
wait_for 10 "the title's cursor on the first level" title_cursor
tap Return
wait_for 15 "the ask screen with the answer box" ask_screen
# ＯＫ from the keyboard, as the README tells a player: Tab, then Space.
xdotool type --delay 60 -- "-1"
tap Tab
tap space
wait_for 3 "the wrong-answer screen" wrong_verdict
wait_for 3 "the missed question revealed" reveal

# What weston shows, for a failure to tell where things were.
show_state() {
    echo "--- weston's scene graph:"
    WAYLAND_DISPLAY=anzan-test weston-debug scene-graph 2>&1 | head -n 60
}

# The close box of the frame Qt draws on Wayland, 17 pixels in from the
# window's right and 15 down, pressed and let go as a hand does.
point $((x2 - 17)) $((y1 + 15))
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
ends_with_status_0 "the close box was clicked"
