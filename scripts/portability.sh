#!/usr/bin/env bash
# Builds the rules and their tests with clang and libc++ (libcxx), and for
# Windows with MinGW-w64 (mingw), and runs them, the Windows ones under Wine.
# scripts/test.sh runs both. Usage: scripts/portability.sh [libcxx] [mingw]
set -euo pipefail
cd "$(dirname "$0")/.."

werror=OFF
[ "${CI:-}" = true ] && werror=ON

checks=("$@")
[ ${#checks[@]} -eq 0 ] && checks=(libcxx mingw)

wine_prefix=""
cleanup() {
  if [ -n "$wine_prefix" ]; then
    # The Wine server writes the prefix's registry as it quits.
    local server
    server="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
    # Where the system has no Wine, the tests were only built.
    [ ! -x "$server" ] || WINEPREFIX="$wine_prefix" "$server" -w || true
    rm -rf "$wine_prefix"
  fi
}
trap cleanup EXIT

for check in "${checks[@]}"; do
  case "$check" in
    libcxx | mingw) ;;
    *) echo "Unknown check: $check (libcxx or mingw)" >&2; exit 2 ;;
  esac
  # Off Debian, or without root, the tools may not install. CI runs as root
  # on Debian, so there a missing tool fails instead of skipping.
  if ! scripts/deps.sh "$check"; then
    if [ "${CI:-}" = true ]; then
      echo "The tools of the $check check did not install" >&2
      exit 1
    fi
    echo "Skipped the $check check: its tools did not install." >&2
    continue
  fi

  if [ "$check" = mingw ]; then
    # A prefix of its own, without the .NET and browser engines that Wine
    # would otherwise install into it.
    wine_prefix="$(mktemp -d /tmp/anzan-wine.XXXXXX)"
    export WINEPREFIX="$wine_prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  fi
  echo "== The rules and their tests: $check"
  cmake --preset "$check" -DANZAN_WERROR=$werror
  cmake --build --preset "$check" -j "$(nproc)"
  if [ "$check" = mingw ] && ! command -v wine64 >/dev/null && ! command -v wine >/dev/null &&
     [ ! -x /usr/lib/wine/wine64 ]; then
    # deps.sh leaves Wine out only where this system's Debian has none.
    echo "Built the Windows tests of the rules, not run: this system has no Wine to run them." >&2
    continue
  fi
  ctest --preset "$check" -j "$(nproc)"
done
