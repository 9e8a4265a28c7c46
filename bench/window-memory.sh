#!/usr/bin/env bash
# Resident memory of the game window after some seconds of play, one scene at a time, at
# 1080x1920 on SDL's software renderer, in a virtual X display of its own (Xvfb; DISPLAY
# is not used), with fresh data directories. Each scene plays a journal of random fingers
# (a press, a few drags, a release, a pause; recorded headless first, then replayed in the
# window), or with -B the built-in player (--bot, whose own tables weigh on the turn
# boards). A journal holds one game, and random fingers may end a game early and start
# another elsewhere: of the first twenty seeds of the fingers, the first whose game is in
# the scene (for the menu, Scene0x0, any game started from it) and lasts the whole wait is
# played, else the longest, which is said. Each scene starts twice on one raster cache: `cold` on an empty one, `warm` on
# what the first start stored there. Prints, per scene and start, in MiB: the resident
# size (VmRSS), its peak (VmHWM) and its split: anonymous memory (the heap: rasters, texts,
# the program's own), file pages (libraries, fonts) and shared memory (the window's surface);
# then the median and the largest of the resident sizes read every half second over the
# last ten seconds, or all of them when shorter (a pop's raster comes and goes: one reading
# may catch it or not), and the peak of the proportional set size of the game and every
# process it started (treePSS^), read every half second over the whole run.
#
#   bench/window-memory.sh [-s SECONDS] [-b BUILD_DIR] [-B] [SCENE...]
#
# SECONDS defaults to 60, BUILD_DIR to build (the one holding orchard), the scenes to
# every scene the menu leads to.
set -euo pipefail
seconds=60 build=build bot=
while getopts "s:b:B" option; do
  case $option in
    s) seconds=$OPTARG ;;
    b) build=$OPTARG ;;
    B) bot=1 ;;
    *) echo "usage: $0 [-s SECONDS] [-b BUILD_DIR] [-B] [SCENE...]" >&2; exit 2 ;;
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

# An input script of random fingers over the board, a few seconds longer than the wait.
random_fingers() {
  awk -v frames=$(((seconds + 10) * 60)) -v seed="$1" 'BEGIN {
    srand(seed)
    for (f = 5; f < frames - 10; f += 1 + int(rand() * 40)) {
      x = 100 + rand() * 880; y = 200 + rand() * 1120
      printf "at %d down %.1f %.1f\n", f, x, y
      for (n = 1 + int(rand() * 8); n > 0; --n) {
        x += rand() * 240 - 120; y += rand() * 240 - 120
        printf "at %d drag %.1f %.1f\n", ++f, x, y
      }
      printf "at %d up %.1f %.1f\n", ++f, x, y
    }
  }'
}

# The scene of a journal's game and how many of its frames are played there.
game_frames() {
  "$game" --headless --replay "$1" --trace - --data-dir "$work/check" 2>/dev/null |
    awk 'match($0, /"scene":"[^"]*"/) { s = substr($0, RSTART + 9, RLENGTH - 10); if (NR == 1) first = s; n += s == first }
         END { print first, n + 0 }'
}

for scene in "${scenes[@]}"; do
  mkdir -p "$work/$scene/cache"
  [ -n "$bot" ] && continue
  longest=0
  for seed in $(seq 20); do
    random_fingers "$seed" >"$work/$scene/input"
    "$game" --headless --frames $(((seconds + 10) * 60)) --scene "$scene" --seed 1 --size 1080x1920 \
      --input "$work/$scene/input" --record "$work/$scene/game" --data-dir "$work/$scene/record-$seed" >/dev/null
    read -r played frames < <(game_frames "$work/$scene/game")
    [ "$scene" = Scene0x0 ] || [ "$played" = "$scene" ] || continue
    if [ "$frames" -gt "$longest" ]; then
      longest=$frames
      mv "$work/$scene/game" "$work/$scene/journal"
    fi
    [ "$longest" -ge $((seconds * 60)) ] && break
  done
  [ "$longest" -gt 0 ] || { echo "$0: $scene: no game of random fingers is played there" >&2; exit 1; }
  [ "$longest" -ge $((seconds * 60)) ] ||
    echo "$0: $scene: no game of random fingers lasts ${seconds} s: the window plays $((longest / 60)) s, then waits" >&2
done

mib() { awk -v key="$1:" '$1 == key { printf "%.1f", $2 / 1024 }' "$2"; }
# The median and the largest of a file of sizes in KiB, in MiB.
median_and_most() { sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.1f %.1f\n", v[int((NR + 1) / 2)] / 1024, v[NR] / 1024 }'; }
readings=$((seconds < 10 ? seconds * 2 : 20))
# The proportional set size of the game and every process it started, in KiB.
tree_pss() {
  local pid
  for pid in "$1" $(cat "/proc/$1/task/"*/children 2>/dev/null); do
    awk '$1 == "Pss:" { print $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null || true
  done | awk '{ total += $1 } END { print total + 0 }'
}
printf "%-16s %-5s %8s %8s %8s %8s %8s %8s %8s %8s\n" scene start VmRSS VmHWM anon file shmem median10 most10 treePSS^
# The scenes play at once, each in a window of its own, and are read after the same time.
for start in cold warm; do
  games=()
  for scene in "${scenes[@]}"; do
    data=$work/$scene/data-$start
    if [ -n "$bot" ]; then
      play=(--scene "$scene" --bot --size 1080x1920 --seed 1)
    else
      play=(--replay "$work/$scene/journal")
    fi
    DISPLAY=$display SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/$scene/cache" \
      "$game" "${play[@]}" --data-dir "$data" >"$work/$scene/log-$start" 2>&1 &
    games+=($!)
  done
  for ((reading = 0; reading < 2 * seconds; ++reading)); do
    sleep 0.5
    for i in "${!scenes[@]}"; do
      awk '$1 == "VmRSS:" { print $2 }' "/proc/${games[$i]}/status" >>"$work/${scenes[$i]}/all-rss-$start" 2>/dev/null || true
      tree_pss "${games[$i]}" >>"$work/${scenes[$i]}/pss-$start"
    done
  done
  for scene in "${scenes[@]}"; do tail -n $readings "$work/$scene/all-rss-$start" >"$work/$scene/rss-$start"; done
  for i in "${!scenes[@]}"; do
    status=$work/${scenes[$i]}/status-$start
    if ! cp "/proc/${games[$i]}/status" "$status" 2>/dev/null; then
      echo "${scenes[$i]}: the game ended early:" >&2
      cat "$work/${scenes[$i]}/log-$start" >&2
      continue
    fi
    read -r median most < <(median_and_most "$work/${scenes[$i]}/rss-$start")
    read -r _ peak < <(median_and_most "$work/${scenes[$i]}/pss-$start")
    printf "%-16s %-5s %8s %8s %8s %8s %8s %8s %8s %8s\n" "${scenes[$i]}" $start "$(mib VmRSS "$status")" \
      "$(mib VmHWM "$status")" "$(mib RssAnon "$status")" "$(mib RssFile "$status")" "$(mib RssShmem "$status")" \
      "$median" "$most" "$peak"
    kill "${games[$i]}" 2>/dev/null || true
    wait "${games[$i]}" 2>/dev/null || true
  done
done
