#!/usr/bin/env bash
# Builds and runs every test; the default run also checks the rules with
# libc++, and builds the game for Windows and tests it under Wine
# (scripts/windows.sh). Usage: scripts/test.sh [debug|asan|release]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"

scripts/deps.sh test

werror=OFF
[ "${CI:-}" = true ] && werror=ON
# Qt complains on stderr when this is unset, as it is for root.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/anzan-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"

cmake --preset "$preset" -DANZAN_WERROR=$werror -DANZAN_BUILD_TESTS=ON
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"

# The rules with libc++ and with MinGW, and the game for Windows, build
# with their own compilers and flags, the same whatever the preset; the
# default run checks them once.
if [ "$preset" = debug ]; then
  scripts/portability.sh
  scripts/windows.sh
fi
