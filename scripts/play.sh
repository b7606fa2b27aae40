#!/usr/bin/env bash
# Builds a release build, with its pictures beside the executable, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build

cmake --preset release -DANZAN_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release -j "$(nproc)" --target anzan-doji
exec build/release/bin/anzan-doji "$@"
