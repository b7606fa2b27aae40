#!/usr/bin/env bash
# Runs the Windows build (build/windows, scripts/windows/game.sh) under
# Wine, in a Wine prefix and an X server of its own: the game starts, shows
# its title, and quits with status 0 from the title's last entry; then the
# tests that run offscreen. The title as it showed is left in
# build/windows/wine-title.xwd. Inside the system scripts/windows.sh makes.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$PWD/build/windows/bin
[ -f "$bin/anzan-doji.exe" ] || { echo "wine.sh: no build/windows/bin/anzan-doji.exe" >&2; exit 1; }

# Wine offers the host's fonts to Windows programs: a Japanese gothic among them.
need=(xvfb xauth xdotool fonts-ipafont-gothic)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
work=$(mktemp -d /tmp/anzan-wine.XXXXXX)
xvfb=
cleanup() {
  [ -z "${WINEPREFIX:-}" ] || "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -fbdir "$work" >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "wine.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

# A fresh prefix, as on a machine where the game was never run. It is made
# with the display known: Wine's desktop, started then, keeps the one it saw.
export WINEPREFIX=$work/prefix
. scripts/windows/wine-env.sh

fail() {
  echo "wine.sh: FAILED: $*" >&2
  [ -s "$work/stderr" ] && cat "$work/stderr" >&2
  exit 1
}

echo "== The game under Wine"
"$wine" "$bin/anzan-doji.exe" 2>"$work/stderr" &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '暗算童子' | head -n 1) ||
  fail "the window never appeared"
title=$(xdotool getwindowname "$window")
[ "$title" = "暗算童子(ひゃくさんせんにん)" ] || fail "the window is called $title"
echo "The window shows: $title"
# Keys go to the window under the pointer: there is no window manager. Each
# key is held a moment, as a player does: the title looks once a frame.
xdotool mousemove --window "$window" 600 60
tap() { xdotool keydown "$1" sleep 0.15 keyup "$1" sleep 0.15; }
sleep 2
# What the screen showed, to look at: Xvfb keeps its screen in a file.
cp "$work/Xvfb_screen0" build/windows/wine-title.xwd
for _ in 1 2 3 4 5; do tap Down; done # one too many: stays on the last entry
tap Return
status=0
timeout 30 tail --pid="$game" -f /dev/null || fail "the game did not quit from the title's last entry"
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "the game quit with status $status"
! grep -q 'no Japanese gothic font' "$work/stderr" || fail "the game found no Japanese font"
echo "The game quit from 終　了 with status 0"

echo "== The tests under Wine, offscreen"
# Wine hands a Windows program no QT_* variable of ours, but WINEQT_* as
# QT_*. Qt's offscreen platform on Windows reads fonts from one folder only.
export WINEQT_QPA_PLATFORM=offscreen
WINEQT_QPA_FONTDIR=$("$wine" winepath -w /usr/share/fonts/opentype/ipafont-gothic 2>/dev/null)
export WINEQT_QPA_FONTDIR
ctest --preset windows -LE display -j "$(nproc)"
