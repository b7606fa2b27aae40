#!/usr/bin/env bash
# Builds the game for 64-bit Windows in a Debian 13 system of its own
# (scripts/debian.sh trixie): first Qt, from Debian's qt6-base source, kept
# in ANZAN_WINDOWS_CACHE (/var/cache/anzan-doji) on this machine, where it
# outlives the system; then the game against it, its packages, the zip and
# the installer (scripts/windows/packages.sh), which it then tests under Wine
# with the game's tests (scripts/windows/wine.sh). The packages are copied
# out into this tree's build/windows.
# Usage: scripts/windows.sh [command...]: a command given runs in the
# system instead, with the cache mounted.
set -euo pipefail
cd "$(dirname "$0")/.."

export ANZAN_DEBIAN_CACHE=${ANZAN_WINDOWS_CACHE:-/var/cache/anzan-doji}
[ $# -eq 0 ] || exec scripts/debian.sh trixie "$@"
scripts/debian.sh trixie bash -c \
  'scripts/windows/game.sh && scripts/windows/packages.sh && scripts/windows/wine.sh'

# The packages, out of the system into this tree's build/windows.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
built=${ANZAN_DEBIAN_ROOT:-/var/tmp/anzan-debian}/trixie/root/anzan-doji/build/windows
mkdir -p build/windows
rm -f build/windows/anzan-doji-*-win64.zip build/windows/anzan-doji-*-win64-setup.exe
for package in "$built"/anzan-doji-*-win64.zip "$built"/anzan-doji-*-win64-setup.exe; do
  $sudo cp "$package" build/windows/
  $sudo chown "$(id -u):$(id -g)" "build/windows/$(basename "$package")"
  echo "windows.sh: build/windows/$(basename "$package")"
done
