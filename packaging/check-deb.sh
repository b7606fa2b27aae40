#!/usr/bin/env bash
# Builds the Debian package with Debian's compiler and linker flags, checks
# it with lintian (no error or warning may remain, nor a hardening tag),
# installs it on this machine, starts the game as a player would (the desktop
# entry's command, from another folder, on its own Xvfb screen), checks and
# photographs its window, then removes the package and whatever it pulled
# in. Needs root; not part of CI.
# Usage: packaging/check-deb.sh [screenshot.png]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=$repo/build/pkg-deb
shot=$(realpath -m "${1:-$build/title.png}")
title='暗算童子(ひゃくさんせんにん)'
title_pattern='^暗算童子\(ひゃくさんせんにん\)$'
SECONDS=0

# The game tests' servers, processes and screens.
. "$repo/tests/support/x_session.sh"

say() { printf '== %s\n' "$*"; }
fail() { printf 'check-deb: %s\n' "$*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "run as root: it installs and removes the package"
if dpkg-query -W -f='${Status}' anzan-doji 2>/dev/null | grep -q 'ok installed'; then
  fail "anzan-doji is already installed; remove it first, this check would remove it afterwards"
fi

export DEBIAN_FRONTEND=noninteractive
tools=(cmake ninja-build g++ qt6-base-dev libxcb1-dev dpkg-dev lintian xvfb xdotool x11-utils imagemagick)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing the tools for this check: ${missing[*]}"
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

say "building the release package in $build, with Debian's flags"
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DANZAN_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/anzan-doji_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/anzan-doji_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no package"
dpkg-deb --field "$deb" Package Version Architecture Section Depends

say "lintian $(basename "$deb")"
# Other informational tags (I:, P:) may stay; errors, warnings and a
# program built without Debian's hardening may not.
lintian --info --display-info "$deb" | tee "$build/lintian.txt" || true
if grep -E '^[EW]: ' "$build/lintian.txt" >/dev/null; then
  fail "lintian reports errors or warnings"
fi
if grep -E '^I: .* hardening-no-' "$build/lintian.txt" >/dev/null; then
  fail "lintian finds the program built without Debian's hardening"
fi

installed_before=$(mktemp)
dpkg-query -W -f='${Package}\n' | sort >"$installed_before"
runtime=$(mktemp -d /tmp/anzan-check-deb.XXXXXX)
chmod 700 "$runtime"
# The game and its server are ended by their PIDs before the package goes,
# and then whatever they left behind, found by the mark.
track_processes "$runtime"

cleanup() {
  set +e
  end_test_processes || leftovers=1
  local added
  added=$(dpkg-query -W -f='${Package}\n' | sort | comm -13 "$installed_before" - | tr '\n' ' ')
  if [ -n "$added" ]; then
    say "removing $added"
    apt-get purge -y -q $added >/dev/null
  fi
  dpkg-query -W anzan-doji >/dev/null 2>&1 && echo "check-deb: anzan-doji is still installed" >&2
  rm -rf "$runtime" "$installed_before"
}
trap cleanup EXIT

say "installing $(basename "$deb")"
if ! apt-get install -y -q --no-install-recommends "$deb"; then
  apt-get update -q
  apt-get install -y -q --no-install-recommends "$deb"
fi
[ "$(readlink /usr/games/anzan-doji)" = ../lib/anzan-doji/anzan-doji ] || fail "/usr/games/anzan-doji is not the launcher link"
grep -qx 'Exec=/usr/games/anzan-doji' /usr/share/applications/anzan-doji.desktop ||
  fail "the desktop entry does not start /usr/games/anzan-doji"

start_xvfb 1024x768 "$runtime" || fail "Xvfb did not start"
display=$DISPLAY

# The command a desktop menu runs, with a clean environment and another folder.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/anzan-doji.desktop | sed 's/ *%[a-zA-Z]//g')
say "starting '$command' from / on $display"
# Nothing else is kept but the mark that finds what the game left behind.
(cd / && exec env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$runtime" LANG=C.UTF-8 \
   DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" ANZAN_TEST_MARK="$ANZAN_TEST_MARK" $command) \
  >"$runtime/game.log" 2>&1 &
game_pid=$!
started anzan-doji "$game_pid"

window=$(timeout 30 xdotool search --sync --onlyvisible --name "$title_pattern" | head -1) ||
  { cat "$runtime/game.log" >&2; fail "no window titled $title within 30 s"; }

# "r g b" of points "x,y" of the screenshot, for x_session.sh's screens.
read_pixels() {
  local point format=
  for point in "$@"; do
    format+="%[fx:int(255*p{$point}.r+0.5)] %[fx:int(255*p{$point}.g+0.5)] %[fx:int(255*p{$point}.b+0.5)]\n"
  done
  convert "$shot" -format "$format" info:
}
# The title with its cursor on the first level, in the screenshot kept.
title_shows() { import -window "$window" "$shot" 2>/dev/null && title_cursor; }
mkdir -p "$(dirname "$shot")"
for ((tries = 300; tries > 0; tries--)); do
  title_shows && break
  process_runs "$game_pid" || { cat "$runtime/game.log" >&2; fail "the game ended"; }
  sleep 0.1
done
[ "$tries" -gt 0 ] || fail "no title screen with its cursor on the first level within 30 s"
[ "$(xdotool getwindowpid "$window")" = "$game_pid" ] || fail "the window belongs to another process"
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window: ${WIDTH}x${HEIGHT} at $X,$Y; $(xprop -id "$window" WM_CLASS)"
[ "$HEIGHT" -eq 480 ] || fail "drawing area is $HEIGHT pixels high, not 480"
[ "$WIDTH" -le 640 ] && [ "$WIDTH" -ge 600 ] || fail "drawing area is $WIDTH pixels wide, not 640 less the frame"

spread=$(convert "$shot" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || fail "the window looks blank (grey spread $spread)"
say "screenshot: $shot"

kill -TERM "$game_pid"
for _ in $(seq 50); do process_runs "$game_pid" || break; sleep 0.1; done
process_runs "$game_pid" && fail "the game did not end when asked"
end_now anzan-doji "$game_pid"
if [ -s "$runtime/game.log" ]; then
  say "the game said:"
  cat "$runtime/game.log"
fi

trap - EXIT
leftovers=
cleanup
[ -z "$leftovers" ] || fail "a process outlived the game"
[ ! -e /usr/games/anzan-doji ] && [ ! -e /usr/lib/anzan-doji ] || fail "files were left behind"
say "passed in ${SECONDS} s"
