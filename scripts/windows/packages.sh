#!/usr/bin/env bash
# Makes the Windows packages of build/windows with CPack (cmake/WindowsPackage.cmake):
# anzan-doji-<version>-win64.zip and anzan-doji-<version>-win64-setup.exe,
# in build/windows. Inside the system scripts/windows.sh makes, after game.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/windows/CPackConfig.cmake ] || { echo "packages.sh: build/windows is not configured" >&2; exit 1; }

# makensis, for CPack's installer.
. scripts/windows/install_missing.sh
install_missing nsis

cd build/windows
rm -f anzan-doji-*-win64.zip anzan-doji-*-win64-setup.exe
# The Japanese names need a UTF-8 locale: there libarchive stores them with
# the zip's UTF-8 flag; under the C locale CMake 3.31's cpack could not
# read them at all ("Can't lstat").
LC_ALL=C.UTF-8 cpack >cpack.log 2>&1 || { tail -n 40 cpack.log >&2; exit 1; }
for package in anzan-doji-*-win64.zip anzan-doji-*-win64-setup.exe; do
  [ -f "$package" ] || { echo "packages.sh: cpack made no $package" >&2; tail -n 20 cpack.log >&2; exit 1; }
  echo "packages.sh: $package, $(stat -c %s "$package") bytes"
done
