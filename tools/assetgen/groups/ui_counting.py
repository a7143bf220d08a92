"""Number counting: the five answer boards, the flowers on their branches, the bushes the branches
grow from (one picture per flower count) and the right and wrong marks.

Sizes follow from where the game puts things (y up in every picture's own space):
- a board carries its character's feet at (56, 15) at scale 0.35 (about 70 x 100 px) and the
  two-character ten at x 29 and 80 at scale 0.25, and the boards stand about 190 apart at y 126,
  so a board is 120 x 150 with the character centred and its top below the lowest bush (design
  y 202);
- a branch stands at its flower position with anchor (0.5, 0.1) and holds its flower at its
  centre, 100 px above the position (250 px tall), and the bush hides the stem below it;
- the bushes picture stands at design (508, 320) and puts one bush round the foot of every branch.
"""
import math
import random

import layout_tables
import paint
from paint import tint, shade, rgba

GROUP = "ui_counting"

BOARD = (120, 150)
FLOWER = 110
BRANCH = (130, 250)
ANCHOR = 25  # the branch's anchor point, px above its bottom edge
GRASS = (1040, 400)
GRASS_CENTRE = (508, 320)
BUSH = (110, 46)  # covers a stem from 26 below its position to 20 above
MARK = 100

# Petal and centre colours of the four flower sets.
FLOWERS = {1: (paint.CORAL, paint.SUN), 2: (paint.SUN, paint.ORANGE), 3: (paint.PURPLE, paint.SUN),
           4: (paint.SKY, paint.SUN)}

# Flower positions by flower count, in design coordinates, from the table the game places them by;
# the bushes go where the stems start.
POSITIONS = {count: layout_tables.points(row)
             for count, row in enumerate(layout_tables.load("counting_flowers"), 1)}


def outputs():
    names = ["count_board.png", "count_flower_branch.png", "ok_btn.png", "wrong_btn.png"]
    names += [f"count_flower{c}.png" for c in FLOWERS] + [f"count_flower{c}_1.png" for c in FLOWERS]
    names += [f"count_flower_grass{n}.png" for n in POSITIONS]
    return names


def board(out):
    w, h = BOARD
    surface, ctx = paint.canvas(w, h)
    x, y, bw, bh = 4, 4, w - 8, h - 12
    panel = lambda c: paint.rounded_rect(c, x, y, bw, bh, 24)
    paint.soft_shadow(ctx, panel, 0, 5, 4, 0.3)
    paint.fill_outline(ctx, panel, paint.vertical_gradient(y, y + bh, tint(paint.SKY, 0.75),
                                                           tint(paint.SKY, 0.35)), None)
    # A little lawn the character stands on: its feet are 15 px above the picture's bottom.
    ground = h - 15 - 8
    ctx.save()
    panel(ctx)
    ctx.clip()
    ctx.move_to(x, ground)
    ctx.curve_to(x + bw * 0.3, ground - 8, x + bw * 0.7, ground - 8, x + bw, ground)
    ctx.line_to(x + bw, y + bh)
    ctx.line_to(x, y + bh)
    ctx.close_path()
    ctx.set_source(paint.vertical_gradient(ground - 8, y + bh, tint(paint.GRASS, 0.1),
                                           shade(paint.GRASS, 0.15)))
    ctx.fill()
    for i, fx in enumerate((18, 100)):
        paint.flower(ctx, fx, ground + 6, 6, (paint.PINK, paint.SUN)[i], paint.WHITE, 5, None, 0)
    ctx.restore()
    paint.fill_outline(ctx, panel, rgba(paint.WHITE, 0.0), paint.PLUM, paint.OUTLINE)
    paint.gloss(ctx, x, y, bw, bh * 0.6, 24, 0.35)
    paint.save(surface, out, "count_board.png")


def sleepy_face(ctx, cx, cy, r):
    """Closed, smiling eyes: a flower not counted yet."""
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM))
    ctx.set_line_width(max(2.0, r * 0.12))
    for ex in (cx - r * 0.36, cx + r * 0.36):
        ctx.new_sub_path()
        ctx.arc(ex, cy - r * 0.08, r * 0.16, math.pi * 0.15, math.pi * 0.85)
        ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(cx, cy + r * 0.14, r * 0.2, math.pi * 0.2, math.pi * 0.8)
    ctx.stroke()
    ctx.restore()


def happy_face(ctx, cx, cy, r):
    """Open eyes and a wide open smile: a flower that has been counted."""
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM))
    for ex in (cx - r * 0.36, cx + r * 0.36):
        paint.ellipse(ctx, ex, cy - r * 0.16, r * 0.12, r * 0.16)
    ctx.fill()
    ctx.move_to(cx - r * 0.38, cy + r * 0.12)
    ctx.curve_to(cx - r * 0.3, cy + r * 0.62, cx + r * 0.3, cy + r * 0.62, cx + r * 0.38, cy + r * 0.12)
    ctx.close_path()
    ctx.fill()
    ctx.set_source_rgba(*rgba(paint.CORAL, 0.5))
    paint.circle(ctx, cx - r * 0.62, cy + r * 0.12, r * 0.13)
    paint.circle(ctx, cx + r * 0.62, cy + r * 0.12, r * 0.13)
    ctx.fill()
    ctx.restore()


def flower_picture(colour_index, counted):
    petal, centre = FLOWERS[colour_index]
    surface, ctx = paint.canvas(FLOWER, FLOWER)
    c = FLOWER / 2
    r = 46
    if counted:
        # A sunny halo and sparkles: a counted flower must stand out at a glance.
        ctx.save()
        pattern = paint.radial_gradient(c, c, c, rgba(tint(paint.SUN, 0.15)), rgba(paint.SUN, 0.0))
        pattern.add_color_stop_rgba(0.85, *rgba(paint.SUN, 0.95))
        ctx.set_source(pattern)
        paint.circle(ctx, c, c, c)
        ctx.fill()
        ctx.restore()
        for i in range(4):
            a = i * math.pi / 2 + math.pi / 4
            ctx.save()
            ctx.set_source_rgba(*rgba(paint.WHITE))
            paint.star(ctx, c + 46 * math.cos(a), c + 46 * math.sin(a), 8, 2.5, 4)
            ctx.fill()
            ctx.restore()
        petal = tint(petal, 0.15)
    paint.flower(ctx, c, c, r if counted else r - 3, petal, centre, 8, paint.PLUM, 3.5,
                 rotation=math.pi / 8)
    if counted:
        happy_face(ctx, c, c + 1, 15)
    else:
        sleepy_face(ctx, c, c + 1, 15)
    return surface


def branch(out):
    w, h = BRANCH
    surface, ctx = paint.canvas(w, h)
    cx, top = w / 2, h / 2
    bottom = h - ANCHOR + 15

    def stem(c):
        c.move_to(cx, bottom)
        c.curve_to(cx - 12, bottom - 40, cx + 12, top + 40, cx, top)

    for colour, width in ((paint.PLUM, 15), (shade(paint.GRASS, 0.1), 9)):
        ctx.save()
        ctx.new_path()
        stem(ctx)
        ctx.set_source_rgba(*rgba(colour))
        ctx.set_line_width(width)
        ctx.stroke()
        ctx.restore()
    for side, ly, size in ((-1, top + 78, 26), (1, top + 60, 22)):
        def leaf(c, side=side, ly=ly, size=size):
            bx = cx + side * 4
            c.move_to(bx, ly)
            c.curve_to(bx + side * size * 0.4, ly - size * 0.7, bx + side * size * 1.1, ly - size * 0.6,
                       bx + side * size * 1.3, ly - size * 0.9)
            c.curve_to(bx + side * size * 1.0, ly - size * 0.05, bx + side * size * 0.4, ly + size * 0.2,
                       bx, ly)
            c.close_path()

        paint.fill_outline(ctx, leaf, paint.vertical_gradient(ly - size, ly, tint(paint.GRASS, 0.3),
                                                              shade(paint.GRASS, 0.1)), paint.PLUM, 3)
    paint.save(surface, out, "count_flower_branch.png")


def bush(ctx, cx, cy, rng):
    """A round grass bush centred at (cx, cy), BUSH wide and high, with blades and tiny flowers."""
    w, h = BUSH
    lumps = [(-0.34, 0.12, 0.26), (-0.12, -0.08, 0.3), (0.14, -0.1, 0.3), (0.34, 0.1, 0.26),
             (0.0, 0.16, 0.3)]

    def body(c):
        for dx, dy, r in lumps:
            paint.circle(c, cx + dx * w, cy + dy * h, r * w * 0.62)

    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM, 0.16))
    paint.ellipse(ctx, cx, cy + h * 0.45, w * 0.48, h * 0.16)
    ctx.fill()
    ctx.restore()
    ctx.save()
    ctx.push_group()
    body(ctx)
    ctx.set_source_rgba(*rgba(paint.PLUM))
    ctx.set_line_width(8)
    ctx.stroke_preserve()
    ctx.set_source(paint.vertical_gradient(cy - h * 0.6, cy + h * 0.6, tint(paint.GRASS, 0.15),
                                           shade(paint.GRASS, 0.22)))
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.restore()
    # Light tops on the lumps and a few blades and flowers.
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.WHITE, 0.28))
    for dx, dy, r in lumps[:4]:
        paint.ellipse(ctx, cx + dx * w - r * w * 0.15, cy + dy * h - r * w * 0.35, r * w * 0.25,
                      r * w * 0.12)
    ctx.fill()
    ctx.restore()
    ctx.save()
    ctx.set_source_rgba(*rgba(shade(paint.GRASS, 0.35), 0.8))
    ctx.set_line_width(2.5)
    for i in range(7):
        x = cx - w * 0.36 + i * w * 0.12 + rng.uniform(-3, 3)
        y = cy + h * 0.3
        ctx.move_to(x, y)
        ctx.line_to(x + rng.uniform(-4, 4), y - rng.uniform(8, 14))
    ctx.stroke()
    ctx.restore()
    colours = [paint.WHITE, paint.PINK, paint.SUN, paint.CORAL]
    for k in range(3):
        fx = cx + (k - 1) * w * 0.3 + rng.uniform(-6, 6)
        fy = cy + rng.uniform(-h * 0.2, h * 0.25)
        paint.flower(ctx, fx, fy, 6, rng.choice(colours), paint.SUN, 5, paint.PLUM, 1.5)


def grass(out, count):
    w, h = GRASS
    surface, ctx = paint.canvas(w, h)
    rng = random.Random(100 + count)
    ox = w / 2 - GRASS_CENTRE[0]
    oy = h / 2 + GRASS_CENTRE[1]
    # Upper bushes first, so that a lower one in front overlaps any neighbour behind it.
    for x, y in sorted(POSITIONS[count], key=lambda p: -p[1]):
        bush(ctx, x + ox, oy - y + 3, rng)
    paint.save(surface, out, f"count_flower_grass{count}.png", trim=True)


def build(out):
    board(out)
    branch(out)
    for c in FLOWERS:
        paint.save(flower_picture(c, False), out, f"count_flower{c}.png")
        paint.save(flower_picture(c, True), out, f"count_flower{c}_1.png")
    for n in POSITIONS:
        grass(out, n)
    paint.save(paint.button(MARK, MARK, paint.GRASS, "check", icon_scale=0.75), out, "ok_btn.png")
    paint.save(paint.button(MARK, MARK, paint.CORAL, "close", icon_scale=0.75), out, "wrong_btn.png")
