#!/usr/bin/env bash
# A blind player's first question, with the Orca screen reader for real: the
# real program on a private X server with openbox, its own D-Bus session and
# accessibility bus, and Orca writing what it says to its debug file. The
# player knows only the lines Orca speaks: the children's names and questions
# on the stage, then who asks. It answers the first ask from what it heard,
# then misses the second on purpose and listens for the verdict, the reveal
# of the question and the repeat's title.
# Orca speaks through a speech server of the test's own, speech-dispatcher
# with its silent module: the machine's may have no sound card to wait on,
# and Orca 48 and later will not start without one.
# Where Orca cannot run, says why and skips (exit 77); on CI (CI=true) that is
# a failure instead, since CI installs everything it needs.
# Usage: orca_game_test.sh <anzan-doji>
# ANZAN_KEEP_WORK=1 keeps the work folder (Orca's debug file, the game's
# stderr) and prints its name. Every process the test starts is ended, and
# waited for, before the folder goes.
set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
. "$(dirname "$0")/../support/x_session.sh"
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

# Every line Orca spoke so far, in order. After the text, Orca 43 and 48 log
# the voice on the same line; Orca 51 goes on over several lines.
spoken() {
    grep -a ' - SPEECH OUTPUT: ' "$ORCA_LOG" |
        sed -E "s/^.* - SPEECH OUTPUT: '//; s/' *(voice=[^ {]* *)?(\{.*|None)?\$//"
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
    [ -f "$(dirname "$program")/Pic/背景.jpg" ] || fail "no pictures beside $program"
    WORK=$(mktemp -d)
    export WORK
    track_processes "$WORK"
    trap 'finish_test "$WORK"' EXIT
    # Orca runs once per user: it will not start beside another one, and with
    # --replace it kills every other. In a PID namespace of its own it sees
    # only itself, and everything started there ends with the namespace.
    namespace=()
    if unshare --pid --fork --mount-proc true 2>/dev/null; then
        namespace=(unshare --pid --fork --mount-proc)
    elif unshare --user --map-root-user --pid --fork --mount-proc true 2>/dev/null; then
        namespace=(unshare --user --map-root-user --pid --fork --mount-proc)
    elif pgrep -u "$(id -u)" -x orca >/dev/null; then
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
export ORCA_LOG=$WORK/orca.log
# AT-SPI's registry stays on the session bus after its own bus has gone.
trap 'end_stage at-spi2-registryd' EXIT
start_accessibility_bus

# The speech server: every line goes to the silent module, which plays
# through libao's null driver, so that no sound card is needed. Orca's
# client finds it through SPEECHD_ADDRESS, and never starts the machine's own.
mkdir -p "$WORK/speechd/modules"
printf 'DefaultModule dummy\nAddModule "dummy" "sd_dummy" ""\nAudioOutputMethod "libao"\nLogLevel 3\n' \
    >"$WORK/speechd/speechd.conf"
echo default_driver=null >"$HOME/.libao"
export SPEECHD_ADDRESS=unix_socket:$WORK/speechd.sock
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$WORK/speechd.sock" --config-dir "$WORK/speechd" --log-dir "$WORK" \
    --pid-file "$WORK/speechd.pid" >"$WORK/speechd.out" 2>&1 &
started speech-dispatcher $!
for _ in $(seq 100); do
    [ -S "$WORK/speechd.sock" ] && break
    sleep 0.1
done
[ -S "$WORK/speechd.sock" ] || skip "speech-dispatcher did not start: $(tail -n 3 "$WORK/speechd.out")"
# Orca writes its debug file through a block buffer, so the last lines it
# spoke could wait there for more; opened line-buffered, each line is in the
# file as it is said.
orca=$(command -v orca)
interpreter=$(sed -n '1s/^#! *//p' "$orca")
GTK_MODULES=gail:atk-bridge $interpreter -c '
import builtins, runpy, sys
log = sys.argv[1]
plain_open = builtins.open
def open_log_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return plain_open(file, mode, buffering=1)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = open_log_line_buffered
sys.argv = [sys.argv[2]] + sys.argv[3:]
runpy.run_path(sys.argv[0], run_name="__main__")
' "$ORCA_LOG" "$orca" --enable speech --disable braille --debug-file "$ORCA_LOG" >"$WORK/orca.out" 2>&1 &
orca_pid=$!
started orca "$orca_pid"
# Orca 43 and Orca 48 say that they listen in words of their own.
listening='ORCA: (ATSPI registry initialized|Starting Atspi main event loop)'
for _ in $(seq 300); do
    grep -aEq "$listening" "$ORCA_LOG" 2>/dev/null && break
    kill -0 "$orca_pid" 2>/dev/null || skip "Orca ended at start: $(tail -n 3 "$WORK/orca.out")"
    sleep 0.1
done
grep -aEq "$listening" "$ORCA_LOG" 2>/dev/null ||
    skip "Orca did not start within 30 s: $(tail -n 3 "$WORK/orca.out")"

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>"$WORK/game.err" &
game=$!
started anzan-doji "$game"
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$game" | head -n 1) ||
    fail "the window never appeared"
xdotool windowactivate --sync "$window" 2>/dev/null || true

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
        kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for $what"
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
echo "answering $asker: ${asked_question[$asker]} = $right"
answer "$right"
hear 10 "the right verdict" '正解です！'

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
