"""The nine find-the-difference scenes: a calm backdrop and the ten objects at the ten spots.

Each spot is (thing, size in px, colour, change). The change says how the object differs on the
changed side: ("colour", other colour), "missing" (only the unchanged side has it), "added" (only
the changed side has it) or "turned" (mirrored; only for things that look different mirrored).
Backdrops are drawn in window coordinates (WINDOW's width x height, y down) and never depend on
the side, so everything but the ten objects is the same in both halves.
"""
import math
import random

import paint
import scenery
from paint import (BLUE, CORAL, CREAM, GRASS, ORANGE, PINK, PLUM, PURPLE, SKY, SUN, TEAL, WHITE,
                   WOOD, rgba, shade, tint)


def _band(ctx, w, y0, y1, top, bottom):
    ctx.rectangle(0, y0, w, y1 - y0)
    ctx.set_source(paint.vertical_gradient(y0, y1, top, bottom))
    ctx.fill()


def _box(ctx, x, y, w, h, colour, r=6, width=3.0):
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, x, y, w, h, r),
                       paint.vertical_gradient(y, y + h, tint(colour, 0.2), shade(colour, 0.1)),
                       tint(PLUM, 0.25), width)


def _waves(ctx, w, y, colour, amplitude=5, period=46, width=3.0):
    ctx.save()
    ctx.set_source_rgba(*rgba(colour, 0.7))
    ctx.set_line_width(width)
    ctx.move_to(0, y)
    for x in range(0, w + 1, 4):
        ctx.line_to(x, y + amplitude * math.sin(x * 2 * math.pi / period))
    ctx.stroke()
    ctx.restore()


def park(ctx, w, h):
    rng = random.Random(101)
    scenery.sky(ctx, w, h)
    scenery.clouds(ctx, w, 130, 200, 2, rng, 0.7, (90, 130))
    scenery.hill(ctx, w, h, 262, 14, tint(TEAL, 0.55), 0.6, 1.1)
    scenery.hill(ctx, w, h, 300, 10, tint(GRASS, 0.35), 2.2, 1.4)
    ctx.save()
    ctx.move_to(150, h)
    ctx.curve_to(190, 520, 120, 400, 210, 310)
    ctx.line_to(250, 310)
    ctx.curve_to(200, 400, 300, 520, 300, h)
    ctx.close_path()
    ctx.set_source_rgb(*tint(SUN, 0.6))
    ctx.fill()
    ctx.restore()
    paint.fill_outline(ctx, lambda c: paint.ellipse(c, 400, 515, 92, 40),
                       paint.vertical_gradient(475, 555, tint(SKY, 0.2), SKY), tint(PLUM, 0.3), 3)
    _waves(ctx, 0, 515, WHITE)
    scenery.tree(ctx, 78, 430, 210, tint(GRASS, 0.1), tint(PLUM, 0.3))
    _box(ctx, 300, 392, 100, 12, WOOD)
    _box(ctx, 300, 410, 100, 10, WOOD)
    for x in (310, 382):
        _box(ctx, x, 416, 8, 26, shade(WOOD, 0.2), 2)
    scenery.grass_blades(ctx, 0, w, 640, 60, rng)
    scenery.meadow_flowers(ctx, 300, 490, 580, 640, 10, rng, (5, 8))


def kitchen(ctx, w, h):
    _band(ctx, w, 0, 410, tint(SUN, 0.75), tint(ORANGE, 0.75))
    _band(ctx, w, 560, h, tint(SKY, 0.9), tint(SKY, 0.8))
    ctx.save()
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(2)
    for y in range(250, 410, 32):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    for x in range(0, w, 32):
        ctx.move_to(x, 250)
        ctx.line_to(x, 410)
    ctx.stroke()
    ctx.restore()
    _box(ctx, 250, 60, 142, 140, WHITE, 10, 4)
    ctx.rectangle(260, 70, 122, 120)
    ctx.set_source(paint.vertical_gradient(70, 190, tint(SKY, 0.3), tint(SKY, 0.7)))
    ctx.fill()
    paint.cloud(ctx, 300, 110, 60)
    ctx.rectangle(318, 70, 6, 120)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()
    _box(ctx, 240, 196, 162, 12, WOOD, 4)
    _box(ctx, 0, 410, w, 22, WOOD, 4)
    _box(ctx, 0, 432, w, 132, tint(TEAL, 0.45), 0)
    for x in (10, 170):
        _box(ctx, x, 446, 140, 104, tint(TEAL, 0.3), 8)
        _box(ctx, x + 60, 488, 20, 8, shade(WOOD, 0.1), 3)
    _box(ctx, 325, 440, 130, 118, tint(PLUM, 0.75), 8)
    _box(ctx, 340, 500, 100, 48, tint(PLUM, 0.5), 6)
    _box(ctx, 340, 456, 100, 8, tint(PLUM, 0.3), 3)
    for y0 in range(564, h, 28):
        for x0 in range(0, w, 28):
            if (x0 // 28 + y0 // 28) % 2:
                ctx.rectangle(x0, y0, 28, 28)
    ctx.set_source_rgb(*tint(SKY, 0.75))
    ctx.fill()
    ctx.rectangle(0, 564, w, h - 564)
    ctx.set_source_rgba(*rgba(tint(SKY, 0.9), 0.5))
    ctx.fill()


def beach(ctx, w, h):
    rng = random.Random(103)
    scenery.sky(ctx, w, h)
    scenery.sun(ctx, 420, 96, 30, smile=False)
    scenery.clouds(ctx, 300, 140, 200, 2, rng, 0.8, (80, 110))
    _band(ctx, w, 270, 380, tint(TEAL, 0.25), tint(SKY, 0.2))
    for y in (292, 320, 352):
        _waves(ctx, w, y, WHITE, 3, 40, 2.5)
    paint.fill_outline(ctx, lambda c: (c.move_to(0, 372), c.curve_to(160, 356, 330, 390, w, 366),
                                       c.line_to(w, h), c.line_to(0, h), c.close_path()),
                       paint.vertical_gradient(360, h, tint(SUN, 0.55), tint(ORANGE, 0.55)), None)
    ctx.save()
    ctx.translate(340, 590)
    ctx.rotate(-0.12)
    for k, colour in enumerate((CORAL, WHITE, CORAL, WHITE, CORAL)):
        ctx.rectangle(-70 + k * 28, -34, 28, 68)
        ctx.set_source_rgb(*tint(colour, 0.2))
        ctx.fill()
    paint.rounded_rect(ctx, -70, -34, 140, 68, 6)
    ctx.set_source_rgba(*rgba(PLUM, 0.5))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.restore()
    for _ in range(30):
        paint.circle(ctx, rng.uniform(0, w), rng.uniform(390, h), rng.uniform(1.5, 3))
    ctx.set_source_rgba(*rgba(shade(SUN, 0.3), 0.35))
    ctx.fill()


def farm(ctx, w, h):
    rng = random.Random(104)
    scenery.sky(ctx, w, h)
    scenery.hill(ctx, w, h, 280, 16, tint(GRASS, 0.45), 0.3, 1.2)
    roof = [(140, 190), (245, 126), (350, 190)]
    _box(ctx, 158, 186, 174, 110, CORAL, 4)
    paint.fill_outline(ctx, lambda c: paint.polygon(c, roof), shade(CORAL, 0.2), tint(PLUM, 0.25), 4)
    _box(ctx, 212, 226, 66, 70, WHITE, 3)
    ctx.save()
    ctx.set_source_rgb(*shade(CORAL, 0.25))
    ctx.set_line_width(5)
    for a, b in (((216, 230), (274, 292)), ((274, 230), (216, 292))):
        ctx.move_to(*a)
        ctx.line_to(*b)
    ctx.stroke()
    ctx.restore()
    scenery.hill(ctx, w, h, 300, 8, tint(GRASS, 0.25), 1.7, 1.0)
    scenery.tree(ctx, 67, 430, 190, tint(GRASS, 0.1), tint(PLUM, 0.3))
    for x in range(8, w, 46):
        _box(ctx, x, 468, 14, 48, tint(WOOD, 0.45), 3)
    for y in (480, 500):
        _box(ctx, 0, y, w, 8, tint(WOOD, 0.45), 2, 2)
    for y in range(560, h, 30):
        ctx.save()
        ctx.set_source_rgba(*rgba(shade(WOOD, 0.1), 0.35))
        paint.rounded_rect(ctx, 0, y, w, 14, 7)
        ctx.fill()
        ctx.restore()
    scenery.grass_blades(ctx, 0, w, 552, 50, rng)


def underwater(ctx, w, h):
    rng = random.Random(105)
    _band(ctx, w, 0, h, tint(SKY, 0.35), tint(TEAL, 0.35))
    _waves(ctx, w, 26, WHITE, 5, 60, 4)
    ctx.save()
    for x0 in (60, 230, 400):
        ctx.move_to(x0, 0)
        ctx.line_to(x0 + 60, 0)
        ctx.line_to(x0 - 20, 560)
        ctx.line_to(x0 - 90, 560)
        ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.fill()
    ctx.restore()
    paint.fill_outline(ctx, lambda c: (c.move_to(0, 572), c.curve_to(140, 548, 320, 590, w, 560),
                                       c.line_to(w, h), c.line_to(0, h), c.close_path()),
                       paint.vertical_gradient(550, h, tint(SUN, 0.5), tint(WOOD, 0.45)), None)
    for x, tall in ((250, 150), (478, 200), (10, 120)):
        ctx.save()
        ctx.set_source_rgb(*tint(GRASS, 0.15))
        ctx.set_line_width(12)
        ctx.move_to(x, 580)
        ctx.curve_to(x - 16, 580 - tall * 0.4, x + 16, 580 - tall * 0.7, x, 580 - tall)
        ctx.stroke()
        ctx.restore()
    for _ in range(16):
        x, y, r = rng.uniform(0, w), rng.uniform(40, 540), rng.uniform(3, 7)
        paint.fill_outline(ctx, lambda c: paint.circle(c, x, y, r), rgba(WHITE, 0.25), rgba(WHITE, 0.7), 1.5)
    _box(ctx, 330, 600, 90, 40, tint(PLUM, 0.6), 18)
    for x, colour in ((196, CORAL), (372, PINK)):
        _coral(ctx, x, 600, colour)


def _coral(ctx, x, y, colour):
    ctx.save()
    ctx.set_line_cap(1)
    for width, shade_by in ((16, 0.35), (10, 0.0)):
        ctx.set_source_rgb(*(shade(colour, shade_by) if shade_by else tint(colour, 0.25)))
        ctx.set_line_width(width)
        for dx, top in ((-16, -46), (0, -70), (16, -40)):
            ctx.move_to(x, y)
            ctx.curve_to(x, y - 20, x + dx, y + top + 24, x + dx, y + top)
        ctx.stroke()
    ctx.restore()


def bedroom(ctx, w, h):
    _band(ctx, w, 0, 430, tint(PURPLE, 0.78), tint(PINK, 0.8))
    for x in range(0, w, 48):
        ctx.rectangle(x, 0, 24, 430)
    ctx.set_source_rgba(1, 1, 1, 0.2)
    ctx.fill()
    _box(ctx, 165, 24, 210, 172, WHITE, 10, 4)
    ctx.rectangle(175, 34, 190, 152)
    ctx.set_source(paint.vertical_gradient(34, 186, tint(SKY, 0.2), tint(SKY, 0.65)))
    ctx.fill()
    paint.cloud(ctx, 320, 150, 70)
    for x in (150, 345):
        _box(ctx, x, 14, 44, 196, tint(CORAL, 0.35), 14)
    _band(ctx, w, 430, h, tint(WOOD, 0.45), tint(WOOD, 0.3))
    paint.fill_outline(ctx, lambda c: paint.ellipse(c, 190, 570, 170, 56), tint(TEAL, 0.45),
                       tint(PLUM, 0.3), 3)
    paint.fill_outline(ctx, lambda c: paint.ellipse(c, 190, 570, 130, 38), tint(TEAL, 0.25), None)
    _box(ctx, 232, 408, 112, 14, WOOD, 4)
    for x in (240, 326):
        _box(ctx, x, 420, 10, 104, shade(WOOD, 0.15), 3)
    _box(ctx, 392, 350, 92, 74, tint(SKY, 0.2), 8, 3.5)
    _box(ctx, 386, 342, 104, 18, tint(SKY, 0.05), 6, 3.5)
    paint.shiny_star(ctx, 438, 392, 16, SUN, 3)


def garden(ctx, w, h):
    rng = random.Random(107)
    scenery.sky(ctx, w, h)
    scenery.clouds(ctx, w, 80, 140, 2, rng, 0.75, (80, 110))
    scenery.hill(ctx, w, h, 250, 14, tint(TEAL, 0.5), 1.0, 1.3)
    scenery.hill(ctx, w, h, 300, 8, tint(GRASS, 0.3), 0.2, 1.1)
    for x in range(6, w, 38):
        paint.fill_outline(ctx, lambda c, x=x: paint.polygon(c, [(x, 300), (x, 246), (x + 12, 234),
                                                               (x + 24, 246), (x + 24, 300)]),
                           WHITE, tint(PLUM, 0.35), 3)
    _box(ctx, 0, 258, w, 10, WHITE, 3, 2.5)
    _box(ctx, 0, 284, w, 10, WHITE, 3, 2.5)
    for y0 in (400, 520):
        _box(ctx, 10, y0 + 96, w - 20, 24, shade(WOOD, 0.05), 12)
        for x in range(30, w - 20, 44):
            for dx in (-6, 6):
                paint.fill_outline(ctx, lambda c, x=x + dx, y=y0 + 94: paint.ellipse(c, x, y - 8, 5, 10),
                                   tint(GRASS, 0.1), None)
    paint.fill_outline(ctx, lambda c: (c.move_to(200, h), c.curve_to(230, 500, 280, 420, 300, 300),
                                       c.line_to(340, 300), c.curve_to(330, 420, 300, 520, 300, h),
                                       c.close_path()), tint(SUN, 0.55), None)
    scenery.meadow_flowers(ctx, 380, 490, 330, 420, 8, rng, (6, 9))
    scenery.grass_blades(ctx, 0, w, 640, 60, rng)


def space(ctx, w, h):
    rng = random.Random(108)
    _band(ctx, w, 0, h, mix_night(0.2), mix_night(0.45))
    for _ in range(70):
        paint.circle(ctx, rng.uniform(0, w), rng.uniform(0, 560), rng.uniform(1, 2.4))
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()
    paint.fill_outline(ctx, lambda c: paint.circle(c, 430, 215, 46),
                       paint.radial_gradient(415, 200, 60, tint(ORANGE, 0.45), tint(PINK, 0.3)),
                       tint(PLUM, 0.3), 3)
    paint.fill_outline(ctx, lambda c: paint.circle(c, 60, 170, 20),
                       paint.radial_gradient(54, 164, 26, tint(TEAL, 0.5), tint(SKY, 0.2)),
                       tint(PLUM, 0.3), 3)
    paint.fill_outline(ctx, lambda c: (c.move_to(0, 590), c.curve_to(160, 560, 330, 610, w, 575),
                                       c.line_to(w, h), c.line_to(0, h), c.close_path()),
                       paint.vertical_gradient(560, h, tint(PURPLE, 0.55), tint(PURPLE, 0.35)), None)
    for x, y, r in ((200, 620, 16), (330, 606, 10), (430, 630, 12)):
        paint.ellipse(ctx, x, y, r, r * 0.4)
        ctx.set_source_rgba(*rgba(shade(PURPLE, 0.2), 0.4))
        ctx.fill()


def mix_night(t):
    return paint.mix(tint(BLUE, 0.2), tint(PURPLE, 0.45), t)


def winter(ctx, w, h):
    rng = random.Random(109)
    scenery.sky(ctx, w, h, tint(SKY, 0.35), tint(SKY, 0.8))
    scenery.hill(ctx, w, h, 300, 22, tint(SKY, 0.88), 0.8, 1.0)
    scenery.hill(ctx, w, h, 400, 16, WHITE, 2.6, 1.2)
    _box(ctx, 300, 180, 96, 70, tint(CORAL, 0.3), 4)
    paint.fill_outline(ctx, lambda c: paint.polygon(c, [(288, 186), (348, 140), (408, 186)]), WHITE,
                       tint(PLUM, 0.3), 3)
    _box(ctx, 336, 212, 24, 38, tint(WOOD, 0.2), 3)
    for x, y, size in ((150, 292, 44), (460, 300, 52), (20, 420, 48)):
        ctx.save()
        ctx.translate(x, y)
        paint.fill_outline(ctx, lambda c, s=size: paint.polygon(c, [(0, -s * 0.5), (s * 0.36, s * 0.4),
                                                                   (-s * 0.36, s * 0.4)]),
                           tint(TEAL, 0.35), tint(PLUM, 0.3), 3)
        ctx.restore()
    for _ in range(50):
        paint.circle(ctx, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(1.5, 3.5))
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()


SCENES = {
    1: (park, [
        ("sun", 64, SUN, "missing"),
        ("balloon", 70, CORAL, ("colour", SKY)),
        ("ball", 56, BLUE, ("colour", CORAL)),
        ("bee", 54, SUN, "added"),
        ("duck", 62, SUN, "turned"),
        ("butterfly", 56, PURPLE, ("colour", ORANGE)),
        ("bird", 58, SKY, "turned"),
        ("flower", 60, PINK, "missing"),
        ("cloud", 66, WHITE, "added"),
        ("apple", 62, CORAL, ("colour", SUN)),
    ]),
    2: (kitchen, [
        ("teapot", 64, PURPLE, "turned"),
        ("jar", 64, ORANGE, "missing"),
        ("ball", 52, CORAL, "added"),
        ("towel", 64, CORAL, ("colour", GRASS)),
        ("pan", 66, CORAL, "turned"),
        ("pot_plant", 62, CORAL, "missing"),
        ("bowl", 62, SKY, "missing"),
        ("cup", 58, TEAL, ("colour", PINK)),
        ("cat", 66, ORANGE, "added"),
        ("clock", 64, SKY, ("colour", CORAL)),
    ]),
    3: (beach, [
        ("bird", 56, WHITE, "turned"),
        ("fish", 60, ORANGE, "added"),
        ("starfish", 56, CORAL, "added"),
        ("sandcastle", 66, SUN, "missing"),
        ("shell", 54, PINK, ("colour", PURPLE)),
        ("ball", 58, CORAL, ("colour", GRASS)),
        ("boat", 66, CORAL, "turned"),
        ("shell", 44, CREAM, "missing"),
        ("crab", 62, CORAL, ("colour", PURPLE)),
        ("bucket", 58, SKY, ("colour", SUN)),
    ]),
    4: (farm, [
        ("pig", 66, PINK, "missing"),
        ("hen", 62, WHITE, "turned"),
        ("flower", 56, CORAL, "missing"),
        ("pumpkin", 60, ORANGE, ("colour", GRASS)),
        ("bird", 56, BLUE, "turned"),
        ("duck", 60, SUN, ("colour", WHITE)),
        ("apple", 62, CORAL, ("colour", SUN)),
        ("cloud", 66, WHITE, "added"),
        ("mushroom", 60, CORAL, "added"),
        ("balloon", 62, PURPLE, "missing"),
    ]),
    5: (underwater, [
        ("starfish", 58, SUN, ("colour", CORAL)),
        ("fish", 60, PINK, "added"),
        ("fish", 62, ORANGE, "turned"),
        ("crab", 62, CORAL, "missing"),
        ("shell", 56, PINK, ("colour", SUN)),
        ("jellyfish", 62, PURPLE, ("colour", PINK)),
        ("shell", 54, CREAM, "missing"),
        ("fish", 64, SUN, ("colour", TEAL)),
        ("turtle", 66, GRASS, "turned"),
        ("jellyfish", 60, PINK, "missing"),
    ]),
    6: (bedroom, [
        ("ball", 54, SUN, ("colour", SKY)),
        ("lamp", 64, CORAL, ("colour", GRASS)),
        ("bird", 56, SUN, "turned"),
        ("picture", 62, CORAL, "turned"),
        ("block", 52, GRASS, "added"),
        ("teddy", 66, WOOD, "missing"),
        ("car", 64, CORAL, "turned"),
        ("heart", 56, PINK, "added"),
        ("clock", 64, TEAL, "missing"),
        ("present", 66, PURPLE, ("colour", ORANGE)),
    ]),
    7: (garden, [
        ("flower", 66, CORAL, ("colour", PURPLE)),
        ("bird", 56, CORAL, "turned"),
        ("mushroom", 56, CORAL, "missing"),
        ("butterfly", 58, SKY, ("colour", PINK)),
        ("flower", 62, SUN, "added"),
        ("bee", 54, SUN, "turned"),
        ("snail", 62, PINK, "missing"),
        ("ladybug", 66, CORAL, ("colour", SUN)),
        ("watering_can", 64, TEAL, "turned"),
        ("sun", 66, SUN, "added"),
    ]),
    8: (space, [
        ("moon", 62, SUN, "turned"),
        ("planet", 70, CORAL, ("colour", TEAL)),
        ("star", 54, SUN, "missing"),
        ("star", 66, PINK, ("colour", SUN)),
        ("ufo", 66, GRASS, "added"),
        ("rocket", 64, WHITE, "missing"),
        ("star", 52, SKY, "added"),
        ("planet", 64, TEAL, "missing"),
        ("comet", 56, SUN, "turned"),
        ("star", 66, ORANGE, ("colour", GRASS)),
    ]),
    9: (winter, [
        ("bird", 56, CORAL, "turned"),
        ("pine", 66, GRASS, ("colour", TEAL)),
        ("penguin", 64, PLUM, "turned"),
        ("snowman", 66, CORAL, "missing"),
        ("sled", 64, CORAL, "turned"),
        ("present", 66, SKY, ("colour", CORAL)),
        ("mitten", 68, PURPLE, ("colour", SUN)),
        ("pine", 58, TEAL, "added"),
        ("sun", 64, SUN, "missing"),
        ("cloud", 66, WHITE, "added"),
    ]),
}
