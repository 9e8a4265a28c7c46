#!/bin/sh
# The window on a real X server (Xvfb): it opens on the menu, runs two seconds and exits 0,
# under the sanitizers too, where a leak report of ours fails it (tests/lsan.supp keeps out
# the system libraries' own). A second start on the same raster cache reads every raster
# of its first frames back from disk and so never loads librsvg, which the first start
# loaded to draw them. Skipped where Xvfb is not installed.
# Usage: window-on-a-display.sh ORCHARD_BINARY
set -eu
command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The window for that many frames, with the libraries it loads listed in $work/libs-$2.*.
window() {
  status=0
  env -u SDL_VIDEODRIVER XDG_CACHE_HOME="$work/cache" xvfb-run -a -s "-screen 0 1080x1920x24" \
    env LD_DEBUG=files LD_DEBUG_OUTPUT="$work/libs-$2" "$1" --frames "$2" --data-dir "$work/data" \
    >"$work/out" 2>"$work/err" || status=$?
  if [ $status -ne 0 ]; then
    echo "the window exited with status $status:"
    cat "$work/err"
    exit 1
  fi
}
loads() { cat "$work/libs-$2".* | grep -q "file=[^ ]*$1"; }
window "$1" 120
loads librsvg 120 || { echo "the first start drew its pictures without librsvg"; exit 1; }
window "$1" 3
if loads librsvg 3; then
  echo "a second start loaded librsvg:"
  cat "$work/libs-3".* | grep 'file=[^ ]*librsvg'
  exit 1
fi
