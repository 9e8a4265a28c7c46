#!/bin/sh
# Lays out the browser build in DIST from the linked module WASM and the source tree SRC:
# the optimised module, the page, its script, the art in one file, the fonts, the manifest,
# the icons and the service worker with the list of every file. Its last line is the
# download budget: the whole of DIST compressed with brotli, which must stay under 400 KB
# (the goal is 250 KB).
# Usage: assemble.sh WASM SRC DIST
set -eu
wasm=$1 src=$2 dist=$3
goal_kb=250 limit_kb=400

rm -rf "$dist"
mkdir -p "$dist/fonts" "$dist/icons"
wasm-opt -Oz --strip-debug --strip-producers "$wasm" -o "$dist/orchard.wasm"
# Every function the module imports must be one the page gives it, or the page cannot start.
/usr/bin/python3 - "$dist/orchard.wasm" "$src/web/orchard.js" <<'PY'
import re, sys
data, page = open(sys.argv[1], "rb").read(), open(sys.argv[2]).read()
def number(at):
    value = shift = 0
    while True:
        byte = data[at]; at += 1; value |= (byte & 0x7F) << shift; shift += 7
        if byte < 0x80: return value, at
def name(at):
    length, at = number(at); return data[at:at + length].decode(), at + length
at = 8
while at < len(data):
    section = data[at]
    size, start = number(at + 1)
    if section == 2:  # imports: module, name, kind and the kind's description
        count, i = number(start)
        missing = []
        for _ in range(count):
            module, i = name(i); field, i = name(i); kind = data[i]; i += 1
            if kind != 0: sys.exit(f"web: the module imports a {module}.{field} that is not a function")
            _, i = number(i)
            if not re.search(rf"\b{field}(\(|:)", page): missing.append(f"{module}.{field}")
        if missing: sys.exit("web: orchard.js gives the module none of: " + ", ".join(missing))
    at = start + size
PY
cp "$src/web/index.html" "$src/web/orchard.js" "$src/web/manifest.webmanifest" "$dist/"

# Every picture in one JSON object, name -> SVG text: one request, and brotli finds what
# the pictures share. A browser draws an SVG picture without the page's fonts, so text in
# a picture must be outlines.
/usr/bin/python3 - "$src/assets" "$dist/art.json" <<'PY'
import json, pathlib, re, sys
root = pathlib.Path(sys.argv[1])
art = {str(p.relative_to(root).with_suffix("")): p.read_text() for p in sorted(root.rglob("*.svg"))}
texts = [name for name, svg in art.items() if re.search(r"<text[\s>]", svg)]
if texts: sys.exit("web: these pictures hold text, which a browser draws in its own font: " + ", ".join(texts))
pathlib.Path(sys.argv[2]).write_text(json.dumps(art, separators=(",", ":")))
PY
/usr/bin/python3 "$src/web/make-fonts.py" "$dist/fonts"
cp "$src/assets/ui/icon.svg" "$dist/icons/icon.svg"
# The maskable icon, which a phone crops to its own shape: the sky and the ground to the
# edges, the picture shrunk into the safe circle (the middle 80%).
/usr/bin/python3 - "$src/assets/ui/icon.svg" "$dist/maskable.svg" <<'PY'
import re, sys
svg = open(sys.argv[1]).read()
head, defs, rest = re.match(r"(<svg[^>]*>)\s*(<defs>.*?</defs>)(.*)</svg>", svg, re.S).groups()
rounded = re.match(r"\s*<rect[^>]*/>\s*<path[^>]*/>", rest)  # the rounded sky and ground
if not rounded: sys.exit("web: the icon no longer starts with its sky and ground")
open(sys.argv[2], "w").write(
    f'{head}{defs}<rect width="512" height="512" fill="url(#l1)"/>'
    '<path d="M0,400Q128,350 256,380T512,370V600H0Z" transform="matrix(1 0 0 0.8 0 51.2)" fill="#60aa50"/>'
    f'<g transform="translate(51.2 51.2) scale(0.8)">{rest[rounded.end():]}</g></svg>')
PY
# a palette of the icon's own colours: a third of the size, the same look
png() { rsvg-convert --width "$2" --height "$2" "$1" | pngquant --quality=70-95 --speed 1 --strip --output "$3" -; }
for size in 192 512; do png "$src/assets/ui/icon.svg" $size "$dist/icons/icon-$size.png"; done
png "$dist/maskable.svg" 512 "$dist/icons/maskable-512.png"
# the home screen icon of Apple's phones, which round its corners themselves
png "$dist/maskable.svg" 180 "$dist/icons/apple-touch-icon.png"
rm "$dist/maskable.svg"

# The service worker caches every file; its cache is named after their content.
files=$(cd "$dist" && find . -type f ! -name sw.js | sort)
version=$(cd "$dist" && cat $files | sha256sum | cut -c1-16)
list=$(printf '"./"'; for f in $files; do printf ',"%s"' "$f"; done)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[$list]|" "$src/web/sw.js" >"$dist/sw.js"

# Each file that compresses also as .br and .gz beside it, for a host that sends them as
# they are (docs/web.md); the budget counts each file once, as brotli sends it.
total=0
for f in $(cd "$dist" && find . -type f | sort); do
  case $f in
    *.woff2 | *.png) total=$((total + $(brotli -q 11 -c "$dist/$f" | wc -c))) ;; # compressed already
    *)
      brotli -q 11 -f -o "$dist/$f.br" "$dist/$f"
      gzip -9 -n -k -f "$dist/$f"
      total=$((total + $(wc -c <"$dist/$f.br")))
      ;;
  esac
done
kb=$(((total + 1023) / 1024))
verdict="within the $goal_kb KB goal"
[ $kb -gt $goal_kb ] && verdict="over the $goal_kb KB goal"
echo "web budget: $kb KB with brotli for the whole download ($verdict, limit $limit_kb KB)" | tee "$dist/budget.txt"
if [ $kb -gt $limit_kb ]; then
  echo "web budget: the download is over the $limit_kb KB limit" >&2
  exit 1
fi
