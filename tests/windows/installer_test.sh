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
. "$here/../support/under_wine.sh"
setup=$(realpath "$1") send_close=$(realpath "$2")

need_tools Xvfb xdotool
wine_work setup wine

# Windows asks for an administrator before it starts a program whose
# manifest says so; this one's says it runs as whoever starts it.
grep -qa 'level="asInvoker"' "$setup" || fail "the installer's manifest does not run it as the player"

new_wine_prefix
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
start_under_wine "$programs/anzan-doji.exe"
"$send_close" "$window"
ends_within 10 "its close box"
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
