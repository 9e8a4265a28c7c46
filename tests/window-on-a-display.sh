#!/bin/sh
# The window on a real X server (Xvfb): it opens on the menu, runs two seconds and exits 0,
# under the sanitizers too, where a leak report of ours fails it (tests/lsan.supp keeps out
# the system libraries' own). Skipped where Xvfb is not installed.
# Usage: window-on-a-display.sh ORCHARD_BINARY
set -eu
command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1080x1920x24" "$1" --frames 120 --data-dir "$work/data" \
  >"$work/out" 2>"$work/err" || status=$?
if [ $status -ne 0 ]; then
  echo "the window exited with status $status:"
  cat "$work/err"
  exit 1
fi
