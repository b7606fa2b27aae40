#!/usr/bin/env bash
# Installs the Debian packages the game needs (Debian 12, 13 and testing; the
# names are the same on all three), only those that are missing.
# Usage: scripts/deps.sh build|offscreen|test|libcxx|mingw|measure|peers
set -euo pipefail

optional=() # packages a release may not have; left out where it has none
# file and dpkg-dev: cpack's Debian package, and the library versions it depends on
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev fonts-ipafont-gothic file dpkg-dev)
# The tests that start no display server (ctest -LE display): GoogleTest, the
# validators of the package, and glibc's locale sources, to make a locale
# with a decimal comma.
offscreen=(libgtest-dev desktop-file-utils appstream lintian locales)
case "${1:-build}" in
  offscreen) packages+=("${offscreen[@]}") ;;
  test) packages+=("${offscreen[@]}" libbenchmark-dev xvfb xdotool
             dbus-x11 dbus-daemon at-spi2-core python3-pyatspi openbox x11-utils
             # the screen reader's test: Orca on an accessibility bus of its
             # own, speaking through a speech server of its own
             orca dbus-bin procps speech-dispatcher speech-dispatcher-audio-plugins
             # answers typed through a Japanese input method: IBus with Mozc
             ibus ibus-mozc x11-xkb-utils
             # the game on Wayland: weston in a window of a private X server
             weston qt6-wayland) ;;
  # The rules alone, with other compilers and standard libraries.
  libcxx) packages=(cmake ninja-build clang libc++-dev libc++abi-dev googletest locales) ;;
  mingw) packages=(cmake ninja-build g++-mingw-w64-x86-64-posix wine64 googletest)
         # Debian testing goes without Wine at times; the check then only builds.
         optional=(wine64) ;;
  # scripts/measure.sh's start-up probe, which listens for the window's Damage,
  # and the key latency probe, which presses keys through XTest too;
  # Xwayland, for its rows on weston.
  measure) packages=(libx11-dev libxdamage-dev libxtst-dev xwayland) ;;
  # Other educational games, measured beside ours by scripts/measure.sh --peers.
  peers) packages=(tuxmath gcompris-qt kbruch) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# What this release of Debian does not have at all is left out, and said.
for p in "${optional[@]}"; do
  # Read whole: grep -q stopping early would fail apt-cache under pipefail.
  policy=$(apt-cache policy "$p" 2>/dev/null)
  if [[ " ${missing[*]} " == *" $p "* ]] && ! grep -q 'Candidate: [^(]' <<<"$policy"; then
    echo "This system's Debian has no $p: left out" >&2
    for i in "${!missing[@]}"; do [ "${missing[i]}" = "$p" ] && unset 'missing[i]'; done
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
