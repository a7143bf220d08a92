"""Small helpers shared by the drawings of scene objects (things_*.py).

A thing is drawn centred on the origin (y down) inside a box of s x s pixels, in its main colour,
with the plum outline and a soft top-to-bottom shade like every other picture.
"""
import paint
from paint import PLUM, rgba, shade, tint

LINE = 3.0


def fill(ctx, path, colour, top, bottom, width=LINE):
    """Fills path(ctx) with colour shaded from a light top (y = top) to a darker bottom."""
    paint.fill_outline(ctx, path, paint.vertical_gradient(top, bottom, tint(colour, 0.3),
                                                          shade(colour, 0.12)), PLUM, width)


def flat(ctx, path, colour, width=LINE):
    paint.fill_outline(ctx, path, colour, PLUM if width else None, width)


def dot(ctx, x, y, r, colour=PLUM):
    ctx.save()
    ctx.set_source_rgba(*rgba(colour))
    paint.circle(ctx, x, y, r)
    ctx.fill()
    ctx.restore()


def eye(ctx, x, y, r):
    """A white eye with a plum pupil and a tiny highlight."""
    paint.fill_outline(ctx, lambda c: paint.circle(c, x, y, r), paint.WHITE, PLUM, LINE * 0.6)
    dot(ctx, x + r * 0.15, y + r * 0.1, r * 0.55)
    dot(ctx, x - r * 0.05, y - r * 0.15, r * 0.2, paint.WHITE)


def line(ctx, points, width, colour=PLUM):
    ctx.save()
    ctx.set_source_rgba(*rgba(colour))
    ctx.set_line_width(width)
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.stroke()
    ctx.restore()


def shine(ctx, x, y, rx, ry, alpha=0.55):
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.WHITE, alpha))
    paint.ellipse(ctx, x, y, rx, ry)
    ctx.fill()
    ctx.restore()


def rect(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
