"""Writes the page's fonts: woff2 subsets of Debian's Comfortaa (fonts-comfortaa), the
face the window draws its texts in, holding the characters the game's texts use, and the
font's licence beside them. The licence reserves the name Comfortaa for the unchanged
font, so the subsets are named Orchard Face."""

import gzip
import shutil
import sys

from fontTools import subset

FACES = {"400": ("Comfortaa-Regular.ttf", "Regular"), "700": ("Comfortaa-Bold.ttf", "Bold")}
FONT_DIR = "/usr/share/fonts/truetype/comfortaa"
LICENCE = "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"
FAMILY = "Orchard Face"
# Printable ASCII and Latin-1, and the few typographic marks a caption might use.
CHARACTERS = "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2026,U+2190-2193"


def rename(font, style):
    names = {1: FAMILY, 2: style, 3: f"{FAMILY} {style}", 4: f"{FAMILY} {style}",
             6: f"{FAMILY.replace(' ', '')}-{style}", 16: FAMILY, 17: style}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.removeNames(nameID=record.nameID)
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)


def main(out_dir):
    for weight, (file, style) in FACES.items():
        options = subset.Options()
        options.flavor = "woff2"
        options.layout_features = ["kern", "liga"]
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14, 16, 17]  # the copyright and licence stay
        options.hinting = False
        options.desubroutinize = True
        font = subset.load_font(f"{FONT_DIR}/{file}", options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=subset.parse_unicodes(CHARACTERS))
        subsetter.subset(font)
        rename(font, style)
        subset.save_font(font, f"{out_dir}/OrchardFace-{weight}.woff2", options)
    with gzip.open(LICENCE) as source, open(f"{out_dir}/OFL.txt", "wb") as target:
        shutil.copyfileobj(source, target)


if __name__ == "__main__":
    main(sys.argv[1])
