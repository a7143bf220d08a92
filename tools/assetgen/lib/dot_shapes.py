"""Join-the-dots numerals: the dots the child joins, in drawing order, in design units (y up).

The game carries the same table; pictures drawn from it line up with the game's hit tests. The last
dot closes the outline (the 6 ends inside its loop instead; its last two dots coincide). The holes of
4 and 6 are not traced by the child and are drawn as fixed outlines.
"""
import math

DESIGN_W, DESIGN_H = 1024, 768

DOTS = {
    1: [(445.1, 210.3), (467.1, 334.1), (463.1, 437.9), (415.2, 478.8), (545.9, 565.7),
        (609.8, 454.9), (599.9, 347.1), (593.9, 196.3), (446.1, 210.3)],
    2: [(353.3, 452.9), (449.1, 566.7), (596.9, 564.7), (652.8, 429.9), (552.9, 290.2),
        (658.8, 290.2), (689.7, 230.3), (547.9, 207.3), (422.1, 238.2), (487, 331.1),
        (533, 446.9), (446.1, 385), (353.3, 452.9)],
    3: [(397.2, 560.7), (544.9, 556.7), (641.8, 465.9), (592.9, 344.1), (606.8, 251.2),
        (515, 201.3), (384.2, 237.2), (509, 306.1), (423.1, 363), (537, 432.9), (424.1, 469.9),
        (396.2, 558.7)],
    4: [(511, 561.7), (585.9, 475.9), (588.9, 372), (672.7, 345.1), (595.9, 275.2),
        (559.9, 203.3), (510, 266.2), (351.3, 330.1), (416.2, 461.9), (511, 561.7)],
    5: [(399.2, 530.8), (508, 563.7), (615.8, 580.7), (634.8, 491.8), (475.1, 449.9),
        (600.9, 415), (628.8, 292.2), (528, 189.3), (384.2, 238.2), (396.2, 306.1),
        (498, 265.2), (531, 356), (403.2, 380), (399.2, 530.8)],
    6: [(653.8, 482.8), (544.9, 569.7), (392.2, 499.8), (371.2, 366), (406.2, 246.2),
        (541, 211.3), (625.8, 295.1), (587.9, 415), (478.1, 447.9), (478.1, 447.9)],
    7: [(361.2, 553.7), (498, 578.7), (636.8, 563.7), (610.8, 415.9), (642.8, 343.1),
        (595.9, 290.2), (606.8, 211.3), (534, 195.3), (521, 255.2), (494, 305.1), (530, 351.1),
        (500, 402), (519, 453.9), (400.2, 460.9), (360.3, 552.7)],
    8: [(458.1, 558.7), (601.9, 555.7), (647.8, 485.8), (601.9, 399), (651.8, 309.1),
        (603.9, 219.3), (422.1, 211.3), (373.2, 313.1), (442.1, 404), (412.2, 488.8),
        (458.1, 559.7)],
    9: [(569.9, 568.7), (656.8, 455.9), (643.8, 328.1), (575.9, 210.3), (429.1, 213.3),
        (370.2, 285.2), (531, 312.1), (401.2, 349.1), (367.2, 463.9), (422.1, 560.7),
        (568.9, 566.7)],
}

# Line pictures per numeral: one per segment, except the 6 whose closing segment has no length.
LINE_COUNT = {n: len(d) - 1 for n, d in DOTS.items()}
LINE_COUNT[6] = 8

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
