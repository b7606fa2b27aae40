# What the tests of the real window share; sourced, not run.

here_support=$(dirname "${BASH_SOURCE[0]}")
. "$here_support/processes.sh"
. "$here_support/displays.sh"

# fail <reason...>: the test fails, showing what the program wrote to
# $WORK/stderr. A test with more to show defines its own.
fail() {
    echo "FAILED: $*" >&2
    [ -n "${WORK:-}" ] && [ -s "$WORK/stderr" ] && cat "$WORK/stderr" >&2
    exit 1
}

# need_tools <tool...>: fails where one of them is missing.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing"
    done
}

# pictures_beside <program>: fails where the picture tool has not drawn the
# pictures beside the program.
pictures_beside() {
    [ -f "$(dirname "$1")/Pic/背景.jpg" ] || fail "no pictures beside $1"
}

# own_work [<mktemp template>]: the test's work folder, in $WORK. Whatever the
# test starts from here on is ended, and waited for, at its end, before the
# folder goes (processes.sh). No program runs yet: $pid is empty.
own_work() {
    WORK=$(mktemp -d "$@")
    track_processes "$WORK"
    trap 'finish_test "$WORK"' EXIT
    pid=
}

# own_display <width>x<height>: a private X server for the test, in $WORK,
# ended with the test; skips where Xvfb cannot start.
own_display() {
    command -v Xvfb >/dev/null || skip "Xvfb is missing (Debian: xvfb)"
    start_xvfb "$1" "$WORK" || skip "the private X server did not start"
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
        process_runs "$pid" || fail "the program ended while waiting for $what"
        sleep 0.05
    done
    echo "seen: $what"
}

# move_in_window <window> <x> <y>: puts the pointer at that point of an X11
# window, and checks that it is there.
move_in_window() {
    local window=$1 x=$2 y=$3 left top at
    read -r left top < <(xwininfo -id "$window" |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
    xdotool mousemove --window "$window" "$x" "$y"
    at=$(xdotool getmouselocation --shell)
    [[ "$at" == *"X=$((left + x))"$'\n'"Y=$((top + y))"$'\n'* ]] ||
        fail "the pointer is not at $x,$y of window $window: $(tr '\n' ' ' <<<"$at")"
}

# click_in_window <window> <x> <y>: clicks at that point of an X11 window,
# once the pointer is seen there.
click_in_window() {
    move_in_window "$@"
    xdotool click 1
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

# shows <kind> <x> <y> [<kind> <x> <y> ...]: each point of the drawing area
# shows its kind of colour: orange, white, dark, black, grey (the back
# colour), or not-white. All points are read in one go, through the script's
# own read_pixels "x,y"..., which prints "r g b" a point.
shows() {
    local kinds=() points=()
    while [ $# -ge 3 ]; do
        kinds+=("$1")
        points+=("$2,$3")
        shift 3
    done
    read_pixels "${points[@]}" | awk -v kinds="${kinds[*]}" '
        BEGIN { n = split(kinds, kind, " ") }
        {
            i++; r = $1; g = $2; b = $3; k = kind[i]
            if (k == "orange") ok = r > 240 && g > 100 && g < 160 && b < 40
            else if (k == "white") ok = r > 245 && g > 245 && b > 245
            else if (k == "not-white") ok = !(r > 245 && g > 245 && b > 245)
            else if (k == "dark") ok = r + g + b < 240
            else if (k == "black") ok = r + g + b < 150
            else if (k == "grey") ok = r == 192 && g == 192 && b == 192
            else ok = 0
            if (!ok) bad = 1
        }
        END { exit bad || i != n }'
}
is_orange() { shows orange "$1" "$2"; }
is_white() { shows white "$1" "$2"; }
is_dark() { shows dark "$1" "$2"; }

# Sets box_left, box_right, row_y and ok_x (a point on ＯＫ): the answer box
# and the OK button stand centred under a drawing area $width wide.
find_answer_box() {
    box_left=$(((width - 105) / 2))
    box_right=$((box_left + 105))
    ok_x=$((box_right + 5 + 20))
    row_y=462
}

# The screens of a first question, seen in the drawing area's pixels.
title_cursor() { shows orange 240 265 orange 380 265; }
ask_screen() { shows white $((box_left + 50)) "$row_y" white 87 447; }
# "違います！" at (220, 400) on the dark picture, the reveal not yet up
wrong_verdict() { shows dark 620 20 white 227 407 not-white 107 407; }
# "私の問題は…です" at (100, 400)
reveal() { shows dark 620 20 white 107 407; }

# ends_within <seconds> <after what>: the program $pid ends within that
# time, with status 0.
ends_within() {
    local seconds=$1 status=0 tries
    for ((tries = seconds * 10; tries > 0; tries--)); do
        process_runs "$pid" || break
        sleep 0.1
    done
    if process_runs "$pid"; then
        declare -F show_state >/dev/null && show_state >&2
        fail "still running $seconds s after $2"
    fi
    wait "$pid" || status=$?
    forget_started "$pid"
    pid=
    [ "$status" -eq 0 ] || fail "exit status $status after $2"
}

# ends_with_status_0 <after what> [<seconds>]: the program $pid ends, with
# status 0 and nothing in $WORK/stderr. It ends at once; 30 s (unless said)
# leaves room for a machine busy with other work.
ends_with_status_0() {
    ends_within "${2:-30}" "$1"
    [ -s "$WORK/stderr" ] && fail "unexpected output on stderr"
    echo "ended with status 0 after $1"
}

# On a private session bus: starts the accessibility bus and waits until
# it answers; the game and a screen reader find it through the launcher.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
    started at-spi-bus-launcher $!
    # Asked by name before the launcher owns it, the bus would start a
    # second launcher of its own.
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
        sleep 0.1
    done
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 || fail "the accessibility bus did not start: $(tail -n 3 "$WORK/atspi.log")"
}

# start_accessible_game <program>: the program on X11, speaking to the
# accessibility bus, its stderr in $WORK/game.err; sets pid, and window once
# the window shows, which is then activated.
start_accessible_game() {
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" 2>"$WORK/game.err" &
    pid=$!
    started anzan-doji "$pid"
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
        fail "the window never appeared"
    xdotool windowactivate --sync "$window" 2>/dev/null || true
}
