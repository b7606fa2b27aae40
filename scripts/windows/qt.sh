#!/usr/bin/env bash
# Builds Qt for 64-bit Windows with MinGW-w64 from Debian's own qt6-base
# source, the version of this system's Qt tools, which it runs as host
# tools; runs inside the system scripts/windows.sh makes. The result is kept
# in a folder named by that version, and a second run reuses it.
# Prints that folder on its last line.
# Built Qts are kept in /var/cache/anzan-doji, which scripts/windows.sh
# mounts from the machine outside.
set -euo pipefail
cd "$(dirname "$0")/../.."
here=$PWD

cache=/var/cache/anzan-doji
jobs=$(nproc)

export DEBIAN_FRONTEND=noninteractive
. scripts/windows/install_missing.sh
install_missing --update cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools \
  qt6-base-private-dev dpkg-dev xz-utils perl

# The source must match the host tools, which are Debian's qt6-base.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
upstream=${version%%+*}
prefix=$cache/qt-$version-mingw-x86_64

# What the build is made of: a change to any of it builds anew.
options=(
  -DBUILD_SHARED_LIBS=ON
  -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  # The parts the game uses, and nothing that reaches outside the process.
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
  # Debian's repack drops wintab, which tablet events need.
  -DFEATURE_tabletevent=OFF
  # Direct2D, DirectWrite and DirectWrite 3 are left as Qt finds them, all
  # on: Qt 6.8's Windows font code compiles with none of them off.
  # Qt's own copies: none of these is there for MinGW on Debian.
  -DFEATURE_system_zlib=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_fontconfig=OFF -DFEATURE_glib=OFF -DFEATURE_icu=OFF
  -DFEATURE_jpeg=ON -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  # PCRE2's JIT under MinGW's threads crashed at thread exit (Qt 6.4); only
  # PCRE2 reads this macro, and it then matches without the JIT.
  -DCMAKE_C_FLAGS=-DPCRE2_DISABLE_JIT
)
recipe=$(printf '%s\n' "${options[@]}"; sha256sum "$here/cmake/windows.cmake" | cut -c1-64)

# What a package that carries this Qt owes its players: Qt's licence, and
# where its source is. Debian's record of qt6-base's copyright holders and
# licences covers the code Qt bundles too.
write_licences() {
  local dir=$prefix/licenses
  mkdir -p "$dir"
  cp /usr/share/common-licenses/LGPL-3 "$dir/LGPL-3.txt"
  cp /usr/share/common-licenses/GPL-3 "$dir/GPL-3.txt"
  cp /usr/share/doc/qt6-base-dev/copyright "$dir/copyright.txt"
  cat >"$dir/README.txt" <<END
Qt $upstream: its Core, Gui and Widgets libraries and the plugins beside them,
built for 64-bit Windows with MinGW-w64 from Debian's source package
qt6-base, version $version, unchanged, with the build options in the game's
scripts/windows/qt.sh.

Qt is under the GNU Lesser General Public License, version 3 (LGPL-3.txt,
which adds its permissions to GPL-3.txt). copyright.txt is Debian's record of
who holds the copyright of each part of qt6-base, the code Qt bundles
included, and under which licence.

The source is in Debian's archive: on Debian, apt-get source qt6-base=$version
You may replace the Qt DLLs and plugins beside the game with your own build
of Qt $upstream.
END
}

if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$recipe" ]; then
  echo "qt.sh: Qt $version for Windows, built before, in $prefix" >&2
  write_licences
  echo "$prefix"
  exit 0
fi

work=/root/qt-windows
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
if ! grep -rqs '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  # The same registry and releases as the packages this system has.
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/anzan-src.list
  apt-get update -q
fi
(cd "$work" && apt-get source -q --only-source "qt6-base=$version" >source.log 2>&1) ||
  { tail -n 20 "$work/source.log" >&2; exit 1; }
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[ -n "$src" ] || { echo "qt.sh: apt-get source gave no qt6-base folder" >&2; exit 1; }

# Qt's installed toolchain file loads ours by its path: keep a copy beside it.
cp "$here/cmake/windows.cmake" "$prefix/anzan-windows.cmake"
echo "qt.sh: building Qt $upstream for Windows on $jobs cores" >&2
start=$(date +%s)
cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/anzan-windows.cmake" "${options[@]}" >"$work/configure.log" 2>&1 ||
  { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 ||
  { grep -m 40 -A 12 '^FAILED: ' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 ||
  { tail -n 20 "$work/install.log" >&2; exit 1; }
echo "qt.sh: built in $(( $(date +%s) - start )) s on $jobs cores, $(du -sh "$prefix" | cut -f1) installed" >&2
write_licences
printf '%s' "$recipe" >"$prefix/.built"
rm -rf "$work"
echo "$prefix"
