"""The ten number characters: chunky rounded numerals with a face and stubby limbs.

Each numeral is a thick round-capped stroke along a centre line (drawn in a y-down box of
BOX_W x BOX_H), outlined in plum, shaded top to bottom, with a highlight. The parts that move are
separate atlas regions on their own bones: arms, legs, eyes, eyelids, mouths (and the 3's lens).
The skeleton's origin is between the feet; y is up; the body bone sits at the centre of the box.

The 10 is drawn by the game as two skeletons: "10_ani" holds only its 0 (wood), and the game puts
a skeleton of 1 beside it, so the 1 keeps its own coral colour.
"""
import math

import cairo

import paint

BOX_W, BOX_H = 200, 250
STROKE = 66           # numeral thickness; a shape may set its own ("stroke")
LEG_LENGTH = 40       # hip to sole
ARM = (26, 72)        # region size of an arm (width, length, with the hand)
LEG = (30, 48)
EYES = (100, 58)
MOUTH = (54, 40)
LENS = (84, 120)
PAD = 3
BODY_PAD = 14         # around the numeral's box, for strokes that reach past it

# Centre lines in the y-down box, with the face point, the shoulders and the hips.
# The 8 is drawn thinner, so that both its loops stay open in a box the other numerals fill.
# Each path entry: ("line", [(x, y), ...]) or ("arc", cx, cy, r, a0, a1) (radians, y-down,
# clockwise) or ("curve", start, c1, c2, end) or ("ellipse", cx, cy, rx, ry).
NUMERALS = {
    1: dict(paths=[("line", [(66, 78), (112, 40), (112, 208)]), ("line", [(66, 212), (156, 212)])],
            face=(112, 108), shoulders=[(84, 128), (140, 128)], hips=[(88, 240), (136, 240)]),
    2: dict(paths=[("arc", 100, 86, 54, math.pi * 0.93, math.pi * 2.18),
                   ("line", [(148, 112), (46, 212), (160, 212)])],
            face=(100, 34), shoulders=[(30, 104), (166, 100)], hips=[(70, 240), (134, 240)]),
    3: dict(paths=[("arc", 96, 76, 46, math.pi * 1.05, math.pi * 2.5),
                   ("arc", 96, 170, 52, math.pi * 1.5, math.pi * 2.92),
                   ("line", [(84, 122), (96, 122)])],
            face=(100, 28), shoulders=[(46, 84), (164, 168)], hips=[(76, 236), (130, 236)]),
    4: dict(paths=[("line", [(128, 214), (128, 40), (38, 156), (168, 156)])],
            face=(90, 158), shoulders=[(40, 146), (166, 120)], hips=[(108, 240), (148, 240)]),
    5: dict(paths=[("line", [(152, 40), (62, 40), (56, 112)]),
                   ("arc", 98, 160, 54, math.pi * 1.2, math.pi * 2.75)],
            face=(108, 44), shoulders=[(40, 100), (162, 150)], hips=[(80, 240), (126, 240)]),
    6: dict(paths=[("curve", (146, 40), (92, 44), (46, 96), (46, 164)),
                   ("arc", 100, 164, 54, 0, math.pi * 2)],
            face=(100, 172), shoulders=[(30, 150), (168, 150)], hips=[(76, 240), (124, 240)]),
    7: dict(paths=[("line", [(42, 42), (160, 42), (88, 214)])],
            face=(100, 44), shoulders=[(38, 70), (148, 96)], hips=[(76, 240), (112, 240)]),
    8: dict(paths=[("ellipse", 100, 76, 50, 46), ("ellipse", 100, 172, 62, 50)], stroke=52,
            face=(100, 30), shoulders=[(34, 160), (166, 160)], hips=[(78, 240), (122, 240)]),
    9: dict(paths=[("arc", 100, 86, 54, 0, math.pi * 2),
                   ("curve", (154, 86), (154, 150), (132, 200), (70, 212))],
            face=(100, 34), shoulders=[(34, 96), (168, 104)], hips=[(70, 240), (118, 240)]),
    10: dict(paths=[("ellipse", 100, 125, 58, 88)],
             face=(100, 42), shoulders=[(30, 130), (170, 130)], hips=[(78, 240), (122, 240)]),
}


def trace(ctx, paths):
    for entry in paths:
        kind = entry[0]
        ctx.new_sub_path()
        if kind == "line":
            ctx.move_to(*entry[1][0])
            for point in entry[1][1:]:
                ctx.line_to(*point)
        elif kind == "arc":
            _, cx, cy, r, a0, a1 = entry
            ctx.arc(cx, cy, r, a0, a1)
            if a1 - a0 >= 2 * math.pi - 1e-6:
                ctx.close_path()
        elif kind == "curve":
            _, start, c1, c2, end = entry
            ctx.move_to(*start)
            ctx.curve_to(*c1, *c2, *end)
        elif kind == "ellipse":
            _, cx, cy, rx, ry = entry
            ctx.save()
            ctx.translate(cx, cy)
            ctx.scale(rx, ry)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            ctx.close_path()


def stroke_of(number):
    return NUMERALS[number].get("stroke", STROKE)


def colour_of(number):
    return paint.NUMBER_COLOURS[number]


def draw_body(number):
    shape = NUMERALS[number]
    colour = colour_of(number)
    stroke = stroke_of(number)
    # Padded on every side so that round caps and outlines past the box are not cut; the padding
    # is even, so the picture's centre stays the box centre (where the body bone is).
    surface, ctx = paint.canvas(BOX_W + 2 * BODY_PAD, BOX_H + 2 * BODY_PAD)
    ctx.translate(BODY_PAD, BODY_PAD)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    trace(ctx, shape["paths"])
    ctx.set_source_rgba(*paint.rgba(paint.PLUM))
    ctx.set_line_width(stroke + 2 * paint.OUTLINE)
    ctx.stroke_preserve()
    ctx.set_source(paint.vertical_gradient(10, BOX_H - 10, paint.tint(colour, 0.3),
                                           paint.shade(colour, 0.18), ((0.45, colour),)))
    ctx.set_line_width(stroke)
    ctx.stroke()
    # Highlight along the upper-left side of the stroke, only where the stroke already is.
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.translate(-stroke * 0.14, -stroke * 0.16)
    trace(ctx, shape["paths"])
    ctx.restore()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.set_line_width(stroke * 0.26)
    ctx.stroke()
    ctx.restore()
    # Rosy cheeks beside the mouth.
    fx, fy = shape["face"]
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(*paint.rgba(paint.CORAL if number != 1 else paint.PINK, 0.45))
    paint.ellipse(ctx, fx - 34, fy + 22, 9, 6)
    paint.ellipse(ctx, fx + 34, fy + 22, 9, 6)
    ctx.fill()
    return surface


def _eye_centres():
    w, h = EYES
    return [(w / 2 - 21, h / 2), (w / 2 + 21, h / 2)]


def draw_eyes():
    surface, ctx = paint.canvas(*EYES)
    for ex, ey in _eye_centres():
        paint.fill_outline(ctx, lambda c: paint.ellipse(c, ex, ey, 20, 24), paint.WHITE,
                           paint.PLUM, 4)
        ctx.set_source_rgba(*paint.rgba(paint.PLUM))
        paint.circle(ctx, ex + 3, ey + 4, 10)
        ctx.fill()
        ctx.set_source_rgba(1, 1, 1, 1)
        paint.circle(ctx, ex + 6, ey - 1, 4)
        ctx.fill()
        paint.circle(ctx, ex, ey + 8, 1.8)
        ctx.fill()
    return surface


def draw_lids(number):
    """Closed eyes: lids in the body colour over the eye shapes, with a curved lash line."""
    colour = colour_of(number)
    surface, ctx = paint.canvas(*EYES)
    for ex, ey in _eye_centres():
        paint.fill_outline(ctx, lambda c: paint.ellipse(c, ex, ey, 20, 24),
                           paint.tint(colour, 0.12), paint.PLUM, 4)
        ctx.set_source_rgba(*paint.rgba(paint.PLUM))
        ctx.set_line_width(4.5)
        ctx.arc(ex, ey - 4, 13, math.pi * 0.15, math.pi * 0.85)
        ctx.stroke()
    return surface


def draw_mouth(kind):
    w, h = MOUTH
    surface, ctx = paint.canvas(w, h)
    cx, cy = w / 2, h / 2
    if kind == "smile":
        ctx.set_source_rgba(*paint.rgba(paint.PLUM))
        ctx.set_line_width(5)
        ctx.arc(cx, cy - 10, 15, math.pi * 0.2, math.pi * 0.8)
        ctx.stroke()
    elif kind == "oh":
        paint.fill_outline(ctx, lambda c: paint.ellipse(c, cx, cy, 10, 13), paint.shade(paint.CORAL, 0.55),
                           paint.PLUM, 4)
        ctx.set_source_rgba(*paint.rgba(paint.CORAL))
        paint.ellipse(ctx, cx, cy + 6, 6, 4)
        ctx.fill()
    else:  # laugh: an open half-moon with a tongue
        def path(c):
            c.move_to(cx - 19, cy - 9)
            c.line_to(cx + 19, cy - 9)
            c.arc(cx, cy - 9, 19, 0, math.pi)
            c.close_path()
        paint.fill_outline(ctx, path, paint.shade(paint.CORAL, 0.55), paint.PLUM, 4)
        ctx.save()
        path(ctx)
        ctx.clip()
        ctx.set_source_rgba(*paint.rgba(paint.CORAL))
        paint.ellipse(ctx, cx, cy + 10, 11, 7)
        ctx.fill()
        ctx.restore()
    return surface


def _limb(ctx, x, top, bottom, width, colour):
    """A straight limb from top down to bottom: a round-capped stroke of colour, width wide, in a
    plum outline."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(x, top)
    ctx.line_to(x, bottom)
    ctx.set_source_rgba(*paint.rgba(paint.PLUM))
    ctx.set_line_width(width + 9)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*paint.rgba(colour))
    ctx.set_line_width(width)
    ctx.stroke()


def draw_arm(number):
    """An arm hanging from its top centre: a short capsule ending in a round mitten."""
    colour = colour_of(number)
    w, h = ARM
    surface, ctx = paint.canvas(w, h)
    _limb(ctx, w / 2, 8, h - 16, 13, paint.shade(colour, 0.08))
    paint.fill_outline(ctx, lambda c: paint.circle(c, w / 2, h - 12, 9), paint.WHITE, paint.PLUM, 4)
    return surface


def draw_leg(number):
    """A leg from the hip (top centre) down to a round shoe whose sole is the region's bottom."""
    colour = colour_of(number)
    w, h = LEG
    surface, ctx = paint.canvas(w, h)
    _limb(ctx, w / 2 - 2, 6, h - 16, 14, paint.shade(colour, 0.12))
    paint.fill_outline(ctx, lambda c: paint.ellipse(c, w / 2 + 1, h - 10, 12, 7.5),
                       paint.PLUM, paint.PLUM, 3)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    paint.ellipse(ctx, w / 2 - 2, h - 13, 5, 2.2)
    ctx.fill()
    return surface


def draw_lens():
    """A magnifying glass, handle down, for the 3."""
    w, h = LENS
    surface, ctx = paint.canvas(w, h)
    cx, cy, r = w / 2, 40, 32
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(cx, cy + r)
    ctx.line_to(cx, h - 10)
    ctx.set_source_rgba(*paint.rgba(paint.PLUM))
    ctx.set_line_width(18)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*paint.rgba(paint.WOOD))
    ctx.set_line_width(10)
    ctx.stroke()
    paint.fill_outline(ctx, lambda c: paint.circle(c, cx, cy, r),
                       paint.rgba(paint.tint(paint.SKY, 0.55), 0.8), paint.PLUM, 10)
    ctx.set_source_rgba(*paint.rgba(paint.ORANGE))
    ctx.set_line_width(4)
    paint.circle(ctx, cx, cy, r)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(5)
    ctx.arc(cx, cy, r - 11, math.pi * 1.1, math.pi * 1.45)
    ctx.stroke()
    return surface


# ---------------------------------------------------------------------------------------------
# Atlas packing


def pack(parts, width):
    """Shelf packing in the given order; returns {name: (x, y, w, h)} and the page height."""
    x = y = PAD
    shelf = 0
    places = {}
    for name, surface in parts:
        w, h = surface.get_width(), surface.get_height()
        if x + w + PAD > width:
            x, y = PAD, y + shelf + PAD
            shelf = 0
        places[name] = (x, y, w, h)
        x += w + PAD
        shelf = max(shelf, h)
    height = y + shelf + PAD
    return places, 1 << (height - 1).bit_length()


def page(parts, places, width, height):
    surface, ctx = paint.canvas(width, height)
    for name, part in parts:
        x, y, _, _ = places[name]
        paint.paste(ctx, part, x, y)
    return surface


def parts_of(number):
    parts = [("body", draw_body(number)), ("eyes", draw_eyes()), ("lids", draw_lids(number)),
             ("arm", draw_arm(number)), ("leg", draw_leg(number)), ("smile", draw_mouth("smile")),
             ("oh", draw_mouth("oh")), ("laugh", draw_mouth("laugh"))]
    if number == 3:
        parts.append(("lens", draw_lens()))
    return parts


# ---------------------------------------------------------------------------------------------
# Skeleton


def box_to_body(point):
    """A y-down box point in the body bone's y-up space (the bone is at the box centre)."""
    return point[0] - BOX_W / 2, BOX_H / 2 - point[1]


def skeleton(number, places):
    shape = NUMERALS[number]
    hip_y = max(y for _, y in shape["hips"])
    body_y = LEG_LENGTH + hip_y - BOX_H / 2 + 4
    fx, fy = box_to_body(shape["face"])
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root", "x": 0, "y": round(body_y, 2)},
        {"name": "face", "parent": "body", "x": fx, "y": fy},
        {"name": "eyes", "parent": "face", "x": 0, "y": 8},
        {"name": "mouth", "parent": "face", "x": 0, "y": -22},
    ]
    for side, (sx, sy) in zip(("l", "r"), shape["shoulders"]):
        x, y = box_to_body((sx, sy))
        bones.append({"name": f"arm_{side}", "parent": "body", "x": x, "y": y,
                      "rotation": -52 if side == "l" else 52})
    for side, (hx, hy) in zip(("l", "r"), shape["hips"]):
        x, y = box_to_body((hx, hy))
        bones.append({"name": f"leg_{side}", "parent": "body", "x": x, "y": y})
    slots = [
        {"name": "leg_l", "bone": "leg_l", "attachment": "leg"},
        {"name": "leg_r", "bone": "leg_r", "attachment": "leg"},
        {"name": "arm_l", "bone": "arm_l", "attachment": "arm"},
        {"name": "arm_r", "bone": "arm_r", "attachment": "arm"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "eyes", "bone": "eyes", "attachment": "eyes"},
        {"name": "lids", "bone": "eyes"},
        {"name": "mouth", "bone": "mouth", "attachment": "smile"},
    ]
    aw, ah = ARM
    lw, lh = LEG
    attachments = [
        {"slot": "leg_l", "name": "leg", "x": 0, "y": -lh / 2 + 6},
        {"slot": "leg_r", "name": "leg", "x": 0, "y": -lh / 2 + 6},
        {"slot": "arm_l", "name": "arm", "x": 0, "y": -ah / 2 + 8},
        {"slot": "arm_r", "name": "arm", "x": 0, "y": -ah / 2 + 8},
        {"slot": "body", "name": "body"},
        {"slot": "eyes", "name": "eyes"},
        {"slot": "lids", "name": "lids"},
        {"slot": "mouth", "name": "smile"},
        {"slot": "mouth", "name": "oh"},
        {"slot": "mouth", "name": "laugh"},
    ]
    if number == 3:
        bones.append({"name": "lens", "parent": "arm_r", "x": 0, "y": -ah + 18, "rotation": 150})
        slots.append({"name": "lens", "bone": "lens"})
        attachments.append({"slot": "lens", "name": "lens", "x": 0, "y": LENS[1] / 2 - 22})
    return {
        "format": "numbers-skeleton 1",
        "bones": bones,
        "slots": slots,
        "attachments": attachments,
        "animations": animations(number),
    }


# ---------------------------------------------------------------------------------------------
# Animations. Helpers build key lists; times in seconds.


def keys(kind, points, stepped=False):
    out = []
    for t, *values in points:
        key = {"time": round(t, 3)}
        if kind == "rotate":
            key["angle"] = values[0]
        elif kind == "color":
            key["color"] = values[0]
        elif kind == "attachment":
            key["name"] = values[0]
        else:
            key["x"], key["y"] = values
        if stepped and kind != "attachment":
            key["curve"] = "stepped"
        out.append(key)
    return out


def blink(at, length=0.14):
    return keys("attachment", [(0, None), (at, "lids"), (at + length, None)])


def anim_close_eye():
    """Idle: breathes, swings the arms a little and blinks twice per 3 s loop."""
    return {
        "bones": {
            "body": {"scale": keys("scale", [(0, 1, 1), (0.75, 1.03, 0.97), (1.5, 1, 1),
                                             (2.25, 1.03, 0.97), (3.0, 1, 1)])},
            "arm_l": {"rotate": keys("rotate", [(0, 0), (1.5, -10), (3.0, 0)])},
            "arm_r": {"rotate": keys("rotate", [(0, 0), (1.5, 10), (3.0, 0)])},
            "face": {"translate": keys("translate", [(0, 0, 0), (1.5, 0, 2), (3.0, 0, 0)])},
        },
        "slots": {"lids": {"attachment": keys("attachment", [
            (0, None), (1.1, "lids"), (1.24, None), (2.6, "lids"), (2.74, None), (3.0, None)])}},
    }


def anim_rotate():
    """Idle: rocks from side to side, arms swinging the other way, one blink."""
    return {
        "bones": {
            "body": {"rotate": keys("rotate", [(0, 0), (0.5, 9), (1.0, 0), (1.5, -9), (2.0, 0)])},
            "arm_l": {"rotate": keys("rotate", [(0, 0), (0.5, -22), (1.0, 0), (1.5, 14), (2.0, 0)])},
            "arm_r": {"rotate": keys("rotate", [(0, 0), (0.5, -14), (1.0, 0), (1.5, 22), (2.0, 0)])},
            "leg_l": {"rotate": keys("rotate", [(0, 0), (0.5, -9), (1.0, 0), (1.5, 9), (2.0, 0)])},
            "leg_r": {"rotate": keys("rotate", [(0, 0), (0.5, -9), (1.0, 0), (1.5, 9), (2.0, 0)])},
        },
        "slots": {"lids": {"attachment": keys("attachment", [
            (0, None), (1.42, "lids"), (1.56, None), (2.0, None)])}},
    }


def anim_flip():
    """Once: crouches, jumps and turns a full somersault, lands with a squash."""
    return {
        "bones": {
            "root": {"translate": keys("translate", [(0, 0, 0), (0.2, 0, 0), (0.55, 0, 150),
                                                     (0.9, 0, 0), (1.2, 0, 0)])},
            "body": {
                "rotate": keys("rotate", [(0, 0), (0.25, 0), (0.85, 360), (1.2, 360)]),
                "scale": keys("scale", [(0, 1, 1), (0.2, 1.12, 0.84), (0.3, 0.94, 1.08),
                                        (0.9, 1, 1), (1.0, 1.12, 0.86), (1.2, 1, 1)]),
            },
            "arm_l": {"rotate": keys("rotate", [(0, 0), (0.2, 20), (0.35, -120), (0.9, -120),
                                                (1.2, 0)])},
            "arm_r": {"rotate": keys("rotate", [(0, 0), (0.2, -20), (0.35, 120), (0.9, 120),
                                                (1.2, 0)])},
        },
        "slots": {
            "lids": {"attachment": keys("attachment", [(0, None), (0.3, "lids"), (0.95, None)])},
            "mouth": {"attachment": keys("attachment", [(0, "smile"), (0.3, "laugh"),
                                                        (1.05, "smile")])},
        },
    }


def anim_shock():
    """Once: flinches back, eyes wide, mouth open, a quick shiver, then settles."""
    return {
        "bones": {
            "root": {"translate": keys("translate", [(0, 0, 0), (0.1, -14, 10), (0.25, -14, 0),
                                                     (0.9, 0, 0)])},
            "body": {
                "rotate": keys("rotate", [(0, 0), (0.1, 8), (0.2, -4), (0.3, 4), (0.4, -3),
                                          (0.5, 2), (0.6, 0), (0.9, 0)]),
                "scale": keys("scale", [(0, 1, 1), (0.1, 0.9, 1.1), (0.25, 1.04, 0.96),
                                        (0.45, 1, 1), (0.9, 1, 1)]),
            },
            "eyes": {"scale": keys("scale", [(0, 1, 1), (0.08, 1.22, 1.22), (0.6, 1.22, 1.22),
                                             (0.9, 1, 1)])},
            "arm_l": {"rotate": keys("rotate", [(0, 0), (0.1, -85), (0.6, -85), (0.9, 0)])},
            "arm_r": {"rotate": keys("rotate", [(0, 0), (0.1, 85), (0.6, 85), (0.9, 0)])},
        },
        "slots": {"mouth": {"attachment": keys("attachment", [(0, "smile"), (0.06, "oh"),
                                                              (0.8, "smile")])}},
    }


def anim_laugh_jump2():
    """Loop: hops twice with happy closed eyes and a laughing mouth, waving both arms."""
    hop = []
    for start in (0.0, 0.45):
        hop += [(start, 0, 0), (start + 0.2, 0, 46), (start + 0.4, 0, 0)]
    hop.append((0.9, 0, 0))
    return {
        "bones": {
            "root": {"translate": keys("translate", hop)},
            "body": {
                "scale": keys("scale", [(0, 1.08, 0.92), (0.1, 0.96, 1.05), (0.4, 1.08, 0.92),
                                        (0.45, 1.08, 0.92), (0.55, 0.96, 1.05), (0.85, 1.08, 0.92),
                                        (0.9, 1.08, 0.92)]),
                "rotate": keys("rotate", [(0, -4), (0.45, 4), (0.9, -4)]),
            },
            "arm_l": {"rotate": keys("rotate", [(0, -70), (0.225, -105), (0.45, -70),
                                                (0.675, -105), (0.9, -70)])},
            "arm_r": {"rotate": keys("rotate", [(0, 70), (0.225, 105), (0.45, 70),
                                                (0.675, 105), (0.9, 70)])},
            "leg_l": {"rotate": keys("rotate", [(0, 0), (0.2, -16), (0.4, 0), (0.65, -16),
                                                (0.9, 0)])},
            "leg_r": {"rotate": keys("rotate", [(0, 0), (0.2, 16), (0.4, 0), (0.65, 16),
                                                (0.9, 0)])},
        },
        "slots": {
            "lids": {"attachment": keys("attachment", [(0, "lids")])},
            "mouth": {"attachment": keys("attachment", [(0, "laugh")])},
        },
    }


def anim_oh():
    """Loop: a surprised "oh", hands up, bobbing gently with a slow blink."""
    return {
        "bones": {
            "root": {"translate": keys("translate", [(0, 0, 0), (0.6, 0, 8), (1.2, 0, 0),
                                                     (1.8, 0, 8), (2.4, 0, 0)])},
            "body": {"rotate": keys("rotate", [(0, -3), (1.2, 3), (2.4, -3)])},
            "eyes": {"scale": keys("scale", [(0, 1.1, 1.1), (1.2, 1.18, 1.18), (2.4, 1.1, 1.1)])},
            "arm_l": {"rotate": keys("rotate", [(0, -80), (1.2, -95), (2.4, -80)])},
            "arm_r": {"rotate": keys("rotate", [(0, 80), (1.2, 95), (2.4, 80)])},
        },
        "slots": {
            "mouth": {"attachment": keys("attachment", [(0, "oh")])},
            "lids": {"attachment": keys("attachment", [(0, None), (1.8, "lids"), (1.95, None),
                                                       (2.4, None)])},
        },
    }


def anim_rotate_lens():
    """Loop for the 3: holds up a magnifying glass and turns it, peering through it."""
    return {
        "bones": {
            "arm_r": {"rotate": keys("rotate", [(0, 120), (0.8, 135), (1.6, 120)])},
            "lens": {"rotate": keys("rotate", [(0, 0), (1.6, -360)])},
            "body": {"rotate": keys("rotate", [(0, 0), (0.4, -5), (1.2, 5), (1.6, 0)])},
            "eyes": {"translate": keys("translate", [(0, 0, 0), (0.4, 4, 2), (1.2, -4, 2),
                                                     (1.6, 0, 0)])},
            "arm_l": {"rotate": keys("rotate", [(0, 0), (0.8, -12), (1.6, 0)])},
        },
        "slots": {
            "lens": {"attachment": keys("attachment", [(0, "lens")])},
            "mouth": {"attachment": keys("attachment", [(0, "oh")])},
        },
    }


def animations(number):
    made = {
        f"{number}_close_eye": anim_close_eye(),
        f"{number}_rotate": anim_rotate(),
        f"{number}_flip": anim_flip(),
        f"{number}_shock": anim_shock(),
        f"{number}_laugh_jump2": anim_laugh_jump2(),
        f"{number}_oh": anim_oh(),
    }
    if number == 3:
        made["3_rotate_lens"] = anim_rotate_lens()
    return made


def atlas_text(number, places, width, height):
    lines = [f"# Number character {number}: regions of the page, x y width height in pixels",
             f"page {number}_ani.png {width} {height}"]
    for name, (x, y, w, h) in places.items():
        lines.append(f"region {name} {x} {y} {w} {h}")
    return "\n".join(lines) + "\n"
