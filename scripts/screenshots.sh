#!/usr/bin/env bash
# Draws the README's screenshots headless into docs/screenshots/ (after scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
B=${ORCHARD_BUILD_DIR:-build}/orchard
D=docs/screenshots
mkdir -p "$D"
run() { "$B" --headless --size 540x960 --data-dir "$(mktemp -d)" "$@"; }
swipes() { printf 'at %d key %s\n' 60 Right 105 Up 150 Left 195 Down 240 Right 285 Down 330 Left 375 Up 420 Right 465 Up 510 Left 555 Down 600 Right 645 Down; }

run --frames 2 --screenshot "$D/menu.png"
swipes | run --seed 7 --scene Scene6x1 --frames 720 --input - --screenshot "$D/turn-board.png"
swipes | run --seed 2 --scene Scene6x2 --frames 720 --input - --screenshot "$D/turn-board-2.png"
# Fast drops until the stack reaches the danger line; the game ends on the results scene.
for f in $(seq 40 30 2800); do echo "at $f key Down"; done |
  run --seed 3 --scene Scene2x1 --frames 2800 --input - --screenshot "$D/drop-board.png@900" \
    --screenshot "$D/countdown.png@2470" --screenshot "$D/results.png"
# The host's pages: the pause overlay over the turn board, the menu's How to play page.
{ swipes; echo "at 721 pause 30"; } |
  run --seed 7 --scene Scene6x1 --frames 722 --input - --screenshot "$D/paused.png@720"
echo "at 3 help 30" | run --frames 4 --input - --screenshot "$D/how-to-play.png@2"
# A turn board left for the menu with Escape: the menu offers to continue it.
kept=$(mktemp -d)
{ echo "at 2 click Menu/Play6x1"; swipes; echo "at 700 key Escape"; } |
  "$B" --headless --size 540x960 --data-dir "$kept" --journal "$kept/journal" --seed 7 --frames 705 --input - \
    --screenshot "$D/menu-continue.png"
# Other screen shapes: the first-play hint on a tall phone, a turn board in a wide window.
run --seed 3 --scene Scene2x1 --frames 40 --size 540x1170 --screenshot "$D/phone-hint.png"
swipes | run --seed 7 --scene Scene6x1 --frames 720 --size 960x540 --input - --screenshot "$D/wide.png"
# A shared link's replay: a few drops on a drop board, kept with --record, made a link and
# played back, caught while its finger holds the stick to the left.
shared=$(mktemp -d)
{ for f in $(seq 40 30 400); do echo "at $f key Down"; done; echo "at 420 keydown Left"; echo "at 480 keyup Left"; } |
  run --seed 3 --scene Scene2x1 --frames 500 --input - --record "$shared/game.journal"
run --replay "$("$B" --link "$shared/game.journal")" --screenshot "$D/replay.png@450"
# A day's daily on a turn board; a drop board's daily played a second time is practice.
run --daily 2027-01-05 --scene Scene6x1 --frames 200 --screenshot "$D/daily.png"
day=$(mktemp -d)
for pass in first again; do
  for f in $(seq 40 30 2800); do echo "at $f key Down"; done |
    "$B" --headless --size 540x960 --data-dir "$day" --daily 2027-01-05 --scene Scene2x1 --frames 2800 --input - \
      --screenshot "$D/daily-$pass.png"
done
rm -f "$D/daily-first.png"
# That player's Statistics and Daily pages on 2027-01-05, with the days before played on the
# drop board and the turn board's daily left for the menu.
drops() { for f in $(seq 40 30 4000); do echo "at $f key Down"; done; }
for d in 01 02 03 04; do
  drops | "$B" --headless --size 540x960 --data-dir "$day" --daily 2027-01-$d --scene Scene2x1 --frames 4000 \
    --input -
done
{ swipes; echo "at 700 key Escape"; } |
  "$B" --headless --size 540x960 --data-dir "$day" --journal "$day/journal" --daily 2027-01-05 --scene Scene6x1 \
    --frames 705 --input -
for page in statistics daily; do
  echo "at 3 $page 30" | "$B" --headless --size 540x960 --data-dir "$day" --journal "$day/journal" \
    --daily 2027-01-05 --frames 4 --input - --screenshot "$D/$page-page.png@2"
done
