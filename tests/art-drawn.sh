#!/bin/sh
# scripts/draw-art.py still draws assets/ byte for byte. The script writes beside itself
# (../assets), so a copy of it runs in a folder of its own: every picture it draws must
# equal the committed one, and it must draw every committed picture.
# Usage: art-drawn.sh SOURCE_DIR
set -eu
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/scripts"
cp "$source/scripts/draw-art.py" "$work/scripts/"
python3 "$work/scripts/draw-art.py" >"$work/log" || { cat "$work/log"; exit 1; }
if ! diff -r "$source/assets" "$work/assets" >"$work/diff"; then
  echo "scripts/draw-art.py no longer draws assets/ as committed (run it, or mend the drawing):"
  grep -v '^[<>]' "$work/diff" | head -20
  exit 1
fi
