"""Shared full-screen backgrounds: the meadow of counting and pairing, the playroom of the pattern
and memory activities, and the dark backdrop that pop-ups fade in behind themselves."""
import math
import random

import paint
import scenery
from paint import tint, shade

GROUP = "ui_backgrounds"
W, H = 1024, 768


def outputs():
    return ["count_bg.png", "level_bg.png", "black_screen.png"]


def count_bg(out):
    surface, ctx = paint.canvas(W, H)
    rng = scenery.landscape(ctx, W, H, seed=31, horizon=0.5, sun_at=(900, 92, 44))
    # Foreground meadow where the boards and characters stand.
    scenery.hill(ctx, W, H, 560, 10, tint(paint.GRASS, 0.22), 1.0, 1.3)
    scenery.meadow_flowers(ctx, 0, W, 420, 550, 40, rng, (5, 8), 0.55)
    scenery.grass_blades(ctx, 0, W, 566, 120, rng, (8, 18), tint(shade(paint.GRASS, 0.15), 0.1))
    scenery.meadow_flowers(ctx, 0, W, 600, 760, 26, rng, (7, 11), 0.6)
    for x in (60, 968):
        scenery.tree(ctx, x, 420, 150, tint(paint.GRASS, 0.35))
    paint.save(surface, out, "count_bg.png")


def level_bg(out):
    surface, ctx = paint.canvas(W, H)
    wall_top, wall_bottom = tint(paint.PURPLE, 0.82), tint(paint.PINK, 0.86)
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(paint.vertical_gradient(0, H, wall_top, wall_bottom))
    ctx.fill()
    # Soft stripes and confetti dots on the wall.
    ctx.save()
    for i in range(0, W, 64):
        ctx.rectangle(i, 0, 32, 600)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.fill()
    ctx.restore()
    rng = random.Random(7)
    colours = [paint.SUN, paint.SKY, paint.CORAL, paint.GRASS, paint.TEAL, paint.ORANGE]
    for _ in range(46):
        x, y = rng.uniform(20, W - 20), rng.uniform(20, 560)
        ctx.save()
        c = rng.choice(colours)
        if rng.random() < 0.5:
            paint.circle(ctx, x, y, rng.uniform(5, 10))
        else:
            paint.star(ctx, x, y, rng.uniform(8, 13))
        ctx.set_source_rgba(*tint(c, 0.45), 0.5)
        ctx.fill()
        ctx.restore()
    # Bunting along the top.
    ctx.save()
    ctx.set_source_rgba(*tint(paint.PLUM, 0.6), 0.6)
    ctx.set_line_width(3)
    ctx.move_to(0, 30)
    ctx.curve_to(340, 80, 680, 80, W, 30)
    ctx.stroke()
    ctx.restore()
    for i in range(15):
        t = (i + 0.5) / 15
        x = t * W
        y = 30 + 50 * 4 * t * (1 - t) * 0.75 + 4
        c = colours[i % len(colours)]
        paint.fill_outline(ctx, lambda k, x=x, y=y: paint.polygon(k, [(x - 22, y), (x + 22, y), (x, y + 40)]),
                           tint(c, 0.35), tint(paint.PLUM, 0.5), 2.5)
    # Skirting board and a wooden floor.
    floor_y = 600
    ctx.rectangle(0, floor_y, W, H - floor_y)
    ctx.set_source(paint.vertical_gradient(floor_y, H, tint(paint.WOOD, 0.45), tint(paint.WOOD, 0.3)))
    ctx.fill()
    ctx.save()
    ctx.set_source_rgba(*shade(paint.WOOD, 0.2), 0.25)
    ctx.set_line_width(2)
    for i, y in enumerate(range(floor_y + 40, H, 42)):
        ctx.move_to(0, y)
        ctx.line_to(W, y)
        for x in range((i % 2) * 90, W, 180):
            ctx.move_to(x, y - 42)
            ctx.line_to(x, y)
    ctx.stroke()
    ctx.restore()
    ctx.rectangle(0, floor_y - 14, W, 18)
    ctx.set_source_rgba(*tint(paint.CREAM, 0.2))
    ctx.fill()
    ctx.rectangle(0, floor_y + 2, W, 3)
    ctx.set_source_rgba(*tint(paint.PLUM, 0.55), 0.5)
    ctx.fill()
    paint.save(surface, out, "level_bg.png")


def black_screen(out):
    surface, ctx = paint.canvas(W, H)
    ctx.set_source_rgb(*paint.mix(paint.PLUM, paint.BLACK, 0.6))
    ctx.paint()
    paint.save(surface, out, "black_screen.png")


def build(out):
    count_bg(out)
    level_bg(out)
    black_screen(out)
