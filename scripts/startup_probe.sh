# The game started through its start-up probe, for the measuring scripts;
# sourced, not run, after tests/support/processes.sh, which names the game.

# probe_start <bin folder> [NAME=VALUE...]: starts that build's game with
# that environment through anzan-startup-probe, which returns once the title
# shows, writing to $out/probe and $out/probe.err; sets game, and ms to the
# milliseconds it took. Fails through the script's own fail where the probe
# saw no title.
probe_start() {
    local bin=$1 status=0
    shift
    env "$@" "$bin/anzan-startup-probe" "$bin/anzan-doji" >"$out/probe" 2>>"$out/probe.err" || status=$?
    game=$(awk '/^pid/ { print $2 }' "$out/probe")
    [ -z "$game" ] || started anzan-doji "$game"
    [ "$status" -eq 0 ] || fail "the start-up probe saw no title; see probe.err"
    ms=$(awk '/^title_ms/ { print $2 }' "$out/probe")
}
