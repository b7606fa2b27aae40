#!/usr/bin/env bash
# Runs a test program on a private X server of 1024 x 768, and ends the
# server, and whatever the program left running, before it returns the
# program's status.
# Usage: on_private_x.sh <program> [arguments...]
set -euo pipefail

. "$(dirname "$0")/processes.sh"
. "$(dirname "$0")/displays.sh"
command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian: xvfb)" >&2; exit 1; }

WORK=$(mktemp -d)
track_processes "$WORK"
trap 'finish_test "$WORK"' EXIT
start_xvfb 1024x768 "$WORK"
status=0
"$@" || status=$?
exit "$status"
