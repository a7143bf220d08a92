"""Join the dots: background, dotted numeral outlines, the drawn segments, dot marker, finger probe.

Every outline and segment picture is full screen, so the game can stack them at the screen centre;
the segment pictures are drawn in the order the child joins the dots, each one covering the joint
with the segment before it, so the finished numeral reads as one smooth line.
"""
import math

import cairo

import paint
from dot_shapes import DOTS, HOLES, LINE_COUNT, LOOPS, DESIGN_W, DESIGN_H, to_pixels

GROUP = "dots"

LINE = 10.0       # coloured core of a drawn segment
EDGE = 3.0        # plum edge on each side of it
DOT_R = 9.0       # numbered dot on the outline
JOINT_R = LINE / 2 + EDGE + 1.5
CLOSE = 3.0       # a dot this near the start dot closes the outline


def outputs():
    names = ["dot_bg.png", "dot_1.png", "detectSpr_img.png"]
    for n in DOTS:
        names.append(f"dot_shape{n}_1.png")
        names += [f"dot_shape_line_{n}_{j}.png" for j in range(1, LINE_COUNT[n] + 1)]
    names += [f"dot_shape_line_{n}_0.png" for n in HOLES]
    return names


def background(out):
    surface, ctx = paint.canvas(DESIGN_W, DESIGN_H)
    ctx.set_source(paint.vertical_gradient(0, DESIGN_H, paint.tint(paint.SKY, 0.55),
                                           paint.tint(paint.SKY, 0.8)))
    ctx.paint()
    for cx, cy, w in ((150, 150, 170), (880, 230, 140), (820, 110, 90)):
        paint.cloud(ctx, cx, cy, w, alpha=0.8)
    # Gentle hills along the bottom.
    for y0, colour in ((620, paint.tint(paint.GRASS, 0.45)), (670, paint.tint(paint.GRASS, 0.25))):
        ctx.move_to(0, y0)
        for x in range(0, DESIGN_W + 1, 16):
            ctx.line_to(x, y0 - 28 * math.sin(x / 170.0 + y0) - 10)
        ctx.line_to(DESIGN_W, DESIGN_H)
        ctx.line_to(0, DESIGN_H)
        ctx.close_path()
        ctx.set_source_rgb(*colour)
        ctx.fill()
    # The paper sheet the numeral is traced on.
    x, y, w, h = 262, 140, 500, 500
    sheet = lambda c: paint.rounded_rect(c, x, y, w, h, 30)
    paint.soft_shadow(ctx, sheet, 0, 8, 8, 0.25)
    paint.fill_outline(ctx, sheet, paint.vertical_gradient(y, y + h, paint.WHITE, paint.CREAM))
    ctx.save()
    paint.rounded_rect(ctx, x + 4, y + 4, w - 8, h - 8, 26)
    ctx.clip()
    ctx.set_source_rgba(*paint.rgba(paint.SKY, 0.22))
    ctx.set_line_width(2)
    for gy in range(int(y) + 36, int(y + h), 36):
        ctx.move_to(x, gy)
        ctx.line_to(x + w, gy)
    ctx.stroke()
    ctx.set_source_rgba(*paint.rgba(paint.CORAL, 0.3))
    ctx.move_to(x + 52, y)
    ctx.line_to(x + 52, y + h)
    ctx.stroke()
    ctx.restore()
    crayon(ctx, 806, 560, -0.5, paint.CORAL)
    crayon(ctx, 850, 600, -0.35, paint.BLUE)
    crayon(ctx, 190, 590, 0.4, paint.SUN)
    for sx, sy, r, colour in ((110, 430, 22, paint.SUN), (915, 420, 18, paint.PINK),
                              (200, 300, 14, paint.ORANGE), (840, 340, 12, paint.TEAL)):
        paint.shiny_star(ctx, sx, sy, r, colour, 3.5)
    paint.save(surface, out, "dot_bg.png")


def crayon(ctx, cx, cy, angle, colour):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    body = lambda c: paint.rounded_rect(c, -70, -14, 120, 28, 8)
    paint.soft_shadow(ctx, body, 0, 5, 4, 0.2)
    paint.fill_outline(ctx, lambda c: paint.polygon(c, [(48, -12), (86, 0), (48, 12)]),
                       paint.tint(colour, 0.1), paint.PLUM, 4)
    paint.fill_outline(ctx, body, paint.vertical_gradient(-14, 14, paint.tint(colour, 0.3),
                                                          paint.shade(colour, 0.15)), paint.PLUM, 4)
    ctx.set_source_rgba(*paint.rgba(paint.WHITE, 0.6))
    ctx.set_line_width(4)
    for bx in (-48, 28):
        ctx.move_to(bx, -12)
        ctx.line_to(bx, 12)
    ctx.stroke()
    ctx.restore()


def dotted_path(ctx, points, closed=False, spacing=13.0, radius=3.2):
    """Small round dots evenly along a polyline, in faint plum."""
    pts = [to_pixels(p) for p in points] + ([to_pixels(points[0])] if closed else [])
    ctx.set_source_rgba(*paint.rgba(paint.PLUM, 0.7))
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        steps = max(1, round(length / spacing))
        for k in range(steps):
            t = k / steps
            paint.circle(ctx, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, radius)
        ctx.fill()


def outward_normals(points):
    """Unit normal at every dot pointing out of the numeral (by the outline's winding)."""
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    side = -1.0 if area > 0 else 1.0
    normals = []
    count = len(points)
    for k, (x, y) in enumerate(points):
        px, py = points[k - 1] if k > 0 else points[-2]
        nx, ny = points[k + 1] if k + 1 < count else points[1]
        dx, dy = nx - px, ny - py
        length = math.hypot(dx, dy) or 1.0
        normals.append((side * dy / length, -side * dx / length))
    return normals


def outline(out, n):
    dots = DOTS[n]
    surface, ctx = paint.canvas(DESIGN_W, DESIGN_H)
    # A pale silhouette (without its holes) makes the numeral readable before it is traced.
    ctx.save()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    for shape in [dots] + ([HOLES[n]] if n in HOLES else []) + LOOPS.get(n, []):
        paint.polygon(ctx, [to_pixels(p) for p in shape])
    ctx.set_source_rgba(*paint.rgba(paint.tint(paint.NUMBER_COLOURS[n], 0.55), 0.55))
    ctx.fill()
    ctx.restore()
    dotted_path(ctx, dots)
    for loop in LOOPS.get(n, []):
        dotted_path(ctx, loop, closed=True)
    unique = [p for k, p in enumerate(dots) if k == 0 or math.dist(p, dots[0]) > CLOSE
              and math.dist(p, dots[k - 1]) > 0.5]
    normals = outward_normals(unique)
    for k, (p, (nx, ny)) in enumerate(zip(unique, normals)):
        x, y = to_pixels(p)
        paint.fill_outline(ctx, lambda c: paint.circle(c, x, y, DOT_R), paint.WHITE, paint.PLUM, 3.5)
        # Normal is in design units (y up); flip for pixels.
        lx, ly = x + nx * 24, y - ny * 24
        paint.text(ctx, str(k + 1), lx, ly, 19, paint.PLUM, paint.WHITE, 3)
    paint.save(surface, out, f"dot_shape{n}_1.png", trim=True)


def hole(out, n):
    surface, ctx = paint.canvas(DESIGN_W, DESIGN_H)
    dotted_path(ctx, HOLES[n], closed=True)
    paint.save(surface, out, f"dot_shape_line_{n}_0.png", trim=True)


def stroke_segment(ctx, a, b, width, colour):
    ctx.set_source_rgba(*paint.rgba(colour))
    ctx.set_line_width(width)
    ctx.move_to(*to_pixels(a))
    ctx.line_to(*to_pixels(b))
    ctx.stroke()


def segment(out, n, j):
    dots = DOTS[n]
    a, b = dots[j - 1], dots[j]
    colour = paint.shade(paint.NUMBER_COLOURS[n], 0.12)
    surface, ctx = paint.canvas(DESIGN_W, DESIGN_H)
    stroke_segment(ctx, a, b, LINE + 2 * EDGE, paint.PLUM)
    stroke_segment(ctx, a, b, LINE, colour)
    # Repaint the segments already shown where this one's plum edge overlaps them at the joints.
    shown = [dots[j - 2:j]] if j >= 2 else []
    if j == len(dots) - 1 and math.dist(dots[-1], dots[0]) < CLOSE:
        shown.append(dots[0:2])
    for pa, pb in shown:
        for joint in (a, b):
            ctx.save()
            px, py = to_pixels(joint)
            paint.circle(ctx, px, py, JOINT_R)
            ctx.clip()
            stroke_segment(ctx, pa, pb, LINE, colour)
            ctx.restore()
    ax, ay = to_pixels(a)
    bx, by = to_pixels(b)
    ctx.set_source_rgba(*paint.rgba(paint.WHITE, 0.45))
    ctx.set_line_width(LINE * 0.3)
    nx, ny = (by - ay), -(bx - ax)
    length = math.hypot(nx, ny) or 1.0
    ox, oy = -nx / length * LINE * 0.18, -ny / length * LINE * 0.18
    if math.hypot(bx - ax, by - ay) > 3:
        ctx.move_to(ax + ox, ay + oy)
        ctx.line_to(bx + ox, by + oy)
        ctx.stroke()
    paint.save(surface, out, f"dot_shape_line_{n}_{j}.png", trim=True)


def marker(out):
    size = 48
    surface, ctx = paint.canvas(size, size)
    c = size / 2
    ctx.set_source(paint.radial_gradient(c, c, c, paint.rgba(paint.SUN, 0.75),
                                         paint.rgba(paint.SUN, 0.0)))
    ctx.paint()
    paint.fill_outline(ctx, lambda k: paint.circle(k, c, c, 12),
                       paint.radial_gradient(c - 3, c - 3, 13, paint.tint(paint.CORAL, 0.4),
                                             paint.CORAL), paint.PLUM, 4)
    ctx.set_source_rgba(*paint.rgba(paint.WHITE, 0.8))
    paint.circle(ctx, c - 4, c - 4, 3.2)
    ctx.fill()
    paint.save(surface, out, "dot_1.png")


def probe(out):
    surface, _ = paint.canvas(40, 40)
    paint.save(surface, out, "detectSpr_img.png")


def build(out):
    background(out)
    marker(out)
    probe(out)
    for n in DOTS:
        outline(out, n)
        for j in range(1, LINE_COUNT[n] + 1):
            segment(out, n, j)
    for n in HOLES:
        hole(out, n)
