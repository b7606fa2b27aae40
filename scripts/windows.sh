#!/usr/bin/env bash
# Builds the game for 64-bit Windows on Debian 13: first Qt, from Debian's
# qt6-base source, kept in /var/cache/anzan-doji (ANZAN_WINDOWS_CACHE on
# this machine); then the game against it, its packages, the zip and the
# installer (scripts/windows/packages.sh), which it then tests under Wine
# with the game's tests (scripts/windows/wine.sh). The packages land in this
# tree's build/windows. On any other Debian all of it runs in a Debian 13
# system of its own (scripts/debian.sh trixie), where the cache outlives the
# system, and the packages are copied out.
# Usage: scripts/windows.sh [command...]: a command given runs instead, in
# that system where there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

steps='scripts/windows/game.sh && scripts/windows/packages.sh && scripts/windows/wine.sh'
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
own_command=1
[ $# -gt 0 ] || { own_command=; set -- bash -c "$steps"; }

if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = trixie ]; then
  # They install Wine and MinGW, and write the cache.
  $sudo env CI="${CI:-}" "$@"
  [ -z "$sudo" ] || [ ! -d build/windows ] || $sudo chown -R "$(id -u):$(id -g)" build/windows
  exit 0
fi

export ANZAN_DEBIAN_CACHE=${ANZAN_WINDOWS_CACHE:-/var/cache/anzan-doji}
scripts/debian.sh trixie "$@"
[ -z "$own_command" ] || exit 0

# The packages, out of the system into this tree's build/windows.
built=${ANZAN_DEBIAN_ROOT:-/var/tmp/anzan-debian}/trixie/root/anzan-doji/build/windows
mkdir -p build/windows
rm -f build/windows/anzan-doji-*-win64.zip build/windows/anzan-doji-*-win64-setup.exe
for package in "$built"/anzan-doji-*-win64.zip "$built"/anzan-doji-*-win64-setup.exe; do
  $sudo cp "$package" build/windows/
  $sudo chown "$(id -u):$(id -g)" "build/windows/$(basename "$package")"
  echo "windows.sh: build/windows/$(basename "$package")"
done
