#!/usr/bin/env python3
"""Draws every picture of Orchard as an SVG file under assets/.

    python3 scripts/draw-art.py
    python3 scripts/draw-art.py --sheets FOLDER   # the ladders under colour-vision simulations

The output is deterministic (fixed seeds, fixed number formatting), so running the
script again rewrites the committed files byte for byte; edit the drawing here, never
the SVG files by hand. Python 3 standard library only. docs/art.md describes the set.
"""

import math
import os
import random
import re
import sys

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))



class Rung(tuple):
    """A ladder colour and the finish its fruit is drawn with: None (a glossy fruit), "silver",
    "gold" (metal bands) or "pearl" (an iridescent sheen). Colours derived from it are plain tuples."""

    def __new__(cls, rgb, finish=None):
        rung = super().__new__(cls, rgb)
        rung.finish = finish
        return rung


# The ladder colours: a fruit of value v is drawn in LADDER[v]. Each rung keeps the hue family
# of its burst colour but has a lightness and finish of its own, so neighbours on the ladder
# differ in more than hue (which a colour-blind eye may not see); the top rungs are metal and pearl.
LADDER = {
    1: Rung((150, 88, 240)),  # violet
    2: Rung((212, 38, 56)),  # crimson
    4: Rung((176, 212, 36)),  # lime, light
    8: Rung((16, 150, 160)),  # deep teal, dark
    16: Rung((255, 212, 40)),  # sun yellow, light
    32: Rung((255, 136, 30)),  # tangerine
    64: Rung((236, 88, 168)),  # pink
    128: Rung((255, 160, 136)),  # pale coral
    256: Rung((150, 178, 222), "silver"),  # blue silver, never stone grey
    512: Rung((232, 62, 18)),  # flame
    1024: Rung((250, 184, 20), "gold"),  # gold
    2048: Rung((232, 150, 214), "pearl"),  # rose opal
    4096: Rung((214, 140, 12), "gold"),  # royal gold: the drop board's top rung
}
VALUES_4096 = [1 << i for i in range(13)]
VALUES_2048 = VALUES_4096[:-1]

WHITE = (255, 255, 255)
INK = (40, 18, 30)  # the dark end of every shade, a warm near-black
LEAF = (88, 160, 62)
LEAF_DARK = (52, 118, 50)
BARK = (122, 79, 44)
SEED = (74, 46, 30)
GOLD = (240, 184, 40)

# ---------------------------------------------------------------- colours and numbers


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def light(c, t):
    return mix(c, WHITE, t)


def dark(c, t):
    return mix(c, INK, t)


def hexc(c):
    return "#%02x%02x%02x" % c


def num(x):
    text = "%.1f" % x
    if text.endswith(".0"):
        text = text[:-2]
    return "0" if text == "-0" else text


def pt(p):
    return num(p[0]) + "," + num(p[1])


# ---------------------------------------------------------------- the document


class Svg:
    """One picture: gradients and clip paths in <defs>, shapes in drawing order."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs = []
        self.body = []
        self.ids = 0

    def add(self, element):
        self.body.append(paint_opacity(element))

    def _id(self, prefix):
        self.ids += 1
        return "%s%d" % (prefix, self.ids)

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1
            extra = '' if opacity == 1 else ' stop-opacity="%s"' % num_op(opacity)
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (num_op(offset), hexc(colour), extra))
        return "".join(out)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._id("l")
        attrs = ' x1="%s" y1="%s" x2="%s" y2="%s"' % (num_op(x1), num_op(y1), num_op(x2), num_op(y2))
        self.defs.append('<linearGradient id="%s"%s>%s</linearGradient>' % (gid, attrs, self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("r")
        attrs = ""
        if user:
            attrs += ' gradientUnits="userSpaceOnUse"'
        if (cx, cy, r) != (0.5, 0.5, 0.5) or user:
            attrs += ' cx="%s" cy="%s" r="%s"' % (num_op(cx), num_op(cy), num_op(r))
        if fx is not None:
            attrs += ' fx="%s" fy="%s"' % (num_op(fx), num_op(fy))
        self.defs.append('<radialGradient id="%s"%s>%s</radialGradient>' % (gid, attrs, self._stops(stops)))
        return "url(#%s)" % gid

    def clip(self, shape):
        cid = self._id("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return "url(#%s)" % cid

    def mask(self, shapes):
        """White parts of `shapes` keep what is drawn through the mask, black parts cut it away."""
        mid = self._id("m")
        self.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">%s</mask>' % (
            mid, self.width, self.height, shapes))
        return "url(#%s)" % mid

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">' % (
            self.width, self.height, self.width, self.height)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + "\n" + defs + ("\n" if defs else "") + "\n".join(self.body) + "\n</svg>\n"


LEAF_SHAPE = re.compile(r'<(path|circle|rect|ellipse)\s[^<>]*/>$')


def attribute(element, name):
    found = re.search(r'\s%s="([^"]*)"' % name, element)
    return found.group(1) if found else None


def paint_opacity(element):
    """A lone shape painted once (filled or stroked, not both) takes its opacity on that paint:
    the same pixels, without the offscreen layer a rasteriser makes for an element's opacity."""
    opacity = attribute(element, "opacity")
    if opacity is None or not LEAF_SHAPE.match(element) or attribute(element, "mask") is not None:
        return element
    filled = attribute(element, "fill") != "none"
    stroked = attribute(element, "stroke") not in (None, "none")
    if filled == stroked:
        return element
    paint = "fill-opacity" if filled else "stroke-opacity"
    if attribute(element, paint) is not None:
        return element
    return re.sub(r'(\s)opacity="', r'\1%s="' % paint, element, count=1)


def num_op(x):
    """Numbers between 0 and 1 (offsets, opacities) keep two decimals."""
    if isinstance(x, int):
        return str(x)
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return text or "0"


# ---------------------------------------------------------------- geometry


def place(points, cx, cy, sx, sy=None, rot=0.0):
    """Unit points (y down) scaled, rotated by `rot` degrees and moved to (cx, cy)."""
    sy = sx if sy is None else sy
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for x, y in points:
        x, y = x * sx, y * sy
        out.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return out


def smooth(points, closed=True):
    """A Catmull-Rom curve through the points, as cubic Bezier path data."""
    n = len(points)
    d = ["M" + pt(points[0])]
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s" % (pt(c1), pt(c2), pt(p2)))
    return "".join(d) + ("Z" if closed else "")


def poly(points, closed=True):
    return "M" + " ".join(pt(p) for p in points) + ("Z" if closed else "")


def star_points(cx, cy, n, outer, inner, rot=-90.0):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = outer if i % 2 == 0 else inner
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def ring_points(cx, cy, rx, ry, n, rot=-90.0):
    return [(cx + rx * math.cos(math.radians(rot + 360.0 * i / n)), cy + ry * math.sin(math.radians(rot + 360.0 * i / n)))
            for i in range(n)]


def inside(p, polygon):
    x, y = p
    hit = False
    j = len(polygon) - 1
    for i in range(len(polygon)):
        xi, yi = polygon[i]
        xj, yj = polygon[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def hex_grid(x0, y0, x1, y1, step, row_step=None):
    row_step = row_step or step * 0.87
    out = []
    row = 0
    y = y0
    while y <= y1:
        x = x0 + (step / 2 if row % 2 else 0)
        while x <= x1:
            out.append((x, y))
            x += step
        y += row_step
        row += 1
    return out


# ---------------------------------------------------------------- shared fruit parts


def metal_stops(c):
    """Bright and dark bands across the surface: polished metal."""
    return [(0, light(c, 0.75)), (0.2, light(c, 0.2)), (0.42, dark(c, 0.28)), (0.55, light(c, 0.6)),
            (0.78, c), (1, dark(c, 0.42))]


def pearl_stops(c):
    """A white core through the colour to lilac and cyan edges: an opal's play of colour."""
    return [(0, WHITE), (0.28, light(c, 0.45)), (0.58, c), (0.8, mix(c, (140, 130, 250), 0.45)),
            (0.92, mix(c, (120, 210, 230), 0.4)), (1, dark(c, 0.3))]


def body_fill(svg, c, fx=0.34, fy=0.28):
    finish = getattr(c, "finish", None)
    if finish in ("silver", "gold"):
        return svg.linear(metal_stops(c), x1=0.15, y1=0, x2=0.85, y2=1)
    if finish == "pearl":
        return svg.radial(pearl_stops(c), cx=0.45, cy=0.42, r=0.62, fx=fx, fy=fy)
    return svg.radial([(0, light(c, 0.5)), (0.5, c), (1, dark(c, 0.32))], cx=0.45, cy=0.42, r=0.62, fx=fx, fy=fy)


def outline(c):
    return hexc(dark(c, 0.58))


def fill_shape(svg, d, c, width=4, fill=None):
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        d, fill or body_fill(svg, c), outline(c), num(width)))


def ball(svg, cx, cy, r, c, width=4, fill=None):
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        num(cx), num(cy), num(r), fill or body_fill(svg, c), outline(c), num(width)))


def shine(svg, cx, cy, rx, ry, rot=-35, opacity=0.55):
    g = svg.radial([(0, WHITE, opacity), (1, WHITE, 0)])
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="%s"/>' % (
        num(cx), num(cy), num(rx), num(ry), num(rot), num(cx), num(cy), g))


def stem(svg, d, width=7, colour=BARK):
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
        d, hexc(colour), num(width)))


def leaf(svg, x, y, length, angle, colour=LEAF, width=0.4):
    """A leaf whose stalk end is at (x, y), pointing `angle` degrees from +x (y down)."""
    w = num_op(width)
    d = "M0,0C.25,-%s .65,-%s 1,0C.65,%s .25,%s 0,0Z" % (w, w, w, w)
    g = svg.linear([(0, light(colour, 0.3)), (1, dark(colour, 0.25))])
    svg.add('<g transform="translate(%s %s) rotate(%s) scale(%s)"><path d="%s" fill="%s" stroke="%s" '
            'stroke-width="%s"/><path d="M.06,0Q.5,-.05 .9,0" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linecap="round"/></g>' % (num(x), num(y), num(angle), num(length), d, g, hexc(dark(colour, 0.5)),
                                             num_op(3.0 / length), hexc(light(colour, 0.45)), num_op(2.5 / length)))


def sparkle(svg, cx, cy, r, colour=WHITE, opacity=0.95):
    d = poly(star_points(cx, cy, 4, r, r * 0.28, rot=-90))
    svg.add('<path d="%s" fill="%s" opacity="%s"/>' % (d, hexc(colour), num_op(opacity)))


def dots(svg, points, r, colour, opacity=1.0):
    # Dots apart from each other look the same with a fill opacity, which needs no offscreen layer.
    apart = all(math.dist(a, b) > 2 * r for i, a in enumerate(points) for b in points[i + 1:])
    kind = "fill-opacity" if apart else "opacity"
    svg.add('<g fill="%s"%s>%s</g>' % (hexc(colour), '' if opacity == 1 else ' %s="%s"' % (kind, num_op(opacity)),
                                       "".join('<circle cx="%s" cy="%s" r="%s"/>' % (num(x), num(y), num(r))
                                               for x, y in points)))


def scatter(rng, polygon, count, margin=0.0):
    """Up to `count` random points inside the polygon shrunk by `margin` towards its centre."""
    xs = [p[0] for p in polygon]
    ys = [p[1] for p in polygon]
    centre = (sum(xs) / len(xs), sum(ys) / len(ys))
    shrunk = [(centre[0] + (x - centre[0]) * (1 - margin), centre[1] + (y - centre[1]) * (1 - margin)) for x, y in polygon]
    out = []
    for _ in range(count * 20):
        if len(out) == count:
            break
        p = (rng.uniform(min(xs), max(xs)), rng.uniform(min(ys), max(ys)))
        if inside(p, shrunk):
            out.append(p)
    return out


def seed_drop(svg, x, y, length, angle, colour=SEED):
    """A small teardrop seed, its round end at (x, y), pointing `angle` degrees."""
    d = "M0,-.5C.5,-.5 .8,-.2 1,0C.8,.2 .5,.5 0,.5C-.35,.5 -.35,-.5 0,-.5Z"
    svg.add('<path d="%s" transform="translate(%s %s) rotate(%s) scale(%s)" fill="%s"/>' % (
        d, num(x), num(y), num(angle), num(length), hexc(colour)))


# Digits and the few letters the pictures spell, as stroke centre lines in a box 100 units
# high (y down; lower case from 40 to 100), with their advance widths. Drawn with round caps
# and joins they read as bold rounded type, and being paths they look the same wherever the
# picture is rasterised, with or without fonts.
GLYPHS = {
    "0": (56, "M28,0C8,0 0,22 0,50C0,78 8,100 28,100C48,100 56,78 56,50C56,22 48,0 28,0Z"),
    "1": (30, "M0,18L30,0V100"),
    "2": (56, "M2,22C6,6 18,0 29,0C44,0 55,10 55,26C55,42 44,52 30,64L0,100H56"),
    "3": (56, "M2,12C10,4 18,0 28,0C44,0 53,10 53,24C53,38 42,46 26,46C44,46 56,56 56,72C56,90 44,100 28,100"
              "C16,100 6,95 0,86"),
    "4": (60, "M44,100V0L0,68H60"),
    "5": (56, "M52,0H10L6,44C14,38 22,36 30,36C46,36 56,48 56,66C56,86 44,100 27,100C15,100 6,95 0,87"),
    "6": (56, "M50,6C44,2 38,0 31,0C12,0 0,20 0,56C0,86 12,100 29,100C45,100 56,88 56,70C56,52 45,40 29,40"
              "C16,40 6,47 1,58"),
    "7": (56, "M0,0H56L20,100"),
    "8": (56, "M28,46C14,46 4,38 4,23C4,9 14,0 28,0C42,0 52,9 52,23C52,38 42,46 28,46C12,46 0,56 0,73"
              "C0,90 12,100 28,100C44,100 56,90 56,73C56,56 44,46 28,46Z"),
    "9": (56, "M6,94C12,98 18,100 25,100C44,100 56,80 56,44C56,14 44,0 27,0C11,0 0,12 0,30C0,48 11,60 27,60"
              "C40,60 50,53 55,42"),
    "N": (60, "M0,100V0L60,100V0"),
    "e": (56, "M2,70H54C54,52 44,40 28,40C12,40 0,54 0,70C0,88 12,100 29,100C40,100 48,96 53,89"),
    "w": (80, "M0,40L18,100L40,48L62,100L80,40"),
    "b": (56, "M0,0V100M0,70C0,52 12,40 28,40C44,40 56,52 56,70C56,88 44,100 28,100C12,100 0,88 0,70"),
    "s": (48, "M46,48C40,42 33,40 25,40C12,40 4,46 4,55C4,76 48,64 48,85C48,94 38,100 25,100C14,100 6,96 0,90"),
    "t": (36, "M12,8V86C12,96 18,100 26,100H36M0,42H34"),
    "!": (0, "M0,0V64M0,98V100"),
    " ": (10, ""),
}
GLYPH_STROKE = 22  # the letter weight, in glyph units
GLYPH_RIM = 9  # the dark rim each side of a letter
GLYPH_GAP = 8  # between two letters' strokes
RIM = (46, 26, 38)


def glyph_paths(text):
    """The centre lines of `text`'s glyphs, centred on x 0, y from 0 to 100 in glyph units."""
    advance = [GLYPHS[ch][0] for ch in text]
    width = sum(advance) + GLYPH_STROKE * len(text) + GLYPH_GAP * (len(text) - 1)
    x = -width / 2 + GLYPH_STROKE / 2
    parts = []
    for ch, w in zip(text, advance):
        if GLYPHS[ch][1]:
            parts.append('<path transform="translate(%s 0)" d="%s"/>' % (num(x), GLYPHS[ch][1]))
        x += w + GLYPH_STROKE + GLYPH_GAP
    return "".join(parts)


def lettering(text, cx, cy, scale, fill=WHITE, rim=RIM):
    """`text` centred on (cx, cy), `scale` pixels per glyph unit, the rim painted under the fill."""
    body = glyph_paths(text)
    return ('<g aria-label="%s" transform="translate(%s %s) scale(%s) translate(0 -50)" fill="none" '
            'stroke-linecap="round" stroke-linejoin="round"><g stroke="%s" stroke-width="%d">%s</g>'
            '<g stroke="%s" stroke-width="%d">%s</g></g>' % (
                text, num(cx), num(cy), num_op(scale), hexc(rim), GLYPH_STROKE + 2 * GLYPH_RIM, body, hexc(fill),
                GLYPH_STROKE, body))


def lettering_width(text):
    """The width of `lettering(text, ...)` with its rim, in glyph units."""
    return (sum(GLYPHS[ch][0] for ch in text) + GLYPH_STROKE * len(text) + GLYPH_GAP * (len(text) - 1)
            + 2 * GLYPH_RIM)


def label(svg, value, cx, cy):
    """The value in white bold rounded digits with a dark rim, sized by digit count so four still fit."""
    text = str(value)
    scale = min({1: 0.86, 2: 0.74, 3: 0.62, 4: 0.52}[len(text)], 228 / lettering_width(text))
    svg.add(lettering(text, cx, cy, scale))


def bead_fill(svg, c):
    """One gradient shared by many small round parts (drupelets, grapes): it follows each part's box."""
    finish = getattr(c, "finish", None)
    if finish in ("silver", "gold"):
        return svg.linear(metal_stops(c), x1=0.1, y1=0, x2=0.9, y2=1)
    if finish == "pearl":
        return svg.radial(pearl_stops(c), fx=0.32, fy=0.28)
    return svg.radial([(0, light(c, 0.55)), (0.55, c), (1, dark(c, 0.35))], fx=0.32, fy=0.28)


def beads(svg, points, r, c, width=2.5):
    fill = bead_fill(svg, c)
    svg.add('<g fill="%s" stroke="%s" stroke-width="%s">%s</g>' % (
        fill, outline(c), num(width), "".join('<circle cx="%s" cy="%s" r="%s"/>' % (num(x), num(y), num(r))
                                              for x, y in points)))


def calyx(svg, cx, cy, n, outer, inner, colour=LEAF, rot=-90.0):
    d = smooth(star_points(cx, cy, n, outer, inner, rot))
    g = svg.radial([(0, light(colour, 0.3)), (1, dark(colour, 0.2))])
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (
        d, g, hexc(dark(colour, 0.5))))


# Unit outlines (y down, about -1..1), smoothed when drawn.
APPLE = [(0, -0.64), (0.34, -0.86), (0.78, -0.64), (0.96, -0.08), (0.8, 0.56), (0.4, 0.9), (0, 0.82), (-0.4, 0.9),
         (-0.8, 0.56), (-0.96, -0.08), (-0.78, -0.64), (-0.34, -0.86)]
TALL_APPLE = [(0, -0.7), (0.4, -0.92), (0.86, -0.7), (0.98, -0.16), (0.8, 0.48), (0.5, 0.88), (0.24, 0.84),
              (0, 0.92), (-0.24, 0.84), (-0.5, 0.88), (-0.8, 0.48), (-0.98, -0.16), (-0.86, -0.7), (-0.4, -0.92)]
PEAR = [(0, -0.96), (0.22, -0.9), (0.34, -0.5), (0.64, -0.02), (0.82, 0.46), (0.6, 0.86), (0, 0.98), (-0.6, 0.86),
        (-0.82, 0.46), (-0.64, -0.02), (-0.34, -0.5), (-0.22, -0.9)]
QUINCE = [(0, -0.92), (0.26, -0.86), (0.42, -0.5), (0.74, -0.2), (0.86, 0.26), (0.72, 0.7), (0.3, 0.96), (-0.1, 0.9),
          (-0.5, 0.94), (-0.82, 0.6), (-0.9, 0.12), (-0.66, -0.26), (-0.4, -0.52), (-0.24, -0.88)]
LEMON = [(-1, 0), (-0.84, -0.4), (-0.42, -0.74), (0.12, -0.78), (0.62, -0.6), (0.92, -0.28), (1, 0), (0.92, 0.28),
         (0.62, 0.6), (0.12, 0.78), (-0.42, 0.74), (-0.84, 0.4)]
STRAWBERRY = [(0, -0.72), (0.5, -0.86), (0.9, -0.56), (0.86, -0.02), (0.54, 0.52), (0.12, 0.94), (-0.12, 0.94),
              (-0.54, 0.52), (-0.86, -0.02), (-0.9, -0.56), (-0.5, -0.86)]
HEART = [(0, -0.52), (0.32, -0.9), (0.82, -0.82), (0.98, -0.34), (0.76, 0.2), (0.34, 0.64), (0, 0.96), (-0.34, 0.64),
         (-0.76, 0.2), (-0.98, -0.34), (-0.82, -0.82), (-0.32, -0.9)]
LANTERN = [(0, -1), (0.3, -0.74), (0.74, -0.3), (0.9, 0.18), (0.66, 0.64), (0.2, 0.96), (-0.2, 0.96), (-0.66, 0.64),
           (-0.9, 0.18), (-0.74, -0.3), (-0.3, -0.74)]


def apple_body(svg, c, cx, cy, sx, sy=None, shape=APPLE, rot=0.0):
    sy = sx if sy is None else sy
    outline_pts = place(shape, cx, cy, sx, sy, rot)
    fill_shape(svg, smooth(outline_pts), c)
    return outline_pts


# ---------------------------------------------------------------- Scene1: berries


def blueberry(svg, c):
    ball(svg, 128, 136, 106, c)
    bloom = svg.linear([(0, WHITE, 0.28), (0.6, WHITE, 0)])
    svg.add('<circle cx="128" cy="136" r="104" fill="%s"/>' % bloom)
    calyx(svg, 128, 50, 5, 24, 10, dark(c, 0.45))
    svg.add('<circle cx="128" cy="50" r="7" fill="%s"/>' % hexc(dark(c, 0.7)))
    shine(svg, 82, 98, 30, 17)
    return 128, 146


def cherry_pair(svg, c):
    stem(svg, "M94,150Q104,70 150,26")
    stem(svg, "M168,150Q164,82 150,26")
    leaf(svg, 150, 28, 74, -12)
    ball(svg, 168, 170, 66, c)
    ball(svg, 90, 164, 68, c)
    shine(svg, 62, 134, 20, 12)
    shine(svg, 146, 140, 18, 11)
    return 128, 170


def gooseberry(svg, c):
    svg.add('<ellipse cx="128" cy="136" rx="88" ry="108" fill="%s" stroke="%s" stroke-width="4"/>' % (
        body_fill(svg, c), outline(c)))
    veins = "".join('<path d="M128,32Q%s,136 128,242"/>' % num(128 + k * 42) for k in (-3, -2, -1, 1, 2, 3))
    svg.add('<g fill="none" stroke="%s" stroke-width="3" opacity=".7">%s<path d="M128,32V242"/></g>' % (
        hexc(light(c, 0.55)), veins))
    calyx(svg, 128, 244, 5, 12, 5, BARK)
    stem(svg, "M128,32Q124,18 132,8", 6)
    shine(svg, 92, 92, 24, 14)
    return 128, 140


def grape_bunch(svg, c):
    stem(svg, "M128,50Q126,26 140,10", 8)
    leaf(svg, 132, 26, 80, -160)
    rows = [(4, 78), (3, 124), (2, 170), (1, 214)]
    grapes = []
    for count, y in rows:
        for i in range(count):
            grapes.append((128 + (i - (count - 1) / 2) * 56, y))
    beads(svg, grapes, 31, c)
    for x, y in grapes:
        shine(svg, x - 11, y - 12, 8, 5, opacity=0.7)
    return 128, 132


def drupelet_cluster(svg, c, region, r, step, base=None):
    """Small beads filling `region`, back rows first, over a dark core so no gaps show."""
    xs = [p[0] for p in region]
    ys = [p[1] for p in region]
    fill_shape(svg, smooth(region), dark(c, 0.3), 3, fill=hexc(dark(c, 0.3)))
    centre = base or (sum(xs) / len(xs), sum(ys) / len(ys))
    shrunk = [(centre[0] + (x - centre[0]) * 0.88, centre[1] + (y - centre[1]) * 0.88) for x, y in region]
    points = [p for p in hex_grid(min(xs), min(ys), max(xs), max(ys), step) if inside(p, shrunk)]
    beads(svg, points, r, c, 2)
    dots(svg, [(x - r * 0.35, y - r * 0.38) for x, y in points], r * 0.22, WHITE, 0.75)


def raspberry(svg, c):
    region = place([(0, -0.78), (0.6, -0.74), (0.96, -0.3), (0.9, 0.26), (0.58, 0.74), (0, 0.96), (-0.58, 0.74),
                    (-0.9, 0.26), (-0.96, -0.3), (-0.6, -0.74)], 128, 140, 100, 104)
    drupelet_cluster(svg, c, region, 18, 31)
    calyx(svg, 128, 60, 6, 40, 14)
    stem(svg, "M128,56Q128,30 138,12", 8, LEAF_DARK)
    return 128, 150


def strawberry(svg, c):
    body = place(STRAWBERRY, 128, 144, 110, 106)
    fill_shape(svg, smooth(body), c)
    rng = random.Random(32)
    seeds = [p for p in hex_grid(40, 90, 220, 240, 30, 27) if inside(p, place(STRAWBERRY, 128, 146, 96, 90))]
    for x, y in seeds:
        seed_drop(svg, x + rng.uniform(-2, 2), y, 9, -90 + (x - 128) * 0.3, (255, 238, 150))
    calyx(svg, 128, 58, 7, 52, 18)
    stem(svg, "M128,54Q126,30 136,12", 8, LEAF_DARK)
    shine(svg, 78, 100, 22, 14)
    return 128, 142


def mulberry(svg, c):
    region = place([(0, -1), (0.52, -0.84), (0.7, -0.3), (0.64, 0.36), (0.4, 0.84), (0, 1), (-0.4, 0.84),
                    (-0.64, 0.36), (-0.7, -0.3), (-0.52, -0.84)], 128, 140, 96, 104, rot=-18)
    drupelet_cluster(svg, c, region, 15, 26)
    stem(svg, "M104,42Q88,20 100,8", 7, LEAF_DARK)
    leaf(svg, 100, 22, 64, -20)
    return 128, 140


def currant_sprig(svg, c):
    stem(svg, "M46,24Q120,40 150,96T160,230", 5, LEAF_DARK)
    leaf(svg, 50, 28, 66, 200)
    berries = [(96, 74, 38), (168, 96, 40), (98, 150, 46), (176, 172, 42), (124, 220, 32)]
    for x, y, r in berries:
        stem(svg, "M%s,%sL%s,%s" % (num(x), num(y), num(140 + (x - 140) * 0.2), num(y + 4)), 3, LEAF_DARK)
    for x, y, r in berries:
        ball(svg, x, y, r, c, 3)
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity=".8"/>' % (num(x), num(y + r * 0.82), num(3.5),
                                                                              hexc(dark(c, 0.6))))
        shine(svg, x - r * 0.38, y - r * 0.4, r * 0.3, r * 0.18, opacity=0.7)
    return 134, 142


def blackberry(svg, c):
    region = place([(0, -0.86), (0.7, -0.7), (1, 0), (0.74, 0.72), (0, 0.96), (-0.74, 0.72), (-1, 0), (-0.7, -0.7)],
                   128, 142, 104, 104)
    drupelet_cluster(svg, c, region, 23, 38)
    calyx(svg, 128, 52, 5, 38, 14)
    stem(svg, "M128,48Q130,24 144,10", 8, LEAF_DARK)
    return 128, 148


def cranberry_trio(svg, c):
    stem(svg, "M128,26Q128,60 92,112M128,26Q132,72 170,118M128,26V66", 4, BARK)
    leaf(svg, 128, 28, 62, -20, LEAF_DARK)
    leaf(svg, 126, 30, 56, 200, LEAF_DARK)
    for x, y in ((128, 100), (78, 172), (178, 172)):
        svg.add('<ellipse cx="%s" cy="%s" rx="62" ry="54" fill="%s" stroke="%s" stroke-width="4"/>' % (
            num(x), num(y), body_fill(svg, c), outline(c)))
        shine(svg, x - 24, y - 22, 18, 10)
        svg.add('<circle cx="%s" cy="%s" r="4" fill="%s"/>' % (num(x), num(y + 44), hexc(dark(c, 0.6))))
    return 128, 152


def cloudberry(svg, c):
    calyx(svg, 128, 150, 5, 116, 60, LEAF, rot=-54)
    region = place([(0, -0.9), (0.66, -0.66), (0.94, 0), (0.68, 0.68), (0, 0.94), (-0.68, 0.68), (-0.94, 0),
                    (-0.66, -0.66)], 128, 138, 82, 84)
    drupelet_cluster(svg, c, region, 20, 33)
    return 128, 142


def lantern(svg, c):
    husk = place(LANTERN, 128, 136, 110, 110)
    fill_shape(svg, smooth(husk), c)
    veins = "".join('<path d="M128,28Q%s,120 %s,236"/>' % (num(128 + k * 70), num(128 + k * 26)) for k in (-2, -1, 1, 2))
    svg.add('<g fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" opacity=".65">%s'
            '<path d="M128,28V238"/></g>' % (hexc(dark(c, 0.3)), veins))
    svg.add('<ellipse cx="128" cy="226" rx="34" ry="14" fill="%s"/>' % hexc(dark(c, 0.55)))
    ball(svg, 128, 222, 22, (255, 170, 60), 3)
    stem(svg, "M128,28Q126,14 136,6", 7)
    shine(svg, 84, 104, 22, 14)
    return 128, 136


def royal_berry(svg, c):
    region = place(HEART, 128, 150, 112, 92)
    drupelet_cluster(svg, c, region, 17, 29, base=(128, 150))
    crown(svg, 128, 42, 96, 52)
    for x, y, r in ((30, 60, 12), (228, 72, 10), (226, 226, 9)):
        sparkle(svg, x, y, r)
    return 128, 146


def crown(svg, cx, cy, width, height):
    """A small golden crown centred on (cx, cy)."""
    w, h = width / 2, height / 2
    outline_pts = [(cx - w, cy + h), (cx - w, cy - h * 0.3), (cx - w * 0.5, cy + h * 0.1), (cx, cy - h),
                   (cx + w * 0.5, cy + h * 0.1), (cx + w, cy - h * 0.3), (cx + w, cy + h)]
    g = svg.linear([(0, light(GOLD, 0.5)), (0.5, GOLD), (1, dark(GOLD, 0.35))])
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (
        poly(outline_pts), g, hexc(dark(GOLD, 0.6))))
    for x, y in ((cx - w, cy - h * 0.3), (cx, cy - h), (cx + w, cy - h * 0.3)):
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (
            num(x), num(y), num(height * 0.12), hexc(light(GOLD, 0.55)), hexc(dark(GOLD, 0.6))))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="#d63c5a" stroke="%s" stroke-width="2"/>' % (
        num(cx), num(cy + h * 0.45), num(height * 0.13), hexc(dark(GOLD, 0.6))))


BERRIES = {1: blueberry, 2: cherry_pair, 4: gooseberry, 8: grape_bunch, 16: raspberry, 32: strawberry, 64: mulberry,
           128: currant_sprig, 256: blackberry, 512: cranberry_trio, 1024: cloudberry, 2048: lantern,
           4096: royal_berry}


# ---------------------------------------------------------------- Scene2: round fruits


def pores(svg, rng, region, c, count, r=2.2):
    dots(svg, scatter(rng, region, count, 0.12), r, dark(c, 0.25), 0.45)


def plum(svg, c):
    svg.add('<ellipse cx="128" cy="140" rx="98" ry="108" transform="rotate(-14 128 140)" fill="%s" stroke="%s" '
            'stroke-width="4"/>' % (body_fill(svg, c), outline(c)))
    svg.add('<path d="M122,36Q96,140 128,246" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" '
            'opacity=".45"/>' % hexc(dark(c, 0.5)))
    bloom = svg.linear([(0, WHITE, 0.3), (0.5, WHITE, 0)], 0, 0, 1, 1)
    svg.add('<ellipse cx="128" cy="140" rx="96" ry="106" transform="rotate(-14 128 140)" fill="%s"/>' % bloom)
    stem(svg, "M124,36Q124,18 138,8", 7)
    shine(svg, 78, 100, 24, 15)
    return 132, 146


def cherry(svg, c):
    body = [(0, -0.7), (0.4, -0.92), (0.86, -0.6), (1, -0.04), (0.8, 0.62), (0.3, 0.96), (-0.3, 0.96), (-0.8, 0.62),
            (-1, -0.04), (-0.86, -0.6), (-0.4, -0.92)]
    stem(svg, "M128,96Q128,40 170,10", 8)
    leaf(svg, 166, 16, 72, 30)
    fill_shape(svg, smooth(place(body, 128, 160, 96, 86)), c)
    shine(svg, 76, 128, 24, 14)
    return 128, 166


def lime(svg, c):
    region = place(LEMON, 128, 138, 112, 100, rot=-20)
    fill_shape(svg, smooth(region), c)
    pores(svg, random.Random(4), region, c, 70)
    stem(svg, "M226,102L236,92", 6)
    leaf(svg, 234, 94, 60, -118, LEAF_DARK)
    shine(svg, 86, 96, 26, 14)
    return 128, 140


def green_apple(svg, c):
    stem(svg, "M128,54Q124,30 132,14", 8)
    leaf(svg, 130, 34, 70, -30, LEAF_DARK)
    region = apple_body(svg, c, 128, 148, 106, 100)
    dots(svg, scatter(random.Random(8), region, 26, 0.2), 2.5, light(c, 0.6), 0.8)
    shine(svg, 78, 106, 24, 14)
    return 128, 152


def lemon(svg, c):
    region = place(LEMON, 128, 138, 120, 92)
    fill_shape(svg, smooth(region), c)
    pores(svg, random.Random(16), region, c, 80)
    leaf(svg, 140, 68, 62, -40, LEAF_DARK)
    shine(svg, 84, 98, 30, 14, -15)
    return 128, 142


def orange(svg, c):
    ball(svg, 128, 140, 104, c)
    pores(svg, random.Random(32), ring_points(128, 140, 100, 100, 24), c, 110)
    calyx(svg, 128, 44, 5, 14, 6, LEAF_DARK)
    leaf(svg, 132, 42, 60, -30, LEAF)
    shine(svg, 82, 100, 26, 16)
    return 128, 146


def peach(svg, c):
    body = [(0, -0.76), (0.42, -0.94), (0.86, -0.6), (1, 0), (0.8, 0.62), (0.34, 0.96), (-0.34, 0.96), (-0.8, 0.62),
            (-1, 0), (-0.86, -0.6), (-0.42, -0.94)]
    blush = svg.radial([(0, dark(c, 0.08)), (0.6, c), (1, light(c, 0.3))], cx=0.7, cy=0.65, r=0.7)
    fill_shape(svg, smooth(place(body, 128, 146, 104, 100)), c, fill=blush)
    svg.add('<path d="M128,72Q100,130 112,230" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" '
            'opacity=".5"/>' % hexc(dark(c, 0.45)))
    leaf(svg, 128, 66, 72, -40)
    stem(svg, "M128,72L126,56", 7)
    shine(svg, 76, 118, 26, 18, -30, 0.45)
    return 132, 154


def persimmon(svg, c):
    body = [(0, -0.78), (0.62, -0.86), (0.98, -0.5), (1, 0.18), (0.74, 0.74), (0, 0.94), (-0.74, 0.74), (-1, 0.18),
            (-0.98, -0.5), (-0.62, -0.86)]
    fill_shape(svg, smooth(place(body, 128, 150, 110, 96)), c)
    for angle in (0, 90, 180, 270):
        leaf(svg, 128, 70, 46, angle + 45, LEAF_DARK, 0.7)
    stem(svg, "M128,70L128,48", 10)
    shine(svg, 74, 118, 26, 14)
    return 128, 160


def coconut(svg, c):
    ball(svg, 128, 136, 106, c)
    rng = random.Random(256)
    hairs = []
    for _ in range(70):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(30, 96)
        x, y = 128 + r * math.cos(a), 136 + r * math.sin(a)
        t = a + math.pi / 2 + rng.uniform(-0.4, 0.4)
        hairs.append("M%s,%sl%s,%s" % (num(x), num(y), num(10 * math.cos(t)), num(10 * math.sin(t))))
    svg.add('<path d="%s" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity=".55"/>' % (
        "".join(hairs), hexc(dark(c, 0.45))))
    for x, y in ((108, 64), (148, 64), (128, 92)):
        svg.add('<ellipse cx="%s" cy="%s" rx="10" ry="12" fill="%s"/>' % (num(x), num(y), hexc(dark(c, 0.65))))
    shine(svg, 76, 102, 22, 14, opacity=0.4)
    return 128, 158


def pomegranate(svg, c):
    crown_pts = [(100, 68), (96, 28), (112, 48), (120, 20), (128, 44), (136, 20), (144, 48), (160, 28), (156, 68)]
    g = svg.linear([(0, dark(c, 0.1)), (1, dark(c, 0.45))])
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
        poly(crown_pts), g, outline(c)))
    body = [(0, -0.86), (0.5, -0.88), (0.92, -0.46), (1, 0.1), (0.76, 0.7), (0.2, 0.98), (-0.2, 0.98), (-0.76, 0.7),
            (-1, 0.1), (-0.92, -0.46), (-0.5, -0.88)]
    fill_shape(svg, smooth(place(body, 128, 150, 104, 96)), c)
    svg.add('<path d="M72,108Q60,160 86,216M184,108Q196,160 170,216" fill="none" stroke="%s" stroke-width="4" '
            'stroke-linecap="round" opacity=".3"/>' % hexc(dark(c, 0.5)))
    shine(svg, 78, 112, 26, 15)
    return 128, 160


def cantaloupe(svg, c):
    ball(svg, 128, 140, 106, c)
    clip = svg.clip('<circle cx="128" cy="140" r="102"/>')
    net = []
    for k in range(-5, 6):
        net.append("M%s,30Q%s,140 %s,250" % (num(128 + k * 26), num(128 + k * 34), num(128 + k * 26)))
        net.append("M18,%sQ128,%s 238,%s" % (num(140 + k * 26), num(140 + k * 32), num(140 + k * 26)))
    svg.add('<path clip-path="%s" d="%s" fill="none" stroke="%s" stroke-width="3" opacity=".55"/>' % (
        clip, "".join(net), hexc(dark(c, 0.35))))
    svg.add('<circle cx="128" cy="140" r="104" fill="%s"/>' % svg.radial(
        [(0, WHITE, 0.4), (0.5, WHITE, 0), (1, INK, 0.25)], fx=0.32, fy=0.28))
    stem(svg, "M128,38Q130,22 144,14", 9, LEAF_DARK)
    return 128, 146


def watermelon(svg, c):
    svg.add('<ellipse cx="128" cy="136" rx="116" ry="104" fill="%s" stroke="%s" stroke-width="4"/>' % (
        body_fill(svg, c), outline(c)))
    clip = svg.clip('<ellipse cx="128" cy="136" rx="114" ry="102"/>')
    stripes = []
    for k in range(-4, 5):
        x = 128 + k * 28
        stripes.append("M%s,30Q%s,70 %s,100T%s,170T%s,246" % (
            num(x), num(x + 12), num(x + 2 + k * 4), num(x + 6 + k * 8), num(x + k * 6)))
    svg.add('<path clip-path="%s" d="%s" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round" '
            'opacity=".55"/>' % (clip, "".join(stripes), hexc(dark(c, 0.42))))
    stem(svg, "M128,34Q122,16 134,8", 8, LEAF_DARK)
    shine(svg, 72, 92, 30, 16)
    return 128, 140


def pumpkin(svg, c):
    lobes = [(58, 152, 50, 84), (198, 152, 50, 84), (88, 150, 58, 94), (168, 150, 58, 94), (128, 148, 62, 98)]
    for x, y, rx, ry in lobes:
        svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="4"/>' % (
            num(x), num(y), num(rx), num(ry), body_fill(svg, c), outline(c)))
    stem(svg, "M128,56Q126,32 142,18", 16, dark(LEAF_DARK, 0.2))
    stem(svg, "M140,30Q176,10 190,34T218,40", 4, LEAF_DARK)
    leaf(svg, 124, 46, 66, 200)
    for x, y, r in ((30, 42, 12), (226, 80, 10), (36, 232, 9)):
        sparkle(svg, x, y, r)
    shine(svg, 104, 92, 18, 12, -20)
    return 128, 156


ROUND_FRUITS = {1: plum, 2: cherry, 4: lime, 8: green_apple, 16: lemon, 32: orange, 64: peach, 128: persimmon,
                256: coconut, 512: pomegranate, 1024: cantaloupe, 2048: watermelon, 4096: pumpkin}


# ---------------------------------------------------------------- Scene3: slices


def wheel(svg, c, cx, cy, rx, ry, n, rind=9, pith=5, start=-90.0, sweep=360.0):
    """A citrus cut: rind, pith and `n` segments, whole or (with `sweep` < 360) a part of the wheel."""

    def at(k, a):
        return (cx + rx * k * math.cos(math.radians(a)), cy + ry * k * math.sin(math.radians(a)))

    def arc(k, a0, a1, steps):
        return [at(k, a0 + (a1 - a0) * i / steps) for i in range(steps + 1)]

    def outline_at(k):
        # A part of the wheel is a fan from the centre; the whole wheel is just its rim.
        return arc(k, start, start + sweep, 48) + ([] if sweep >= 360 else [(cx, cy)])

    pith_colour = light(c, 0.82)
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
        poly(outline_at(1)), svg.radial([(0, light(c, 0.2)), (0.8, c), (1, dark(c, 0.25))]), outline(c)))
    svg.add('<path d="%s" fill="%s"/>' % (poly(outline_at(1 - rind / min(rx, ry))), hexc(pith_colour)))
    flesh_fill = svg.radial([(0, light(c, 0.45)), (0.7, c), (1, dark(c, 0.12))], user=True, cx=cx, cy=cy,
                            r=max(rx, ry))
    k_out = 1 - (rind + pith * 1.2) / min(rx, ry)
    k_in = 0.12
    segments = []
    juice = []
    for i in range(n):
        b0 = start + sweep * i / n
        b1 = b0 + sweep / n
        # Straight-sided wedges stroked in the pith colour with round joins: the stroke makes
        # both the gaps between segments and their rounded corners.
        segments.append(poly([at(k_in, (b0 + b1) / 2)] + arc(k_out, b0 + 2, b1 - 2, 6)))
        for k, off in ((0.45, -0.12), (0.66, 0.18), (0.8, -0.05)):
            juice.append(at(k * k_out, (b0 + b1) / 2 + off * sweep / n))
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        "".join(segments), flesh_fill, hexc(pith_colour), num(pith)))
    dots(svg, juice, 3.2, light(c, 0.7), 0.8)


def kumquat_slice(svg, c):
    wheel(svg, c, 128, 128, 108, 108, 5, rind=11, pith=6)
    shine(svg, 84, 78, 24, 12)
    return 128, 130


def tilted_wheel(svg, c):
    # A wheel lying tilted back: its rind side shows below the cut face.
    svg.add('<ellipse cx="128" cy="150" rx="116" ry="86" fill="%s" stroke="%s" stroke-width="4"/>' % (
        svg.linear([(0, c), (1, dark(c, 0.4))]), outline(c)))
    wheel(svg, c, 128, 122, 116, 86, 8)
    return 128, 124


def lime_half(svg, c):
    svg.add('<path d="M12,92A116,150 0 0 0 244,92Z" transform="translate(0 10)" fill="%s"/>' % hexc(dark(c, 0.5)))
    wheel(svg, c, 128, 92, 116, 150, 5, rind=10, pith=6, start=0, sweep=180)
    return 128, 148


def kiwi_slice(svg, c):
    svg.add('<circle cx="128" cy="128" r="112" fill="%s" stroke="%s" stroke-width="4"/>' % (
        hexc(dark(c, 0.5)), outline(c)))
    svg.add('<circle cx="128" cy="128" r="102" fill="%s"/>' % svg.radial(
        [(0, light(c, 0.7)), (0.3, light(c, 0.2)), (0.8, c), (1, dark(c, 0.15))]))
    rays = "".join("M%s,%sL%s,%s" % (num(128 + 40 * math.cos(a)), num(128 + 40 * math.sin(a)),
                                      num(128 + 94 * math.cos(a)), num(128 + 94 * math.sin(a)))
                   for a in (i * math.pi / 18 for i in range(36)))
    svg.add('<path d="%s" stroke="%s" stroke-width="2" opacity=".5"/>' % (rays, hexc(light(c, 0.6))))
    svg.add('<ellipse cx="128" cy="128" rx="30" ry="24" fill="%s"/>' % hexc(light(c, 0.75)))
    for i in range(20):
        a = i * 18 + (9 if i % 2 else 0)
        r = 44 if i % 2 else 52
        seed_drop(svg, 128 + r * math.cos(math.radians(a)), 128 + r * math.sin(math.radians(a)), 10, a, (36, 30, 24))
    return 128, 130


def orange_wheel(svg, c):
    wheel(svg, c, 128, 128, 114, 114, 10)
    shine(svg, 80, 74, 26, 12)
    return 128, 130


def starfruit_slice(svg, c):
    outer = star_points(128, 134, 5, 122, 70)
    fill_shape(svg, smooth(outer), c, 4, fill=svg.radial([(0, light(c, 0.35)), (0.8, c), (1, dark(c, 0.2))]))
    inner = star_points(128, 134, 5, 100, 56)
    svg.add('<path d="%s" fill="%s"/>' % (smooth(inner), svg.radial([(0, light(c, 0.55)), (1, light(c, 0.15))])))
    spokes = "".join("M128,134L%s,%s" % (num(x), num(y)) for x, y in inner[0::2])
    svg.add('<path d="%s" stroke="%s" stroke-width="3" opacity=".7"/>' % (spokes, hexc(light(c, 0.75))))
    for i in range(5):
        a = -90 + 36 + 72 * i
        seed_drop(svg, 128 + 22 * math.cos(math.radians(a)), 134 + 22 * math.sin(math.radians(a)), 12, a, SEED)
    return 128, 140


def grapefruit_half(svg, c):
    svg.add('<path d="M12,108A116,124 0 0 0 244,108Z" fill="%s" stroke="%s" stroke-width="4"/>' % (
        svg.radial([(0, light(c, 0.25)), (1, dark(c, 0.3))], cx=0.35, cy=0.2, r=0.9), outline(c)))
    wheel(svg, c, 128, 108, 116, 66, 12, rind=8, pith=4)
    shine(svg, 70, 186, 22, 12, 20, 0.45)
    return 128, 114


def pomelo_slice(svg, c):
    wheel(svg, c, 128, 128, 114, 114, 12, rind=24, pith=7)
    return 128, 130


def dragon_slice(svg, c):
    scales = star_points(128, 128, 12, 122, 96)
    fill_shape(svg, smooth(scales), dark(c, 0.15), 4, fill=hexc(dark(c, 0.2)))
    svg.add('<circle cx="128" cy="128" r="98" fill="%s"/>' % hexc(light(c, 0.2)))
    svg.add('<circle cx="128" cy="128" r="90" fill="%s"/>' % svg.radial(
        [(0, light(c, 0.75)), (0.8, light(c, 0.45)), (1, light(c, 0.25))]))
    rng = random.Random(256)
    seeds = scatter(rng, ring_points(128, 128, 84, 84, 24), 90, 0.05)
    dots(svg, seeds, 3, (28, 22, 26))
    return 128, 130


def blood_orange(svg, c):
    wheel(svg, c, 128, 128, 114, 114, 9)
    clip = svg.clip('<circle cx="128" cy="128" r="96"/>')
    rng = random.Random(512)
    blots = "".join('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (
        num(rng.uniform(50, 206)), num(rng.uniform(50, 206)), num(rng.uniform(8, 18)), num(rng.uniform(6, 12)))
                    for _ in range(26))
    svg.add('<g clip-path="%s" fill="%s" opacity=".25">%s</g>' % (clip, hexc(dark(c, 0.45)), blots))
    return 128, 130


def melon_slice(svg, c):
    svg.add('<path d="M12,60A116,178 0 0 0 244,60Z" fill="%s" stroke="%s" stroke-width="4"/>' % (
        hexc(dark(c, 0.3)), outline(c)))
    svg.add('<path d="M24,60A104,164 0 0 0 232,60Z" fill="%s"/>' % hexc(light(c, 0.8)))
    svg.add('<path d="M32,60A96,156 0 0 0 224,60Z" fill="%s"/>' % svg.radial(
        [(0, light(c, 0.4)), (1, c)], cx=0.5, cy=0.1, r=0.9))
    svg.add('<path d="M56,60Q128,150 200,60Z" fill="%s"/>' % hexc(dark(c, 0.1)))
    for i in range(9):
        x = 76 + i * 13
        y = 66 + 30 * math.sin(math.pi * (i + 0.5) / 9)
        seed_drop(svg, x, y - 8, 12, 90, light(c, 0.85))
    return 128, 156


def watermelon_wedge(svg, c):
    svg.add('<path d="M128,10L14,190A150,70 0 0 0 242,190Z" fill="%s" stroke="%s" stroke-width="4" '
            'stroke-linejoin="round"/>' % (hexc(dark(c, 0.55)), outline(c)))
    svg.add('<path d="M128,18L26,184A140,60 0 0 0 230,184Z" fill="%s"/>' % hexc(light(c, 0.85)))
    svg.add('<path d="M128,26L36,178A132,50 0 0 0 220,178Z" fill="%s" stroke-linejoin="round"/>' % svg.radial(
        [(0, light(c, 0.4)), (1, c)], cx=0.5, cy=0.3, r=0.8))
    for x, y, a in ((110, 90, 100), (146, 90, 80), (88, 138, 104), (128, 130, 90), (168, 138, 76), (70, 170, 106),
                    (108, 174, 96), (150, 174, 84), (188, 170, 74)):
        seed_drop(svg, x, y, 14, a, (40, 28, 26))
    return 128, 150


def golden_wheel(svg, c):
    rays = star_points(128, 128, 16, 126, 96, -90)
    svg.add('<path d="%s" fill="%s" opacity=".9"/>' % (poly(rays), hexc(light(c, 0.45))))
    wheel(svg, c, 128, 128, 106, 106, 12)
    for x, y, r in ((28, 30, 12), (232, 40, 10), (230, 224, 12)):
        sparkle(svg, x, y, r)
    return 128, 130


SLICES = {1: kumquat_slice, 2: tilted_wheel, 4: lime_half, 8: kiwi_slice, 16: orange_wheel, 32: starfruit_slice,
          64: grapefruit_half, 128: pomelo_slice, 256: dragon_slice, 512: blood_orange, 1024: melon_slice,
          2048: watermelon_wedge, 4096: golden_wheel}


# ---------------------------------------------------------------- Scene6: apples and pears on leaves


def leaf_bed(svg, spots):
    """Large leaves behind a fruit; each spot is (x, y, length, angle)."""
    for i, (x, y, length, angle) in enumerate(spots):
        leaf(svg, x, y, length, angle, LEAF_DARK if i % 2 else LEAF, 0.42)


BED_LOW = [(128, 150, 120, 150), (128, 150, 120, 30), (128, 160, 104, 95)]
BED_HIGH = [(128, 110, 118, 205), (128, 110, 118, -25), (128, 110, 104, -90)]
BED_DIAGONAL = [(128, 128, 126, 225), (128, 128, 126, 45)]
BED_WREATH = [(128, 128, 118, a) for a in (0, 72, 144, 216, 288)]


def apple_stem(svg, x, y, length=26, lean=8):
    stem(svg, "M%s,%sQ%s,%s %s,%s" % (num(x), num(y), num(x - 2), num(y - length * 0.6), num(x + lean),
                                      num(y - length)), 8)


def crab_apples(svg, c):
    leaf_bed(svg, BED_LOW)
    apple_stem(svg, 172, 110, 34, 12)
    apple_stem(svg, 84, 114, 34, -10)
    leaf(svg, 92, 88, 48, -70)
    apple_body(svg, c, 172, 146, 62, 58)
    apple_body(svg, c, 84, 150, 66, 62)
    shine(svg, 60, 124, 16, 10)
    shine(svg, 150, 120, 14, 9)
    return 128, 152


def round_apple(svg, c):
    leaf_bed(svg, BED_LOW)
    apple_stem(svg, 128, 74, 40)
    apple_body(svg, c, 128, 142, 108, 100)
    shine(svg, 78, 104, 26, 14)
    return 128, 148


def classic_pear(svg, c):
    leaf_bed(svg, BED_DIAGONAL)
    apple_stem(svg, 128, 30, 22, 10)
    apple_body(svg, c, 128, 140, 108, 108, PEAR)
    shine(svg, 90, 132, 18, 26, -15)
    return 128, 168


def tall_apple(svg, c):
    leaf_bed(svg, BED_HIGH)
    apple_stem(svg, 128, 54, 34)
    apple_body(svg, c, 128, 138, 100, 110, TALL_APPLE)
    shine(svg, 82, 96, 22, 14)
    return 128, 144


def asian_pear(svg, c):
    leaf_bed(svg, BED_WREATH)
    apple_stem(svg, 128, 46, 30)
    body = [(0, -0.86), (0.6, -0.8), (0.98, -0.2), (0.9, 0.5), (0.46, 0.9), (0, 0.96), (-0.46, 0.9), (-0.9, 0.5),
            (-0.98, -0.2), (-0.6, -0.8)]
    region = apple_body(svg, c, 128, 140, 102, 100, body)
    dots(svg, scatter(random.Random(16), region, 60, 0.12), 2.4, dark(c, 0.35), 0.5)
    shine(svg, 80, 100, 24, 14)
    return 128, 146


def apple_half(svg, c):
    leaf_bed(svg, BED_LOW)
    apple_stem(svg, 128, 62, 34)
    region = place(APPLE, 128, 142, 108, 100)
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round"/>' % (
        smooth(region), svg.radial([(0, light(c, 0.92)), (1, light(c, 0.7))]), hexc(c)))
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="3"/>' % (smooth(region), outline(c)))
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="3" opacity=".7"/>' % (
        smooth(place(APPLE, 128, 146, 40, 46)), hexc(light(c, 0.45))))
    for i in range(5):
        a = -90 + 72 * i
        seed_drop(svg, 128 + 10 * math.cos(math.radians(a)), 146 + 10 * math.sin(math.radians(a)), 18, a, SEED)
    return 128, 150


def slender_pear(svg, c):
    leaf_bed(svg, [(128, 128, 124, 200), (128, 128, 124, 20)])
    shape = [(0, -1), (0.2, -0.94), (0.26, -0.44), (0.5, 0.1), (0.66, 0.56), (0.48, 0.9), (0, 1), (-0.48, 0.9),
             (-0.66, 0.56), (-0.5, 0.1), (-0.26, -0.44), (-0.2, -0.94)]
    apple_stem(svg, 118, 22, 18, 10)
    apple_body(svg, c, 128, 134, 104, 112, shape, rot=12)
    shine(svg, 96, 140, 14, 26, -5)
    return 122, 164


def flat_apple(svg, c):
    leaf_bed(svg, BED_HIGH)
    apple_stem(svg, 128, 78, 36)
    leaf(svg, 130, 62, 56, -20)
    apple_body(svg, c, 128, 148, 120, 86)
    shine(svg, 70, 116, 26, 12)
    return 128, 152


def quince(svg, c):
    leaf_bed(svg, BED_DIAGONAL)
    apple_stem(svg, 128, 34, 24)
    region = apple_body(svg, c, 128, 140, 110, 106, QUINCE)
    fuzz = svg.radial([(0, WHITE, 0), (0.7, WHITE, 0), (1, WHITE, 0.35)])
    svg.add('<path d="%s" fill="%s"/>' % (smooth(region), fuzz))
    shine(svg, 86, 128, 20, 24)
    return 128, 164


def pear_half(svg, c):
    leaf_bed(svg, BED_WREATH)
    apple_stem(svg, 128, 30, 22)
    region = place(PEAR, 128, 140, 106, 106)
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round"/>' % (
        smooth(region), svg.radial([(0, light(c, 0.9)), (1, light(c, 0.65))]), hexc(c)))
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="3"/>' % (smooth(region), outline(c)))
    svg.add('<path d="M128,60Q122,120 128,150" fill="none" stroke="%s" stroke-width="3" opacity=".7"/>' % hexc(
        light(c, 0.4)))
    svg.add('<ellipse cx="128" cy="180" rx="30" ry="36" fill="none" stroke="%s" stroke-width="3" opacity=".7"/>' % hexc(
        light(c, 0.4)))
    seed_drop(svg, 120, 190, 18, -100, SEED)
    seed_drop(svg, 136, 190, 18, -80, SEED)
    return 128, 176


def blossom(svg, cx, cy, r):
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="#fff5f8" '
                'stroke="#e6a3b8" stroke-width="2"/>' % (
                    num(cx + r * 0.55 * math.cos(a)), num(cy + r * 0.55 * math.sin(a)), num(r * 0.55), num(r * 0.4),
                    num(math.degrees(a)), num(cx + r * 0.55 * math.cos(a)), num(cy + r * 0.55 * math.sin(a))))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="#f4c430"/>' % (num(cx), num(cy), num(r * 0.26)))


def blossom_apple(svg, c):
    leaf_bed(svg, BED_LOW)
    apple_stem(svg, 128, 70, 36)
    apple_body(svg, c, 128, 146, 104, 98)
    shine(svg, 80, 108, 24, 14)
    blossom(svg, 52, 54, 40)
    return 132, 152


def crowned_apple(svg, c):
    leaf_bed(svg, BED_WREATH)
    apple_body(svg, c, 128, 150, 104, 96)
    crown(svg, 128, 54, 90, 52)
    for x, y, r in ((28, 40, 12), (228, 40, 12), (224, 226, 10)):
        sparkle(svg, x, y, r)
    shine(svg, 80, 114, 22, 13)
    return 128, 156


ORCHARD_FRUITS = {1: crab_apples, 2: round_apple, 4: classic_pear, 8: tall_apple, 16: asian_pear, 32: apple_half,
                  64: slender_pear, 128: flat_apple, 256: quince, 512: pear_half, 1024: blossom_apple,
                  2048: crowned_apple}


# ---------------------------------------------------------------- Scene6/6x2: candied gems


def lens(n):
    # Two circle arcs that meet in points at the top and bottom.
    d = 0.4965
    big = 1.1165
    right = [(math.sqrt(big * big - y * y) - d, y) for y in (-1 + 2 * i / n for i in range(n + 1))]
    left = [(-x, y) for x, y in reversed(right[1:-1])]
    return right + left


def param(n, f):
    return [f(2 * math.pi * i / n) for i in range(n)]


GEM_CUTS = {
    1: param(14, lambda t: (math.sin(t), -math.cos(t))),
    2: HEART,
    4: param(14, lambda t: (0.82 * math.sin(t) * math.sin(t / 2), -math.cos(t))),
    8: [(-0.5, -1), (0.5, -1), (0.76, -0.72), (0.76, 0.72), (0.5, 1), (-0.5, 1), (-0.76, 0.72), (-0.76, -0.72)],
    16: lens(7),
    32: [(0, -1), (0.5, -0.14), (0.9, 0.62), (0, 0.7), (-0.9, 0.62), (-0.5, -0.14)],
    64: [(0, -1), (0.46, -0.5), (0.9, 0), (0.46, 0.5), (0, 1), (-0.46, 0.5), (-0.9, 0), (-0.46, -0.5)],
    128: param(6, lambda t: (0.98 * math.sin(t), -0.98 * math.cos(t))),
    256: param(16, lambda t: (0.74 * math.sin(t), -math.cos(t))),
    512: star_points(0, 0.1, 5, 1, 0.52),
    1024: param(16, lambda t: (0.92 * math.copysign(abs(math.sin(t)) ** 0.6, math.sin(t)),
                               -0.92 * math.copysign(abs(math.cos(t)) ** 0.6, math.cos(t)))),
    2048: param(16, lambda t: (0.82 * math.sin(t), -0.82 * math.cos(t))),
}


def gem(svg, c, outline_pts, centre):
    """Facets between the outline and a smaller table, lit from the top left."""
    cx, cy = centre
    table_centre = (cx - 6, cy - 8)
    table = [(table_centre[0] + (x - cx) * 0.52, table_centre[1] + (y - cy) * 0.52) for x, y in outline_pts]
    n = len(outline_pts)
    svg.add('<path d="%s" fill="%s"/>' % (poly(outline_pts), hexc(dark(c, 0.3))))
    facets = []
    for i in range(n):
        a, b = outline_pts[i], outline_pts[(i + 1) % n]
        mid = ((a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy)
        lit = 0.5 + 0.5 * math.cos(math.atan2(mid[1], mid[0]) - math.radians(-130))
        colour = mix(dark(c, 0.45), light(c, 0.55), lit)
        facets.append('<path d="%s" fill="%s"/>' % (poly([a, b, table[(i + 1) % n], table[i]]), hexc(colour)))
    svg.add('<g stroke="%s" stroke-width="1.5" stroke-linejoin="round">%s</g>' % (hexc(light(c, 0.6)), "".join(facets)))
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (
        poly(table), svg.radial([(0, light(c, 0.6)), (1, c)], fx=0.3, fy=0.25), hexc(light(c, 0.7))))
    star = "".join("M%s,%sL%s,%s" % (num(table_centre[0]), num(table_centre[1]), num(x), num(y)) for x, y in table)
    svg.add('<path d="%s" stroke="%s" stroke-width="1.5" opacity=".45"/>' % (star, hexc(light(c, 0.85))))
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
        poly(outline_pts), outline(c)))


def candied_gem(value):
    def draw(svg, c):
        cut = GEM_CUTS[value]
        centre = (128, 144)
        scale = 108 if value != 2048 else 118
        pts = place(cut, centre[0], centre[1], scale)
        top = min(pts, key=lambda p: p[1])
        # The heart's top is its notch; every other cut sprouts from its highest point.
        stem_foot = (128, centre[1] + HEART[0][1] * scale) if value == 2 else (top[0], top[1])
        if value == 2048:
            crown(svg, 128, 30, 92, 50)
        else:
            stem(svg, "M%s,%sQ%s,%s %s,%s" % (num(stem_foot[0]), num(stem_foot[1] + 6), num(stem_foot[0] - 2),
                                              num(stem_foot[1] - 10), num(stem_foot[0] + 8), num(stem_foot[1] - 22)), 7)
            leaf(svg, stem_foot[0] + 4, stem_foot[1] - 12, 52, -24)
        gem(svg, c, pts, centre)
        for x, y, r in ((46, 62, 11), (214, 210, 9), (222, 88, 7)):
            sparkle(svg, x, y, r)
        sparkle(svg, centre[0] - 30, centre[1] - 38, 14)
        return centre[0], centre[1] + 4

    return draw


GEMS = {v: candied_gem(v) for v in VALUES_2048}

SKINS = [("Scene1", BERRIES, VALUES_4096), ("Scene2", ROUND_FRUITS, VALUES_4096), ("Scene3", SLICES, VALUES_4096),
         ("Scene6", ORCHARD_FRUITS, VALUES_2048), ("Scene6/6x2", GEMS, VALUES_2048)]


def precious_glow(svg, c):
    """A soft halo behind a metal or pearl fruit, so the top rungs shine like prizes."""
    svg.add('<circle cx="128" cy="132" r="126" fill="%s"/>' % svg.radial(
        [(0, light(c, 0.4), 0.75), (0.62, light(c, 0.2), 0.5), (1, c, 0)]))


def glints(svg):
    for x, y, r in ((30, 40, 15), (228, 56, 12), (222, 226, 11), (40, 212, 9)):
        sparkle(svg, x, y, r)


def fruit_picture(draw, value):
    svg = Svg(256, 256)
    c = LADDER[value]
    if c.finish in ("gold", "pearl"):
        precious_glow(svg, c)
    cx, cy = draw(svg, c)
    if c.finish:
        glints(svg)
    label(svg, value, cx, cy)
    return svg


# ---------------------------------------------------------------- scene backgrounds


def hill_path(base, amp, phase, freq=1.0, width=1080):
    # A wider picture carries the same waves further out each side, the portrait's in its middle.
    shift = (width - 1080) / 2
    pts = []
    for i in range(29 + 2 * round(shift / 41.5)):
        x = -40 - round(shift / 41.5) * 41.5 + i * 41.5
        y = base + amp * math.sin(x / 1080 * math.pi * 2 * freq + phase) + amp * 0.35 * math.sin(
            x / 1080 * math.pi * 5.3 * freq + phase * 1.7)
        pts.append((x + shift, y))
    return smooth(pts, closed=False) + "L%s,1960L-40,1960Z" % num(width + 40), pts


def hill_height(pts, x):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts[-1][1]


def tree(svg, x, y, size, crown_colour, fruit_colour, trunk=BARK, blossoms=False):
    svg.add('<path d="M%s,%sL%s,%sL%s,%sL%s,%sZ" fill="%s"/>' % (
        num(x - size * 0.11), num(y), num(x - size * 0.06), num(y - size * 0.8), num(x + size * 0.06),
        num(y - size * 0.8), num(x + size * 0.11), num(y), hexc(trunk)))
    g = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (num(x + dx * size), num(y - dy * size), num(r * size))
                for dx, dy, r in ((-0.26, 0.9, 0.3), (0.26, 0.9, 0.3), (0, 1.12, 0.36), (0, 1.4, 0.26), (0, 0.84, 0.28)))
    svg.add('<g fill="%s">%s</g>' % (hexc(crown_colour), g))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity=".35"/>' % (
        num(x - 0.1 * size), num(y - 1.3 * size), num(0.18 * size), hexc(light(crown_colour, 0.5))))
    if fruit_colour:
        spots = [(-0.32, 0.94), (0.2, 1.24), (0.34, 0.8), (-0.08, 0.7), (0.06, 1.02), (-0.18, 1.3)]
        dots(svg, [(x + dx * size, y - dy * size) for dx, dy in spots], size * (0.08 if not blossoms else 0.06),
             fruit_colour)


def clouds(svg, rng, count, top, bottom, colour=WHITE, opacity=0.8, width=1080):
    parts = []
    for _ in range(count):
        x, y, s = rng.uniform(60, width - 60), rng.uniform(top, bottom), rng.uniform(0.7, 1.3)
        for dx, dy, r in ((-60, 10, 44), (0, -10, 62), (64, 8, 46), (0, 26, 40), (-110, 28, 30), (112, 28, 30)):
            parts.append('<circle cx="%s" cy="%s" r="%s"/>' % (num(x + dx * s), num(y + dy * s), num(r * s)))
        parts.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>' % (
            num(x - 140 * s), num(y + 14 * s), num(280 * s), num(44 * s), num(22 * s)))
    svg.add('<g fill="%s" opacity="%s">%s</g>' % (hexc(colour), num_op(opacity), "".join(parts)))


# The wide pictures keep the portrait's height and are twice as wide as tall: they cover a 16:9
# window, cut at the sides, and a 2340x1080 one, cut a little at the top and bottom.
WIDE = 3840


def background(sky, sun, hills, tree_colours, seed, cloud_count=4, night=False, blossoms=False, width=1080):
    """A scene `width` wide and 1920 high (portrait at 1080): sky, sun or moon, clouds, three hill bands
    with orchard trees, calm in the middle. A wider one spreads the same scene: the sun further out
    from the middle, where the play area stands, as many clouds and stars for its width and a
    little fewer trees."""
    rng = random.Random(seed)
    more = width / 1080
    svg = Svg(width, 1920)
    svg.add('<rect width="%d" height="1920" fill="%s"/>' % (
        width, svg.linear([(0, sky[0]), (0.55, sky[1]), (1, sky[2])])))
    sx, sy, sr, sun_colour = sun
    sx = width / 2 + (sx - 540) * (1 if width == 1080 else 2.6)
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
        num(sx), num(sy), num(sr * 3), svg.radial([(0, sun_colour, 0.55), (1, sun_colour, 0)])))
    if not night:
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (num(sx), num(sy), num(sr), hexc(sun_colour)))
    else:
        crescent = svg.mask('<circle cx="%s" cy="%s" r="%s" fill="#fff"/><circle cx="%s" cy="%s" r="%s" fill="#000"/>' % (
            num(sx), num(sy), num(sr), num(sx + sr * 0.42), num(sy - sr * 0.2), num(sr * 0.86)))
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" mask="%s"/>' % (num(sx), num(sy), num(sr), hexc(sun_colour),
                                                                           crescent))
        stars = [(rng.uniform(20, width - 20), rng.uniform(20, 1100)) for _ in range(round(60 * more))]
        dots(svg, stars, 3, WHITE, 0.7)
        for x, y in stars[:round(8 * more)]:
            sparkle(svg, x, y, 12, WHITE, 0.8)
    clouds(svg, rng, round(cloud_count * more), 160, 760, WHITE if not night else light(sky[1], 0.2),
           0.75 if not night else 0.25, width)
    for i, (colour, base, amp, phase) in enumerate(hills):
        d, pts = hill_path(base, amp, phase, 1.0 + i * 0.3, width)
        svg.add('<path d="%s" fill="%s"/>' % (d, svg.linear([(0, colour), (1, dark(colour, 0.25))])))
        trees = tree_colours[i]
        if trees:
            count, size, crown_colour, fruit_colour = trees
            count = round(count * (1 + (more - 1) * 0.7))  # a little sparser out at the sides
            for k in range(count):
                x = (k + 0.5) * width / count + rng.uniform(-30, 30)
                tree(svg, x, hill_height(pts, x) + size * 0.25, size * rng.uniform(0.85, 1.1), crown_colour,
                     fruit_colour, dark(BARK, 0.2 * i) if not night else dark(crown_colour, 0.3), blossoms)
    # A soft light veil keeps the middle, where the board sits, quiet.
    svg.add('<rect width="%d" height="1920" fill="%s"/>' % (width, svg.radial(
        [(0, WHITE, 0.3 if not night else 0.08), (1, WHITE, 0)], cx=0.5, cy=0.5, r=0.55)))
    return svg


def backgrounds():
    out = {}

    def both(name, *scene, **options):  # a portrait picture and a wide one of each scene
        out[name] = background(*scene, **options)
        out[name + "_wide"] = background(*scene, **options, width=WIDE)

    both("bg_menu",
        [(134, 200, 240), (204, 232, 246), (240, 246, 226)], (840, 300, 90, (255, 236, 150)),
        [((170, 214, 130), 1280, 60, 0.4), ((128, 190, 96), 1500, 70, 2.1), ((92, 160, 72), 1720, 50, 4.0)],
        [(9, 44, (116, 176, 96), (226, 80, 70)), (6, 80, (70, 140, 62), (236, 70, 60)), (4, 140, (52, 120, 52),
                                                                                         (240, 180, 40))], 1)
    both("bg_turn",
        [(120, 196, 200), (210, 236, 220), (246, 240, 210)], (200, 260, 80, (255, 240, 170)),
        [((176, 206, 120), 1400, 50, 1.0), ((140, 184, 92), 1580, 60, 3.0), ((104, 154, 70), 1760, 40, 5.0)],
        [None, None, (7, 48, (88, 146, 64), (236, 120, 60))], 2)
    both("bg_turn2",
        [(150, 132, 200), (236, 190, 200), (250, 222, 190)], (540, 620, 110, (255, 214, 160)),
        [((160, 150, 190), 1320, 60, 2.2), ((120, 136, 150), 1520, 70, 0.6), ((86, 112, 110), 1740, 50, 3.3)],
        [None, None, (7, 48, (64, 92, 86), (250, 210, 120))], 3)
    both("bg_drop1",
        [(248, 206, 220), (252, 232, 236), (246, 246, 232)], (820, 240, 80, (255, 246, 220)),
        [((190, 220, 160), 1420, 50, 0.2), ((150, 200, 120), 1620, 60, 2.5), ((110, 172, 96), 1800, 40, 4.4)],
        [(8, 44, (246, 186, 206), (255, 240, 246)), (5, 84, (240, 160, 190), (255, 250, 250)), None], 4,
        blossoms=True)
    both("bg_drop2",
        [(90, 170, 236), (176, 220, 246), (232, 246, 236)], (180, 220, 100, (255, 244, 170)),
        [((150, 214, 110), 1440, 50, 3.1), ((100, 190, 80), 1630, 60, 0.9), ((70, 160, 60), 1810, 40, 2.2)],
        [(8, 44, (90, 170, 80), (240, 60, 60)), (5, 84, (56, 140, 56), (250, 200, 40)), None], 5, 5)
    both("bg_drop3",
        [(236, 170, 110), (248, 214, 160), (250, 238, 210)], (860, 420, 100, (255, 220, 140)),
        [((220, 176, 100), 1430, 50, 1.7), ((196, 140, 76), 1620, 60, 4.2), ((150, 110, 64), 1800, 40, 0.3)],
        [(8, 44, (230, 140, 60), (200, 60, 40)), (5, 84, (200, 100, 50), (250, 200, 60)), None], 6)
    both("bg_results",
        [(30, 40, 90), (84, 70, 130), (170, 120, 150)], (880, 500, 70, (250, 240, 210)),
        [((70, 70, 120), 1360, 60, 0.9), ((50, 60, 96), 1560, 60, 3.4), ((34, 46, 70), 1760, 40, 1.2)],
        [(9, 40, (60, 64, 110), (250, 210, 120)), (6, 72, (42, 54, 88), (255, 200, 110)), None], 7, 3, night=True)
    return out


# ---------------------------------------------------------------- buttons and controls

BUTTON_COLOURS = {"green": (88, 190, 76), "orange": (250, 150, 40), "purple": (150, 96, 214)}


def wide_button(c):
    svg = Svg(760, 200)
    svg.add('<rect x="8" y="20" width="744" height="176" rx="80" fill="%s"/>' % hexc(dark(c, 0.55)))
    svg.add('<rect x="8" y="6" width="744" height="176" rx="80" fill="%s" stroke="%s" stroke-width="6"/>' % (
        svg.linear([(0, light(c, 0.3)), (0.5, c), (1, dark(c, 0.18))]), hexc(dark(c, 0.45))))
    svg.add('<rect x="40" y="16" width="680" height="74" rx="37" fill="%s"/>' % svg.linear(
        [(0, WHITE, 0.6), (1, WHITE, 0.06)]))
    svg.add('<rect x="18" y="16" width="724" height="156" rx="72" fill="none" stroke="%s" stroke-width="3" '
            'opacity=".45"/>' % hexc(light(c, 0.6)))
    leaf(svg, 56, 150, 56, -70, light(LEAF, 0.15))
    leaf(svg, 60, 150, 44, -20, LEAF)
    dots(svg, [(700, 58)], 10, WHITE, 0.7)
    dots(svg, [(676, 48)], 5, WHITE, 0.6)
    return svg


def round_button(c, icon):
    svg = Svg(200, 200)
    svg.add('<circle cx="100" cy="108" r="90" fill="%s"/>' % hexc(dark(c, 0.55)))
    svg.add('<circle cx="100" cy="98" r="90" fill="%s" stroke="%s" stroke-width="6"/>' % (
        svg.linear([(0, light(c, 0.3)), (0.5, c), (1, dark(c, 0.2))]), hexc(dark(c, 0.45))))
    svg.add('<ellipse cx="100" cy="50" rx="62" ry="34" fill="%s"/>' % svg.linear([(0, WHITE, 0.55), (1, WHITE, 0.04)]))
    shadow = hexc(dark(c, 0.5))
    svg.add('<g transform="translate(0 5)" opacity=".5">%s</g>' % icon(shadow))
    svg.add(icon("#ffffff"))
    return svg


def house_icon(colour):
    return ('<path d="M100,44L156,94H142V150H114V118H86V150H58V94H44Z" fill="%s" stroke="%s" stroke-width="6" '
            'stroke-linejoin="round"/>' % (colour, colour))


def replay_icon(colour):
    # Three quarters of a ring clockwise from the top, with an arrow head at its open end.
    return ('<path d="M100,52A46,46 0 1 1 54,98" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>'
            '<path d="M30,100L54,70L78,100Z" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (
                colour, colour, colour))


def speaker_icon(colour, on):
    """A loudspeaker with sound waves (on) or a cross (off)."""
    body = ('<path d="M46,82H70L102,54V146L70,118H46Z" fill="%s" stroke="%s" stroke-width="8" '
            'stroke-linejoin="round"/>' % (colour, colour))
    if on:
        marks = ('<path d="M122,76Q136,100 122,124M138,60Q162,100 138,140" fill="none" stroke="%s" '
                 'stroke-width="12" stroke-linecap="round"/>' % colour)
    else:
        marks = ('<path d="M124,80L160,116M160,80L124,116" fill="none" stroke="%s" stroke-width="13" '
                 'stroke-linecap="round"/>' % colour)
    return body + marks


def pause_icon(colour):
    return ('<path d="M78,56V144M122,56V144" fill="none" stroke="%s" stroke-width="28" stroke-linecap="round"/>'
            % colour)


def question_icon(colour):
    """A question mark: a hook and its dot, as strokes."""
    return ('<path d="M70,74Q70,44 100,44Q132,44 132,72Q132,92 112,102Q100,108 100,122V126" fill="none" '
            'stroke="%s" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>'
            '<circle cx="100" cy="154" r="13" fill="%s"/>' % (colour, colour))


def calendar_icon(colour):
    """A calendar sheet: its two rings above the binding, a day's square picked out of the grid."""
    cells = "".join('<rect x="%d" y="%d" width="18" height="16" rx="3" fill="%s"/>' % (62 + 28 * (i % 3), 100 + 24 * (i // 3),
                                                                                      colour) for i in range(6) if i != 4)
    return ('<rect x="46" y="56" width="108" height="100" rx="14" fill="none" stroke="%s" stroke-width="12"/>'
            '<path d="M46,82H154" stroke="%s" stroke-width="12"/>'
            '<path d="M76,40V64M124,40V64" stroke="%s" stroke-width="14" stroke-linecap="round"/>%s'
            '<circle cx="99" cy="132" r="13" fill="%s"/>' % (colour, colour, colour, cells, colour))


def fruit_button(draw, c):
    """A round green button holding a fruit: the drop boards of the other skins."""
    svg = round_button(BUTTON_COLOURS["green"], lambda colour: "")
    inner = Svg(256, 256)
    draw(inner, c)
    svg.defs.extend(d.replace('id="', 'id="i').replace("url(#", "url(#i") for d in inner.defs)
    svg.add('<g transform="translate(36 30) scale(.5)">%s</g>' % "".join(b.replace("url(#", "url(#i")
                                                                          for b in inner.body))
    return svg


def digit(ch):
    """One digit in a cell of its own, for numbers the scenes lay out digit by digit."""
    svg = Svg(100, 150)
    svg.add(lettering(ch, 50, 75, 1))
    return svg


def countdown_digit(ch):
    """A digit as a hollow outline, a white line between dark edges, in the cell of `digit`: laid
    over fruits, it leaves them readable through and around it."""
    svg = Svg(100, 150)
    body = glyph_paths(ch)
    place_glyph = 'transform="translate(50 75) translate(0 -50)" fill="none" stroke-linecap="round" ' \
                  'stroke-linejoin="round"'

    def band(outer, inner, colour):
        hollow = svg.mask('<g %s><g stroke="#fff" stroke-width="%d">%s</g><g stroke="#000" stroke-width="%d">%s</g>'
                          '</g>' % (place_glyph, outer, body, inner, body))
        svg.add('<g mask="%s"><g %s stroke="%s" stroke-width="%d">%s</g></g>' % (
            hollow, place_glyph, hexc(colour), outer, body))

    band(GLYPH_STROKE + 2 * GLYPH_RIM + 2, GLYPH_STROKE + 2, RIM)
    band(GLYPH_STROKE + 2 * GLYPH_RIM - 2, GLYPH_STROKE + 6, WHITE)
    return svg


def new_best():
    svg = Svg(640, 180)
    ribbon(svg, 320, 50, 500, (232, 150, 24))
    sparkle(svg, 40, 40, 18, (255, 230, 120))
    sparkle(svg, 604, 44, 14, (255, 230, 120))
    svg.add(lettering("New best!", 320, 88, 0.6))
    return svg


def best_cup():
    """A small golden cup: the board's best score."""
    svg = Svg(128, 128)
    g = svg.linear(metal_stops(GOLD), x1=0, y1=0, x2=1, y2=0)
    edge = hexc(dark(GOLD, 0.6))
    svg.add('<path d="M34,26Q10,26 14,50Q18,70 44,72M94,26Q118,26 114,50Q110,70 84,72" fill="none" stroke="%s" '
            'stroke-width="9" stroke-linecap="round"/>' % edge)
    svg.add('<path d="M30,18H98Q98,78 64,86Q30,78 30,18Z" fill="%s" stroke="%s" stroke-width="5" '
            'stroke-linejoin="round"/>' % (g, edge))
    svg.add('<path d="M56,86H72V100H56Z" fill="%s" stroke="%s" stroke-width="4"/>' % (g, edge))
    svg.add('<rect x="36" y="100" width="56" height="18" rx="6" fill="%s" stroke="%s" stroke-width="5"/>' % (g, edge))
    sparkle(svg, 50, 40, 10)
    return svg


def arrow(cx, cy, angle, length, colour, width=14):
    """A straight arrow through (cx, cy), `length` long, pointing `angle` degrees from +x (y down)."""
    head = width * 2.2
    tip = place([(length / 2, 0)], cx, cy, 1, rot=angle)[0]
    tail = place([(-length / 2, 0)], cx, cy, 1, rot=angle)[0]
    barbs = place([(length / 2 - head, -head), (length / 2, 0), (length / 2 - head, head)], cx, cy, 1, rot=angle)
    return ('<path d="M%sL%s%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (pt(tail), pt(tip), poly(barbs, closed=False), colour, width))


def hint_badge(cx, cy, r):
    return '<circle cx="%s" cy="%s" r="%s" fill="#2e1a26" opacity=".62"/>' % (num(cx), num(cy), num(r))


def hint_drop():
    """Over the well: a fingertip, steered sideways, pulled down to drop."""
    svg = Svg(600, 400)
    svg.add('<rect x="10" y="10" width="580" height="380" rx="60" fill="#2e1a26" opacity=".55"/>')
    svg.add(arrow(160, 130, 180, 150, "#ffffff", 16))
    svg.add(arrow(440, 130, 0, 150, "#ffffff", 16))
    svg.add(arrow(300, 270, 90, 150, "#ffe27a", 16))
    svg.add('<circle cx="300" cy="130" r="40" fill="#ffffff" opacity=".9"/>')
    svg.add('<circle cx="300" cy="130" r="56" fill="none" stroke="#ffffff" stroke-width="6" opacity=".5"/>')
    return svg


def hint_turn():
    """Over the 3x3 board: in the middle of each 2x2 block, the swipe that turns it."""
    svg = Svg(512, 512)
    for (cx, cy), angle in (((171, 171), -90), ((341, 171), 0), ((341, 341), 90), ((171, 341), 180)):
        svg.add(hint_badge(cx, cy, 58))
        svg.add('<circle cx="%s" cy="%s" r="50" fill="none" stroke="#ffe27a" stroke-width="5" '
                'stroke-dasharray="16 10" opacity=".9"/>' % (num(cx), num(cy)))
        svg.add(arrow(cx, cy, angle, 64, "#ffffff", 13))
    return svg


# The How to play page's pictures: the turn boards' four swipes, each over the block it
# turns, and the drop board's steering, held steering and drop. Drawn dark on the page's
# cream cards, the moving part gold.
HELP_INK = (94, 56, 30)
HELP_CELL = (236, 222, 196)


def help_turn(block, angle):
    """The 3x3 board with the 2x2 block (column, row from the top) a swipe at `angle` turns a
    quarter turn counter-clockwise: the block gold, the swipe across it, the turn round it."""
    svg = Svg(256, 256)
    svg.add('<rect x="8" y="8" width="240" height="240" rx="28" fill="%s" stroke="%s" stroke-width="6"/>' % (
        hexc((250, 244, 230)), hexc(light(HELP_INK, 0.3))))
    for column in range(3):
        for row in range(3):
            turned = block[0] <= column <= block[0] + 1 and block[1] <= row <= block[1] + 1
            fill = GOLD if turned else HELP_CELL
            svg.add('<rect x="%d" y="%d" width="68" height="68" rx="14" fill="%s"/>' % (
                22 + column * 74, 22 + row * 74, hexc(fill)))
    cx, cy = 93 + block[0] * 74, 93 + block[1] * 74
    # Counter-clockwise on screen: three quarters of a ring from the right, by the top and
    # the left, its head at the bottom heading right.
    turn = hexc(dark(GOLD, 0.55))
    svg.add('<path d="M%s,%sA50,50 0 1 0 %s,%s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (
        num(cx + 50), num(cy), num(cx), num(cy + 50), turn))
    head = place([(-16, -14), (0, 0), (-16, 14)], cx + 4, cy + 50, 1)
    svg.add('<path d="M%s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (poly(head, closed=False)[1:], turn))
    svg.add(arrow(cx, cy, angle, 74, hexc(HELP_INK), 14))
    return svg


def help_well(svg):
    """Three columns of the drop board's well, a fruit's width each."""
    svg.add('<rect x="20" y="8" width="216" height="240" rx="24" fill="%s" stroke="%s" stroke-width="6"/>' % (
        hexc((250, 244, 230)), hexc(light(HELP_INK, 0.3))))
    for x in (92, 164):
        svg.add('<path d="M%d,20V236" stroke="%s" stroke-width="3" stroke-dasharray="8 8"/>' % (
            x, hexc(HELP_CELL)))


def help_fruit(svg, cx, cy, faint=False):
    colour = LADDER[4]
    if faint:
        svg.add('<circle cx="%s" cy="%s" r="28" fill="none" stroke="%s" stroke-width="4" stroke-dasharray="7 6" '
                'opacity=".7"/>' % (num(cx), num(cy), hexc(colour)))
        return
    svg.add('<circle cx="%s" cy="%s" r="30" fill="%s" stroke="%s" stroke-width="4"/>' % (
        num(cx), num(cy), svg.radial([(0, light(colour, 0.4)), (1, colour)], fx=0.35, fy=0.3),
        hexc(dark(colour, 0.45))))


def help_drop_steer():
    """A swipe sideways moves the falling fruit one column."""
    svg = Svg(256, 256)
    help_well(svg)
    help_fruit(svg, 56, 70, faint=True)
    help_fruit(svg, 200, 70, faint=True)
    help_fruit(svg, 128, 70)
    svg.add(arrow(80, 170, 180, 84, hexc(HELP_INK), 14))
    svg.add(arrow(176, 170, 0, 84, hexc(HELP_INK), 14))
    return svg


def help_drop_hold():
    """A finger held to one side keeps steering, a column at a time."""
    svg = Svg(256, 256)
    help_well(svg)
    help_fruit(svg, 56, 70)
    for x in (128, 200):
        help_fruit(svg, x, 70, faint=True)
    for x in (110, 146, 182):
        svg.add('<path d="M%d,150L%d,170L%d,190" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round" '
                'stroke-linejoin="round"/>' % (x, x + 18, x, hexc(dark(GOLD, 0.35))))
    svg.add('<circle cx="64" cy="170" r="24" fill="%s" fill-opacity=".8"/>' % hexc(HELP_INK))
    svg.add('<circle cx="64" cy="170" r="36" fill="none" stroke="%s" stroke-width="5" opacity=".5"/>' % hexc(HELP_INK))
    return svg


def help_drop_drop():
    """A swipe down drops the fruit to where it lands."""
    svg = Svg(256, 256)
    help_well(svg)
    help_fruit(svg, 128, 52)
    help_fruit(svg, 128, 204, faint=True)
    svg.add(arrow(128, 128, 90, 76, hexc(HELP_INK), 14))
    return svg


def panel_pause():
    w, h = 800, 960
    svg = panel(w, h, (176, 118, 70), (255, 248, 232))
    # The ribbon carries the title, whose label is centred 95 below the top.
    ribbon(svg, w / 2, 60, 520, (96, 170, 84))
    leaf(svg, w / 2, h - 84, 74, 200)
    leaf(svg, w / 2, h - 84, 74, -20, LEAF_DARK)
    dots(svg, [(w / 2, h - 88)], 12, (226, 70, 70))
    return svg


def panel_help(h):
    """A card of the How to play page, 1000 wide, as the page shows it."""
    w = 1000
    return panel(w, h, (176, 118, 70), (255, 250, 238))


def stick_ring():
    # White lines on dark shadows, over a faint shade: it reads on the sky, on the near-white
    # well and on the cream trays alike.
    svg = Svg(256, 256)
    svg.add('<circle cx="128" cy="128" r="112" fill="%s"/>' % svg.radial(
        [(0, RIM, 0.04), (0.8, RIM, 0.1), (1, RIM, 0.2)]))
    svg.add('<circle cx="128" cy="128" r="112" fill="none" stroke="%s" stroke-width="16" stroke-opacity=".4"/>' %
            hexc(RIM))
    svg.add('<circle cx="128" cy="128" r="112" fill="none" stroke="#ffffff" stroke-width="8" stroke-opacity=".9"/>')
    svg.add('<circle cx="128" cy="128" r="96" fill="none" stroke="%s" stroke-width="3" stroke-opacity=".25"/>' %
            hexc(RIM))
    chevrons = []
    for a in (0, 90, 180, 270):
        pts = place([(0.74, -0.12), (0.84, 0), (0.74, 0.12)], 128, 128, 112, rot=a)
        chevrons.append(poly(pts, closed=False))
    for colour, width, opacity in ((hexc(RIM), 13, ".4"), ("#ffffff", 7, ".9")):
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" '
                'stroke-linejoin="round" stroke-opacity="%s"/>' % ("".join(chevrons), colour, width, opacity))
    return svg


def stick_knob():
    svg = Svg(256, 256)
    svg.add('<circle cx="128" cy="140" r="104" fill="#2e1a26" opacity=".18"/>')
    # A darker edge than its face, so the knob shows on white too.
    svg.add('<circle cx="128" cy="128" r="104" fill="%s" stroke="%s" stroke-width="6" opacity=".92"/>' % (svg.radial(
        [(0, (255, 255, 255)), (0.6, (236, 244, 236)), (1, (190, 208, 196))], fx=0.35, fy=0.3), hexc((112, 136, 120))))
    svg.add('<circle cx="128" cy="128" r="64" fill="none" stroke="%s" stroke-width="6" opacity=".7"/>' % hexc(
        (170, 196, 176)))
    shine(svg, 96, 88, 40, 22, -30, 0.8)
    return svg


# ---------------------------------------------------------------- boards


FRAME_RIM = 20  # of 512: the border is the outer 4%, the tray the middle 92%
FRAME_CELLS = 0.75  # of the tray: where the 3x3 cells lie while the frame rests


def wood_frame(c, inner_colour, decorate):
    """A 1:1 frame with a thin border and a light tray; the 3x3 cells are faintly marked in the
    middle of the tray, where the tiles sit while the frame rests."""
    svg = Svg(512, 512)
    svg.add('<rect x="4" y="8" width="506" height="504" rx="40" fill="#2e1a26" opacity=".22"/>')
    svg.add('<rect x="2" y="2" width="508" height="506" rx="40" fill="%s" stroke="%s" stroke-width="4"/>' % (
        svg.linear([(0, light(c, 0.2)), (1, dark(c, 0.2))]), hexc(dark(c, 0.5))))
    decorate(svg)
    inner = 512 - 2 * FRAME_RIM
    svg.add('<rect x="%d" y="%d" width="%d" height="%d" rx="28" fill="%s" stroke="%s" stroke-width="4"/>' % (
        FRAME_RIM, FRAME_RIM, inner, inner, svg.radial([(0, light(inner_colour, 0.4)), (1, inner_colour)]),
        hexc(dark(c, 0.35))))
    board = inner * FRAME_CELLS
    cell = board / 3
    start = 256 - board / 2
    cells = []
    for r in range(3):
        for col in range(3):
            cells.append('<rect x="%s" y="%s" width="%s" height="%s" rx="18"/>' % (
                num(start + col * cell + 5), num(start + r * cell + 5), num(cell - 10), num(cell - 10)))
    svg.add('<g fill="%s" fill-opacity=".3">%s</g>' % (hexc(dark(inner_colour, 0.1)), "".join(cells)))  # apart
    return svg


def wood_grain(svg):
    rng = random.Random(11)
    lines = []
    for i in range(3):
        for edge in (6 + i * 4, 506 - i * 4):
            lines.append("M30,%sQ256,%s 482,%s" % (num(edge), num(edge + rng.uniform(-2, 2)), num(edge)))
            lines.append("M%s,30Q%s,256 %s,482" % (num(edge), num(edge + rng.uniform(-2, 2)), num(edge)))
    svg.add('<path d="%s" fill="none" stroke="#5a3a20" stroke-width="1.5" opacity=".35"/>' % "".join(lines))
    dots(svg, [(11, 11), (501, 11), (11, 501), (501, 501)], 6, (92, 60, 34), 0.8)
    dots(svg, [(10, 9), (500, 9), (10, 499), (500, 499)], 2, (230, 200, 160), 0.8)


def leafy_border(svg):
    # Small leaves lying along the thin border, and a berry in each corner.
    rng = random.Random(12)
    for i in range(36):
        side = i % 4
        u = 40 + (i // 4) * 54 + rng.uniform(-8, 8)
        x, y = [(u, 10), (502, u), (512 - u, 502), (10, 512 - u)][side]
        leaf(svg, x, y, rng.uniform(26, 32), side * 90 + rng.uniform(-12, 12), LEAF if i % 2 else LEAF_DARK, 0.4)
    dots(svg, [(12, 12), (500, 12), (12, 500), (500, 500)], 10, (226, 70, 70))
    dots(svg, [(9, 8), (497, 8), (9, 496), (497, 496)], 3, WHITE, 0.7)


WELL_LIP = 25  # above the ten rows: a fruit coming in at the top stays inside the border


def drop_grid():
    """The 6x10 well, one cell per 100 px, with no margin but a lip above the top row; opaque,
    so the background does not show through behind the fruits."""
    svg = Svg(600, 1000 + WELL_LIP)
    svg.add('<rect x="2" y="2" width="596" height="%d" rx="26" fill="%s" stroke="#ffffff" stroke-width="4" '
            'stroke-opacity=".85"/>' % (996 + WELL_LIP, svg.linear([(0, (250, 250, 244)),
                                                                     (1, (226, 238, 222))])))
    lines = "".join("M%d,%dV%d" % (i * 100, 12 + WELL_LIP, 988 + WELL_LIP) for i in range(1, 6)) + "".join(
        "M12,%dH588" % (j * 100 + WELL_LIP) for j in range(1, 10))
    svg.add('<path d="%s" stroke="#6a7f66" stroke-width="2" stroke-dasharray="8 10" opacity=".35"/>' % lines)
    return svg


def danger_line():
    svg = Svg(1280, 100)
    svg.add('<path d="M20,50H1260" stroke="#ff5a5a" stroke-width="30" stroke-linecap="round" opacity=".18"/>')
    svg.add('<path d="M30,50H1250" stroke="#e8283c" stroke-width="14" stroke-linecap="round" '
            'stroke-dasharray="44 30"/>')
    svg.add('<path d="M30,46H1250" stroke="#ff9a9a" stroke-width="4" stroke-linecap="round" '
            'stroke-dasharray="44 30"/>')
    return svg


def warning():
    svg = Svg(128, 128)
    svg.add('<circle cx="64" cy="64" r="62" fill="%s"/>' % svg.radial([(0.6, WHITE, 0.5), (1, WHITE, 0)]))
    # A rounded triangle with the exclamation mark cut out, so whatever lies behind shows through the cut.
    cut = svg.mask('<path d="M64,22L108,100H20Z" fill="#fff" stroke="#fff" stroke-width="18" stroke-linejoin="round"/>'
                   '<path d="M58,46H70L68,80H60Z" fill="#000" stroke="#000" stroke-width="4" stroke-linejoin="round"/>'
                   '<circle cx="64" cy="92" r="7" fill="#000"/>')
    svg.add('<rect width="128" height="128" fill="#ffffff" mask="%s"/>' % cut)
    return svg


# ---------------------------------------------------------------- effects


def burst_star():
    """Rays and a glowing ring around a clear middle, so the merged fruit's number shows through."""
    svg = Svg(256, 256)
    svg.add('<circle cx="128" cy="128" r="126" fill="%s"/>' % svg.radial(
        [(0, WHITE, 0), (0.48, WHITE, 0), (0.62, WHITE, 0.75), (0.8, WHITE, 0.35), (1, WHITE, 0)]))
    rays = []
    for i in range(8):
        a = math.radians(i * 45 - 90)
        ca, sa = math.cos(a), math.sin(a)
        width = 14 if i % 2 == 0 else 9
        outer = 124 if i % 2 == 0 else 104
        rays.append(poly([(128 + 74 * ca - width * sa, 128 + 74 * sa + width * ca), (128 + outer * ca, 128 + outer * sa),
                          (128 + 74 * ca + width * sa, 128 + 74 * sa - width * ca)]))
    svg.add('<path d="%s" fill="#ffffff" opacity=".95"/>' % "".join(rays))
    return svg


def burst_ring():
    svg = Svg(256, 256)
    svg.add('<circle cx="128" cy="128" r="124" fill="%s"/>' % svg.radial(
        [(0, WHITE, 0), (0.6, WHITE, 0.1), (0.8, WHITE, 0.9), (0.9, WHITE, 0.5), (1, WHITE, 0)]))
    dots(svg, ring_points(128, 128, 104, 104, 12, -75), 7, WHITE, 0.95)
    return svg


def particle():
    svg = Svg(128, 128)
    # A petal: round at the left, tapering to a point at the right (+x).
    svg.add('<path d="M14,64C14,34 60,30 118,64C60,98 14,94 14,64Z" fill="#ffffff"/>')
    svg.add('<path d="M22,64Q70,58 112,64" fill="none" stroke="#ffffff" stroke-width="4" opacity=".6"/>')
    return svg


def finger():
    svg = Svg(128, 128)
    # A replayed finger: white, drawn faint by the host; the dark rim keeps it seen on light ground.
    svg.add('<circle cx="64" cy="64" r="60" fill="#ffffff" stroke="#2e1a26" stroke-width="6" stroke-opacity=".6"/>')
    return svg


# ---------------------------------------------------------------- panels and badges


def panel(width, height, c, inner, svg=None):
    svg = svg or Svg(width, height)
    svg.add('<rect x="8" y="20" width="%d" height="%d" rx="48" fill="#2e1a26" opacity=".25"/>' % (
        width - 16, height - 28))
    svg.add('<rect x="8" y="8" width="%d" height="%d" rx="48" fill="%s" stroke="%s" stroke-width="8"/>' % (
        width - 16, height - 28, svg.linear([(0, light(c, 0.2)), (1, dark(c, 0.15))]), hexc(dark(c, 0.45))))
    svg.add('<rect x="36" y="36" width="%d" height="%d" rx="30" fill="%s" stroke="%s" stroke-width="4"/>' % (
        width - 72, height - 84, svg.linear([(0, light(inner, 0.5)), (1, inner)]), hexc(light(c, 0.4))))
    return svg


def ribbon(svg, cx, y, width, c, height=70, bow=24):
    # A band `height` deep whose edges bow up by `bow` in the middle, with notched tails.
    w = width / 2
    tail = hexc(dark(c, 0.3))
    notch = y + (height + 20) / 2
    svg.add('<path d="M%s,%sL%s,%sL%s,%sL%s,%sL%s,%sZ" fill="%s"/>' % (
        num(cx - w - 50), num(y + 10), num(cx - w + 20), num(y + 10), num(cx - w + 20), num(y + height + 10),
        num(cx - w - 50), num(y + height + 10), num(cx - w - 24), num(notch), tail))
    svg.add('<path d="M%s,%sL%s,%sL%s,%sL%s,%sL%s,%sZ" fill="%s"/>' % (
        num(cx + w + 50), num(y + 10), num(cx + w - 20), num(y + 10), num(cx + w - 20), num(y + height + 10),
        num(cx + w + 50), num(y + height + 10), num(cx + w + 24), num(notch), tail))
    svg.add('<path d="M%s,%sQ%s,%s %s,%sV%sQ%s,%s %s,%sZ" fill="%s" stroke="%s" stroke-width="4"/>' % (
        num(cx - w), num(y), num(cx), num(y - bow), num(cx + w), num(y), num(y + height), num(cx),
        num(y + height - bow), num(cx - w), num(y + height), svg.linear([(0, light(c, 0.25)), (1, dark(c, 0.1))]),
        hexc(dark(c, 0.45))))


# The panels are drawn at the size the scenes show them, so none is stretched.
def panel_win():
    w, h = 860, 760
    sx, sy = w / 800, h / 600
    svg = Svg(w, h)
    rng = random.Random(21)
    confetti = []
    for _ in range(40):
        x = rng.uniform(20, 780) * sx
        y = rng.choice([rng.uniform(20, 190), rng.uniform(430, 560)]) * sy
        colour = rng.choice([(240, 80, 90), (250, 200, 40), (90, 190, 110), (120, 140, 240), (250, 140, 190)])
        confetti.append('<rect x="%s" y="%s" width="14" height="8" rx="3" fill="%s" transform="rotate(%s %s %s)"/>' % (
            num(x), num(y), hexc(colour), num(rng.uniform(0, 180)), num(x), num(y)))
    panel(w, h, (250, 190, 60), (255, 246, 214), svg)
    svg.add("<g opacity=\".85\">%s</g>" % "".join(confetti[:14]))
    ribbon(svg, w / 2, 40, 440, (226, 64, 80))
    for x, y, r in ((120, 140, 16), (680, 140, 16), (110, 470, 12), (690, 470, 12), (400, 500, 10)):
        sparkle(svg, x * sx, y * sy, r, (250, 190, 40))
    svg.add('<g opacity=".7">%s</g>' % "".join(confetti[14:]))
    leaf(svg, 64, h - 80, 70, -40)
    leaf(svg, w - 64, h - 80, 70, 220)
    return svg


def panel_gameover():
    w, h = 860, 620
    svg = panel(w, h, (118, 146, 170), (240, 244, 246))
    leaf(svg, 70, h - 80, 90, -50, (120, 160, 110))
    leaf(svg, 70, h - 80, 70, -10, (100, 140, 100))
    leaf(svg, w - 70, h - 80, 90, 230, (120, 160, 110))
    leaf(svg, w - 70, h - 80, 70, 190, (100, 140, 100))
    svg.add('<path d="M%s,96H%s" stroke="%s" stroke-width="6" stroke-linecap="round" opacity=".5"/>' % (
        num(w / 2 - 100), num(w / 2 + 100), hexc((118, 146, 170))))
    return svg


def panel_results():
    w, h = 900, 1000
    svg = panel(w, h, (176, 118, 70), (255, 248, 232))
    # The ribbon carries the title, whose label (660 x 80) is centred 90 below the top, inside
    # the band wherever it runs; the dashes part the score from the best.
    ribbon(svg, w / 2, 50, 740, (96, 170, 84), 88, 12)
    svg.add('<path d="M%s,%sH%s" stroke="%s" stroke-width="4" stroke-linecap="round" stroke-dasharray="2 14" '
            'opacity=".5"/>' % (num(w / 2 - 260), num(h * 0.525), num(w / 2 + 260), hexc((176, 118, 70))))
    leaf(svg, w / 2, h - 84, 74, 200)
    leaf(svg, w / 2, h - 84, 74, -20, LEAF_DARK)
    dots(svg, [(w / 2, h - 88)], 12, (226, 70, 70))
    return svg


def score_plate():
    svg = Svg(430, 210)
    c = (176, 118, 70)
    svg.add('<rect x="6" y="16" width="418" height="188" rx="60" fill="#2e1a26" opacity=".22"/>')
    svg.add('<rect x="6" y="6" width="418" height="188" rx="60" fill="%s" stroke="%s" stroke-width="6"/>' % (
        svg.linear([(0, light(c, 0.25)), (1, dark(c, 0.15))]), hexc(dark(c, 0.5))))
    svg.add('<rect x="28" y="26" width="374" height="148" rx="44" fill="%s" stroke="%s" stroke-width="3"/>' % (
        svg.linear([(0, (255, 252, 240)), (1, (246, 232, 204))]), hexc(dark(c, 0.3))))
    leaf(svg, 40, 40, 50, 200)
    leaf(svg, 390, 40, 50, -20)
    return svg


def win_badge():
    svg = Svg(256, 256)
    svg.add('<circle cx="128" cy="136" r="112" fill="%s"/>' % svg.radial([(0, (255, 240, 180), 0.9),
                                                                          (1, (255, 240, 180), 0)]))
    crown(svg, 128, 130, 190, 130)
    for x, y, r in ((36, 52, 14), (222, 58, 12), (216, 212, 10)):
        sparkle(svg, x, y, r, (255, 220, 90))
    return svg


def tile_shadow():
    svg = Svg(256, 256)
    svg.add('<circle cx="128" cy="128" r="126" fill="%s"/>' % svg.radial(
        [(0, WHITE, 0.55), (0.7, WHITE, 0.3), (1, WHITE, 0)]))
    # Twelve petals: the wreath looks the same every 30 degrees, so a slow spin reads as a shimmer.
    petals = []
    for i in range(12):
        a = i * 30
        petals.append('<ellipse cx="128" cy="40" rx="22" ry="36" transform="rotate(%d 128 128)"/>' % a)
    svg.add('<g fill="%s" opacity=".45">%s</g>' % (hexc((255, 250, 226)), "".join(petals)))
    svg.add('<circle cx="128" cy="128" r="84" fill="none" stroke="#ffffff" stroke-width="4" opacity=".5"/>')
    return svg


def icon():
    svg = Svg(512, 512)
    svg.add('<rect width="512" height="512" rx="112" fill="%s"/>' % svg.linear(
        [(0, (150, 214, 246)), (0.6, (210, 240, 220)), (1, (120, 190, 96))]))
    svg.add('<path d="M0,400Q128,350 256,380T512,370V400Q512,512 400,512H112Q0,512 0,400Z" fill="%s"/>' % hexc(
        (96, 170, 80)))
    inner = Svg(256, 256)
    round_apple(inner, LADDER[2])
    svg.defs.extend(d.replace('id="', 'id="i').replace("url(#", "url(#i") for d in inner.defs)
    svg.add('<g transform="translate(56 40) scale(1.56)">%s</g>' % "".join(b.replace("url(#", "url(#i")
                                                                          for b in inner.body))
    sparkle(svg, 400, 96, 30)
    sparkle(svg, 440, 160, 16)
    return svg


def ui_pictures():
    out = backgrounds()
    for name, colour in BUTTON_COLOURS.items():
        out["button_" + name] = wide_button(colour)
    out["button_home"] = round_button((64, 170, 200), house_icon)
    out["button_again"] = round_button((250, 150, 40), replay_icon)
    out["button_sound_on"] = round_button((64, 170, 200), lambda colour: speaker_icon(colour, True))
    out["button_sound_off"] = round_button((120, 140, 156), lambda colour: speaker_icon(colour, False))
    out["button_pause"] = round_button((64, 170, 200), pause_icon)
    out["button_help"] = round_button((250, 150, 40), question_icon)
    out["button_daily"] = round_button((90, 170, 70), calendar_icon)
    out["button_drop1"] = fruit_button(strawberry, LADDER[32])
    out["button_drop3"] = fruit_button(orange_wheel, LADDER[16])
    for ch in "0123456789":
        out["digit_" + ch] = digit(ch)
    for ch in "12345":
        out["countdown_" + ch] = countdown_digit(ch)
    out["new_best"] = new_best()
    out["best_cup"] = best_cup()
    out["hint_drop"] = hint_drop()
    out["hint_turn"] = hint_turn()
    # Top left block up, top right right, bottom right down, bottom left left.
    for name, block, angle in (("up", (0, 0), -90), ("right", (1, 0), 0), ("down", (1, 1), 90), ("left", (0, 1), 180)):
        out["help_turn_" + name] = help_turn(block, angle)
    out["help_drop_steer"] = help_drop_steer()
    out["help_drop_hold"] = help_drop_hold()
    out["help_drop_drop"] = help_drop_drop()
    out["stick_ring"] = stick_ring()
    out["stick_knob"] = stick_knob()
    out["board_frame"] = wood_frame((176, 118, 70), (248, 240, 220), wood_grain)
    out["board_frame2"] = wood_frame((110, 168, 90), (242, 248, 226), leafy_border)
    out["drop_grid"] = drop_grid()
    out["danger_line"] = danger_line()
    out["warning"] = warning()
    out["burst_e1"] = burst_star()
    out["burst_e2"] = burst_ring()
    out["particle"] = particle()
    out["finger"] = finger()
    out["panel_win"] = panel_win()
    out["panel_gameover"] = panel_gameover()
    out["panel_results"] = panel_results()
    out["panel_pause"] = panel_pause()
    out["panel_help_turn"] = panel_help(720)
    out["panel_help_drop"] = panel_help(680)
    out["score_plate"] = score_plate()
    out["win_badge"] = win_badge()
    out["tile_shadow"] = tile_shadow()
    out["icon"] = icon()
    return out


# ---------------------------------------------------------------- output


def write(relative, svg):
    path = os.path.join(ASSETS, relative + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(svg.text())


# Colour-vision-deficiency simulations as linear-RGB matrices (full severity), for checking
# that shape and number, not hue alone, tell the rungs apart.
VISION = {
    "normal": None,
    "deuteranopia": "0.367 0.861 -0.228 0 0 0.28 0.673 0.047 0 0 -0.012 0.043 0.969 0 0 0 0 0 1 0",
    "protanopia": "0.152 1.053 -0.205 0 0 0.115 0.786 0.099 0 0 -0.004 -0.048 1.052 0 0 0 0 0 1 0",
    "tritanopia": "1.256 -0.077 -0.179 0 0 -0.078 0.931 0.148 0 0 0.005 0.691 0.304 0 0 0 0 0 1 0",
}


def ladder_sheets(folder):
    """One SVG per kind of vision, every skin a row of its ladder; a checking aid, not an asset."""
    os.makedirs(folder, exist_ok=True)
    for vision, matrix in VISION.items():
        sheet = Svg(13 * 130, len(SKINS) * 130)
        if matrix:
            sheet.defs.append('<filter id="v" color-interpolation-filters="linearRGB"><feColorMatrix type="matrix" '
                              'values="%s"/></filter>' % matrix)
        cells = ['<rect width="100%" height="100%" fill="#e8e0d0"/>']
        for row, (skin, drawings, values) in enumerate(SKINS):
            for column, value in enumerate(values):
                fruit = fruit_picture(drawings[value], value)
                prefix = "s%d_%d_" % (row, column)
                defs = "".join(d.replace('id="', 'id="' + prefix).replace("url(#", "url(#" + prefix) for d in fruit.defs)
                body = "".join(b.replace("url(#", "url(#" + prefix) for b in fruit.body)
                cells.append('<svg x="%d" y="%d" width="128" height="128" viewBox="0 0 256 256"><defs>%s</defs>%s</svg>'
                             % (column * 130, row * 130, defs, body))
        sheet.add('<g%s>%s</g>' % (' filter="url(#v)"' if matrix else "", "".join(cells)))
        with open(os.path.join(folder, "ladders-%s.svg" % vision), "w", encoding="utf-8") as f:
            f.write(sheet.text())
    print("draw-art: wrote the ladder sheets under %s" % folder)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--sheets":
        ladder_sheets(sys.argv[2])
        return
    if len(sys.argv) != 1:
        sys.exit("usage: draw-art.py [--sheets FOLDER]")
    count = 0
    for skin, drawings, values in SKINS:
        for value in values:
            write("fruits/%s/%d" % (skin, value), fruit_picture(drawings[value], value))
            count += 1
    for name, svg in ui_pictures().items():
        write("ui/" + name, svg)
        count += 1
    print("draw-art: wrote %d pictures under %s" % (count, ASSETS))


if __name__ == "__main__":
    main()
