"""Indoor scene objects: kitchen things and toys. Each fits an s x s box at the origin.

THINGS maps a name to (draw, turns), as in things_nature.
"""
import math

import paint
from paint import PLUM, WHITE, shade, tint
from thing_paint import dot, eye, fill, flat, line, rect, shine


def cup(ctx, s, c):
    ctx.save()
    ctx.set_line_width(9)
    ctx.set_source_rgb(*PLUM)
    ctx.arc(s * 0.26, s * 0.02, s * 0.15, -math.pi / 2, math.pi / 2)
    ctx.stroke()
    ctx.set_line_width(4)
    ctx.set_source_rgb(*c)
    ctx.arc(s * 0.26, s * 0.02, s * 0.15, -math.pi / 2, math.pi / 2)
    ctx.stroke()
    ctx.restore()
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.34, -s * 0.22, s * 0.6, s * 0.56, s * 0.12), c,
         -s * 0.22, s * 0.34)
    flat(ctx, lambda k: paint.ellipse(k, -s * 0.04, s * 0.4, s * 0.42, s * 0.07), WHITE, 2.5)
    for dx in (-0.14, 0.04):
        line(ctx, [(dx * s, -s * 0.28), (dx * s + s * 0.06, -s * 0.36), (dx * s, -s * 0.46)], 2.5,
             tint(PLUM, 0.5))


def teapot(ctx, s, c):
    fill(ctx, lambda k: paint.polygon(k, [(s * 0.24, s * 0.04), (s * 0.48, -s * 0.2), (s * 0.46, -s * 0.12),
                                          (s * 0.3, s * 0.2)]), c, -s * 0.2, s * 0.2)
    ctx.save()
    ctx.set_line_width(8)
    ctx.set_source_rgb(*PLUM)
    ctx.arc(-s * 0.3, s * 0.06, s * 0.14, math.pi / 2, math.pi * 1.5)
    ctx.stroke()
    ctx.restore()
    fill(ctx, lambda k: paint.ellipse(k, 0, s * 0.1, s * 0.32, s * 0.28), c, -s * 0.18, s * 0.38)
    fill(ctx, lambda k: paint.ellipse(k, 0, -s * 0.2, s * 0.18, s * 0.06), tint(c, 0.2), -s * 0.26, -s * 0.14)
    flat(ctx, lambda k: paint.circle(k, 0, -s * 0.3, s * 0.06), paint.SUN, 2)
    for x in (-0.12, 0.12):
        dot(ctx, x * s, s * 0.12, s * 0.05, WHITE)


def clock(ctx, s, c):
    fill(ctx, lambda k: paint.circle(k, 0, 0, s * 0.46), c, -s * 0.46, s * 0.46)
    flat(ctx, lambda k: paint.circle(k, 0, 0, s * 0.34), WHITE, 2.5)
    for i in range(12):
        a = i * math.pi / 6
        dot(ctx, math.cos(a) * s * 0.27, math.sin(a) * s * 0.27, s * 0.02)
    line(ctx, [(0, 0), (0, -s * 0.22)], 3.5)
    line(ctx, [(0, 0), (s * 0.15, s * 0.06)], 3.5)
    dot(ctx, 0, 0, s * 0.04)


def jar(ctx, s, c):
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.3, -s * 0.26, s * 0.6, s * 0.72, s * 0.14),
         tint(paint.SKY, 0.6), -s * 0.26, s * 0.46)
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.26, -s * 0.02, s * 0.52, s * 0.44, s * 0.1), c,
         -s * 0.02, s * 0.42)
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.34, -s * 0.44, s * 0.68, s * 0.2, 5), paint.CORAL,
         -s * 0.44, -s * 0.24)
    shine(ctx, -s * 0.16, -s * 0.12, s * 0.04, s * 0.08)


def pan(ctx, s, c):
    fill(ctx, lambda k: paint.rounded_rect(k, s * 0.16, -s * 0.06, s * 0.32, s * 0.12, 4), paint.WOOD,
         -s * 0.06, s * 0.06)
    fill(ctx, lambda k: paint.circle(k, -s * 0.16, 0, s * 0.32), c, -s * 0.32, s * 0.32)
    flat(ctx, lambda k: paint.circle(k, -s * 0.16, 0, s * 0.22), shade(c, 0.25), 2)


def bowl(ctx, s, c):
    for x, y, col in ((-0.16, -0.1, paint.CORAL), (0.14, -0.12, paint.SUN), (0, -0.2, paint.GRASS)):
        fill(ctx, lambda k, x=x, y=y: paint.circle(k, x * s, y * s, s * 0.14), col, (y - 0.14) * s,
             (y + 0.14) * s)
    fill(ctx, lambda k: (k.move_to(-s * 0.46, -s * 0.04), k.line_to(s * 0.46, -s * 0.04),
                         k.curve_to(s * 0.44, s * 0.34, -s * 0.44, s * 0.34, -s * 0.46, -s * 0.04),
                         k.close_path()), c, -s * 0.04, s * 0.3)


def banana(ctx, s, c):
    def path(k):
        k.move_to(-s * 0.42, -s * 0.2)
        k.curve_to(-s * 0.3, s * 0.3, s * 0.3, s * 0.36, s * 0.46, -s * 0.08)
        k.curve_to(s * 0.24, s * 0.14, -s * 0.2, s * 0.08, -s * 0.3, -s * 0.26)
        k.close_path()
    fill(ctx, path, c, -s * 0.26, s * 0.3)
    line(ctx, [(-s * 0.42, -s * 0.2), (-s * 0.38, -s * 0.3)], 4)


def cat(ctx, s, c):
    line(ctx, [(-s * 0.2, s * 0.36), (-s * 0.42, s * 0.3), (-s * 0.44, s * 0.04)], 6, shade(c, 0.2))
    fill(ctx, lambda k: paint.ellipse(k, 0, s * 0.22, s * 0.26, s * 0.22), c, 0, s * 0.44)
    for side in (-1, 1):
        fill(ctx, lambda k, d=side: paint.polygon(k, [(d * s * 0.24, -s * 0.2), (d * s * 0.26, -s * 0.46),
                                                      (d * s * 0.06, -s * 0.32)]), c, -s * 0.46, -s * 0.2)
    fill(ctx, lambda k: paint.ellipse(k, 0, -s * 0.16, s * 0.26, s * 0.2), c, -s * 0.36, s * 0.04)
    eye(ctx, -s * 0.1, -s * 0.18, s * 0.05)
    eye(ctx, s * 0.1, -s * 0.18, s * 0.05)
    dot(ctx, 0, -s * 0.1, s * 0.03, paint.PINK)


def towel(ctx, s, c):
    dot(ctx, 0, -s * 0.42, s * 0.05)
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.28, -s * 0.36, s * 0.56, s * 0.8, 6), c,
         -s * 0.36, s * 0.44)
    for y in (0.22, 0.3):
        line(ctx, [(-s * 0.26, y * s), (s * 0.26, y * s)], 3, WHITE)


def teddy(ctx, s, c):
    for x in (-0.24, 0.24):
        fill(ctx, lambda k, x=x: paint.circle(k, x * s, -s * 0.34, s * 0.1), c, -s * 0.44, -s * 0.24)
    fill(ctx, lambda k: paint.ellipse(k, 0, s * 0.22, s * 0.26, s * 0.24), c, 0, s * 0.46)
    flat(ctx, lambda k: paint.ellipse(k, 0, s * 0.24, s * 0.14, s * 0.14), tint(c, 0.4), 2)
    fill(ctx, lambda k: paint.circle(k, 0, -s * 0.16, s * 0.24), c, -s * 0.4, s * 0.08)
    flat(ctx, lambda k: paint.ellipse(k, 0, -s * 0.08, s * 0.1, s * 0.07), tint(c, 0.5), 2)
    dot(ctx, 0, -s * 0.1, s * 0.03)
    eye(ctx, -s * 0.09, -s * 0.2, s * 0.04)
    eye(ctx, s * 0.09, -s * 0.2, s * 0.04)


def block(ctx, s, c):
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.4, -s * 0.4, s * 0.8, s * 0.8, 8), c, -s * 0.4, s * 0.4)
    flat(ctx, lambda k: paint.rounded_rect(k, -s * 0.28, -s * 0.28, s * 0.56, s * 0.56, 6), tint(c, 0.55), 2)
    paint.star(ctx, 0, 0, s * 0.18)
    ctx.set_source_rgb(*shade(c, 0.2))
    ctx.fill()


def ball(ctx, s, c):
    fill(ctx, lambda k: paint.circle(k, 0, 0, s * 0.44), c, -s * 0.44, s * 0.44)
    ctx.save()
    paint.circle(ctx, 0, 0, s * 0.44)
    ctx.clip()
    ctx.rectangle(-s, -s * 0.08, 2 * s, s * 0.16)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()
    ctx.restore()
    paint.circle(ctx, 0, 0, s * 0.44)
    ctx.set_source_rgb(*PLUM)
    ctx.set_line_width(3)
    ctx.stroke()
    shine(ctx, -s * 0.16, -s * 0.2, s * 0.1, s * 0.06)


def car(ctx, s, c):
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.24, -s * 0.3, s * 0.38, s * 0.24, 6), tint(c, 0.2),
         -s * 0.3, -s * 0.06)
    flat(ctx, lambda k: paint.rounded_rect(k, -s * 0.16, -s * 0.24, s * 0.22, s * 0.14, 3), paint.SKY, 2)
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.46, -s * 0.1, s * 0.92, s * 0.3, 8), c,
         -s * 0.1, s * 0.2)
    for x in (-0.26, 0.26):
        flat(ctx, lambda k, x=x: paint.circle(k, x * s, s * 0.22, s * 0.12), PLUM, 0)
        dot(ctx, x * s, s * 0.22, s * 0.05, paint.CREAM)
    dot(ctx, s * 0.4, -s * 0.02, s * 0.04, paint.SUN)


def book(ctx, s, c):
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.34, -s * 0.42, s * 0.68, s * 0.84, 6), c, -s * 0.42,
         s * 0.42)
    flat(ctx, lambda k: rect(k, -s * 0.3, -s * 0.42, s * 0.08, s * 0.84), shade(c, 0.2), 0)
    flat(ctx, lambda k: paint.rounded_rect(k, -s * 0.14, -s * 0.22, s * 0.38, s * 0.2, 4), WHITE, 2)


def lamp(ctx, s, c):
    fill(ctx, lambda k: paint.ellipse(k, 0, s * 0.42, s * 0.24, s * 0.06), paint.WOOD, s * 0.36, s * 0.48)
    line(ctx, [(0, s * 0.4), (0, -s * 0.02)], 4)
    fill(ctx, lambda k: paint.polygon(k, [(-s * 0.2, -s * 0.44), (s * 0.2, -s * 0.44), (s * 0.36, s * 0.0),
                                          (-s * 0.36, s * 0.0)]), c, -s * 0.44, 0)


def pot_plant(ctx, s, c):
    for a in (-0.6, -0.2, 0.2, 0.6):
        fill(ctx, lambda k, a=a: paint.ellipse(k, math.sin(a) * s * 0.24, -s * 0.2 - math.cos(a) * s * 0.08,
                                               s * 0.1, s * 0.2), paint.GRASS, -s * 0.46, 0)
    fill(ctx, lambda k: paint.polygon(k, [(-s * 0.28, 0), (s * 0.28, 0), (s * 0.2, s * 0.46),
                                          (-s * 0.2, s * 0.46)]), c, 0, s * 0.46)


def present(ctx, s, c):
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.38, -s * 0.16, s * 0.76, s * 0.6, 5), c, -s * 0.16,
         s * 0.44)
    flat(ctx, lambda k: rect(k, -s * 0.07, -s * 0.16, s * 0.14, s * 0.6), paint.SUN, 2)
    for side in (-1, 1):
        flat(ctx, lambda k, d=side: paint.ellipse(k, d * s * 0.14, -s * 0.26, s * 0.14, s * 0.1),
             paint.SUN, 2.5)


def heart(ctx, s, c):
    fill(ctx, lambda k: paint.heart(k, 0, 0, s * 0.9), c, -s * 0.45, s * 0.45)
    shine(ctx, -s * 0.2, -s * 0.16, s * 0.08, s * 0.05)


def picture(ctx, s, c):
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.44, -s * 0.34, s * 0.88, s * 0.68, 5), paint.WOOD,
         -s * 0.34, s * 0.34)
    flat(ctx, lambda k: rect(k, -s * 0.34, -s * 0.24, s * 0.68, s * 0.48), tint(paint.SKY, 0.4), 2)
    flat(ctx, lambda k: paint.polygon(k, [(-s * 0.3, s * 0.22), (-s * 0.06, -s * 0.1), (s * 0.14, s * 0.22)]),
         c, 2)
    dot(ctx, s * 0.18, -s * 0.1, s * 0.07, paint.SUN)


def watering_can(ctx, s, c):
    fill(ctx, lambda k: paint.polygon(k, [(s * 0.2, s * 0.1), (s * 0.48, -s * 0.26), (s * 0.48, -s * 0.18),
                                          (s * 0.24, s * 0.22)]), c, -s * 0.26, s * 0.22)
    ctx.save()
    ctx.set_line_width(7)
    ctx.set_source_rgb(*PLUM)
    ctx.arc(-s * 0.06, -s * 0.18, s * 0.2, math.pi, 0)
    ctx.stroke()
    ctx.restore()
    fill(ctx, lambda k: paint.rounded_rect(k, -s * 0.34, -s * 0.14, s * 0.56, s * 0.5, 7), c, -s * 0.14,
         s * 0.36)


THINGS = {
    "cup": (cup, True), "teapot": (teapot, True), "clock": (clock, False), "jar": (jar, False),
    "pan": (pan, True), "bowl": (bowl, False), "banana": (banana, True), "cat": (cat, True),
    "towel": (towel, False), "teddy": (teddy, False), "block": (block, False), "ball": (ball, False),
    "car": (car, True), "book": (book, True), "lamp": (lamp, False), "pot_plant": (pot_plant, False),
    "present": (present, False), "heart": (heart, False), "picture": (picture, True),
    "watering_can": (watering_can, True),
}
