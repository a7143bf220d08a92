"""Activity picker: the background with the six activity tiles, the overlay of tile names drawn
over the moving pieces, the invisible tile button and the pieces that move on each tile.

The tile buttons stand at x 230, 512, 798 and y 617 and 374 (y up), so each tile is 240 x 210
around its button, and the background's art of every tile sits where that tile's pieces move:
- count and pair: two small boards at x 159 and 296, the numerals flying to y 606 on them;
- counting: two flowers popping up at (438, 630) and (557, 630) and the numeral at (510, 568);
- memory: four cards 84 and 66 apart round (798, 597), so a card is 72 x 58;
- find the difference: two little pictures whose changed spot is under the rings at (160, 393)
  and (270, 393);
- complete the pattern: a row of number tiles at y 383 with the gap at x 506 the piece flies to;
- join the dots: the frames of a numeral being traced, all at (794, 366).
The overlay stays transparent above y 640, where the control bar folds out under it.
"""
import contextlib
import random

import numerals
import objects
import paint
import scenery
from dot_shapes import DOTS
from paint import tint, shade, rgba

GROUP = "ui_picker"
W, H = 1024, 768

TILE = (240, 210)
TILES = {  # activity number: (centre in design units, colour, name)
    5: ((230, 617), paint.CORAL, "Count & Pair"),
    3: ((512, 617), paint.ORANGE, "Counting"),
    1: ((798, 617), paint.PURPLE, "Memory"),
    2: ((230, 374), paint.TEAL, "Differences"),
    4: ((512, 374), paint.BLUE, "Patterns"),
    6: ((798, 374), paint.PINK, "Join the Dots"),
}
CARD = (72, 58)
PIECE = 60
FLOWER = 78
RING = 84
DOTS_FRAME = (200, 170)
DOTS_NUMBER = 3
PATTERN_X = [422, 464, 506, 548, 590]
PATTERN_TILE = 36
PATTERN_GAP = 2


def outputs():
    return ["BG_selection.png", "BG_selection1.png", "BT_select.png", "BT_select1_1.png",
            "BT_select1_2.png", "BT_select2_1.png", "BT_select2_2.png", "BT_select3_1.png",
            "BT_select3_3.png", "BT_select5_1.png", "BT_circle.png"] + [
        f"BT_select6_{i}.png" for i in range(1, 6)]


def px(x, y):
    """Design point (y up) to background pixels (y down)."""
    return x, H - y


def tile_box(activity):
    (x, y), _, _ = TILES[activity]
    cx, cy = px(x, y)
    return cx - TILE[0] / 2, cy - TILE[1] / 2, TILE[0], TILE[1]


def tile_panel(ctx, activity):
    x, y, w, h = tile_box(activity)
    colour = TILES[activity][1]
    body = lambda c: paint.rounded_rect(c, x, y, w, h, 30)
    paint.soft_shadow(ctx, body, 0, 9, 6, 0.3)
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, x, y + 8, w, h, 30), shade(colour, 0.3),
                       paint.PLUM, paint.OUTLINE)
    paint.fill_outline(ctx, body, paint.vertical_gradient(y, y + h, tint(colour, 0.2), colour), paint.PLUM,
                       paint.OUTLINE)


def tile_inner(activity):
    """The shape of the tile's inner part, where its art is drawn."""
    x, y, w, h = tile_box(activity)
    return lambda c: paint.rounded_rect(c, x + 12, y + 12, w - 24, h - 42, 20)


@contextlib.contextmanager
def clipped(ctx, shape):
    """The with-block draws only inside shape."""
    ctx.save()
    shape(ctx)
    ctx.clip()
    yield
    ctx.restore()


def tile_background(ctx, activity, top, bottom=None):
    """The tile's panel, its inner part filled with top, or with a gradient from top down to
    bottom."""
    tile_panel(ctx, activity)
    x, y, w, h = tile_box(activity)
    with clipped(ctx, tile_inner(activity)):
        if bottom is None:
            ctx.set_source_rgba(*rgba(top))
        else:
            ctx.set_source(paint.vertical_gradient(y, y + h, top, bottom))
        ctx.paint()


def tile_rim(ctx, activity):
    """The outline round the tile's inner part, drawn over its art."""
    paint.fill_outline(ctx, tile_inner(activity), rgba(paint.WHITE, 0.0), paint.PLUM, 4)


def tile_count_pair(ctx):
    tile_background(ctx, 5, tint(paint.SKY, 0.6), tint(paint.GRASS, 0.4))
    with clipped(ctx, tile_inner(5)):
        for bx, count, index in ((159, 2, 1), (296, 3, 7)):
            cx, cy = px(bx, 606)
            board = lambda c, cx=cx, cy=cy: paint.rounded_rect(c, cx - 38, cy - 78, 76, 102, 14)
            paint.fill_outline(ctx, board, tint(paint.CREAM, 0.3), shade(paint.WOOD, 0.2), 4)
            picture = objects.draw(index, 34)
            for k in range(count):
                ox = cx - 17 + (k - (count - 1) / 2) * 24
                paint.paste(ctx, picture, ox, cy - 70 + (10 if k % 2 else 0))
            slot = lambda c, cx=cx, cy=cy: paint.rounded_rect(c, cx - 27, cy - 27, 54, 50, 10)
            paint.dashed_line(ctx, slot, rgba(shade(paint.WOOD, 0.3), 0.7), 2.5, [6, 5])
    tile_rim(ctx, 5)


def tile_counting(ctx):
    tile_background(ctx, 3, tint(paint.SKY, 0.55), tint(paint.SKY, 0.85))
    x, y, w, h = tile_box(3)
    with clipped(ctx, tile_inner(3)):
        scenery.hill(ctx, x + w, y + h, y + 140, 8, tint(paint.GRASS, 0.2), 1.0, 1.0)
        for fx in (438, 557):
            cx, cy = px(fx, 630)
            ctx.save()
            ctx.set_source_rgba(*rgba(shade(paint.GRASS, 0.2)))
            ctx.set_line_width(6)
            ctx.move_to(cx, cy)
            ctx.line_to(cx, cy + 70)
            ctx.stroke()
            ctx.restore()
    tile_rim(ctx, 3)


def tile_memory(ctx):
    tile_background(ctx, 1, tint(paint.WOOD, 0.35), tint(paint.WOOD, 0.15))
    x, y, w, h = tile_box(1)
    with clipped(ctx, tile_inner(1)):
        ctx.set_source_rgba(*rgba(paint.WHITE, 0.12))
        for i in range(0, int(w), 24):
            ctx.rectangle(x + i, y, 12, h)
        ctx.fill()
    tile_rim(ctx, 1)


def little_picture(ctx, cx, cy):
    w, h = 104, 124
    x, y = cx - w / 2, cy - h / 2
    frame = lambda c: paint.rounded_rect(c, x, y, w, h, 12)
    with clipped(ctx, frame):
        ctx.set_source(paint.vertical_gradient(y, y + h, tint(paint.SKY, 0.4), tint(paint.SKY, 0.8)))
        ctx.paint()
        scenery.hill(ctx, x + w, y + h, y + h * 0.72, 6, tint(paint.GRASS, 0.2), 0.5, 1.0)
    return frame


def tile_difference(ctx):
    tile_background(ctx, 2, tint(paint.TEAL, 0.7))
    spot_y = px(0, 393)[1]
    for (spot_x, changed) in ((160, False), (270, True)):
        cx = spot_x + 12
        frame = little_picture(ctx, cx, spot_y + 4)
        with clipped(ctx, frame):
            scenery.tree(ctx, cx + 26, spot_y + 50, 70, tint(paint.GRASS, 0.1), paint.PLUM)
            scenery.sun(ctx, cx + 30, spot_y - 42, 11, 8, False)
            # The one difference, under the ring: a red flower on the left, a yellow one on the right.
            paint.flower(ctx, spot_x, spot_y + 6, 17, paint.SUN if changed else paint.CORAL, paint.ORANGE,
                         6, paint.PLUM, 2.5)
        paint.fill_outline(ctx, frame, rgba(paint.WHITE, 0.0), paint.PLUM, 3.5)


def number_tile(ctx, cx, cy, n, side=PATTERN_TILE):
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, cx - side / 2, cy - side / 2, side, side, 10),
                       paint.vertical_gradient(cy - side / 2, cy + side / 2, paint.WHITE,
                                               tint(paint.SKY, 0.6)), paint.PLUM, 3.5)
    numerals.numeral(ctx, n, cx, cy, side * 0.66)


def tile_pattern(ctx):
    tile_background(ctx, 4, tint(paint.BLUE, 0.75), tint(paint.SKY, 0.7))
    row_y = px(0, 383)[1]
    for i, tx in enumerate(PATTERN_X):
        if i == PATTERN_GAP:
            gap = lambda c, tx=tx: paint.rounded_rect(c, tx - PATTERN_TILE / 2, row_y - PATTERN_TILE / 2,
                                                      PATTERN_TILE, PATTERN_TILE, 9)
            paint.fill_outline(ctx, gap, rgba(paint.WHITE, 0.45), None)
            paint.dashed_line(ctx, gap, rgba(paint.PLUM, 0.6), 2.5, [6, 4])
        else:
            number_tile(ctx, tx, row_y, i + 1)
    tile_rim(ctx, 4)


def tile_dots(ctx):
    tile_background(ctx, 6, tint(paint.PINK, 0.75))
    with clipped(ctx, tile_inner(6)):
        cx, cy = px(794, 366)
        fw, fh = DOTS_FRAME
        paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, cx - 70, cy - fh / 2 + 4, 140, fh - 8, 10),
                           paint.WHITE, tint(paint.PLUM, 0.5), 2.5)
    tile_rim(ctx, 6)


def background(out):
    surface, ctx = paint.canvas(W, H)
    rng = random.Random(23)
    scenery.sky(ctx, W, H, tint(paint.SKY, 0.35), tint(paint.SKY, 0.85))
    scenery.clouds(ctx, W, 20, 300, 6, rng, 0.8, (120, 200))
    for base_y, amp, colour, phase, waves in ((520, 24, tint(paint.TEAL, 0.55), 0.6, 1.4),
                                              (570, 18, tint(paint.GRASS, 0.35), 2.4, 1.9),
                                              (640, 10, tint(paint.GRASS, 0.15), 4.2, 1.2)):
        scenery.hill(ctx, W, H, base_y, amp, colour, phase, waves)
    scenery.meadow_flowers(ctx, 0, W, 560, 760, 36, rng, (7, 11), 0.8)
    for tile in (tile_count_pair, tile_counting, tile_memory, tile_difference, tile_pattern, tile_dots):
        tile(ctx)
    paint.save(surface, out, "BG_selection.png")


def overlay(out):
    surface, ctx = paint.canvas(W, H)
    for activity, ((x, y), colour, name) in TILES.items():
        bx, by, bw, bh = tile_box(activity)
        paint.ribbon(ctx, bx + bw / 2, by + bh - 14, bw - 36, 38, shade(colour, 0.1), name, 22)
    # Numbers peeking out of the grass below the tiles.
    for i, n in enumerate(range(1, 11)):
        numerals.numeral(ctx, n, 70 + i * 98, 610 + (12 if i % 2 else 0), 58)
    rng = random.Random(3)
    scenery.grass_blades(ctx, 0, W, 650, 120, rng, (10, 24), shade(paint.GRASS, 0.15), 3.5)
    paint.save(surface, out, "BG_selection1.png", trim=True)


def card_picture(face_up):
    w, h = CARD
    surface, ctx = paint.canvas(w, h)
    body = lambda c: paint.rounded_rect(c, 3, 3, w - 6, h - 8, 10)
    paint.soft_shadow(ctx, body, 0, 3, 2, 0.3)
    if face_up:
        paint.fill_outline(ctx, body, paint.WHITE, paint.PLUM, 3.5)
        numerals.numeral(ctx, 7, w / 2, h / 2 - 2, h * 0.62)
    else:
        paint.fill_outline(ctx, body, paint.vertical_gradient(3, h, tint(paint.PURPLE, 0.2),
                                                              shade(paint.PURPLE, 0.1)), paint.PLUM, 3.5)
        paint.shiny_star(ctx, w / 2, h / 2 - 2, 15, paint.SUN, 2.5)
    return surface


def numeral_piece(n, colour):
    surface, ctx = paint.canvas(PIECE, PIECE)
    paint.fill_outline(ctx, lambda c: paint.circle(c, PIECE / 2, PIECE / 2, PIECE / 2 - 3),
                       paint.vertical_gradient(0, PIECE, paint.WHITE, tint(colour, 0.6)), paint.PLUM, 3.5)
    numerals.numeral(ctx, n, PIECE / 2, PIECE / 2, PIECE * 0.6)
    return surface


def counting_pieces(out):
    surface, ctx = paint.canvas(FLOWER, FLOWER)
    paint.flower(ctx, FLOWER / 2, FLOWER / 2, FLOWER / 2 - 4, paint.CORAL, paint.SUN, 8, paint.PLUM, 3)
    paint.face(ctx, FLOWER / 2, FLOWER / 2 + 1, 11)
    paint.save(surface, out, "BT_select2_1.png")
    surface, ctx = paint.canvas(62, 62)
    paint.shiny_star(ctx, 31, 33, 29, paint.SUN, 3)
    numerals.numeral(ctx, 2, 31, 34, 30)
    paint.save(surface, out, "BT_select2_2.png")


def dots_frames(out):
    w, h = DOTS_FRAME
    dots = DOTS[DOTS_NUMBER]
    xs, ys = [p[0] for p in dots], [p[1] for p in dots]
    k = (h - 40) / (max(ys) - min(ys))
    mx, my = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    points = [(w / 2 + (x - mx) * k, h / 2 - (y - my) * k) for x, y in dots]
    segments = len(points) - 1
    for frame in range(1, 6):
        surface, ctx = paint.canvas(w, h)
        drawn = round(segments * (frame - 1) / 4)
        if drawn:
            for colour, width in ((paint.PLUM, 11), (paint.NUMBER_COLOURS[DOTS_NUMBER], 6)):
                ctx.save()
                ctx.move_to(*points[0])
                for p in points[1:drawn + 1]:
                    ctx.line_to(*p)
                ctx.set_source_rgba(*rgba(colour))
                ctx.set_line_width(width)
                ctx.stroke()
                ctx.restore()
        for i, (x, y) in enumerate(points[:-1]):
            joined = i <= drawn and drawn > 0
            paint.fill_outline(ctx, lambda c, x=x, y=y: paint.circle(c, x, y, 6),
                               paint.SUN if joined else paint.WHITE, paint.PLUM, 2.5)
        if frame == 5:
            paint.shiny_star(ctx, w - 28, 28, 18)
        paint.save(surface, out, f"BT_select6_{frame}.png")


def build(out):
    background(out)
    overlay(out)
    paint.save(paint.canvas(*TILE)[0], out, "BT_select.png")
    paint.save(numeral_piece(2, paint.ORANGE), out, "BT_select1_1.png")
    paint.save(numeral_piece(3, paint.SUN), out, "BT_select1_2.png")
    counting_pieces(out)
    paint.save(card_picture(False), out, "BT_select3_1.png")
    paint.save(card_picture(True), out, "BT_select3_3.png")
    surface, ctx = paint.canvas(PATTERN_TILE + 8, PATTERN_TILE + 8)
    number_tile(ctx, PATTERN_TILE / 2 + 4, PATTERN_TILE / 2 + 4, PATTERN_GAP + 1)
    paint.save(surface, out, "BT_select5_1.png")
    dots_frames(out)
    surface, ctx = paint.canvas(RING, RING)
    for colour, width in ((paint.WHITE, 11), (paint.CORAL, 6)):
        ctx.save()
        paint.circle(ctx, RING / 2, RING / 2, RING / 2 - 7)
        ctx.set_source_rgba(*rgba(colour))
        ctx.set_line_width(width)
        ctx.stroke()
        ctx.restore()
    paint.save(surface, out, "BT_circle.png")
