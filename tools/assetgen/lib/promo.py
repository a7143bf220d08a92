"""The maker's other apps as they appear in promotion pictures (poster, banners, icons): a name, a
colour and an icon motif each, so every promotion picture of one app looks alike."""
import math

import cairo

import paint
from paint import tint, shade, rgba

APPS = [
    {"name": "ABC Garden", "tagline": "Letters A to Z", "colour": paint.GRASS, "motif": "letters"},
    {"name": "Shape Safari", "tagline": "Circles, squares and more", "colour": paint.TEAL,
     "motif": "shapes"},
    {"name": "Colour Splash", "tagline": "Paint the rainbow", "colour": paint.PURPLE,
     "motif": "rainbow"},
    {"name": "Puzzle Pals", "tagline": "Jigsaws for little hands", "colour": paint.ORANGE,
     "motif": "puzzle"},
]


def _letters(ctx, cx, cy, s):
    for i, (letter, colour) in enumerate((("A", paint.CORAL), ("B", paint.SKY), ("C", paint.SUN))):
        k = s * 0.28
        x = cx + (i - 1) * k * 1.05
        y = cy + (0 if i == 1 else k * 0.35) - (k * 0.35 if i == 1 else 0)
        paint.fill_outline(ctx, lambda c, x=x, y=y: paint.rounded_rect(c, x - k / 2, y - k / 2, k, k,
                                                                       k * 0.2),
                           paint.vertical_gradient(y - k / 2, y + k / 2, tint(colour, 0.3), colour),
                           paint.PLUM, max(2.0, s * 0.03))
        paint.text(ctx, letter, x, y, k * 0.62, paint.WHITE, paint.PLUM, max(1.5, s * 0.015))


def _shapes(ctx, cx, cy, s):
    w = max(2.0, s * 0.03)
    k = s * 0.2
    paint.fill_outline(ctx, lambda c: paint.circle(c, cx - k * 1.1, cy + k * 0.45, k * 0.62), paint.CORAL,
                       paint.PLUM, w)
    paint.fill_outline(ctx, lambda c: paint.polygon(c, [(cx, cy - k * 1.25), (cx + k * 0.75, cy),
                                                        (cx - k * 0.75, cy)]), paint.SUN, paint.PLUM, w)
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, cx + k * 0.45, cy - k * 0.1, k * 1.1, k * 1.1,
                                                         k * 0.15), paint.SKY, paint.PLUM, w)


def _rainbow(ctx, cx, cy, s):
    colours = [paint.CORAL, paint.ORANGE, paint.SUN, paint.GRASS, paint.SKY, paint.PURPLE]
    band = s * 0.05
    r0 = s * 0.36
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    for i, colour in enumerate(colours):
        ctx.new_path()
        ctx.arc(cx, cy + s * 0.16, r0 - i * band, math.pi, 2 * math.pi)
        ctx.set_source_rgba(*rgba(colour))
        ctx.set_line_width(band + 0.5)
        ctx.stroke()
    ctx.restore()
    for x in (cx - r0 + band * 2.5, cx + r0 - band * 2.5):
        paint.cloud(ctx, x, cy + s * 0.2, s * 0.3, paint.WHITE, None, 1.0)


def _puzzle(ctx, cx, cy, s):
    """Four jigsaw pieces in a square, each joined to its neighbours by round knobs."""
    k = s * 0.19
    w = max(2.5, s * 0.035)
    pieces = ((paint.CORAL, -1, -1), (paint.SKY, 1, -1), (paint.SUN, -1, 1), (paint.GRASS, 1, 1))
    for colour, sx, sy in pieces:
        x, y = cx + sx * k * 1.02 - k, cy + sy * k * 1.02 - k
        paint.fill_outline(ctx, lambda c, x=x, y=y: paint.rounded_rect(c, x, y, 2 * k, 2 * k, k * 0.3),
                           paint.vertical_gradient(y, y + 2 * k, tint(colour, 0.35), colour), paint.PLUM, w)
    # Knobs on the seams, each in the colour of the piece it belongs to.
    for colour, x, y in ((paint.CORAL, cx, cy - k), (paint.SKY, cx + k, cy), (paint.GRASS, cx, cy + k),
                         (paint.SUN, cx - k, cy)):
        paint.fill_outline(ctx, lambda c, x=x, y=y: paint.circle(c, x, y, k * 0.42), colour, paint.PLUM, w)


MOTIFS = {"letters": _letters, "shapes": _shapes, "rainbow": _rainbow, "puzzle": _puzzle}


def icon(ctx, app, x, y, s):
    """App icon: a glossy rounded square of side s at (x, y) with the app's motif."""
    colour = app["colour"]
    path = lambda c: paint.rounded_rect(c, x, y, s, s, s * 0.22)
    paint.fill_outline(ctx, path, paint.radial_gradient(x + s * 0.3, y + s * 0.25, s * 1.1,
                                                        tint(colour, 0.55), shade(colour, 0.1)),
                       paint.PLUM, max(2.5, s * 0.04))
    ctx.save()
    path(ctx)
    ctx.clip()
    paint.sunburst(ctx, x + s / 2, y + s / 2, s * 0.75, paint.WHITE, 12, 0.25)
    ctx.restore()
    MOTIFS[app["motif"]](ctx, x + s / 2, y + s / 2, s)
    paint.gloss(ctx, x, y, s, s, s * 0.22, 0.3)


def icon_picture(app, size):
    surface, ctx = paint.canvas(size, size)
    inset = max(2.0, size * 0.03)
    icon(ctx, app, inset, inset, size - 2 * inset)
    return surface
