#!/usr/bin/env bash
# A player who types through a Japanese input method, for real: IBus with
# Mozc, on a private X server with a Japanese keyboard, a D-Bus session and an
# accessibility bus of its own. With hiragana input on (the 半角/全角 key), the
# player types the answer and clicks ＯＫ without pressing Enter: the digits
# still being composed are the answer, and it is right. The next ask's box
# starts empty. Three misses end the game, and on the title the keys work
# although the input method is still on.
# The answers come from what the game tells a screen reader of its stage.
# Mozc's server will not run as root: as root, the test runs as nobody.
# Where IBus or Mozc cannot run, says why and skips (exit 77); on CI
# (CI=true) that is a failure instead, since CI installs everything it needs.
# Usage: ime_game_test.sh <anzan-doji> <game-window-pixels>
# ANZAN_KEEP_WORK=1 keeps the work folder and prints its name.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
. "$(dirname "$0")/../support/x_session.sh"
needed_on_ci="the input method"

fail() {
    echo "FAILED: $*" >&2
    if [ -n "${WORK:-}" ]; then
        [ -s "$WORK/heard" ] && { echo "--- what the game told a screen reader:" >&2; cat "$WORK/heard" >&2; }
        [ -s "$WORK/game.err" ] && { echo "--- the game's stderr:" >&2; tail -n 20 "$WORK/game.err" >&2; }
        [ -s "$WORK/ibus.log" ] && { echo "--- IBus:" >&2; tail -n 10 "$WORK/ibus.log" >&2; }
    fi
    exit 1
}

stage=${1:-}
case "$stage" in
--display | --session) shift ;;
*)
    for tool in Xvfb setxkbmap xdotool dbus-run-session ibus-daemon ibus; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh test installs it)"
    done
    [ -x /usr/lib/ibus-mozc/ibus-engine-mozc ] || skip "Mozc for IBus is not installed (Debian: ibus-mozc)"
    [ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi-bus-launcher is missing (Debian: at-spi2-core)"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "pyatspi is missing (Debian: python3-pyatspi)"
    program=$1 pixels=$2
    pictures_beside "$program"
    own_work
    export WORK
    # What the player's session runs, where that user can read it.
    chmod 755 "$WORK"
    mkdir "$WORK/bin" "$WORK/game" "$WORK/support"
    cp "$program" "$pixels" "$WORK/bin/"
    cp -r "$(dirname "$program")/Pic" "$WORK/bin/"
    cp "$0" "$(dirname "$0")/accessible_game.py" "$WORK/game/"
    cp "$(dirname "$0")"/../support/*.sh "$WORK/support/"
    as_player=()
    if [ "$(id -u)" -eq 0 ]; then
        command -v setpriv >/dev/null || skip "setpriv is missing (Debian: util-linux)"
        nobody=$(id -u nobody 2>/dev/null) || skip "there is no user nobody to run Mozc as"
        chown -R "$nobody:$(id -g nobody)" "$WORK"
        as_player=(setpriv --reuid="$nobody" --regid="$(id -g nobody)" --clear-groups)
    fi
    # In a PID namespace of its own, whatever IBus and Mozc leave running ends
    # with the test; not one inside a user namespace, where the player is root.
    pid_namespace
    status=0
    "${namespace[@]}" "${as_player[@]}" "$WORK/game/$(basename "$0")" --display \
        "$WORK/bin/$(basename "$program")" "$WORK/bin/$(basename "$pixels")" || status=$?
    exit "$status"
    ;;
esac

program=$1 pixels=$2
here=$(dirname "$0")
track_stage "${stage#--}"
trap end_stage EXIT

if [ "$stage" = --display ]; then
    own_display 1024x768
    # A Japanese keyboard, with its 半角/全角 key.
    setxkbmap -model jp106 -layout jp || skip "the Japanese keyboard layout could not be set"
    export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/runtime
    export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
    mkdir -p "$HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    status=0
    dbus-run-session -- "$0" --session "$program" "$pixels" || status=$?
    exit "$status"
fi

# --session: a private session bus is up.
start_accessibility_bus

ibus-daemon --panel=disable --emoji-extension=disable --config=disable >"$WORK/ibus.log" 2>&1 &
started ibus-daemon $!
# Mozc's server outlives its engine and IBus, and AT-SPI's registry its own
# bus: both end here.
trap 'end_stage mozc_server at-spi2-registryd' EXIT
# IBus lists its engines a moment before it can switch to one.
for _ in $(seq 150); do
    ibus engine mozc-jp 2>/dev/null && [ "$(ibus engine 2>/dev/null)" = mozc-jp ] && break
    sleep 0.2
done
[ "$(ibus engine 2>/dev/null)" = mozc-jp ] ||
    skip "IBus did not start with Mozc: $(ibus engine mozc-jp 2>&1) $(tail -n 3 "$WORK/ibus.log")"

/usr/bin/python3 "$here/accessible_game.py" listen >"$WORK/heard" 2>"$WORK/listener.err" &
started "AT-SPI listener" $!
for _ in $(seq 100); do
    grep -q '^listening$' "$WORK/heard" 2>/dev/null && break
    sleep 0.1
done
grep -q '^listening$' "$WORK/heard" || fail "the AT-SPI listener did not start: $(cat "$WORK/listener.err")"

QT_IM_MODULE=ibus QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>"$WORK/game.err" &
pid=$!
started anzan-doji "$pid"
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
    fail "the window never appeared"
# No window manager: the window takes the focus itself, and with it the input
# method sees the keys.
xdotool mousemove --window "$window" 600 60
xdotool windowfocus --sync "$window"

width=640
find_answer_box

# "r g b" of each point named "x,y"
pixels_at() { "$pixels" "$window" "$@"; }
read_pixels() { pixels_at "$@"; }
pixel() { pixels_at "$1,$2"; }
# Anything dark in the answer box: digits, typed or being composed.
box_shows_text() {
    local points=() x
    for x in $(seq $((box_left + 3)) 2 $((box_right - 3))); do points+=("$x,$row_y" "$x,$((row_y - 4))"); done
    pixels_at "${points[@]}" | awk '$1 + $2 + $3 < 240 { dark = 1 } END { exit !dark }'
}
box_text() {
    /usr/bin/python3 "$here/accessible_game.py" answer "$(basename "$program")" ||
        fail "the answer box could not be read over AT-SPI"
}

heard=1 # lines read so far; the first is the listener's own
said=""
# hear <seconds> <what> <extended regex>: waits for a notification that
# matches in full, after those already heard; leaves it in $said.
hear() {
    local seconds=$1 what=$2 pattern=$3 tries=$(($1 * 10)) lines n
    while :; do
        mapfile -t lines <"$WORK/heard"
        for ((n = heard; n < ${#lines[@]}; n++)); do
            if [[ "${lines[n]}" =~ ^($pattern)$ ]]; then
                said=${lines[n]}
                heard=$((n + 1))
                echo "heard: $said"
                return 0
            fi
        done
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "the game did not say $what within $seconds s"
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.1
    done
}

click_ok() { click_in_window "$window" "$ok_x" "$row_y"; }

children='たろう|はな|きく|もも|かんた|さよ|げんた|せいじ|ゆき|こうた'
# Turns hiragana input on with the 半角/全角 key, and makes sure: a digit
# typed then is composed, not yet the box's text. Mozc's server starts at the
# first key, which on a busy machine can come before it answers.
hiragana_on() {
    local try text
    for try in 1 2 3; do
        tap Zenkaku_Hankaku
        xdotool type "1"
        wait_for 5 "a digit in the box" box_shows_text
        sleep 0.3
        text=$(box_text) || exit 1
        tap BackSpace
        wait_for 5 "the box empty again" box_empty
        [ -z "$text" ] && return 0
        echo "hiragana input not on at try $try"
    done
    fail "the 半角/全角 key did not turn hiragana input on"
}
ask_line='私の問いの答えは何でしょうか？'
# Waits for the next ask; leaves who asks in $asker.
next_ask() {
    hear 30 "who asks" "$children"
    asker=$said
    hear 5 "the ask" "$ask_line"
    wait_for 5 "the answer box" box_empty
}
box_empty() {
    local text
    text=$(box_text) || exit 1
    [ -z "$text" ] && ! box_shows_text
}

wait_for 15 "the title's cursor on the first level" is_orange 240 265
tap Return

declare -A answers
hear 20 "the stage's first child" "($children)、.+"
answers[${said%%、*}]=$(answer_of "${said#*、}")
hear 5 "the stage's second child" "($children)、.+"
answers[${said%%、*}]=$(answer_of "${said#*、}")

next_ask
right=${answers[$asker]:-}
[ -n "$right" ] || fail "$asker was not on the stage"
# Hiragana input on, the answer typed, and no Enter.
hiragana_on
xdotool type --delay 80 "$right"
wait_for 3 "the typed digits in the box" box_shows_text
composed=$(box_text) || exit 1
[ -z "$composed" ] || fail "the box holds \"$composed\" as its text: hiragana input was not on"
click_ok
hear 5 "a verdict" '正解です！|違います！'
[ "$said" = '正解です！' ] || fail "the answer $right, still being composed, was judged wrong"

# The next child: an empty box, and it stays empty.
next_ask
sleep 1
box_empty || fail "the second ask's box is not empty: \"$(box_text)\""

# Three misses, each composed and clicked without Enter, end the game.
for miss in 1 2 3; do
    [ "$miss" -eq 1 ] || next_ask
    xdotool type --delay 80 "0"
    wait_for 3 "the typed 0 in the box" box_shows_text
    click_ok
    hear 5 "the verdict of miss $miss" '違います！'
done
hear 40 "the end of the game" 'Your Rank is \.\.\.'

# The title again, with hiragana input still on: digits typed there go to no
# input method, and the arrow moves the cursor at once.
wait_for 30 "the title after the game" is_orange 240 265
xdotool type --delay 80 "12"
tap Down
wait_for 3 "the cursor on the second level" is_orange 240 295
echo "an answer being composed was judged as shown, and nothing of it was left behind"
