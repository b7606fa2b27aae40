#!/usr/bin/env bash
# Plays the real program natively on Wayland as a player would: weston runs
# in a window of a private X server, so that xdotool can press keys and click
# there, and the game is a Wayland client of that weston. The title shows,
# Enter starts a game at the first level, a wrong answer is typed and OK
# clicked, the wrong-answer screens follow, and the close box of the frame Qt
# draws ends the program with status 0.
# Where weston or Qt's Wayland plugin cannot run, says why and skips (exit
# 77); on CI (CI=true) that is a failure instead.
# Usage: wayland_game_test.sh <anzan-doji> <game-window-pixels> [named|session]
# named (the default) names the platform, QT_QPA_PLATFORM=wayland; session
# names nothing, as a Wayland desktop without Xwayland starts the game.
set -euo pipefail

. "$(dirname "$0")/../support/x_session.sh"
needed_on_ci="the game on Wayland"
if [ "${1:-}" != --inside ]; then
    for tool in weston weston-debug xvfb-run xdotool; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh test installs it)"
    done
    rerun_on_private_display 1024x768 "$0" "$@"
fi
shift
program=$1 pixels=$2 how=${3:-named}
[ -f "$(dirname "$program")/Pic/背景.jpg" ] || { echo "no pictures beside $program" >&2; exit 1; }

work=$(mktemp -d)
pid= compositor=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    [ -s "$work/stderr" ] && cat "$work/stderr" >&2
    exit 1
}
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"

# weston's screen is its window on the X server, at 0,0 and one pixel for
# one; its debug protocol tells where it put the game's window. No keyboard
# on the screen: it would pop up over the answer box and the OK button.
printf '[input-method]\npath=\n' >"$work/weston.ini"
weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman --idle-time=0 --debug \
    --socket=anzan-test --width=800 --height=600 >"$work/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/anzan-test" ] && break
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/anzan-test" ] || skip "weston did not start: $(tail -n 3 "$work/weston.log" | tr '\n' ' ')"
screen=$(timeout 10 xdotool search --sync --class '^Weston Compositor$' | head -n 1) || skip "weston made no window"

# Natively: no X server to fall back on.
case "$how" in
named) platform=(QT_QPA_PLATFORM=wayland) ;;
session) platform=(-u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland) ;;
*) fail "unknown way to start: $how" ;;
esac
env -u DISPLAY "${platform[@]}" WAYLAND_DISPLAY=anzan-test "$program" 2>"$work/stderr" &
pid=$!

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
    grep -q 'platform plugin "wayland"' "$work/stderr" 2>/dev/null &&
        skip "Qt's Wayland plugin is missing (Debian: qt6-wayland)"
    fail "the game's window never showed on weston"
fi
read -r x1 y1 x2 _ ox oy ox2 oy2 <<<"$geometry"
width=$((ox2 - ox)) height=$((oy2 - oy))
echo "window at $x1,$y1; drawing area at $ox,$oy, $width x $height"
[ "$height" -eq 480 ] || fail "the drawing area is $height pixels high"
[ "$width" -le 640 ] && [ "$width" -ge 600 ] || fail "the drawing area is $width pixels wide"

# "r g b" of a point of the drawing area
pixel() { "$pixels" "$screen" "$((ox + $1)),$((oy + $2))"; }

# Keys go to weston's window under the pointer, and from weston to the game.
point() { xdotool mousemove --window "$screen" "$1" "$2"; }

find_answer_box

point $((ox + 300)) $((oy + 60))
wait_for 10 "the title's cursor on the first level" title_cursor
tap Return
wait_for 15 "the ask screen with the answer box" ask_screen
xdotool type --delay 60 -- "-1"
point $((ox + ok_x)) $((oy + row_y))
xdotool click 1
wait_for 3 "the wrong-answer screen" wrong_verdict
wait_for 3 "the missed question revealed" reveal

# The close box of the frame Qt draws on Wayland, 17 pixels in from the
# window's right and 15 down.
point $((x2 - 17)) $((y1 + 15))
xdotool click 1
ends_with_status_0 "the close box was clicked"
