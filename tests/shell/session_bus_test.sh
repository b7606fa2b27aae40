#!/usr/bin/env bash
# The game and the session bus, on a private X server.
#  1. No bus (DBUS_SESSION_BUS_ADDRESS unset, no socket in XDG_RUNTIME_DIR):
#     start, close, and no process of the game's is left, dbus-launch and
#     dbus-daemon above all, which libdbus autolaunches on X11.
#  2. A bus named in DBUS_SESSION_BUS_ADDRESS, and 3. a bus at the standard
#     socket $XDG_RUNTIME_DIR/bus with the variable unset: with AT-SPI on that
#     bus, a screen reader's library (pyatspi) finds the game's window.
# Usage: session_bus_test.sh <anzan-doji> <shell-send-close> <shell-fixture-pictures> <game-window-pixels>
set -euo pipefail

. "$(dirname "$0")/../support/x_session.sh"
program=$1 send_close=$2 fixture_pictures=$3 pixels=$4
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool dbus-launch dbus-daemon; do
    # Without dbus-launch (Debian: dbus-x11) libdbus cannot autolaunch, and
    # the first check would pass whatever the game did.
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps.sh test" >&2; exit 1; }
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "$launcher is missing (Debian: at-spi2-core)" >&2; exit 1; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "pyatspi is missing (Debian: python3-pyatspi)" >&2; exit 1; }

own_work
fail() { echo "FAILED: $*" >&2; for f in "$WORK"/*.log; do [ -s "$f" ] && { echo "-- $f" >&2; cat "$f" >&2; }; done; exit 1; }
own_display 1024x768
export QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

program=$(program_with_pictures "$program" "$fixture_pictures" "$WORK")

# Every process started on the game's behalf inherits this mark.
mark="ANZAN_SESSION_BUS_TEST=$$-$RANDOM"
marked() {
    local p
    for p in /proc/[0-9]*; do
        if tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "$mark"; then
            echo "${p#/proc/} $(tr '\0' ' ' 2>/dev/null <"$p/cmdline")"
        fi
    done
}

new_runtime() {
    runtime=$(mktemp -d "$WORK/runtime.XXXXXX")
    chmod 700 "$runtime"
}

# start_game <log> [env...]: the game with the given environment; sets pid, window.
start_game() {
    local log=$1
    shift
    env "$mark" "$@" "$program" 2>"$WORK/$log" &
    pid=$!
    started anzan-doji "$pid"
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) ||
        fail "the window never appeared"
}
read_pixels() { "$pixels" "$window" "$@"; }

close_game() {
    "$send_close" "$window"
    ends_within 30 "its window was closed"
}

echo "== 1. no session bus"
new_runtime
start_game no-bus.log XDG_RUNTIME_DIR="$runtime"
# The title describes itself to screen readers: by then the accessibility
# bridge has looked for its bus.
wait_for 10 "the title's cursor on the first level" title_cursor
close_game
# libdbus waits for dbus-launch to give the address it started a bus on, so
# what it started runs by the time the game has ended.
left=$(marked)
[ -z "$left" ] || fail "processes left behind by the game: $left"
[ -s "$WORK/no-bus.log" ] && fail "unexpected output on stderr"
echo "no process left behind"

# find_window <bus address>: pyatspi on that bus sees the game's window.
find_window() {
    DBUS_SESSION_BUS_ADDRESS=$1 timeout 30 /usr/bin/python3 "$here/find_accessible_window.py" \
        "$(basename "$program")" '暗算童子(ひゃくさんせんにん)'
}

# with_accessibility <bus address>: AT-SPI's own bus on that session bus,
# once it answers there. The launcher also names its bus on the X server's
# root window, where Qt looks too: until then the game could take the last
# case's bus, so that case's launcher ends first.
launcher_pid=
with_accessibility() {
    [ -z "$launcher_pid" ] || end_now at-spi-bus-launcher "$launcher_pid"
    DBUS_SESSION_BUS_ADDRESS=$1 "$launcher" --launch-immediately >"$WORK/at-spi.log" 2>&1 &
    launcher_pid=$!
    started at-spi-bus-launcher "$launcher_pid"
    local tries
    for ((tries = 100; tries > 0; tries--)); do
        DBUS_SESSION_BUS_ADDRESS=$1 dbus-send --session --print-reply --dest=org.freedesktop.DBus \
            /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q 'boolean true' && return 0
        sleep 0.1
    done
    fail "AT-SPI's bus launcher did not start on $1"
}

# accessible_on_bus <socket> <bus log> <game log> named|unnamed: in a new
# runtime folder, a session bus at that socket, with AT-SPI on it, and the
# game, its XDG_RUNTIME_DIR there, and DBUS_SESSION_BUS_ADDRESS naming the
# bus or unset: pyatspi on that bus finds the game's window, and it closes.
accessible_on_bus() {
    local named=()
    new_runtime
    dbus-daemon --session --nofork --address="unix:path=$runtime/$1" >"$WORK/$2" 2>&1 &
    started dbus-daemon $!
    for _ in $(seq 50); do [ -S "$runtime/$1" ] && break; sleep 0.1; done
    address="unix:path=$runtime/$1"
    [ "$4" = unnamed ] || named=(DBUS_SESSION_BUS_ADDRESS="$address")
    with_accessibility "$address"
    start_game "$3" XDG_RUNTIME_DIR="$runtime" "${named[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    find_window "$address" || fail "pyatspi did not find the game's window"
    close_game
}

echo "== 2. a bus named in DBUS_SESSION_BUS_ADDRESS"
accessible_on_bus named-bus bus2.log named.log named
echo "== 3. a bus at \$XDG_RUNTIME_DIR/bus, DBUS_SESSION_BUS_ADDRESS unset"
accessible_on_bus bus bus3.log standard.log unnamed
echo "passed"
