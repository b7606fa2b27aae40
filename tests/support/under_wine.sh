# What the tests of the Windows packages share: the game under Wine, in a
# fresh prefix and an X server of the test's own. Sourced, not run; brings
# x_session.sh with it.

. "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# wine_work <name> <wine>...: the test's work folder, as own_work makes it,
# /tmp/anzan-<name>-test.XXXXXX; sets wine to the first of the Wine
# programs named that is found (else /usr/lib/wine/<the first>), and
# wineserver. Wine's own processes (its server, its services) outlive the
# programs by design: they end with the prefix's server, before the test's
# own end.
wine_work() {
    own_work "/tmp/anzan-$1-test.XXXXXX"
    trap end_wine_then_finish EXIT
    shift
    local name
    wine=
    for name in "$@"; do
        wine=$(command -v "$name") && break
    done
    [ -n "$wine" ] || wine=/usr/lib/wine/$1
    wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
    [ -x "$wine" ] || fail "Wine is missing"
}
end_wine_then_finish() {
    local status=$?
    [ -z "${wineserver:-}" ] || "$wineserver" -k 2>/dev/null || true
    (exit "$status")
    finish_test "$WORK"
}

# new_wine_prefix: a private X server of 1024 x 768 and a fresh Wine prefix
# in $WORK, made and settled before anything runs in it.
new_wine_prefix() {
    start_xvfb 1024x768 "$WORK" || fail "the private X server did not start"
    export XDG_RUNTIME_DIR=$WORK/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Without the .NET and browser engines Wine would otherwise offer to install.
    export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    "$wine" wineboot --init >"$WORK/wineboot.log" 2>&1 || true
    "$wineserver" -w
    [ -d "$WINEPREFIX/drive_c" ] || { cat "$WORK/wineboot.log" >&2; fail "Wine made no prefix"; }
}

# start_under_wine <program.exe>: the game under Wine, started from the work
# folder, as from a shortcut, its stderr in $WORK/stderr; sets pid, and
# window and title once its window shows, which must carry the game's title.
start_under_wine() {
    (cd "$WORK" && exec "$wine" "$1" 2>"$WORK/stderr") &
    pid=$!
    started anzan-doji "$pid"
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^暗算童子' | head -n 1) ||
        fail "the window of $1 never appeared"
    title=$(xdotool getwindowname "$window")
    [ "$title" = "暗算童子(ひゃくさんせんにん)" ] || fail "the window is called $title"
}
