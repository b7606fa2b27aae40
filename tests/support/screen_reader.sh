# Orca for real, speaking through a speech server of the caller's own, on the
# session bus and accessibility bus the caller has started. Sourced, not
# run; processes.sh names what it starts. Its files go in $WORK.

# start_speech_server: speech-dispatcher with its silent module, which plays
# through libao's null driver, so that no sound card is needed: the
# machine's may have none to wait on, and Orca 48 and later will not start
# without a speech server. Orca's client finds it through SPEECHD_ADDRESS,
# and never starts the machine's own. Returns 1, the reason in $why, where
# it does not start.
start_speech_server() {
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
        [ -S "$WORK/speechd.sock" ] && return 0
        sleep 0.1
    done
    why="speech-dispatcher did not start: $(tail -n 3 "$WORK/speechd.out")"
    return 1
}

# start_orca [enable|disable]: Orca with its speech on (the default) or off,
# writing what it says to $ORCA_LOG; returns once it listens, or 1 with the
# reason in $why. Sets orca_pid.
start_orca() {
    export ORCA_LOG=$WORK/orca.log
    # Orca writes its debug file through a block buffer, so the last lines
    # it spoke could wait there for more; opened line-buffered, each line is
    # in the file as it is said.
    local orca interpreter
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
' "$ORCA_LOG" "$orca" "--${1:-enable}" speech --disable braille --debug-file "$ORCA_LOG" \
        >"$WORK/orca.out" 2>&1 &
    orca_pid=$!
    started orca "$orca_pid"
    # Orca 43 and Orca 48 say that they listen in words of their own.
    local listening='ORCA: (ATSPI registry initialized|Starting Atspi main event loop)'
    for _ in $(seq 300); do
        grep -aEq "$listening" "$ORCA_LOG" 2>/dev/null && return 0
        if ! kill -0 "$orca_pid" 2>/dev/null; then
            why="Orca ended at start: $(tail -n 3 "$WORK/orca.out")"
            return 1
        fi
        sleep 0.1
    done
    why="Orca did not start within 30 s: $(tail -n 3 "$WORK/orca.out")"
    return 1
}

# Every line Orca spoke so far, in order. After the text, Orca 43 and 48 log
# the voice on the same line; Orca 51 goes on over several lines.
spoken() {
    grep -a ' - SPEECH OUTPUT: ' "$ORCA_LOG" |
        sed -E "s/^.* - SPEECH OUTPUT: '//; s/' *(voice=[^ {]* *)?(\{.*|None)?\$//"
}
