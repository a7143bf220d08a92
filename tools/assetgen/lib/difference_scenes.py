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
        paint.fill_outline(ctx, lambda c, x=rng.uniform(0, w), y=rng.uniform(40, 540), r=rng.uniform(3, 7):
                           paint.circle(c, x, y, r), rgba(WHITE, 0.25), rgba(WHITE, 0.7), 1.5)
    _box(ctx, 330, 600, 90, 40, tint(PLUM, 0.6), 18)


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
    for _ in range(50):
        paint.circle(ctx, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(1.5, 3.5))
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()


SCENES = {
    1: (park, [
        ("sun", 58, SUN, "missing"), ("balloon", 70, CORAL, ("colour", SKY)),
        ("ball", 50, BLUE, ("colour", CORAL)), ("bee", 48, SUN, "added"), ("duck", 56, SUN, "turned"),
        ("butterfly", 50, PURPLE, ("colour", ORANGE)), ("bird", 52, SKY, "turned"),
        ("flower", 54, PINK, "missing"), ("cloud", 62, WHITE, "added"), ("apple", 56, CORAL, ("colour", SUN)),
    ]),
    2: (kitchen, [
        ("teapot", 58, PURPLE, "turned"), ("jar", 58, ORANGE, "missing"), ("ball", 46, CORAL, "added"),
        ("towel", 64, CORAL, ("colour", GRASS)), ("pan", 60, PLUM, "turned"),
        ("pot_plant", 56, CORAL, "missing"), ("bowl", 56, SKY, "missing"),
        ("cup", 52, TEAL, ("colour", PINK)), ("cat", 60, ORANGE, "added"), ("clock", 58, SKY, ("colour", CORAL)),
    ]),
    3: (beach, [
        ("bird", 50, WHITE, "turned"), ("fish", 54, ORANGE, "added"), ("starfish", 50, CORAL, "added"),
        ("sandcastle", 60, SUN, "missing"), ("shell", 48, PINK, ("colour", PURPLE)),
        ("ball", 52, CORAL, ("colour", GRASS)), ("boat", 60, CORAL, "turned"), ("shell", 44, CREAM, "missing"),
        ("crab", 56, CORAL, ("colour", PURPLE)), ("bucket", 52, SKY, ("colour", SUN)),
    ]),
    4: (farm, [
        ("pig", 60, PINK, "missing"), ("hen", 56, WHITE, "turned"), ("flower", 50, CORAL, "missing"),
        ("pumpkin", 54, ORANGE, ("colour", GRASS)), ("bird", 50, BLUE, "turned"),
        ("duck", 54, SUN, ("colour", WHITE)), ("apple", 56, CORAL, ("colour", SUN)),
        ("cloud", 62, WHITE, "added"), ("mushroom", 54, CORAL, "added"), ("balloon", 56, PURPLE, "missing"),
    ]),
    5: (underwater, [
        ("starfish", 52, SUN, ("colour", CORAL)), ("fish", 54, PINK, "added"), ("fish", 56, ORANGE, "turned"),
        ("crab", 56, CORAL, "missing"), ("shell", 50, PINK, ("colour", SUN)),
        ("jellyfish", 56, PURPLE, ("colour", PINK)), ("shell", 48, CREAM, "missing"),
        ("fish", 64, SUN, ("colour", TEAL)), ("turtle", 60, GRASS, "turned"), ("jellyfish", 54, PINK, "missing"),
    ]),
    6: (bedroom, [
        ("ball", 48, SUN, ("colour", SKY)), ("lamp", 64, CORAL, ("colour", GRASS)), ("bird", 50, SUN, "turned"),
        ("picture", 56, CORAL, "turned"), ("block", 46, GRASS, "added"), ("teddy", 60, WOOD, "missing"),
        ("car", 58, CORAL, "turned"), ("heart", 50, PINK, "added"), ("clock", 58, TEAL, "missing"),
        ("present", 62, PURPLE, ("colour", ORANGE)),
    ]),
    7: (garden, [
        ("flower", 62, CORAL, ("colour", PURPLE)), ("bird", 50, CORAL, "turned"), ("mushroom", 50, CORAL, "missing"),
        ("butterfly", 52, SKY, ("colour", PINK)), ("flower", 56, SUN, "added"), ("bee", 48, SUN, "turned"),
        ("snail", 56, PINK, "missing"), ("ladybug", 66, CORAL, ("colour", SUN)),
        ("watering_can", 58, TEAL, "turned"), ("sun", 60, SUN, "added"),
    ]),
    8: (space, [
        ("moon", 56, SUN, "turned"), ("planet", 70, CORAL, ("colour", TEAL)), ("star", 48, SUN, "missing"),
        ("star", 60, PINK, ("colour", SUN)), ("ufo", 60, GRASS, "added"), ("rocket", 58, WHITE, "missing"),
        ("star", 46, SKY, "added"), ("planet", 58, TEAL, "missing"), ("comet", 58, SUN, "turned"),
        ("star", 60, ORANGE, ("colour", GRASS)),
    ]),
    9: (winter, [
        ("bird", 50, CORAL, "turned"), ("pine", 60, GRASS, ("colour", TEAL)), ("penguin", 58, PLUM, "turned"),
        ("snowman", 62, CORAL, "missing"), ("sled", 58, CORAL, "turned"), ("present", 62, SKY, ("colour", CORAL)),
        ("mitten", 68, PURPLE, ("colour", SUN)), ("pine", 52, TEAL, "added"), ("sun", 58, SUN, "missing"),
        ("cloud", 60, WHITE, "added"),
    ]),
}
