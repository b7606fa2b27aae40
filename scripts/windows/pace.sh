#!/usr/bin/env bash
# The title's frame period under Wine, measured from inside by the Windows
# build's anzan-title-pace (build/windows, scripts/windows/game.sh): on
# Wine's windows platform in an X server of its own, then offscreen; 10 s
# each unless told. Inside the system scripts/windows.sh makes:
#   scripts/windows.sh scripts/windows/pace.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-10}
bench=$PWD/build/windows/bin/anzan-title-pace.exe
[ -f "$bench" ] || { echo "pace.sh: no $bench (scripts/windows/game.sh builds it)" >&2; exit 1; }
. scripts/windows/install_missing.sh
install_missing xvfb xauth xdotool x11-utils fonts-ipafont-gothic
. scripts/windows/wine-env.sh
. tests/support/under_wine.sh
wine_work pace wine64 wine
new_wine_prefix

echo "== On Wine's windows platform"
"$wine" "$bench" "$seconds" 2>"$WORK/stderr" || fail "anzan-title-pace failed"
echo "== Offscreen"
fonts=$("$wine" winepath -w /usr/share/fonts/opentype/ipafont-gothic 2>/dev/null)
WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR=$fonts "$wine" "$bench" "$seconds" 2>"$WORK/stderr" ||
  fail "anzan-title-pace failed offscreen"
