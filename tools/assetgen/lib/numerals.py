"""Chunky numerals for flat pictures (board slots, picker pieces, badges), drawn along the same
centre lines as the number characters so a numeral on a board matches the character dropped on it.
"""
import cairo

import characters
import paint
from paint import tint, shade

# Ink box of the centre lines in the characters' 200 x 250 drawing box (stroke included).
INK = (4, 6, 196, 246)


def _glyphs(number):
    """(digit, x offset in box units) pairs; 10 is a coral 1 beside a wood 0."""
    return [(1, -62), (10, 58)] if number == 10 else [(number, 0)]


def _stroke(ctx, digit, colour, style):
    paths = characters.NUMERALS[digit]["paths"]
    stroke = characters.stroke_of(digit)
    ctx.new_path()
    characters.trace(ctx, paths)
    if style == "shadow":
        ctx.set_source_rgba(*paint.rgba(paint.PLUM, 0.22))
        ctx.set_line_width(stroke + 2 * paint.OUTLINE)
        ctx.stroke_preserve()
        ctx.set_source_rgba(*paint.rgba(paint.WHITE, 0.35))
        ctx.set_line_width(stroke - 2 * paint.OUTLINE)
        ctx.stroke()
        return
    ctx.set_source_rgba(*paint.rgba(paint.PLUM))
    ctx.set_line_width(stroke + 2 * paint.OUTLINE * 1.4)
    ctx.stroke_preserve()
    ctx.set_source(paint.vertical_gradient(10, 240, tint(colour, 0.3), shade(colour, 0.18),
                                           ((0.45, colour),)))
    ctx.set_line_width(stroke)
    ctx.stroke_preserve()
    ctx.save()
    ctx.translate(-stroke * 0.12, -stroke * 0.14)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.set_line_width(stroke * 0.22)
    ctx.new_path()
    characters.trace(ctx, paths)
    ctx.restore()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.stroke()
    ctx.restore()


def numeral(ctx, number, cx, cy, height, style="solid", colour=None):
    """Numeral centred at (cx, cy), height px tall; style 'solid' (its colour) or 'shadow'."""
    x0, y0, x1, y1 = INK
    k = height / (y1 - y0)
    glyphs = _glyphs(number)
    ctx.save()
    ctx.push_group()
    ctx.translate(cx, cy)
    ctx.scale(k, k)
    ctx.translate(-(x0 + x1) / 2, -(y0 + y1) / 2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for digit, dx in glyphs:
        ctx.save()
        ctx.translate(dx, 0)
        ctx.push_group()
        _stroke(ctx, digit, colour or paint.NUMBER_COLOURS[1 if (number == 10 and digit == 1) else digit],
                style)
        ctx.pop_group_to_source()
        ctx.paint()
        ctx.restore()
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.restore()


def width_of(number, height):
    x0, y0, x1, y1 = INK
    k = height / (y1 - y0)
    return k * ((x1 - x0) + (124 if number == 10 else 0))
