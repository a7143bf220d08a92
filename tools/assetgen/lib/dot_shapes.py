"""Join-the-dots numerals: the dots the child joins, in drawing order, in design units (y up).

The dots come from the table the game compiles in too (layout_tables), so the pictures line up with
the game's hit tests. The last dot closes the outline (the 6 ends inside its loop instead; its last
two dots coincide). The holes of 4 and 6 are not traced by the child and are drawn as fixed
outlines.
"""
import math

import layout_tables

DESIGN_W, DESIGN_H = 1024, 768

_SHAPES = layout_tables.load("dot_numerals")  # numeral n at entry n - 1

DOTS = {n: layout_tables.points(shape["dots"]) for n, shape in enumerate(_SHAPES, 1)}

# Line pictures per numeral: one per segment, except the 6 whose closing segment has no length.
LINE_COUNT = {n: shape["DotedLineNo"] for n, shape in enumerate(_SHAPES, 1)}

# Closed holes drawn as fixed outlines (design units, y up).
HOLES = {
    4: [(505.0, 452.0), (508.0, 362.0), (440.0, 352.0)],
    6: [(506.0, 404.0), (548.0, 380.0), (560.0, 330.0), (540.0, 282.0), (498.0, 266.0),
        (456.0, 284.0), (438.0, 330.0), (452.0, 378.0)],
}

# Loops of 8 and 9 drawn into the outline picture itself, so that the untraced numeral reads as
# an 8 or a 9 rather than a blob (the game has no separate picture for them).
LOOPS = {
    8: [[(530 + 44 * math.cos(k * math.pi / 6), 482 + 30 * math.sin(k * math.pi / 6)) for k in range(12)],
        [(512 + 60 * math.cos(k * math.pi / 6), 305 + 40 * math.sin(k * math.pi / 6)) for k in range(12)]],
    9: [[(515 + 66 * math.cos(k * math.pi / 6), 448 + 54 * math.sin(k * math.pi / 6)) for k in range(12)]],
}


def to_pixels(point):
    """Design point (y up) to picture pixel (y down) of a full-screen picture."""
    return point[0], DESIGN_H - point[1]
