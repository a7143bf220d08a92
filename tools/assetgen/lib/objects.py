"""Small countable objects (fruit, toys, little animals, treats), each drawn centred in a square of
side s with the shared outline, so a group of them on a board reads at a glance."""
import math

import paint
from paint import tint, shade, rgba, fill_outline, circle, ellipse, polygon, rounded_rect

RED = paint.mix(paint.CORAL, (0.9, 0.15, 0.25), 0.4)


def _shine(ctx, cx, cy, rx, ry, alpha=0.55):
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.WHITE, alpha))
    ellipse(ctx, cx, cy, rx, ry)
    ctx.fill()
    ctx.restore()


def _leaf(ctx, x, y, length, angle, w):
    def path(c):
        c.save()
        c.translate(x, y)
        c.rotate(angle)
        c.move_to(0, 0)
        c.curve_to(length * 0.3, -length * 0.35, length * 0.8, -length * 0.3, length, 0)
        c.curve_to(length * 0.8, length * 0.3, length * 0.3, length * 0.35, 0, 0)
        c.close_path()
        c.restore()

    fill_outline(ctx, path, tint(paint.GRASS, 0.05), paint.PLUM, w)


def _ball_fill(cx, cy, r, colour):
    return paint.radial_gradient(cx - r * 0.35, cy - r * 0.4, r * 1.5, tint(colour, 0.4), shade(colour, 0.1))


def apple(ctx, s, w):
    c = s / 2
    r = s * 0.34

    def body(k):
        k.move_to(c, c - r * 0.55)
        k.curve_to(c + r * 0.6, c - r * 1.1, c + r * 1.25, c - r * 0.5, c + r * 1.05, c + r * 0.35)
        k.curve_to(c + r * 0.9, c + r * 1.0, c + r * 0.35, c + r * 1.15, c, c + r * 0.95)
        k.curve_to(c - r * 0.35, c + r * 1.15, c - r * 0.9, c + r * 1.0, c - r * 1.05, c + r * 0.35)
        k.curve_to(c - r * 1.25, c - r * 0.5, c - r * 0.6, c - r * 1.1, c, c - r * 0.55)
        k.close_path()

    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM))
    ctx.set_line_width(w * 1.4)
    ctx.move_to(c, c - r * 0.5)
    ctx.curve_to(c, c - r * 0.9, c + r * 0.1, c - r * 1.1, c + r * 0.25, c - r * 1.25)
    ctx.stroke()
    ctx.restore()
    _leaf(ctx, c + r * 0.1, c - r * 0.95, r * 0.8, -0.5, w * 0.7)
    fill_outline(ctx, body, _ball_fill(c, c + r * 0.2, r * 1.1, paint.CORAL), paint.PLUM, w)
    _shine(ctx, c - r * 0.5, c - r * 0.05, r * 0.2, r * 0.32)


def strawberry(ctx, s, w):
    c = s / 2
    r = s * 0.36

    def body(k):
        k.move_to(c - r * 0.95, c - r * 0.35)
        k.curve_to(c - r * 0.95, c - r * 0.9, c + r * 0.95, c - r * 0.9, c + r * 0.95, c - r * 0.35)
        k.curve_to(c + r * 0.95, c + r * 0.4, c + r * 0.3, c + r * 1.1, c, c + r * 1.15)
        k.curve_to(c - r * 0.3, c + r * 1.1, c - r * 0.95, c + r * 0.4, c - r * 0.95, c - r * 0.35)
        k.close_path()

    fill_outline(ctx, body, _ball_fill(c, c, r * 1.2, RED), paint.PLUM, w)
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.SUN, 0.95))
    for i, (dx, dy) in enumerate(((-0.45, -0.2), (0.1, -0.3), (0.55, -0.15), (-0.3, 0.25),
                                  (0.3, 0.2), (0.0, 0.65), (-0.6, 0.2), (0.6, 0.35))):
        ellipse(ctx, c + dx * r, c + dy * r, r * 0.07, r * 0.11)
    ctx.fill()
    ctx.restore()
    pts = []
    for i in range(10):
        a = math.pi + i * math.pi / 9
        rr = r * (0.75 if i % 2 == 0 else 0.35)
        pts.append((c + rr * math.cos(a), c - r * 0.62 + rr * 0.45 * math.sin(a)))
    fill_outline(ctx, lambda k: polygon(k, pts), paint.GRASS, paint.PLUM, w * 0.8)
    _shine(ctx, c - r * 0.5, c - r * 0.3, r * 0.12, r * 0.2)


def pear(ctx, s, w):
    c = s / 2
    r = s * 0.3

    def body(k):
        k.move_to(c, c - r * 1.2)
        k.curve_to(c + r * 0.55, c - r * 1.2, c + r * 0.5, c - r * 0.4, c + r * 0.8, c + r * 0.1)
        k.curve_to(c + r * 1.25, c + r * 0.7, c + r * 0.9, c + r * 1.4, c, c + r * 1.4)
        k.curve_to(c - r * 0.9, c + r * 1.4, c - r * 1.25, c + r * 0.7, c - r * 0.8, c + r * 0.1)
        k.curve_to(c - r * 0.5, c - r * 0.4, c - r * 0.55, c - r * 1.2, c, c - r * 1.2)
        k.close_path()

    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM))
    ctx.set_line_width(w * 1.3)
    ctx.move_to(c, c - r * 1.15)
    ctx.line_to(c + r * 0.1, c - r * 1.55)
    ctx.stroke()
    ctx.restore()
    _leaf(ctx, c + r * 0.08, c - r * 1.4, r * 0.75, -0.3, w * 0.7)
    fill_outline(ctx, body, _ball_fill(c, c + r * 0.5, r * 1.4, paint.mix(paint.GRASS, paint.SUN, 0.5)),
                 paint.PLUM, w)
    _shine(ctx, c - r * 0.45, c + r * 0.4, r * 0.18, r * 0.3)


def cherries(ctx, s, w):
    c = s / 2
    r = s * 0.17
    left, right = (c - r * 1.15, c + r * 1.3), (c + r * 1.2, c + r * 1.1)
    top = (c + r * 0.2, c - r * 1.9)
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM))
    ctx.set_line_width(w * 1.1)
    for x, y in (left, right):
        ctx.move_to(x, y - r * 0.8)
        ctx.curve_to(x, y - r * 2.0, top[0] - r * 0.2, top[1] + r * 0.6, *top)
    ctx.stroke()
    ctx.restore()
    _leaf(ctx, top[0], top[1], r * 1.5, -0.2, w * 0.7)
    for x, y in (left, right):
        fill_outline(ctx, lambda k, x=x, y=y: circle(k, x, y, r), _ball_fill(x, y, r, RED),
                     paint.PLUM, w)
        _shine(ctx, x - r * 0.35, y - r * 0.35, r * 0.18, r * 0.26)


def beach_ball(ctx, s, w):
    c = s / 2
    r = s * 0.38
    colours = [paint.CORAL, paint.SUN, paint.SKY, paint.WHITE, paint.GRASS, paint.PURPLE]
    for i, colour in enumerate(colours):
        a0 = -math.pi / 2 + i * math.pi / 3
        a1 = a0 + math.pi / 3
        ctx.save()
        ctx.move_to(c, c)
        ctx.arc(c, c, r, a0, a1)
        ctx.close_path()
        ctx.set_source_rgba(*rgba(colour))
        ctx.fill()
        ctx.restore()
    ctx.save()
    ctx.set_source(paint.radial_gradient(c - r * 0.3, c - r * 0.35, r * 1.4, rgba(paint.WHITE, 0.3),
                                         rgba(paint.PLUM, 0.25)))
    circle(ctx, c, c, r)
    ctx.fill()
    ctx.restore()
    fill_outline(ctx, lambda k: circle(k, c, c, r), rgba(paint.WHITE, 0.0), paint.PLUM, w)
    fill_outline(ctx, lambda k: circle(k, c, c, r * 0.16), paint.WHITE, paint.PLUM, w * 0.6)
    _shine(ctx, c - r * 0.45, c - r * 0.5, r * 0.16, r * 0.1)


def balloon(ctx, s, w):
    c = s / 2
    r = s * 0.3
    cy = c - s * 0.08
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM))
    ctx.set_line_width(w * 0.6)
    ctx.move_to(c, cy + r * 1.2)
    ctx.curve_to(c - r * 0.4, cy + r * 1.6, c + r * 0.4, cy + r * 1.9, c, s * 0.95)
    ctx.stroke()
    ctx.restore()
    fill_outline(ctx, lambda k: polygon(k, [(c, cy + r * 1.08), (c - r * 0.2, cy + r * 1.32),
                                            (c + r * 0.2, cy + r * 1.32)]), paint.PURPLE, paint.PLUM,
                 w * 0.6)
    fill_outline(ctx, lambda k: ellipse(k, c, cy, r, r * 1.15), _ball_fill(c, cy, r * 1.2, paint.PURPLE),
                 paint.PLUM, w)
    _shine(ctx, c - r * 0.4, cy - r * 0.45, r * 0.16, r * 0.3)


def star_toy(ctx, s, w):
    c = s / 2
    paint.shiny_star(ctx, c, c + s * 0.03, s * 0.42, paint.SUN, w)
    paint.face(ctx, c, c + s * 0.08, s * 0.13)


def duck(ctx, s, w):
    c = s / 2
    body = (c + s * 0.02, c + s * 0.14)
    head = (c - s * 0.12, c - s * 0.16)
    yellow = paint.SUN
    fill_outline(ctx, lambda k: ellipse(k, body[0], body[1], s * 0.36, s * 0.22),
                 _ball_fill(body[0], body[1], s * 0.4, yellow), paint.PLUM, w)
    fill_outline(ctx, lambda k: polygon(k, [(body[0] + s * 0.3, body[1] - s * 0.05),
                                            (body[0] + s * 0.44, body[1] - s * 0.2),
                                            (body[0] + s * 0.38, body[1] + s * 0.02)]),
                 yellow, paint.PLUM, w)
    fill_outline(ctx, lambda k: ellipse(k, head[0] - s * 0.2, head[1] + s * 0.04, s * 0.1, s * 0.05),
                 paint.ORANGE, paint.PLUM, w * 0.8)
    fill_outline(ctx, lambda k: circle(k, *head, s * 0.17), _ball_fill(head[0], head[1], s * 0.2, yellow),
                 paint.PLUM, w)
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM))
    circle(ctx, head[0] - s * 0.04, head[1] - s * 0.03, s * 0.03)
    ctx.fill()
    ctx.restore()
    _shine(ctx, body[0] - s * 0.05, body[1] - s * 0.02, s * 0.13, s * 0.05, 0.45)


def fish(ctx, s, w):
    c = s / 2
    colour = paint.ORANGE
    fill_outline(ctx, lambda k: polygon(k, [(c + s * 0.2, c), (c + s * 0.45, c - s * 0.2),
                                            (c + s * 0.42, c + s * 0.2)]), shade(colour, 0.1),
                 paint.PLUM, w)
    fill_outline(ctx, lambda k: ellipse(k, c - s * 0.04, c, s * 0.32, s * 0.22),
                 _ball_fill(c - s * 0.04, c, s * 0.34, colour), paint.PLUM, w)
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.WHITE, 0.6))
    ctx.set_line_width(w)
    for dx in (0.02, 0.12):
        ctx.new_sub_path()
        ctx.arc(c + dx * s, c, s * 0.14, -1.0, 1.0)
    ctx.stroke()
    ctx.restore()
    fill_outline(ctx, lambda k: circle(k, c - s * 0.2, c - s * 0.04, s * 0.06), paint.WHITE, paint.PLUM,
                 w * 0.6)
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM))
    circle(ctx, c - s * 0.21, c - s * 0.04, s * 0.03)
    ctx.fill()
    ctx.restore()


def butterfly(ctx, s, w):
    c = s / 2
    for side in (-1, 1):
        fill_outline(ctx, lambda k, side=side: ellipse(k, c + side * s * 0.2, c - s * 0.12, s * 0.19,
                                                       s * 0.16), _ball_fill(c, c, s * 0.4, paint.PINK),
                     paint.PLUM, w)
        fill_outline(ctx, lambda k, side=side: ellipse(k, c + side * s * 0.16, c + s * 0.16, s * 0.13,
                                                       s * 0.12), _ball_fill(c, c, s * 0.4, paint.PURPLE),
                     paint.PLUM, w)
        ctx.save()
        ctx.set_source_rgba(*rgba(paint.WHITE, 0.7))
        circle(ctx, c + side * s * 0.22, c - s * 0.13, s * 0.06)
        ctx.fill()
        ctx.restore()
    fill_outline(ctx, lambda k: rounded_rect(k, c - s * 0.05, c - s * 0.26, s * 0.1, s * 0.52, s * 0.05),
                 paint.PLUM, paint.PLUM, w * 0.5)
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM))
    ctx.set_line_width(w * 0.6)
    for side in (-1, 1):
        ctx.move_to(c, c - s * 0.24)
        ctx.curve_to(c + side * s * 0.04, c - s * 0.34, c + side * s * 0.1, c - s * 0.38,
                     c + side * s * 0.14, c - s * 0.4)
    ctx.stroke()
    for side in (-1, 1):
        circle(ctx, c + side * s * 0.14, c - s * 0.4, s * 0.025)
    ctx.fill()
    ctx.restore()


def ladybug(ctx, s, w):
    c = s / 2
    fill_outline(ctx, lambda k: circle(k, c, c - s * 0.26, s * 0.13), paint.PLUM, paint.PLUM, w)
    fill_outline(ctx, lambda k: ellipse(k, c, c + s * 0.04, s * 0.34, s * 0.32),
                 _ball_fill(c, c, s * 0.36, paint.CORAL), paint.PLUM, w)
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM))
    ctx.set_line_width(w * 0.8)
    ctx.move_to(c, c - s * 0.26)
    ctx.line_to(c, c + s * 0.36)
    ctx.stroke()
    for dx, dy, r in ((-0.17, -0.07, 0.06), (0.17, -0.07, 0.06), (-0.19, 0.15, 0.05), (0.19, 0.15, 0.05),
                      (-0.07, 0.26, 0.04), (0.07, 0.26, 0.04)):
        circle(ctx, c + dx * s, c + dy * s, r * s)
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 1)
    circle(ctx, c - s * 0.05, c - s * 0.29, s * 0.025)
    circle(ctx, c + s * 0.05, c - s * 0.29, s * 0.025)
    ctx.fill()
    ctx.restore()
    _shine(ctx, c - s * 0.18, c - s * 0.12, s * 0.06, s * 0.035)


def chick(ctx, s, w):
    c = s / 2
    yellow = tint(paint.SUN, 0.1)
    fill_outline(ctx, lambda k: ellipse(k, c, c + s * 0.06, s * 0.33, s * 0.31),
                 _ball_fill(c, c, s * 0.36, yellow), paint.PLUM, w)
    fill_outline(ctx, lambda k: polygon(k, [(c - s * 0.06, c + s * 0.02), (c + s * 0.06, c + s * 0.02),
                                            (c, c + s * 0.11)]), paint.ORANGE, paint.PLUM, w * 0.7)
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.PLUM))
    for dx in (-0.12, 0.12):
        circle(ctx, c + dx * s, c - s * 0.06, s * 0.035)
    ctx.fill()
    ctx.set_line_width(w * 0.7)
    ctx.move_to(c - s * 0.02, c - s * 0.25)
    ctx.curve_to(c - s * 0.06, c - s * 0.34, c + s * 0.04, c - s * 0.36, c + s * 0.02, c - s * 0.28)
    ctx.stroke()
    ctx.set_source_rgba(*rgba(paint.CORAL, 0.4))
    for dx in (-0.2, 0.2):
        circle(ctx, c + dx * s, c + s * 0.05, s * 0.045)
    ctx.fill()
    ctx.restore()
    for side in (-1, 1):
        fill_outline(ctx, lambda k, side=side: ellipse(k, c + side * s * 0.3, c + s * 0.14, s * 0.07,
                                                       s * 0.11), shade(yellow, 0.08), paint.PLUM, w * 0.7)


def cupcake(ctx, s, w):
    c = s / 2
    fill_outline(ctx, lambda k: polygon(k, [(c - s * 0.28, c + s * 0.02), (c + s * 0.28, c + s * 0.02),
                                            (c + s * 0.2, c + s * 0.4), (c - s * 0.2, c + s * 0.4)]),
                 paint.SKY, paint.PLUM, w)
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.WHITE, 0.45))
    ctx.set_line_width(w * 0.6)
    for dx in (-0.14, 0.0, 0.14):
        ctx.move_to(c + dx * s, c + s * 0.06)
        ctx.line_to(c + dx * s * 0.8, c + s * 0.36)
    ctx.stroke()
    ctx.restore()

    def cream(k):
        circle(k, c - s * 0.17, c - s * 0.02, s * 0.14)
        circle(k, c + s * 0.17, c - s * 0.02, s * 0.14)
        circle(k, c, c - s * 0.12, s * 0.18)

    ctx.save()
    ctx.push_group()
    cream(ctx)
    ctx.set_source_rgba(*rgba(paint.PLUM))
    ctx.set_line_width(w * 2)
    ctx.stroke_preserve()
    ctx.set_source(_ball_fill(c, c - s * 0.1, s * 0.3, paint.PINK))
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.restore()
    fill_outline(ctx, lambda k: circle(k, c + s * 0.02, c - s * 0.3, s * 0.07),
                 _ball_fill(c, c - s * 0.3, s * 0.08, RED), paint.PLUM, w * 0.7)
    ctx.save()
    for i, (dx, dy) in enumerate(((-0.16, -0.04), (0.06, -0.14), (0.18, 0.0), (-0.04, -0.02))):
        ctx.set_source_rgba(*rgba((paint.SUN, paint.WHITE, paint.TEAL, paint.PURPLE)[i]))
        rounded_rect(ctx, c + dx * s - 3, c + dy * s - 1.5, 6, 3, 1.5)
        ctx.fill()
    ctx.restore()


def ice_cream(ctx, s, w):
    c = s / 2
    fill_outline(ctx, lambda k: polygon(k, [(c - s * 0.2, c), (c + s * 0.2, c), (c, c + s * 0.45)]),
                 paint.mix(paint.WOOD, paint.SUN, 0.4), paint.PLUM, w)
    ctx.save()
    ctx.set_source_rgba(*rgba(shade(paint.WOOD, 0.2), 0.6))
    ctx.set_line_width(w * 0.5)
    for t in (0.1, 0.25):
        ctx.move_to(c - s * 0.2 + t * s * 0.9, c + s * 0.02)
        ctx.line_to(c - s * 0.05 + t * s * 0.4, c + s * 0.3)
    ctx.stroke()
    ctx.restore()
    fill_outline(ctx, lambda k: circle(k, c, c - s * 0.1, s * 0.22), _ball_fill(c, c - s * 0.1, s * 0.25,
                                                                              paint.PINK),
                 paint.PLUM, w)
    fill_outline(ctx, lambda k: circle(k, c + s * 0.03, c - s * 0.33, s * 0.06),
                 _ball_fill(c, c - s * 0.33, s * 0.07, RED), paint.PLUM, w * 0.7)
    _shine(ctx, c - s * 0.09, c - s * 0.17, s * 0.05, s * 0.07)


def carrot(ctx, s, w):
    c = s / 2
    for a in (-0.5, 0.0, 0.5):
        _leaf(ctx, c, c - s * 0.22, s * 0.22, -math.pi / 2 + a, w * 0.7)

    def body(k):
        k.move_to(c - s * 0.14, c - s * 0.22)
        k.curve_to(c - s * 0.14, c - s * 0.28, c + s * 0.14, c - s * 0.28, c + s * 0.14, c - s * 0.22)
        k.curve_to(c + s * 0.12, c, c + s * 0.04, c + s * 0.3, c, c + s * 0.42)
        k.curve_to(c - s * 0.04, c + s * 0.3, c - s * 0.12, c, c - s * 0.14, c - s * 0.22)
        k.close_path()

    fill_outline(ctx, body, _ball_fill(c, c, s * 0.3, paint.ORANGE), paint.PLUM, w)
    ctx.save()
    ctx.set_source_rgba(*rgba(shade(paint.ORANGE, 0.35), 0.8))
    ctx.set_line_width(w * 0.5)
    for dy, side in ((-0.08, -1), (0.06, 1), (0.2, -1)):
        ctx.move_to(c + side * s * 0.1, c + dy * s)
        ctx.line_to(c + side * s * 0.02, c + dy * s + 3)
    ctx.stroke()
    ctx.restore()


def mushroom(ctx, s, w):
    c = s / 2
    fill_outline(ctx, lambda k: rounded_rect(k, c - s * 0.12, c - s * 0.02, s * 0.24, s * 0.38, s * 0.1),
                 paint.CREAM, paint.PLUM, w)

    def cap(k):
        k.move_to(c - s * 0.4, c + s * 0.02)
        k.curve_to(c - s * 0.42, c - s * 0.4, c + s * 0.42, c - s * 0.4, c + s * 0.4, c + s * 0.02)
        k.close_path()

    fill_outline(ctx, cap, _ball_fill(c, c - s * 0.15, s * 0.4, paint.CORAL), paint.PLUM, w)
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.WHITE, 0.95))
    for dx, dy, r in ((-0.2, -0.08, 0.06), (0.05, -0.2, 0.07), (0.24, -0.06, 0.05)):
        circle(ctx, c + dx * s, c + dy * s, r * s)
    ctx.fill()
    ctx.restore()


def car(ctx, s, w):
    c = s / 2
    colour = paint.BLUE
    fill_outline(ctx, lambda k: rounded_rect(k, c - s * 0.22, c - s * 0.24, s * 0.4, s * 0.22, s * 0.08),
                 tint(colour, 0.2), paint.PLUM, w)
    fill_outline(ctx, lambda k: rounded_rect(k, c - s * 0.16, c - s * 0.19, s * 0.28, s * 0.12, s * 0.04),
                 tint(paint.SKY, 0.5), paint.PLUM, w * 0.6)
    fill_outline(ctx, lambda k: rounded_rect(k, c - s * 0.42, c - s * 0.06, s * 0.84, s * 0.26, s * 0.1),
                 _ball_fill(c, c, s * 0.45, colour), paint.PLUM, w)
    for dx in (-0.24, 0.24):
        fill_outline(ctx, lambda k, dx=dx: circle(k, c + dx * s, c + s * 0.22, s * 0.1), paint.PLUM,
                     paint.PLUM, w * 0.5)
        fill_outline(ctx, lambda k, dx=dx: circle(k, c + dx * s, c + s * 0.22, s * 0.04), paint.CREAM,
                     None)
    fill_outline(ctx, lambda k: circle(k, c + s * 0.37, c + s * 0.02, s * 0.035), paint.SUN, paint.PLUM,
                 w * 0.4)
    _shine(ctx, c - s * 0.2, c - s * 0.01, s * 0.12, s * 0.03)


def heart_sweet(ctx, s, w):
    c = s / 2
    fill_outline(ctx, lambda k: paint.heart(k, c, c + s * 0.02, s * 0.78),
                 _ball_fill(c, c, s * 0.42, paint.CORAL), paint.PLUM, w)
    _shine(ctx, c - s * 0.18, c - s * 0.12, s * 0.08, s * 0.05)


# Drawing order is the picture index: 1-4 fruit, 5-8 toys, 9-12 little animals, 13-18 treats and things.
OBJECTS = [apple, strawberry, pear, cherries, beach_ball, balloon, star_toy, duck, fish, butterfly,
           ladybug, chick, cupcake, ice_cream, carrot, mushroom, car, heart_sweet]


def draw(index, size):
    """Object picture index (1-based) on a transparent square of the given size."""
    surface, ctx = paint.canvas(size, size)
    OBJECTS[index - 1](ctx, size, max(3.0, size * 0.04))
    return surface
