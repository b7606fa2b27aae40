# Installs what the scripts beside it need, inside the system
# scripts/windows.sh makes (as root); sourced, not run.

# install_missing [--update] <package>...: installs those of the Debian
# packages that are not installed, if any; with --update, the package lists
# are updated first.
install_missing() {
  local update= p missing=()
  [ "${1:-}" = --update ] && { update=1; shift; }
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  [ -z "$update" ] || apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
