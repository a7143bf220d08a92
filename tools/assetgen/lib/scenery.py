"""Calm landscape pieces for full-screen backgrounds: sky, sun, clouds, hills, meadow details.

Backgrounds use light tints of the palette so that what the child touches stands out; every
scattered detail comes from a seeded random.Random so the pictures are reproducible.
"""
import math
import random

import paint
from paint import tint, shade, rgba


def sky(ctx, w, h, top=None, bottom=None):
    top = top or tint(paint.SKY, 0.45)
    bottom = bottom or tint(paint.SKY, 0.88)
    ctx.save()
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(paint.vertical_gradient(0, h, top, bottom))
    ctx.fill()
    ctx.restore()


def sun(ctx, cx, cy, r, rays=12, smile=True):
    paint.sunburst(ctx, cx, cy, r * 2.6, tint(paint.SUN, 0.3), rays, 0.35)
    paint.fill_outline(ctx, lambda c: paint.circle(c, cx, cy, r),
                       paint.radial_gradient(cx - r * 0.3, cy - r * 0.3, r * 1.3, tint(paint.SUN, 0.5),
                                             paint.SUN), shade(paint.ORANGE, 0.15), 4)
    if smile:
        paint.face(ctx, cx, cy + r * 0.1, r * 0.55)


def hill(ctx, w, h, base_y, amplitude, colour, phase=0.0, waves=1.5, outline=None, top_light=True):
    """A rolling band of hill from base_y (mean top) down to the bottom edge."""
    def path(c):
        c.move_to(0, h)
        steps = 64
        for i in range(steps + 1):
            x = w * i / steps
            y = base_y - amplitude * math.sin(phase + waves * 2 * math.pi * i / steps)
            c.line_to(x, y)
        c.line_to(w, h)
        c.close_path()

    fill = paint.vertical_gradient(base_y - amplitude, h, tint(colour, 0.15) if top_light else colour,
                                   shade(colour, 0.12))
    paint.fill_outline(ctx, path, fill, outline, 4)


def clouds(ctx, w, top, bottom, count, rng, alpha=0.85, size=(110, 190)):
    for _ in range(count):
        cx = rng.uniform(40, w - 40)
        cy = rng.uniform(top, bottom)
        paint.cloud(ctx, cx, cy, rng.uniform(*size), paint.WHITE, None, alpha)


def meadow_flowers(ctx, x0, x1, y0, y1, count, rng, size=(7, 12), alpha=0.8):
    colours = [paint.CORAL, paint.SUN, paint.PINK, paint.PURPLE, paint.WHITE, paint.ORANGE]
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(*size) * (0.6 + 0.4 * (y - y0) / max(1.0, y1 - y0))
        colour = tint(rng.choice(colours), 0.25)
        ctx.save()
        ctx.push_group()
        paint.flower(ctx, x, y, r, colour, tint(paint.SUN, 0.2), 5, None, 0,
                     rotation=rng.uniform(0, 1.2))
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(alpha)
        ctx.restore()


def grass_blades(ctx, x0, x1, y, count, rng, height=(10, 22), colour=None, width=3.0):
    colour = colour or shade(paint.GRASS, 0.1)
    ctx.save()
    ctx.set_source_rgba(*rgba(colour, 0.7))
    ctx.set_line_width(width)
    for _ in range(count):
        x = rng.uniform(x0, x1)
        hgt = rng.uniform(*height)
        lean = rng.uniform(-6, 6)
        ctx.move_to(x, y)
        ctx.curve_to(x, y - hgt * 0.5, x + lean * 0.5, y - hgt * 0.8, x + lean, y - hgt)
        ctx.stroke()
    ctx.restore()


def tree(ctx, x, ground, height, crown=None, outline=None):
    crown = crown or tint(paint.GRASS, 0.2)
    trunk_w = height * 0.12
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, x - trunk_w / 2, ground - height * 0.55,
                                                         trunk_w, height * 0.55, trunk_w * 0.3),
                       tint(paint.WOOD, 0.25), outline, 3)
    r = height * 0.28
    for dx, dy, k in ((-0.5, 0.05, 0.8), (0.5, 0.05, 0.8), (0, -0.35, 1.0)):
        cx, cy = x + dx * r, ground - height * 0.62 + dy * r
        paint.fill_outline(ctx, lambda c, cx=cx, cy=cy, k=k: paint.circle(c, cx, cy, r * k),
                           paint.radial_gradient(cx - r * 0.3, cy - r * 0.4, r * 1.4, tint(crown, 0.3), crown),
                           outline, 3)


def landscape(ctx, w, h, seed, horizon=0.55, sun_at=None, hills=None):
    """A whole calm outdoor background: sky, sun, clouds, two hill bands and a meadow."""
    rng = random.Random(seed)
    sky(ctx, w, h)
    if sun_at:
        sun(ctx, sun_at[0], sun_at[1], sun_at[2])
    clouds(ctx, w, h * 0.08, h * horizon * 0.6, 5, rng)
    base = h * horizon
    for base_y, amp, colour, phase, waves in hills or (
            (base - 30, 26, tint(paint.TEAL, 0.6), 0.4, 1.2),
            (base + 10, 18, tint(paint.GRASS, 0.45), 2.0, 1.7),
            (base + 70, 12, tint(paint.GRASS, 0.3), 4.0, 1.1)):
        hill(ctx, w, h, base_y, amp, colour, phase, waves)
    return rng
