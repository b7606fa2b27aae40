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
