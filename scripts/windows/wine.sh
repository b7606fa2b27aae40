#!/usr/bin/env bash
# Tests the Windows build (build/windows, scripts/windows/game.sh) and its
# packages (scripts/windows/packages.sh) under Wine: the zip played in a
# fresh Wine prefix and an X server of its own, the installer run and
# undone silently, then the tests that run offscreen. Inside the system
# scripts/windows.sh makes.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/windows/bin/anzan-doji.exe ] || { echo "wine.sh: no build/windows/bin/anzan-doji.exe" >&2; exit 1; }
zip=$(ls build/windows/anzan-doji-*-win64.zip 2>/dev/null | head -n 1)
setup=$(ls build/windows/anzan-doji-*-win64-setup.exe 2>/dev/null | head -n 1)
[ -n "$zip" ] && [ -n "$setup" ] || { echo "wine.sh: no packages in build/windows (packages.sh)" >&2; exit 1; }

# Wine offers the host's fonts to Windows programs: a Japanese gothic among
# them. The test tools that read the window are built here from the tests'
# sources, for this machine.
. scripts/windows/install_missing.sh
install_missing xvfb xauth xdotool x11-utils fonts-ipafont-gothic unzip python3 g++ libx11-dev
tools=build/windows/host-tools
mkdir -p "$tools"
g++ -O1 -o "$tools/game-window-pixels" tests/game/window_pixels.cpp -lX11
g++ -O1 -o "$tools/shell-send-close" tests/shell/send_close.cpp -lX11

. scripts/windows/wine-env.sh

echo "== The zip, played under Wine"
tests/windows/zip_game_test.sh "$zip" "$tools/game-window-pixels" "$tools/shell-send-close" \
  build/windows/icons/hicolor/32x32/apps/anzan-doji.png
echo "== The installer under Wine"
tests/windows/installer_test.sh "$setup" "$tools/shell-send-close"

echo "== The tests under Wine, offscreen"
# Wine hands a Windows program no QT_* variable of ours, but WINEQT_* as
# QT_*. Qt's offscreen platform on Windows reads fonts from one folder only.
export WINEQT_QPA_PLATFORM=offscreen
WINEQT_QPA_FONTDIR=$("$wine" winepath -w /usr/share/fonts/opentype/ipafont-gothic 2>/dev/null)
export WINEQT_QPA_FONTDIR
ctest --preset windows -LE display -j "$(nproc)"
