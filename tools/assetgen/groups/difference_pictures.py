"""Find the difference: nine picture pairs, ten patches each, the frame, the backdrop, the score
panel and the hint button with its recharge bar and icon.

Both halves of a pair are drawn by the same calls at the same window coordinates, so they are
byte-identical except where one of the ten objects is changed. A patch is the unchanged scene
around its spot, drawn at whole-pixel alignment with its side, inside a "found" ring: shown on the
changed side it puts the object back as the other half has it and marks the spot as found.
"""
import math

import cairo

import paint
import png_shrink
import difference_layout as layout
from difference_scenes import SCENES
from paint import PLUM, SUN, WHITE, rgba, shade, tint
from things_home import THINGS as HOME
from things_nature import THINGS as NATURE

GROUP = "difference"
W, H = 1024, 768
PAIRS = range(1, 10)
THINGS = {**NATURE, **HOME}
FRAME_INSET = 2  # the frame's windows sit this far inside the pictures' windows


def outputs():
    names = ["difference_bg.png", "difference_bg_frame.png", "BT_1.png", "BT_2.png", "BT_3.png",
             "BT_4.png"]
    for p in PAIRS:
        names.append(f"difference_bg{p}.png")
        names += [f"difference_bg{p}_{i}.png" for i in range(1, 11)]
    return names


def shows_changed(side, difference):
    return side is not None and side == layout.changed_side(difference)


def draw_object(ctx, pair, difference, side):
    thing, size, colour, change = SCENES[pair][1][difference - 1]
    changed = shows_changed(side, difference)
    if (change == "missing" and changed) or (change == "added" and not changed):
        return
    draw, _ = THINGS[thing]
    x, y = layout.object_centre(pair, difference)
    ctx.save()
    ctx.translate(x, y)
    if change == "turned" and changed:
        ctx.scale(-1, 1)
    if isinstance(change, tuple) and changed:
        colour = change[1]
    draw(ctx, size, colour)
    ctx.restore()


def draw_half(ctx, pair, side):
    """One window of the pair in window coordinates; side None is the scene with no change."""
    _, _, ww, wh = layout.WINDOW
    ctx.save()
    ctx.rectangle(0, 0, ww, wh)
    ctx.clip()
    SCENES[pair][0](ctx, ww, wh)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for difference in range(1, 11):
        draw_object(ctx, pair, difference, side)
    ctx.restore()


def pair_picture(pair):
    surface, ctx = paint.canvas(W, H)
    for side in (0, 1):
        ctx.save()
        ctx.translate(*layout.window_origin(side))
        draw_half(ctx, pair, side)
        ctx.restore()
    return surface, f"difference_bg{pair}.png"


def patch(pair, difference):
    side = layout.changed_side(difference)
    px, py = layout.patch_origin(pair, difference)
    ox, oy = layout.window_origin(side)
    c = layout.PATCH / 2
    surface, ctx = paint.canvas(layout.PATCH, layout.PATCH)
    ctx.save()
    ctx.translate(ox - px, oy - py)
    draw_half(ctx, pair, None)
    ctx.restore()
    # Cut the disc afterwards: drawing through a round clip would shade edges a little unlike
    # the picture underneath.
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_DEST_IN)
    paint.circle(ctx, c, c, layout.RING + 1)
    ctx.fill()
    ctx.restore()
    for colour, width in ((PLUM, 7.0), (SUN, 3.0)):
        ctx.new_path()
        paint.circle(ctx, c, c, layout.RING)
        ctx.set_source_rgba(*rgba(colour))
        ctx.set_line_width(width)
        ctx.stroke()
    return surface, f"difference_bg{pair}_{difference}.png"


def window_path(ctx, side, inset=FRAME_INSET, radius=16):
    ox, oy = layout.window_origin(side)
    _, _, ww, wh = layout.WINDOW
    paint.rounded_rect(ctx, ox + inset, oy + inset, ww - 2 * inset, wh - 2 * inset, radius)


def frame(out):
    surface, ctx = paint.canvas(W, H)
    top = layout.WINDOW[1] - 14
    ctx.save()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    paint.rounded_rect(ctx, 0, top, W, H - top + 30, 26)
    for side in (0, 1):
        window_path(ctx, side)
    ctx.set_source(paint.vertical_gradient(top, H, tint(paint.WOOD, 0.25), shade(paint.WOOD, 0.1)))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgba(PLUM))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.restore()
    ctx.save()
    ctx.set_source_rgba(*rgba(WHITE, 0.35))
    ctx.set_line_width(2)
    paint.rounded_rect(ctx, 4, top + 4, W - 8, H - top + 30, 22)
    ctx.stroke()
    ctx.restore()
    mid = layout.WINDOW[0] + layout.WINDOW[2] + (layout.OFFSET - layout.WINDOW[2]) / 2
    for y in (top + 120, H / 2 + 60, H - 110):
        paint.shiny_star(ctx, mid, y, 9, SUN, 2.5)
    paint.save(surface, out, "difference_bg_frame.png")


def backdrop(out):
    surface, ctx = paint.canvas(W, H)
    ctx.set_source(paint.vertical_gradient(0, H, tint(paint.TEAL, 0.7), tint(paint.SKY, 0.8)))
    ctx.paint()
    colours = (paint.SUN, paint.CORAL, paint.PURPLE, paint.GRASS, paint.ORANGE)
    for k in range(22):
        x = 30 + (k * 211) % 980
        y = 16 + (k * 37) % 80
        ctx.save()
        paint.star(ctx, x, y, 7 + k % 3 * 2)
        ctx.set_source_rgba(*rgba(tint(colours[k % 5], 0.3), 0.55))
        ctx.fill()
        ctx.restore()
    paint.save(surface, out, "difference_bg.png")


SCORE = (98, 100)  # labels sit at (34, 58) and (63, 42) from the bottom-left corner
HINT = (90, 98)    # the bar and the icon are centred at (45, 49)
WELL_R = 31


def score_panel(out):
    w, h = SCORE
    surface, ctx = paint.canvas(w, h)
    body = lambda c: paint.rounded_rect(c, 4, 4, w - 8, h - 12, 22)
    paint.soft_shadow(ctx, body, 0, 4, 3, 0.3)
    paint.fill_outline(ctx, body, paint.vertical_gradient(4, h - 8, WHITE, paint.CREAM))
    paint.gloss(ctx, 4, 4, w - 8, h - 12, 22, 0.5)
    ctx.set_source_rgba(*rgba(tint(PLUM, 0.35)))
    ctx.set_line_width(4)
    ctx.move_to(60, 28)
    ctx.line_to(38, 72)
    ctx.stroke()
    paint.save(surface, out, "BT_1.png")


def hint_button(out):
    w, h = HINT
    surface, ctx = paint.canvas(w, h)
    cx, cy = w / 2, h - 49
    r = 41
    paint.soft_shadow(ctx, lambda c: paint.circle(c, cx, cy, r), 0, 4, 3, 0.3)
    paint.fill_outline(ctx, lambda c: paint.circle(c, cx, cy, r),
                       paint.vertical_gradient(cy - r, cy + r, tint(paint.PURPLE, 0.25),
                                               shade(paint.PURPLE, 0.15)))
    paint.fill_outline(ctx, lambda c: paint.circle(c, cx, cy, WELL_R + 1), shade(paint.PURPLE, 0.45),
                       PLUM, 3)
    paint.save(surface, out, "BT_2.png")


def hint_bar(out):
    size = 2 * WELL_R
    surface, ctx = paint.canvas(size, size)
    c = size / 2
    ctx.set_source(paint.radial_gradient(c, c * 0.8, c, tint(SUN, 0.4), paint.ORANGE))
    paint.circle(ctx, c, c, WELL_R)
    ctx.fill()
    paint.save(surface, out, "BT_3.png")


def hint_icon(out):
    size = 56
    surface, ctx = paint.canvas(size, size)
    c = size / 2

    def bulb(k):
        k.new_sub_path()
        k.arc(c, c - 6, 16, math.pi * 0.8, math.pi * 2.2)
        k.line_to(c + 7, c + 16)
        k.line_to(c - 7, c + 16)
        k.close_path()
    paint.fill_outline(ctx, bulb, WHITE, PLUM, 4)
    paint.fill_outline(ctx, lambda k: paint.rounded_rect(k, c - 8, c + 16, 16, 9, 3), tint(PLUM, 0.6),
                       PLUM, 3)
    ctx.set_source_rgba(*rgba(SUN, 0.9))
    ctx.set_line_width(3)
    ctx.move_to(c - 5, c + 2)
    ctx.line_to(c, c - 6)
    ctx.line_to(c + 5, c + 2)
    ctx.stroke()
    paint.save(surface, out, "BT_4.png")


def build(out):
    backdrop(out)
    frame(out)
    score_panel(out)
    hint_button(out)
    hint_bar(out)
    hint_icon(out)
    for p in PAIRS:
        # One palette for a pair and its patches keeps the halves equal and the patches true.
        pictures = [pair_picture(p)] + [patch(p, i) for i in range(1, 11)]
        png_shrink.save_sharing_palette(out, pictures)
