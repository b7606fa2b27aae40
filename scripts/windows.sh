#!/usr/bin/env bash
# Builds the game for 64-bit Windows in a Debian 13 system of its own
# (scripts/debian.sh trixie): first Qt, from Debian's qt6-base source, kept
# in ANZAN_WINDOWS_CACHE (/var/cache/anzan-doji) on this machine, where it
# outlives the system; then the game against it, which it then runs under
# Wine with its tests (scripts/windows/wine.sh).
# Usage: scripts/windows.sh [command...]: a command given runs in the
# system instead, with the cache mounted.
set -euo pipefail
cd "$(dirname "$0")/.."

export ANZAN_DEBIAN_CACHE=${ANZAN_WINDOWS_CACHE:-/var/cache/anzan-doji}
[ $# -gt 0 ] || set -- bash -c 'scripts/windows/game.sh && scripts/windows/wine.sh'
exec scripts/debian.sh trixie "$@"
