#!/usr/bin/env bash
# Builds the game for 64-bit Windows in a Debian 13 system of its own
# (scripts/debian.sh trixie): first Qt, from Debian's qt6-base source, kept
# in ANZAN_WINDOWS_CACHE (/var/cache/anzan-doji) on this machine, where it
# outlives the system; then the game against it.
# Usage: scripts/windows.sh [command...]: by default the build; a command
# given runs in the system instead, with the cache mounted.
set -euo pipefail
cd "$(dirname "$0")/.."

export ANZAN_DEBIAN_CACHE=${ANZAN_WINDOWS_CACHE:-/var/cache/anzan-doji}
[ $# -gt 0 ] || set -- scripts/windows/game.sh
exec scripts/debian.sh trixie "$@"
