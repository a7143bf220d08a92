"""Outdoor scene objects: sky, plants, animals, sea and snow. Each fits an s x s box at the origin.

THINGS maps a name to (draw, turns): draw(ctx, s, colour); turns says the thing looks different
when mirrored, so that a mirrored copy can serve as a difference.
"""
import math

import paint
from paint import PLUM, WHITE, rgba, shade, tint
from thing_paint import LINE, dot, eye, fill, flat, line, rect, shine


def sun(ctx, s, c):
    r = s * 0.32
    for i in range(10):
        a = i * math.pi / 5
        flat(ctx, lambda k, a=a: paint.polygon(k, [
            (math.cos(a - 0.2) * r * 1.05, math.sin(a - 0.2) * r * 1.05),
            (math.cos(a) * s * 0.49, math.sin(a) * s * 0.49),
            (math.cos(a + 0.2) * r * 1.05, math.sin(a + 0.2) * r * 1.05)]), tint(c, 0.2), 2.5)
    fill(ctx, lambda k: paint.circle(k, 0, 0, r), c, -r, r)
    paint.face(ctx, 0, r * 0.1, r * 0.6)


def cloud(ctx, s, c):
    def path(k):
        paint.circle(k, -s * 0.22, s * 0.05, s * 0.2)
        paint.circle(k, s * 0.02, -s * 0.08, s * 0.26)
        paint.circle(k, s * 0.26, s * 0.07, s * 0.18)
        paint.rounded_rect(k, -s * 0.4, s * 0.02, s * 0.8, s * 0.22, s * 0.11)
    ctx.save()
    ctx.push_group()
    flat(ctx, path, c, LINE * 2)
    flat(ctx, path, c, 0)
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.restore()


def bird(ctx, s, c):
    """A round little bird facing right: tail feathers left, beak right, wing raised."""
    fill(ctx, lambda k: paint.polygon(k, [(-s * 0.22, s * 0.06), (-s * 0.48, -s * 0.1),
                                          (-s * 0.44, s * 0.14), (-s * 0.22, s * 0.2)]),
         shade(c, 0.15), -s * 0.1, s * 0.2)
    fill(ctx, lambda k: paint.ellipse(k, -s * 0.02, s * 0.08, s * 0.3, s * 0.26), c, -s * 0.18, s * 0.34)
    fill(ctx, lambda k: paint.circle(k, s * 0.2, -s * 0.14, s * 0.17), c, -s * 0.31, s * 0.03)
    flat(ctx, lambda k: paint.polygon(k, [(s * 0.34, -s * 0.2), (s * 0.49, -s * 0.12),
                                          (s * 0.34, -s * 0.06)]), paint.ORANGE, 2.5)
    eye(ctx, s * 0.24, -s * 0.17, s * 0.06)
    fill(ctx, lambda k: (k.move_to(-s * 0.2, s * 0.02), k.curve_to(-s * 0.2, -s * 0.36, s * 0.08, -s * 0.46,
                                                                   s * 0.1, -s * 0.1), k.close_path()),
         tint(c, 0.35), -s * 0.4, 0)
    for x in (-0.04, 0.08):
        line(ctx, [(x * s, s * 0.32), (x * s, s * 0.44)], 2.5, paint.ORANGE)


def balloon(ctx, s, c):
    line(ctx, [(0, s * 0.16), (-s * 0.05, s * 0.32), (s * 0.04, s * 0.48)], 2.0)
    flat(ctx, lambda k: paint.polygon(k, [(-s * 0.05, s * 0.2), (s * 0.05, s * 0.2), (0, s * 0.12)]),
         shade(c, 0.1))
    fill(ctx, lambda k: paint.ellipse(k, 0, -s * 0.14, s * 0.27, s * 0.33), c, -s * 0.47, s * 0.2)
    shine(ctx, -s * 0.1, -s * 0.27, s * 0.06, s * 0.1)


def kite(ctx, s, c):
    line(ctx, [(0, s * 0.2), (-s * 0.12, s * 0.32), (s * 0.02, s * 0.4), (-s * 0.1, s * 0.48)], 2.0)
    for y in (s * 0.31, s * 0.41):
        flat(ctx, lambda k, y=y: paint.ellipse(k, -s * 0.05, y, s * 0.05, s * 0.03), paint.CORAL, 2)
    pts = [(0, -s * 0.48), (s * 0.27, -s * 0.1), (0, s * 0.2), (-s * 0.27, -s * 0.1)]
    fill(ctx, lambda k: paint.polygon(k, pts), c, -s * 0.48, s * 0.2)
    line(ctx, [pts[0], pts[2]], 2.0)
    line(ctx, [pts[1], pts[3]], 2.0)


def butterfly(ctx, s, c):
    for side in (-1, 1):
        fill(ctx, lambda k, d=side: paint.ellipse(k, d * s * 0.22, -s * 0.14, s * 0.2, s * 0.22), c,
             -s * 0.36, s * 0.1)
        fill(ctx, lambda k, d=side: paint.ellipse(k, d * s * 0.18, s * 0.17, s * 0.15, s * 0.15),
             tint(c, 0.2), 0, s * 0.32)
        dot(ctx, side * s * 0.22, -s * 0.15, s * 0.06, WHITE)
    flat(ctx, lambda k: paint.ellipse(k, 0, 0, s * 0.06, s * 0.3), PLUM)
    line(ctx, [(0, -s * 0.26), (-s * 0.1, -s * 0.44)], 2.0)
    line(ctx, [(0, -s * 0.26), (s * 0.1, -s * 0.44)], 2.0)


def apple(ctx, s, c):
    line(ctx, [(0, -s * 0.22), (s * 0.04, -s * 0.44)], 4.0, shade(paint.WOOD, 0.3))
    flat(ctx, lambda k: paint.ellipse(k, s * 0.16, -s * 0.36, s * 0.12, s * 0.06), paint.GRASS)

    def body(k):
        k.move_to(0, -s * 0.2)
        k.curve_to(s * 0.3, -s * 0.38, s * 0.5, -s * 0.1, s * 0.36, s * 0.2)
        k.curve_to(s * 0.26, s * 0.42, s * 0.08, s * 0.46, 0, s * 0.38)
        k.curve_to(-s * 0.08, s * 0.46, -s * 0.26, s * 0.42, -s * 0.36, s * 0.2)
        k.curve_to(-s * 0.5, -s * 0.1, -s * 0.3, -s * 0.38, 0, -s * 0.2)
        k.close_path()
    fill(ctx, body, c, -s * 0.3, s * 0.44)
    shine(ctx, -s * 0.18, -s * 0.08, s * 0.06, s * 0.1)


def flower(ctx, s, c):
    line(ctx, [(0, 0), (0, s * 0.48)], 5.0, shade(paint.GRASS, 0.2))
    flat(ctx, lambda k: paint.ellipse(k, s * 0.12, s * 0.32, s * 0.12, s * 0.05), paint.GRASS, 2)
    paint.flower(ctx, 0, -s * 0.12, s * 0.34, c, paint.SUN, 6, PLUM, 2.5)


def tulip(ctx, s, c):
    line(ctx, [(0, 0), (0, s * 0.48)], 5.0, shade(paint.GRASS, 0.2))
    flat(ctx, lambda k: paint.ellipse(k, -s * 0.12, s * 0.3, s * 0.13, s * 0.05), paint.GRASS, 2)
    fill(ctx, lambda k: paint.polygon(k, [(-s * 0.22, -s * 0.38), (-s * 0.1, -s * 0.22),
                                          (0, -s * 0.42), (s * 0.1, -s * 0.22), (s * 0.22, -s * 0.38),
                                          (s * 0.2, -s * 0.05), (0, s * 0.06), (-s * 0.2, -s * 0.05)]),
         c, -s * 0.42, s * 0.06)


def duck(ctx, s, c):
    fill(ctx, lambda k: paint.ellipse(k, -s * 0.05, s * 0.14, s * 0.36, s * 0.2), c, -s * 0.06, s * 0.34)
    fill(ctx, lambda k: paint.circle(k, s * 0.2, -s * 0.18, s * 0.17), c, -s * 0.35, 0)
    flat(ctx, lambda k: paint.ellipse(k, s * 0.4, -s * 0.14, s * 0.1, s * 0.05), paint.ORANGE)
    eye(ctx, s * 0.24, -s * 0.22, s * 0.05)
    flat(ctx, lambda k: paint.ellipse(k, -s * 0.1, s * 0.1, s * 0.14, s * 0.08), tint(c, 0.35), 2)


def bee(ctx, s, c):
    for side in (-1, 1):
        flat(ctx, lambda k, d=side: paint.ellipse(k, d * s * 0.1, -s * 0.26, s * 0.12, s * 0.16),
             rgba(WHITE, 0.85), 2.5)
    fill(ctx, lambda k: paint.ellipse(k, 0, s * 0.04, s * 0.36, s * 0.24), c, -s * 0.2, s * 0.28)
    ctx.save()
    paint.ellipse(ctx, 0, s * 0.04, s * 0.34, s * 0.22)
    ctx.clip()
    for x in (-s * 0.1, s * 0.08):
        ctx.rectangle(x, -s * 0.3, s * 0.08, s * 0.6)
    ctx.set_source_rgba(*rgba(PLUM, 0.85))
    ctx.fill()
    ctx.restore()
    eye(ctx, s * 0.24, -s * 0.02, s * 0.06)
    flat(ctx, lambda k: paint.polygon(k, [(-s * 0.34, 0), (-s * 0.48, s * 0.04), (-s * 0.34, s * 0.1)]),
         PLUM, 1.5)


def ladybug(ctx, s, c):
    flat(ctx, lambda k: paint.circle(k, 0, -s * 0.28, s * 0.14), PLUM)
    fill(ctx, lambda k: paint.ellipse(k, 0, s * 0.06, s * 0.32, s * 0.34), c, -s * 0.3, s * 0.4)
    line(ctx, [(0, -s * 0.26), (0, s * 0.4)], 2.5)
    for x, y in ((-0.15, -0.05), (0.15, -0.05), (-0.17, 0.2), (0.17, 0.2)):
        dot(ctx, x * s, y * s, s * 0.06)


def snail(ctx, s, c):
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.46, s * 0.16, s * 0.8, s * 0.2, s * 0.1),
         tint(paint.SUN, 0.3), s * 0.16, s * 0.36)
    line(ctx, [(s * 0.26, s * 0.18), (s * 0.34, -s * 0.12)], 3.0)
    dot(ctx, s * 0.34, -s * 0.14, s * 0.04)
    fill(ctx, lambda k: paint.circle(k, -s * 0.06, -s * 0.02, s * 0.3), c, -s * 0.32, s * 0.28)
    ctx.save()
    ctx.set_source_rgba(*rgba(PLUM))
    ctx.set_line_width(2.5)
    for t in range(40):
        a = t * 0.3
        r = s * 0.02 + s * 0.006 * t
        (ctx.line_to if t else ctx.move_to)(-s * 0.06 + r * math.cos(a), -s * 0.02 + r * math.sin(a))
    ctx.stroke()
    ctx.restore()


def mushroom(ctx, s, c):
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.12, -s * 0.05, s * 0.24, s * 0.5, s * 0.08),
         paint.CREAM, -s * 0.05, s * 0.45)
    fill(ctx, lambda k: (k.move_to(-s * 0.46, s * 0.02), k.curve_to(-s * 0.46, -s * 0.5, s * 0.46,
                                                                     -s * 0.5, s * 0.46, s * 0.02),
                         k.close_path()), c, -s * 0.4, s * 0.02)
    for x, y, r in ((-0.2, -0.12, 0.07), (0.12, -0.24, 0.06), (0.24, -0.06, 0.05)):
        dot(ctx, x * s, y * s, r * s, WHITE)


def fish(ctx, s, c):
    fill(ctx, lambda k: paint.polygon(k, [(-s * 0.26, 0), (-s * 0.48, -s * 0.2), (-s * 0.44, s * 0.2)]),
         shade(c, 0.1), -s * 0.2, s * 0.2)
    fill(ctx, lambda k: paint.ellipse(k, s * 0.04, 0, s * 0.34, s * 0.24), c, -s * 0.24, s * 0.24)
    line(ctx, [(-s * 0.02, -s * 0.2), (s * 0.02, 0), (-s * 0.02, s * 0.2)], 2.0, shade(c, 0.3))
    eye(ctx, s * 0.2, -s * 0.05, s * 0.07)


def jellyfish(ctx, s, c):
    for x in (-0.2, -0.07, 0.07, 0.2):
        line(ctx, [(x * s, 0), (x * s + s * 0.05, s * 0.2), (x * s - s * 0.03, s * 0.46)], 3.5,
             shade(c, 0.2))
    fill(ctx, lambda k: (k.move_to(-s * 0.36, s * 0.05), k.curve_to(-s * 0.36, -s * 0.56, s * 0.36,
                                                                     -s * 0.56, s * 0.36, s * 0.05),
                         k.close_path()), c, -s * 0.42, s * 0.05)
    paint.face(ctx, 0, -s * 0.12, s * 0.22)


def crab(ctx, s, c):
    for side in (-1, 1):
        line(ctx, [(side * s * 0.2, s * 0.12), (side * s * 0.42, s * 0.3)], 4.0)
        fill(ctx, lambda k, d=side: paint.circle(k, d * s * 0.36, -s * 0.24, s * 0.11), c,
             -s * 0.35, -s * 0.13)
    fill(ctx, lambda k: paint.ellipse(k, 0, s * 0.06, s * 0.32, s * 0.2), c, -s * 0.14, s * 0.26)
    eye(ctx, -s * 0.1, -s * 0.1, s * 0.06)
    eye(ctx, s * 0.1, -s * 0.1, s * 0.06)


def starfish(ctx, s, c):
    fill(ctx, lambda k: paint.star(k, 0, 0, s * 0.48, s * 0.22), c, -s * 0.48, s * 0.48)
    for a in range(5):
        t = -math.pi / 2 + a * 2 * math.pi / 5
        dot(ctx, math.cos(t) * s * 0.26, math.sin(t) * s * 0.26, s * 0.03, tint(c, 0.6))


def shell(ctx, s, c):
    def path(k):
        k.move_to(0, s * 0.34)
        k.line_to(-s * 0.44, -s * 0.02)
        k.curve_to(-s * 0.4, -s * 0.46, s * 0.4, -s * 0.46, s * 0.44, -s * 0.02)
        k.close_path()
    fill(ctx, path, c, -s * 0.34, s * 0.34)
    for x in (-0.24, -0.08, 0.08, 0.24):
        line(ctx, [(0, s * 0.3), (x * s, -s * 0.24)], 2.0, shade(c, 0.3))


def boat(ctx, s, c):
    line(ctx, [(0, s * 0.12), (0, -s * 0.46)], 3.0)
    fill(ctx, lambda k: paint.polygon(k, [(s * 0.04, -s * 0.44), (s * 0.4, s * 0.06),
                                          (s * 0.04, s * 0.06)]), c, -s * 0.44, s * 0.06)
    fill(ctx, lambda k: paint.polygon(k, [(-s * 0.04, -s * 0.3), (-s * 0.04, s * 0.06),
                                          (-s * 0.3, s * 0.06)]), WHITE, -s * 0.3, s * 0.06)
    fill(ctx, lambda k: paint.polygon(k, [(-s * 0.48, s * 0.12), (s * 0.48, s * 0.12),
                                          (s * 0.32, s * 0.36), (-s * 0.34, s * 0.36)]),
         paint.WOOD, s * 0.12, s * 0.36)


def sandcastle(ctx, s, c):
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.42, -s * 0.06, s * 0.84, s * 0.46, 4), c,
         -s * 0.06, s * 0.4)
    for x in (-0.42, -0.13, 0.16):
        fill(ctx, lambda k, x=x: rect(k, x * s, -s * 0.2, s * 0.26, s * 0.16), c,
             -s * 0.2, -s * 0.04)
    line(ctx, [(0, -s * 0.2), (0, -s * 0.48)], 2.5)
    flat(ctx, lambda k: paint.polygon(k, [(0, -s * 0.48), (s * 0.2, -s * 0.41), (0, -s * 0.34)]),
         paint.CORAL, 2)
    flat(ctx, lambda k: paint.rounded_rect(k, -s * 0.08, s * 0.14, s * 0.16, s * 0.26, s * 0.08),
         shade(c, 0.3), 2)


def pine(ctx, s, c):
    flat(ctx, lambda k: rect(k, -s * 0.07, s * 0.3, s * 0.14, s * 0.18), paint.WOOD)
    for top, half, bottom in ((-0.48, 0.2, -0.1), (-0.3, 0.3, 0.12), (-0.1, 0.4, 0.32)):
        fill(ctx, lambda k, t=top, h=half, b=bottom: paint.polygon(k, [(0, t * s), (h * s, b * s),
                                                                        (-h * s, b * s)]),
             c, top * s, bottom * s)


def snowman(ctx, s, c):
    fill(ctx, lambda k: paint.circle(k, 0, s * 0.22, s * 0.24), WHITE, 0, s * 0.46)
    fill(ctx, lambda k: paint.circle(k, 0, -s * 0.14, s * 0.17), WHITE, -s * 0.3, 0)
    flat(ctx, lambda k: paint.rounded_rect(k, -s * 0.2, -s * 0.03, s * 0.4, s * 0.08, 3), c, 2.5)
    flat(ctx, lambda k: rect(k, -s * 0.14, -s * 0.48, s * 0.28, s * 0.18), PLUM, 0)
    flat(ctx, lambda k: rect(k, -s * 0.2, -s * 0.31, s * 0.4, s * 0.04), PLUM, 0)
    dot(ctx, -s * 0.06, -s * 0.17, s * 0.025)
    dot(ctx, s * 0.06, -s * 0.17, s * 0.025)
    flat(ctx, lambda k: paint.polygon(k, [(0, -s * 0.12), (s * 0.16, -s * 0.09), (0, -s * 0.07)]),
         paint.ORANGE, 1.5)
    for y in (0.14, 0.26):
        dot(ctx, 0, y * s, s * 0.03)


def penguin(ctx, s, c):
    fill(ctx, lambda k: paint.ellipse(k, 0, s * 0.04, s * 0.28, s * 0.42), c, -s * 0.38, s * 0.46)
    fill(ctx, lambda k: paint.ellipse(k, s * 0.04, s * 0.1, s * 0.18, s * 0.3), WHITE, -s * 0.2, s * 0.4)
    eye(ctx, s * 0.08, -s * 0.2, s * 0.06)
    flat(ctx, lambda k: paint.polygon(k, [(s * 0.16, -s * 0.16), (s * 0.36, -s * 0.1),
                                          (s * 0.16, -s * 0.05)]), paint.ORANGE, 2)
    flat(ctx, lambda k: paint.ellipse(k, -s * 0.26, s * 0.08, s * 0.07, s * 0.2), shade(c, 0.2), 2)
    for x in (-0.1, 0.14):
        flat(ctx, lambda k, x=x: paint.ellipse(k, x * s, s * 0.45, s * 0.1, s * 0.04), paint.ORANGE, 2)


def sled(ctx, s, c):
    line(ctx, [(-s * 0.4, s * 0.3), (s * 0.34, s * 0.3), (s * 0.46, s * 0.16)], 4.0)
    for x in (-0.24, 0.18):
        line(ctx, [(x * s, s * 0.3), (x * s, s * 0.08)], 3.0)
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.46, -s * 0.04, s * 0.86, s * 0.14, 5), c,
         -s * 0.04, s * 0.1)
    line(ctx, [(s * 0.38, -s * 0.02), (s * 0.48, -s * 0.3)], 2.5, paint.CORAL)


def mitten(ctx, s, c):
    def path(k):
        k.move_to(-s * 0.22, s * 0.24)
        k.line_to(-s * 0.24, -s * 0.2)
        k.curve_to(-s * 0.24, -s * 0.48, s * 0.18, -s * 0.48, s * 0.18, -s * 0.2)
        k.line_to(s * 0.2, -s * 0.08)
        k.curve_to(s * 0.36, -s * 0.18, s * 0.46, -s * 0.02, s * 0.2, s * 0.16)
        k.line_to(s * 0.2, s * 0.24)
        k.close_path()
    fill(ctx, path, c, -s * 0.44, s * 0.24)
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.26, s * 0.22, s * 0.5, s * 0.16, 5), WHITE,
         s * 0.22, s * 0.38)


def star(ctx, s, c):
    paint.shiny_star(ctx, 0, 0, s * 0.48, c, LINE)


def moon(ctx, s, c):
    def path(k):
        k.arc(0, 0, s * 0.46, math.pi * 0.35, math.pi * 1.65)
        k.arc_negative(s * 0.2, -s * 0.02, s * 0.36, math.pi * 1.45, math.pi * 0.58)
        k.close_path()
    fill(ctx, path, c, -s * 0.46, s * 0.46)
    dot(ctx, -s * 0.2, -s * 0.06, s * 0.05, shade(c, 0.15))


def planet(ctx, s, c):
    ring = lambda k: paint.ellipse(k, 0, 0, s * 0.48, s * 0.14)
    ctx.save()
    ctx.rectangle(-s, -s, 2 * s, s)
    ctx.clip()
    flat(ctx, ring, tint(paint.SUN, 0.2))
    ctx.restore()
    fill(ctx, lambda k: paint.circle(k, 0, 0, s * 0.3), c, -s * 0.3, s * 0.3)
    ctx.save()
    ctx.rectangle(-s, 0, 2 * s, s)
    ctx.clip()
    flat(ctx, ring, tint(paint.SUN, 0.2))
    ctx.restore()


def rocket(ctx, s, c):
    for side in (-1, 1):
        fill(ctx, lambda k, d=side: paint.polygon(k, [(d * s * 0.14, s * 0.06), (d * s * 0.32, s * 0.34),
                                                      (d * s * 0.14, s * 0.3)]), paint.CORAL,
             0, s * 0.34)
    flat(ctx, lambda k: paint.polygon(k, [(-s * 0.08, s * 0.36), (0, s * 0.5), (s * 0.08, s * 0.36)]),
         paint.SUN, 2)
    fill(ctx, lambda k: (k.move_to(0, -s * 0.48), k.curve_to(s * 0.26, -s * 0.3, s * 0.2, s * 0.2,
                                                             s * 0.14, s * 0.36),
                         k.line_to(-s * 0.14, s * 0.36),
                         k.curve_to(-s * 0.2, s * 0.2, -s * 0.26, -s * 0.3, 0, -s * 0.48),
                         k.close_path()), c, -s * 0.48, s * 0.36)
    fill(ctx, lambda k: paint.circle(k, 0, -s * 0.1, s * 0.09), paint.SKY, -s * 0.19, 0)


def ufo(ctx, s, c):
    fill(ctx, lambda k: paint.ellipse(k, 0, -s * 0.1, s * 0.2, s * 0.2), tint(paint.SKY, 0.3),
         -s * 0.3, 0)
    fill(ctx, lambda k: paint.ellipse(k, 0, s * 0.08, s * 0.48, s * 0.16), c, -s * 0.08, s * 0.24)
    for x in (-0.28, 0, 0.28):
        dot(ctx, x * s, s * 0.1, s * 0.04, paint.SUN)
    eye(ctx, 0, -s * 0.14, s * 0.07)


def hen(ctx, s, c):
    for x in (-0.06, 0.1):
        line(ctx, [(x * s, s * 0.26), (x * s, s * 0.46)], 3.0, paint.ORANGE)
    fill(ctx, lambda k: paint.polygon(k, [(-s * 0.3, s * 0.04), (-s * 0.48, -s * 0.2),
                                          (-s * 0.4, s * 0.14)]), shade(c, 0.1), -s * 0.2, s * 0.14)
    fill(ctx, lambda k: paint.ellipse(k, 0, s * 0.08, s * 0.34, s * 0.22), c, -s * 0.14, s * 0.3)
    fill(ctx, lambda k: paint.circle(k, s * 0.24, -s * 0.18, s * 0.14), c, -s * 0.32, -s * 0.04)
    flat(ctx, lambda k: paint.circle(k, s * 0.22, -s * 0.34, s * 0.06), paint.CORAL, 2)
    flat(ctx, lambda k: paint.polygon(k, [(s * 0.36, -s * 0.2), (s * 0.48, -s * 0.15),
                                          (s * 0.36, -s * 0.1)]), paint.ORANGE, 2)
    eye(ctx, s * 0.27, -s * 0.2, s * 0.045)


def pig(ctx, s, c):
    for x in (-0.2, 0.16):
        flat(ctx, lambda k, x=x: paint.rounded_rect(k, x * s, s * 0.2, s * 0.1, s * 0.24, 3),
             shade(c, 0.1), 2.5)
    fill(ctx, lambda k: paint.ellipse(k, -s * 0.04, s * 0.08, s * 0.32, s * 0.22), c, -s * 0.14, s * 0.3)
    fill(ctx, lambda k: paint.circle(k, s * 0.26, -s * 0.12, s * 0.18), c, -s * 0.3, s * 0.06)
    flat(ctx, lambda k: paint.polygon(k, [(s * 0.16, -s * 0.26), (s * 0.18, -s * 0.42),
                                          (s * 0.3, -s * 0.3)]), shade(c, 0.1), 2)
    fill(ctx, lambda k: paint.ellipse(k, s * 0.4, -s * 0.08, s * 0.08, s * 0.07), shade(c, 0.12),
         -s * 0.15, 0)
    eye(ctx, s * 0.24, -s * 0.17, s * 0.045)
    line(ctx, [(-s * 0.36, s * 0.02), (-s * 0.46, -s * 0.06), (-s * 0.4, -s * 0.12)], 2.5)


def pumpkin(ctx, s, c):
    line(ctx, [(0, -s * 0.26), (s * 0.06, -s * 0.44)], 5.0, shade(paint.GRASS, 0.3))
    for x, rx in ((-0.2, 0.22), (0.2, 0.22), (0, 0.2)):
        fill(ctx, lambda k, x=x, rx=rx: paint.ellipse(k, x * s, s * 0.06, rx * s, s * 0.32), c,
             -s * 0.26, s * 0.38)


def carrot(ctx, s, c):
    for a in (-0.5, 0, 0.5):
        flat(ctx, lambda k, a=a: paint.ellipse(k, math.sin(a) * s * 0.12, -s * 0.36, s * 0.06, s * 0.12),
             paint.GRASS, 2)
    fill(ctx, lambda k: paint.polygon(k, [(-s * 0.16, -s * 0.26), (s * 0.16, -s * 0.26),
                                          (s * 0.02, s * 0.48)]), c, -s * 0.26, s * 0.48)
    for y in (-0.1, 0.08):
        line(ctx, [(-s * 0.06, y * s), (s * 0.04, y * s)], 2.0)


def bucket(ctx, s, c):
    ctx.save()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*PLUM)
    ctx.arc(0, -s * 0.2, s * 0.3, math.pi, 0)
    ctx.stroke()
    ctx.restore()
    fill(ctx, lambda k: paint.polygon(k, [(-s * 0.36, -s * 0.2), (s * 0.36, -s * 0.2), (s * 0.26, s * 0.42),
                                          (-s * 0.26, s * 0.42)]), c, -s * 0.2, s * 0.42)
    flat(ctx, lambda k: paint.rounded_rect(k, -s * 0.4, -s * 0.26, s * 0.8, s * 0.12, 4), tint(c, 0.3), 2.5)


def turtle(ctx, s, c):
    for x in (-0.24, 0.18):
        fill(ctx, lambda k, x=x: paint.ellipse(k, x * s, s * 0.2, s * 0.1, s * 0.08), paint.GRASS, s * 0.12,
             s * 0.28)
    fill(ctx, lambda k: paint.circle(k, s * 0.36, -s * 0.02, s * 0.12), paint.GRASS, -s * 0.14, s * 0.1)
    eye(ctx, s * 0.39, -s * 0.05, s * 0.04)
    fill(ctx, lambda k: (k.move_to(-s * 0.4, s * 0.14), k.curve_to(-s * 0.4, -s * 0.4, s * 0.3, -s * 0.4,
                                                                   s * 0.3, s * 0.14), k.close_path()),
         c, -s * 0.3, s * 0.14)
    for x in (-0.2, 0.0, 0.2):
        flat(ctx, lambda k, x=x: paint.circle(k, (x - 0.05) * s, -s * 0.04, s * 0.07), tint(c, 0.35), 2)


def comet(ctx, s, c):
    for k, w in enumerate((0.16, 0.1, 0.05)):
        line(ctx, [(-s * 0.04, -s * 0.02 + (k - 1) * s * 0.1), (-s * 0.48, s * 0.3 + (k - 1) * s * 0.06)],
             w * s, rgba(tint(c, 0.3 + 0.2 * k), 0.8))
    paint.shiny_star(ctx, s * 0.16, -s * 0.14, s * 0.3, c, LINE)


THINGS = {
    "sun": (sun, False), "cloud": (cloud, False), "bird": (bird, True), "balloon": (balloon, False),
    "kite": (kite, True), "butterfly": (butterfly, False), "apple": (apple, False),
    "flower": (flower, False), "tulip": (tulip, False), "duck": (duck, True), "bee": (bee, True),
    "ladybug": (ladybug, False), "snail": (snail, True), "mushroom": (mushroom, False),
    "fish": (fish, True), "jellyfish": (jellyfish, False), "crab": (crab, False),
    "starfish": (starfish, False), "shell": (shell, False), "boat": (boat, True),
    "sandcastle": (sandcastle, True), "pine": (pine, False), "snowman": (snowman, False),
    "penguin": (penguin, True), "sled": (sled, True), "mitten": (mitten, True), "star": (star, False),
    "moon": (moon, True), "planet": (planet, False), "rocket": (rocket, False), "ufo": (ufo, False),
    "hen": (hen, True), "pig": (pig, True), "pumpkin": (pumpkin, False), "carrot": (carrot, False),
    "bucket": (bucket, False), "turtle": (turtle, True), "comet": (comet, True),
}
