#!/usr/bin/env bash
# A blind player's first question, with the Orca screen reader for real: the
# real program on a private X server with openbox, its own D-Bus session and
# accessibility bus, and Orca writing what it says to its debug file. The
# player knows only the lines Orca speaks: the children's names and questions
# on the stage, then who asks. It answers the first ask from what it heard,
# clicking OK the moment it has typed, before Orca has let the last digits
# through; then misses the second on purpose, pressing OK from the keyboard,
# and listens for the verdict, the reveal of the question and the repeat's
# title.
# Orca speaks through a speech server of the test's own (screen_reader.sh).
# Where Orca cannot run, says why and skips (exit 77); on CI (CI=true) that is
# a failure instead, since CI installs everything it needs.
# The game speaks the way its Qt offers (announcements from Qt 6.8 on,
# notifications before), and Orca must hear it that way.
# Usage: orca_game_test.sh <anzan-doji> announcements|notifications
# ANZAN_KEEP_WORK=1 keeps the work folder (Orca's debug file, the game's
# stderr) and prints its name. Every process the test starts is ended, and
# waited for, before the folder goes.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
. "$(dirname "$0")/../support/x_session.sh"
. "$(dirname "$0")/../support/screen_reader.sh"
needed_on_ci="the screen reader"

fail() {
    echo "FAILED: $*" >&2
    if [ -n "${ORCA_LOG:-}" ] && [ -f "$ORCA_LOG" ]; then
        echo "--- what Orca said:" >&2
        spoken >&2 || true
    fi
    [ -n "${WORK:-}" ] && [ -s "$WORK/game.err" ] && { echo "--- the game's stderr:" >&2; cat "$WORK/game.err" >&2; }
    exit 1
}

stage=${1:-}
case "$stage" in
--display | --session) shift ;;
*)
    for tool in Xvfb openbox dbus-run-session dbus-send orca xdotool speech-dispatcher; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh test installs it)"
    done
    [ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi-bus-launcher is missing (Debian: at-spi2-core)"
    program=$1
    export announcer_way=${2:-}
    case $announcer_way in
    announcements | notifications) ;;
    *) fail "the second argument must be announcements or notifications, not '$announcer_way'" ;;
    esac
    pictures_beside "$program"
    own_work
    export WORK
    # Orca runs once per user: it will not start beside another one, and with
    # --replace it kills every other. In a PID namespace of its own it sees
    # only itself, and everything started there ends with the namespace.
    pid_namespace user
    if [ ${#namespace[@]} -eq 0 ] && pgrep -u "$(id -u)" -x orca >/dev/null; then
        skip "another Orca runs for this user, and no PID namespace can be made to keep them apart"
    fi
    status=0
    "${namespace[@]}" "$0" --display "$program" || status=$?
    exit "$status"
    ;;
esac

program=$1
track_stage "${stage#--}"
trap end_stage EXIT

if [ "$stage" = --display ]; then
    own_display 1024x768
    export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/runtime
    mkdir -p "$HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    openbox >"$WORK/openbox.log" 2>&1 &
    started openbox $!
    status=0
    dbus-run-session -- "$0" --session "$program" || status=$?
    exit "$status"
fi

# --session: a private session bus is up.
# AT-SPI's registry stays on the session bus after its own bus has gone.
trap 'end_stage at-spi2-registryd' EXIT
start_accessibility_bus

start_speech_server || skip "$why"
start_orca || skip "$why"

start_accessible_game "$program"

heard=0 # lines of speech already gone through
said=""
# hear <seconds> <what> <extended regex>: waits until Orca speaks a line that
# matches in full (Orca may end a line with a full stop of its own); later
# lines are searched from there on. The line is left in $said.
hear() {
    local seconds=$1 what=$2 pattern=$3 tries=$(($1 * 10)) lines line n
    while :; do
        mapfile -t lines < <(spoken)
        for ((n = heard; n < ${#lines[@]}; n++)); do
            for line in "${lines[n]}" "${lines[n]%.}"; do
                if [[ "$line" =~ ^($pattern)$ ]]; then
                    said=$line
                    heard=$((n + 1))
                    echo "heard: $said"
                    return 0
                fi
            done
        done
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "Orca did not say $what within $seconds s"
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.1
    done
}

# Types an answer and presses OK from the keyboard, as a player who cannot
# see the pointer: Tab to the button, Space to press it.
answer() {
    xdotool type --delay 60 -- "$1"
    tap Tab
    tap space
}
# Types an answer and clicks OK at once, faster than any hand moves to the
# pointer: Orca may still hold the last digits back when the click comes.
# The pointer waits on OK, checked there; the keys and the click go in one
# go.
answer_and_click() {
    local width keys=() n
    width=$(xwininfo -id "$window" | awk '/^ *Width:/ { print $NF }')
    find_answer_box
    move_in_window "$window" "$ok_x" "$row_y"
    for ((n = 0; n < ${#1}; n++)); do
        case ${1:n:1} in
        -) keys+=(minus) ;;
        *) keys+=("${1:n:1}") ;;
        esac
    done
    # The last key goes with no pause after it: the click follows at once.
    if [ ${#keys[@]} -gt 1 ]; then
        xdotool key --delay 60 "${keys[@]:0:${#keys[@]}-1}" key --delay 0 "${keys[-1]}" click 1
    else
        xdotool key --delay 0 "${keys[0]}" click 1
    fi
}

question='[0-9]+(たす|ひく|かける|わる)[0-9]+|[0-9]+の2じょう'
ask_line='私の問いの答えは何でしょうか？'

# The title: the entry under the cursor as it moves.
hear 30 "the first level on the title" '初　級'
tap Down
hear 10 "the second level after Down" '中　級'
tap Up
hear 10 "the first level after Up" '初　級'
tap Return

# Question 1: its title, then two children on the stage, each named with
# their question.
hear 10 "the question title" '第　1　問'
declare -A asked_question
names=()
for k in 1 2; do
    hear 10 "child $k on the stage" "[^、]+、($question)"
    name=${said%%、*}
    [ -z "${asked_question[$name]:-}" ] || fail "$name was named twice on the stage"
    asked_question[$name]=${said#*、}
    names+=("$name")
done

# Who asks, the ask line and the notice; the name is one heard on the stage.
first_ask() {
    hear 15 "who asks" "$(IFS='|'; echo "${names[*]}")"
    asker=$said
    hear 5 "the ask line" "$ask_line"
    hear 5 "the failure notice" "$1"
}

first_ask '失敗　あと 2 回までＯＫ'
right=$(answer_of "${asked_question[$asker]}")
echo "answering $asker: ${asked_question[$asker]} = $right, and clicking OK at once"
answer_and_click "$right"
hear 10 "a verdict" '正解です！|違います！'
[ "$said" = '正解です！' ] || fail "the answer $right, typed and clicked at once, was judged wrong"

for k in "${!names[@]}"; do
    [ "${names[k]}" != "$asker" ] || unset 'names[k]'
done
first_ask '失敗　あと 2 回までＯＫ'
missed=$asker
wrong=$(($(answer_of "${asked_question[$missed]}") + 1))
echo "answering $missed wrongly: $wrong"
answer "$wrong"
hear 10 "the wrong verdict" '違います！'
hear 10 "the missed question revealed" "私の問題は${asked_question[$missed]}です"
hear 10 "the repeat's title" '第　1　問 やりなおし'
hear 10 "the missed child back on the stage" "$missed、${asked_question[$missed]}"
echo "played by ear: a right answer, a wrong one, the reveal and the repeat"

# What carried the texts to Orca, as its debug file names each event it took
# up: an announcement carrying the text, or a notification named with it
# appearing.
carried() {
    case $announcer_way in
    announcements) grep -aF "Dequeued object:announcement " "$ORCA_LOG" | grep -aqF ", $1)" ;;
    notifications) grep -aF "Dequeued object:state-changed:showing " "$ORCA_LOG" | grep -aqF "$1" ;;
    esac
}
for text in '第　1　問' "$ask_line" '違います！'; do
    carried "$text" || fail "Orca did not get '$text' through $announcer_way"
done
if [ "$announcer_way" = notifications ] && grep -aq "Dequeued object:announcement " "$ORCA_LOG"; then
    fail "Orca got announcements from a game that shows notifications"
fi
echo "heard through $announcer_way"
