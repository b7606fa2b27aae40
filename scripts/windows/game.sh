#!/usr/bin/env bash
# Builds the game for 64-bit Windows against the Qt that qt.sh builds (or
# finds built), inside the system scripts/windows.sh makes, in build/windows.
# ANZAN_WINDOWS_TESTS=OFF leaves the tests out.
set -euo pipefail
cd "$(dirname "$0")/../.."

ANZAN_WINDOWS_QT=$(scripts/windows/qt.sh | tail -n 1)
export ANZAN_WINDOWS_QT

# picgen's own build, for this machine, and the tests' GoogleTest sources.
. scripts/windows/install_missing.sh
install_missing g++ pkg-config googletest

# The build lists each test program's tests by running it, under Wine.
[ "${ANZAN_WINDOWS_TESTS:-ON}" = OFF ] || . scripts/windows/wine-env.sh

werror=OFF
[ "${CI:-}" = true ] && werror=ON
# With the benchmarks, for the title's pace under Wine (scripts/windows/pace.sh).
cmake --preset windows -DANZAN_WERROR=$werror -DANZAN_BUILD_TESTS="${ANZAN_WINDOWS_TESTS:-ON}" -DANZAN_BUILD_BENCH=ON
cmake --build --preset windows -j "$(nproc)"
