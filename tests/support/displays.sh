# Display servers of a test's or a script's own: a private Xvfb, and weston.
# Sourced, not run. Where processes.sh is sourced too, each server is named
# with its started, to be ended by its PID.

# Names a server for processes.sh, where that is sourced.
display_server_started() {
    if declare -F started >/dev/null; then
        started "$1" "$2"
    fi
}

# start_xvfb <width>x<height> <folder>: a private X server, which tells its
# number when it is ready, so no number is guessed or taken twice. Exports
# DISPLAY and sets xvfb_pid; returns 1, with Xvfb's last words on stderr,
# where it does not start. The server never resets: by default it does so
# whenever its last client leaves, and a tool that connects meanwhile
# (between two starts of the game) is refused.
start_xvfb() {
    local size=$1 folder=$2 tries
    rm -f "$folder/xvfb.display"
    Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp -noreset \
        >"$folder/xvfb.display" 2>"$folder/xvfb.log" &
    xvfb_pid=$!
    display_server_started Xvfb "$xvfb_pid"
    for ((tries = 200; tries > 0; tries--)); do
        [ -s "$folder/xvfb.display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -s "$folder/xvfb.display" ]; then
        echo "Xvfb did not start: $(tail -n 3 "$folder/xvfb.log" | tr '\n' ' ')" >&2
        return 1
    fi
    DISPLAY=:$(head -n 1 "$folder/xvfb.display")
    export DISPLAY
}

# start_weston <folder> <socket> <weston arguments...>: weston on the socket
# in XDG_RUNTIME_DIR, logging to <folder>/weston.log; sets weston_pid, and,
# with --xwayland among the arguments, xdisplay to Xwayland's display.
# Returns 1, with weston's last words on stderr, where it does not start.
start_weston() {
    local folder=$1 socket=$2 tries xwayland=
    shift 2
    [[ " $* " == *" --xwayland "* ]] && xwayland=1
    rm -f "$XDG_RUNTIME_DIR/$socket" "$XDG_RUNTIME_DIR/$socket.lock"
    # weston puts Xwayland's socket there, but unlike an X server does not make it.
    [ -z "$xwayland" ] || [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
    weston --socket="$socket" "$@" >"$folder/weston.log" 2>&1 &
    weston_pid=$!
    display_server_started weston "$weston_pid"
    xdisplay=
    for ((tries = 200; tries > 0; tries--)); do
        if [ -S "$XDG_RUNTIME_DIR/$socket" ]; then
            [ -z "$xwayland" ] && break
            xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$folder/weston.log" | tail -n 1)
            [ -n "$xdisplay" ] && break
        fi
        kill -0 "$weston_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -S "$XDG_RUNTIME_DIR/$socket" ] || { [ -n "$xwayland" ] && [ -z "$xdisplay" ]; }; then
        echo "weston did not start: $(tail -n 3 "$folder/weston.log" | tr '\n' ' ')" >&2
        return 1
    fi
}
