# The Wine the Windows programs of build/windows run in, sourced by the
# scripts beside it: installed if missing, with a prefix of the build's own.
# NSIS's installer is a 32-bit program, which Wine runs only with its
# 32-bit half, from Debian's i386 architecture.
need_wine=(wine wine64 wine32:i386)
for p in "${need_wine[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      dpkg --add-architecture i386
      apt-get update -q
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need_wine[@]}"
    break
  fi
done
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
# Without the .NET and browser engines Wine would otherwise offer to install.
export WINEPREFIX=${WINEPREFIX:-$PWD/build/windows/wine} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine says so on stderr without one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/anzan-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
fi
# A prefix made before Wine had its 32-bit half has none of Windows' 32-bit
# DLLs, and Debian's wine, which then starts its 32-bit loader first, cannot
# start there: made anew.
if [ -f "$WINEPREFIX/system.reg" ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
  rm -rf "$WINEPREFIX"
fi
# Made once, before anything is timed: the first start of a prefix takes
# Wine many seconds.
# Without a display wineboot says it failed, having made the prefix all the same.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  "$wine" wineboot --init >"${XDG_RUNTIME_DIR}/wineboot.log" 2>&1 || true
  "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -w
  [ -f "$WINEPREFIX/system.reg" ] || { cat "${XDG_RUNTIME_DIR}/wineboot.log" >&2; echo "Wine made no prefix in $WINEPREFIX" >&2; exit 1; }
fi
