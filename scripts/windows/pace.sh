#!/usr/bin/env bash
# The title's frame period under Wine, measured from inside by the Windows
# build's anzan-title-pace (build/windows, scripts/windows/game.sh): on
# Wine's windows platform in an X server of its own, then offscreen; 10 s
# each unless told. Inside the system scripts/windows.sh makes:
#   scripts/windows.sh scripts/windows/pace.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-10}
bench=build/windows/bin/anzan-title-pace.exe
[ -f "$bench" ] || { echo "pace.sh: no $bench (scripts/windows/game.sh builds it)" >&2; exit 1; }
command -v Xvfb >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb xauth

. scripts/windows/wine-env.sh
. tests/support/processes.sh
. tests/support/displays.sh
work=$(mktemp -d /tmp/anzan-pace.XXXXXX)
track_processes "$work"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# Wine's server and services outlive the program by design.
end_wine_then_finish() {
  local status=$?
  "$wineserver" -k 2>/dev/null || true
  (exit "$status")
  finish_test "$work"
}
trap end_wine_then_finish EXIT
start_xvfb 1024x768 "$work"

echo "== On Wine's windows platform, $DISPLAY"
"$wine" "$bench" "$seconds" 2>"$work/windows.err" || { cat "$work/windows.err" >&2; exit 1; }
echo "== Offscreen"
WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR=$("$wine" winepath -w /usr/share/fonts/opentype/ipafont-gothic 2>/dev/null) \
  "$wine" "$bench" "$seconds" 2>"$work/offscreen.err" || { cat "$work/offscreen.err" >&2; exit 1; }
