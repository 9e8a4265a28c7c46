#!/bin/sh
# Makes the .deb from the build and checks it as Debian would: its name and version are
# those of `orchard --version`, its dependencies come from the libraries the executable
# links and loads and from the fonts, lintian finds no error (its warnings go to the
# log), and the packaged game, unpacked anywhere, finds its pictures and draws the same
# menu as the build tree's.
# Usage: deb-package.sh BUILD_DIR
set -eu
build=$1
name="deb package"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/common.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -5 "$work/cpack.log")"
version=$("$build/orchard" --version | cut -d' ' -f2)
deb=$work/orchard_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), the game says $version"
[ "$(field Section)" = games ] || fail "section $(field Section)"
depends=$(field Depends)
for needed in libsdl2-2.0-0 librsvg2-2 libc6 fonts-comfortaa fonts-dejavu-core; do
  case ", $depends" in *", $needed "* | *", $needed,"* | *", $needed") ;; *) fail "Depends lacks $needed: $depends" ;; esac
done
case "$depends" in *-dev*) fail "Depends names a development package: $depends" ;; esac

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian reports errors:
$(cat "$work/lintian.log")"
grep '^[EW]:' "$work/lintian.log" || true

dpkg-deb --extract "$deb" "$work/root"
game=$work/root/usr/games/orchard
[ "$("$game" --version)" = "orchard $version" ] || fail "the packaged game is not version $version"
same_menu_as_built "$build/orchard" "$game"
echo "deb package: $(basename "$deb") $(wc -c <"$deb") bytes, $(field Installed-Size) KB installed, every check passed"
