# What the tests of the real window share; sourced, not run.

# rerun_on_private_display <width>x<height> <script> <args...>: runs the
# script again inside a private X server of that size, with --inside before
# its arguments. The script calls it unless its first argument is --inside.
# The server never resets: by default it does so whenever its last client
# leaves, and a tool that connects meanwhile (between two starts of the
# game) is refused.
rerun_on_private_display() {
    local size=$1
    shift
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian: xvfb)" >&2; exit 1; }
    local script=$1
    shift
    exec xvfb-run -a -s "-screen 0 ${size}x24 -noreset" "$script" --inside "$@"
}

# program_with_pictures <program> <shell-fixture-pictures> <work folder>:
# prints the program to run. Until the picture tool has drawn the real
# pictures, that is a copy of it in the work folder beside a test set.
program_with_pictures() {
    local program=$1 fixture_pictures=$2 work=$3
    if [ -f "$(dirname "$program")/Pic/背景.jpg" ]; then
        echo "$program"
        return
    fi
    mkdir "$work/bin"
    cp "$program" "$work/bin/"
    QT_QPA_PLATFORM=offscreen "$fixture_pictures" "$work/bin/Pic" >&2
    echo "$work/bin/$(basename "$program")"
}

# wait_for <seconds> <what> <test...>: polls until the test holds. Fails,
# through the script's own fail, when it does not hold in time or when the
# program $pid ends meanwhile.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local tries=$((seconds * 20))
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "no $what within $seconds s"
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for $what"
        sleep 0.05
    done
    echo "seen: $what"
}

# A key pressed and released as a person does, with a pause.
tap() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
    sleep 0.1
}

# The answer to a question as the game says it to a listening player:
# "3たす5", "2ひく9", "8かける3", "9わる3", "7の2じょう".
answer_of() {
    if [[ "$1" =~ ^([0-9]+)(たす|ひく|かける|わる)([0-9]+)$ ]]; then
        local a=${BASH_REMATCH[1]} b=${BASH_REMATCH[3]}
        case ${BASH_REMATCH[2]} in
        たす) echo $((a + b)) ;;
        ひく) echo $((a - b)) ;;
        かける) echo $((a * b)) ;;
        わる) echo $((a / b)) ;;
        esac
    elif [[ "$1" =~ ^([0-9]+)の2じょう$ ]]; then
        echo $((BASH_REMATCH[1] * BASH_REMATCH[1]))
    else
        fail "cannot work out the question \"$1\""
    fi
}

# skip <reason...>: ctest's skip (exit 77). On CI (CI=true), which installs
# everything the tests need, a failure instead; $needed_on_ci says what had
# to run there.
skip() {
    if [ "${CI:-}" = true ]; then
        echo "FAILED: $* (on CI ${needed_on_ci:-the test} must run)" >&2
        exit 1
    fi
    echo "SKIPPED: $*"
    exit 77
}

# Colours of a point of the drawing area, through the script's own
# pixel <x> <y>, which prints "r g b".
is_orange() { pixel "$1" "$2" | awk '{ exit !($1 > 240 && $2 > 100 && $2 < 160 && $3 < 40) }'; }
is_white() { pixel "$1" "$2" | awk '{ exit !($1 > 245 && $2 > 245 && $3 > 245) }'; }
is_dark() { pixel "$1" "$2" | awk '{ exit !($1 + $2 + $3 < 240) }'; }

# Sets box_left, box_right, row_y and ok_x (a point on ＯＫ): the answer box
# and the OK button stand centred under a drawing area $width wide.
find_answer_box() {
    box_left=$(((width - 105) / 2))
    box_right=$((box_left + 105))
    ok_x=$((box_right + 5 + 20))
    row_y=462
}

# The screens of a first question, seen in the drawing area's pixels.
title_cursor() { is_orange 240 265 && is_orange 380 265; }
ask_screen() { is_white $((box_left + 50)) "$row_y" && is_white 87 447; }
# "違います！" at (220, 400) on the dark picture, the reveal not yet up
wrong_verdict() { is_dark 620 20 && is_white 227 407 && ! is_white 107 407; }
# "私の問題は…です" at (100, 400)
reveal() { is_dark 620 20 && is_white 107 407; }

# ends_with_status_0 <after what>: the program $pid ends within 5 s, with
# status 0 and nothing in $work/stderr.
ends_with_status_0() {
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "still running 5 s after $1"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exit status $status after $1"
    [ -s "$work/stderr" ] && fail "unexpected output on stderr"
    echo "ended with status 0 after $1"
}

# A private X server of 1024 x 768 that tells its number when it is up:
# exports DISPLAY, adds its pid to pids, and skips where it cannot start.
# Its files go in $WORK.
start_own_xvfb() {
    Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$WORK/display" 2>"$WORK/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || skip "Xvfb did not start: $(tail -n 3 "$WORK/xvfb.log")"
    export DISPLAY=:$(head -n 1 "$WORK/display")
}

# On a private session bus: starts the accessibility bus and waits until
# it answers; the game and a screen reader find it through the launcher.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        sleep 0.1
    done
}
