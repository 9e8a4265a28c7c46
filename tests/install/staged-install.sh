#!/bin/sh
# Installs the build into a staging directory, as a player's machine would lay it out, and
# checks the game from there: every file where the conventions put it and nothing else,
# the desktop entry and the AppStream file valid, and the installed executable drawing the
# same menu as the build tree's, so it found the installed pictures.
# Usage: staged-install.sh BUILD_DIR SOURCE_DIR APP_ID
set -eu
build=$1
source=$2
id=$3
name="staged install"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/common.sh"

DESTDIR=$work cmake --install "$build" --prefix /usr >"$work/install.log" || fail "cmake --install failed"
usr=$work/usr

# The layout, file by file; the pictures are compared with the source tree's below.
expected=$(LC_ALL=C sort <<EOF
bin/orchard
share/applications/$id.desktop
share/doc/orchard/changelog.gz
share/doc/orchard/copyright
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/512x512/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/man/man6/orchard.6.gz
share/metainfo/$id.metainfo.xml
EOF
)
actual=$(cd "$usr" && find . ! -type d ! -path './share/orchard/*' | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ from the layout:
$(printf '%s\n' "$expected" >"$work/expected"; printf '%s\n' "$actual" | diff "$work/expected" - || true)"
pictures=$(cd "$source/assets" && find . -name '*.svg' | LC_ALL=C sort)
[ "$(cd "$usr/share/orchard" && find . ! -type d | LC_ALL=C sort)" = "$pictures" ] ||
  fail "share/orchard does not hold exactly the pictures of assets/"

for size in 48 64 128 256 512; do
  png=$usr/share/icons/hicolor/${size}x$size/apps/$id.png
  # The width and height are the big-endian words at bytes 16 and 20 of a PNG.
  dimensions=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$dimensions" = "${size}x$size" ] || fail "icon $png is $dimensions"
done

gzip -dc "$usr/share/man/man6/orchard.6.gz" | grep -q '^\.TH ORCHARD 6 ' || fail "orchard.6.gz is not a section 6 page"
gzip -dc "$usr/share/man/man6/orchard.6.gz" >"$work/orchard.6"
for option in $("$usr/bin/orchard" --help | grep -o '^  --[a-z-]*'); do
  grep -qF "\\fB$(echo "$option" | sed 's/-/\\-/g')\\fR" "$work/orchard.6" || fail "the manual page lacks $option"
done

desktop=$usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
grep -qx "StartupWMClass=$id" "$desktop" || fail "the desktop entry's StartupWMClass is not $id"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" ||
  fail "appstreamcli rejects the metainfo: $(cat "$work/appstream.log")"

# The installed game lives in the staging directory: it finds its pictures relative to itself.
same_menu_as_built "$build/orchard" "$usr/bin/orchard"
echo "staged install: $(du -sk "$usr" | cut -f1) KB installed, every check passed"
