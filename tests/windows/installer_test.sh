#!/usr/bin/env bash
# The installer as a player runs it, silently (/S) in a fresh Wine prefix:
# it asks for no administrator and installs for the player alone, into
# their own programs folder, with a Start-menu entry and an entry among the
# installed apps; the installed game starts, shows its title and ends with
# status 0 from its close box; the uninstaller, silent too, takes all of it
# away again.
# Usage: installer_test.sh <setup.exe> <shell-send-close>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/processes.sh"
. "$here/../support/displays.sh"
setup=$(realpath "$1") send_close=$(realpath "$2")

WORK=$(mktemp -d /tmp/anzan-setup-test.XXXXXX)
track_processes "$WORK"
# Wine's own processes (its server, its services) outlive the programs by
# design: they end with the prefix's server, before the test's own end.
end_wine_then_finish() {
    local status=$?
    [ -z "${wineserver:-}" ] || "$wineserver" -k 2>/dev/null || true
    (exit "$status")
    finish_test "$WORK"
}
trap end_wine_then_finish EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done
wine=$(command -v wine || echo /usr/lib/wine/wine)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[ -x "$wine" ] || fail "Wine is missing"

# Windows asks for an administrator before it starts a program whose
# manifest says so; this one's says it runs as whoever starts it.
grep -qa 'level="asInvoker"' "$setup" || fail "the installer's manifest does not run it as the player"

start_xvfb 1024x768 "$WORK" || fail "the private X server did not start"
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" wineboot --init >"$WORK/wineboot.log" 2>&1 || true
"$wineserver" -w
[ -d "$WINEPREFIX/drive_c" ] || { cat "$WORK/wineboot.log" >&2; fail "Wine made no prefix"; }
user_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
programs=$user_dir/AppData/Local/Programs/anzan-doji
menu_entry="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/暗算童子.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\anzan-doji'

# reg_value <name>: the text value in the uninstall entry, empty where none.
# Exported as a .reg file, in UTF-16 whatever the console's code page.
reg_value() {
    "$wine" reg export "$key" 'C:\entry.reg' /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/entry.reg" | tr -d '\r' |
        sed -n "s/^\"$1\"=\"\(.*\)\"\$/\1/p" | sed 's/\\\\/\\/g; s/\\"/"/g'
    rm -f "$WINEPREFIX/drive_c/entry.reg"
}

echo "== Installed silently"
"$wine" "$setup" /S >"$WORK/setup.log" 2>&1 || fail "the installer failed: $(cat "$WORK/setup.log")"
[ -f "$programs/anzan-doji.exe" ] || fail "no game in $programs"
[ -f "$programs/Pic/人1.jpg" ] || fail "no pictures in $programs/Pic"
[ -f "$programs/uninstall.exe" ] || fail "no uninstaller in $programs"
[ -f "$menu_entry" ] || fail "no Start-menu entry $menu_entry"
# Nothing for every user: no folder in Program Files.
[ -z "$(find "$WINEPREFIX/drive_c/Program Files" "$WINEPREFIX/drive_c/Program Files (x86)" \
    -iname 'anzan-doji*' 2>/dev/null)" ] || fail "it installed into Program Files"
name=$(reg_value DisplayName)
[ "$name" = "暗算童子" ] || fail "the installed apps list it as '$name'"
uninstall=$(reg_value UninstallString)
[[ "$uninstall" == *'\AppData\Local\Programs\anzan-doji\uninstall.exe"' ]] ||
    fail "its uninstall command is '$uninstall'"
echo "in $programs, on the Start menu, and among the installed apps as $name"

echo "== The installed game"
(cd "$WORK" && exec "$wine" "$programs/anzan-doji.exe" 2>"$WORK/stderr") &
pid=$!
started anzan-doji "$pid"
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^暗算童子' | head -n 1) ||
    fail "the installed game's window never appeared"
title=$(xdotool getwindowname "$window")
[ "$title" = "暗算童子(ひゃくさんせんにん)" ] || fail "the window is called $title"
"$send_close" "$window"
for _ in $(seq 100); do process_runs "$pid" || break; sleep 0.1; done
process_runs "$pid" && fail "still running 10 s after its close box"
status=0
wait "$pid" || status=$?
forget_started "$pid"
[ "$status" -eq 0 ] || fail "exit status $status after the close box"
echo "it started, showed $title and ended with status 0"

echo "== Uninstalled silently"
# The uninstaller runs from a copy of itself, and returns at once.
"$wine" "$programs/uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 ||
    fail "the uninstaller failed: $(cat "$WORK/uninstall.log")"
gone() { [ ! -e "$programs" ] && [ ! -e "$menu_entry" ] && [ -z "$(reg_value DisplayName)" ]; }
for _ in $(seq 300); do gone && break; sleep 0.1; done
[ ! -e "$programs" ] || fail "still there 30 s after the uninstaller: $(find "$programs" | head)"
[ ! -e "$menu_entry" ] || fail "the Start-menu entry is left"
[ -z "$(reg_value DisplayName)" ] || fail "still among the installed apps"
echo "the folder, the Start-menu entry and the installed apps' entry are gone"
