#!/usr/bin/env bash
# Runs a command of this tree on another Debian release, in a system built
# with debootstrap from Debian's registry and entered with chroot; by
# default the README's test command. The system is kept for the next run
# (ANZAN_DEBIAN_FRESH=1 builds it anew), and so is its build folder.
# Usage: scripts/debian.sh bookworm|trixie|testing [command...]
# ANZAN_DEBIAN_ROOT: where the systems live (/var/tmp/anzan-debian).
# ANZAN_DEBIAN_CACHE: a folder of this machine's that the system sees at
# /var/cache/anzan-doji, for what must outlive it (none by default).
set -euo pipefail
cd "$(dirname "$0")/.."

release=${1:?usage: scripts/debian.sh bookworm|trixie|testing [command...]}
shift
[ $# -gt 0 ] || set -- scripts/test.sh
root=${ANZAN_DEBIAN_ROOT:-/var/tmp/anzan-debian}/$release

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "debian.sh: needs root or sudo" >&2; exit 1; }
  sudo=sudo
fi
if ! command -v debootstrap >/dev/null || ! command -v unshare >/dev/null; then
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends debootstrap util-linux
fi

# debootstrap leaves its own folder behind until it has finished.
if [ "${ANZAN_DEBIAN_FRESH:-}" = 1 ] || [ ! -x "$root/usr/bin/apt-get" ] || [ -d "$root/debootstrap" ]; then
  $sudo rm -rf --one-file-system "$root"
  $sudo mkdir -p "$root"
  echo "debian.sh: building $release in $root"
  $sudo debootstrap --variant=minbase "$release" "$root" >"$root.debootstrap.log" 2>&1 ||
    { tail -n 20 "$root.debootstrap.log" >&2; exit 1; }
  # testing's Release file may be past its Valid-Until date between uploads.
  echo 'Acquire::Check-Valid-Until "false";' | $sudo tee "$root/etc/apt/apt.conf.d/99anzan-valid-until" >/dev/null
  # A plain system: no documentation, and no recommends, as deps.sh installs.
  printf 'path-exclude /usr/share/doc/*\npath-include /usr/share/doc/*/copyright\npath-exclude /usr/share/man/*\n' |
    $sudo tee "$root/etc/dpkg/dpkg.cfg.d/99anzan-nodoc" >/dev/null
fi
$sudo cp /etc/resolv.conf "$root/etc/resolv.conf"

# This tree as it stands, uncommitted changes included. Only files that
# changed since the last copy are written, and they take the time of the
# copy: the build folder stays, and a second run builds only what changed.
copy=$root/root/anzan-doji
incoming=$root/root/anzan-doji.incoming
$sudo rm -rf "$incoming"
$sudo mkdir -p "$copy" "$incoming"
# A tree that is no git checkout (a copy this script made, or an unpacked
# archive) is copied whole but for its build folder.
tree_files() {
  if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . -path ./build -prune -o -type f -printf '%P\0'
  fi
}
tree_files | xargs -0 tar -cf - --no-recursion | $sudo tar -xf - -C "$incoming"
$sudo bash -c '
  cd "$2"
  find "$1" -mindepth 1 -path "$1/build" -prune -o -type f -print | while read -r old; do
    [ -e "${old#"$1"/}" ] || rm -f "$old"
  done
  find . -type f -print | while read -r file; do
    cmp -s "$file" "$1/$file" || { mkdir -p "$(dirname "$1/$file")"; cp -p --no-preserve=timestamps "$file" "$1/$file"; }
  done' debian.sh "$copy" "$incoming"
$sudo rm -rf "$incoming"

# The mounts live in a mount namespace of their own and end with it.
command=$(printf '%q ' "$@")
cache=${ANZAN_DEBIAN_CACHE:-}
[ -z "$cache" ] || $sudo mkdir -p "$cache" "$root/var/cache/anzan-doji"
$sudo unshare --mount --propagation private -- /bin/bash -euc '
  root=$1
  # A mount point of its own, so that tests inside can make namespaces
  # with a /proc of their own.
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  mount -t tmpfs -o mode=755 tmpfs "$root/run"
  [ -z "$3" ] || mount --bind "$3" "$root/var/cache/anzan-doji"
  exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
    /bin/bash -c "cd /root/anzan-doji && $2"
' debian.sh "$root" "$command" "$cache"
