#!/usr/bin/env bash
# Resident memory of the game window after some seconds of play, one scene at a time:
# each scene starts with the built-in player (--bot) at 1080x1920 on SDL's software
# renderer, in a virtual X display of its own (Xvfb; DISPLAY is not used), with fresh
# data and cache directories. Prints, per scene, in MiB: the resident size (VmRSS), its
# peak (VmHWM) and its split: anonymous memory (the heap: rasters, texts, the program's
# own), file pages (libraries, fonts) and shared memory (the window's surface).
#
#   bench/window-memory.sh [-s SECONDS] [-b BUILD_DIR] [SCENE...]
#
# SECONDS defaults to 60, BUILD_DIR to build (the one holding orchard), the scenes to
# every scene the menu leads to.
set -euo pipefail
seconds=60 build=build
while getopts "s:b:" option; do
  case $option in
    s) seconds=$OPTARG ;;
    b) build=$OPTARG ;;
    *) echo "usage: $0 [-s SECONDS] [-b BUILD_DIR] [SCENE...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(Scene0x0 Scene6x1 Scene6x2 Scene2x1 Scene1x1 Scene3x1)
game=$build/orchard
[ -x "$game" ] || { echo "$0: no $game: build the game first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "$0: Xvfb is needed (apt-get install xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
games=()
cleanup() {
  for pid in "${games[@]}" $xvfb; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# Tall enough that a 1080x1920 window fits on it whole.
Xvfb -displayfd 3 -screen 0 1300x2200x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "$0: Xvfb did not start" >&2; exit 1; }
display=:$(cat "$work/display")

mib() { awk -v key="$1:" '$1 == key { printf "%.1f", $2 / 1024 }' "$2"; }
# The scenes play at once, each in a window of its own, and are read after the same time.
for scene in "${scenes[@]}"; do
  mkdir -p "$work/$scene/data" "$work/$scene/cache"
  DISPLAY=$display SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/$scene/cache" \
    "$game" --scene "$scene" --bot --size 1080x1920 --seed 1 --data-dir "$work/$scene/data" \
    >"$work/$scene/log" 2>&1 &
  games+=($!)
done
sleep "$seconds"
printf "%-16s %8s %8s %8s %8s %8s\n" scene VmRSS VmHWM anon file shmem
for i in "${!scenes[@]}"; do
  status=$work/${scenes[$i]}/status
  if ! cp "/proc/${games[$i]}/status" "$status" 2>/dev/null; then
    echo "${scenes[$i]}: the game ended early:" >&2
    cat "$work/${scenes[$i]}/log" >&2
    continue
  fi
  printf "%-16s %8s %8s %8s %8s %8s\n" "${scenes[$i]}" "$(mib VmRSS "$status")" "$(mib VmHWM "$status")" \
    "$(mib RssAnon "$status")" "$(mib RssFile "$status")" "$(mib RssShmem "$status")"
done
