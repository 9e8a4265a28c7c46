"""Writes the page's fonts: woff2 subsets of Debian's Comfortaa (fonts-comfortaa), the
face the window draws its texts in, holding the characters the game's texts use."""

import sys

from fontTools import subset

FACES = {"400": "Comfortaa-Regular.ttf", "700": "Comfortaa-Bold.ttf"}
FONT_DIR = "/usr/share/fonts/truetype/comfortaa"
# Printable ASCII and Latin-1, and the few typographic marks a caption might use.
CHARACTERS = "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2026,U+2190-2193"


def main(out_dir):
    for weight, file in FACES.items():
        options = subset.Options()
        options.flavor = "woff2"
        options.layout_features = ["kern", "liga"]
        options.name_IDs = []
        options.hinting = False
        options.desubroutinize = True
        font = subset.load_font(f"{FONT_DIR}/{file}", options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=subset.parse_unicodes(CHARACTERS))
        subsetter.subset(font)
        subset.save_font(font, f"{out_dir}/OrchardFace-{weight}.woff2", options)


if __name__ == "__main__":
    main(sys.argv[1])
