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
