"""Shared palette and drawing primitives for every generated picture.

All pictures share one look: flat shapes, soft shading, plum outlines, rounded corners. Drawing is
plain cairo with no randomness unless a caller passes a seeded random.Random, so output is
byte-identical across runs.
"""
import math

import cairo

import png_shrink


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


PLUM = hex_rgb("#3D2C5E")
SKY = hex_rgb("#6EC6FF")
GRASS = hex_rgb("#7ED957")
SUN = hex_rgb("#FFD93D")
CORAL = hex_rgb("#FF6B6B")
ORANGE = hex_rgb("#FF9F43")
PURPLE = hex_rgb("#A66CFF")
TEAL = hex_rgb("#2EC4B6")
CREAM = hex_rgb("#FFF6E0")
WOOD = hex_rgb("#C68B59")
BLUE = hex_rgb("#4D7CFE")
PINK = hex_rgb("#FF7EB6")
WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)

# One colour per number character, 1..10.
NUMBER_COLOURS = {1: CORAL, 2: ORANGE, 3: SUN, 4: GRASS, 5: TEAL, 6: SKY, 7: BLUE, 8: PURPLE,
                  9: PINK, 10: WOOD}

OUTLINE = 5.0
FONT_FILE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
FONT_FACE = "Comfortaa"


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def tint(colour, amount):
    """Lighter, less saturated version for backgrounds (amount 0..1 towards white)."""
    return mix(colour, WHITE, amount)


def shade(colour, amount):
    """Darker version (amount 0..1 towards plum, which keeps the palette's warmth)."""
    return mix(colour, PLUM, amount)


def rgba(colour, alpha=None):
    """Colour as an RGBA tuple; an explicit alpha replaces the colour's own."""
    own = colour[3] if len(colour) > 3 else 1.0
    return (*colour[:3], own if alpha is None else alpha)


# ---------------------------------------------------------------------------------------------
# Surfaces


def canvas(width, height):
    """A transparent ARGB surface and a context with round joins."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(width), int(height))
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def save(surface, out, name, trim=False):
    """Writes the picture as the game ships it (small, see png_shrink); trim: cut down to its
    visible part, keeping its place and size on screen (png_trim)."""
    return png_shrink.save(surface, out, name, trim)


def paste(ctx, surface, x, y, alpha=1.0):
    ctx.save()
    ctx.set_source_surface(surface, x, y)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


# ---------------------------------------------------------------------------------------------
# Paths


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star_points(cx, cy, r_out, r_in=None, points=5, rotation=-math.pi / 2):
    r_in = r_out * 0.48 if r_in is None else r_in
    result = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + i * math.pi / points
        result.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return result


def star(ctx, cx, cy, r_out, r_in=None, points=5):
    """Star with slightly rounded tips (round joins do the rounding when stroked)."""
    polygon(ctx, star_points(cx, cy, r_out, r_in, points))


def heart(ctx, cx, cy, size):
    """Heart fitting a size x size box centred at (cx, cy)."""
    s = size / 2.0
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 0.2, cy + s * 0.7, cx - s * 1.0, cy + s * 0.2, cx - s * 1.0, cy - s * 0.3)
    ctx.curve_to(cx - s * 1.0, cy - s * 0.8, cx - s * 0.45, cy - s * 1.0, cx, cy - s * 0.55)
    ctx.curve_to(cx + s * 0.45, cy - s * 1.0, cx + s * 1.0, cy - s * 0.8, cx + s * 1.0, cy - s * 0.3)
    ctx.curve_to(cx + s * 1.0, cy + s * 0.2, cx + s * 0.2, cy + s * 0.7, cx, cy + s * 0.95)
    ctx.close_path()


# ---------------------------------------------------------------------------------------------
# Fills and effects


def vertical_gradient(y0, y1, top, bottom, stops=()):
    """Linear pattern from top colour at y0 to bottom colour at y1; stops = ((t, colour), ...)."""
    pattern = cairo.LinearGradient(0, y0, 0, y1)
    pattern.add_color_stop_rgba(0, *rgba(top))
    for t, colour in stops:
        pattern.add_color_stop_rgba(t, *rgba(colour))
    pattern.add_color_stop_rgba(1, *rgba(bottom))
    return pattern


def radial_gradient(cx, cy, r, inner, outer):
    pattern = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    pattern.add_color_stop_rgba(0, *rgba(inner))
    pattern.add_color_stop_rgba(1, *rgba(outer))
    return pattern


def fill_outline(ctx, path, fill, outline=PLUM, width=OUTLINE):
    """Fills the path made by path(ctx) with a colour or pattern, then outlines it in plum."""
    ctx.save()
    ctx.new_path()
    path(ctx)
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        ctx.set_source_rgba(*rgba(fill))
    if outline is None:
        ctx.fill()
    else:
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgba(outline))
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.restore()


def dashed_line(ctx, path, colour, width, dashes):
    """Strokes the path made by path(ctx) as a dashed line (dashes: the lengths of dash and gap)."""
    ctx.save()
    path(ctx)
    ctx.set_source_rgba(*rgba(colour))
    ctx.set_line_width(width)
    ctx.set_dash(dashes)
    ctx.stroke()
    ctx.restore()


def soft_shadow(ctx, path, dx=0.0, dy=6.0, blur=8.0, alpha=0.28, colour=PLUM):
    """Soft drop shadow: the shape filled faintly, then widening faint strokes fake a blur."""
    ctx.save()
    ctx.translate(dx, dy)
    steps = max(1, int(blur / 2))
    for i in range(steps, 0, -1):
        ctx.new_path()
        path(ctx)
        ctx.set_source_rgba(*rgba(colour, alpha / (steps + 1)))
        ctx.set_line_width(2.0 * blur * i / steps)
        ctx.stroke()
    ctx.new_path()
    path(ctx)
    ctx.set_source_rgba(*rgba(colour, alpha))
    ctx.fill()
    ctx.restore()


def gloss(ctx, x, y, w, h, r, alpha=0.35):
    """Glossy highlight in the top part of a rounded box: a white band fading downwards."""
    ctx.save()
    inset = max(3.0, min(w, h) * 0.07)
    gx, gy, gw, gh = x + inset, y + inset, w - 2 * inset, (h - 2 * inset) * 0.45
    rounded_rect(ctx, gx, gy, gw, gh, max(0.0, r - inset))
    ctx.set_source(vertical_gradient(gy, gy + gh, rgba(WHITE, alpha), rgba(WHITE, 0.0)))
    ctx.fill()
    ctx.restore()


def bottom_shade(ctx, path, y0, y1, colour, alpha=0.35):
    """Darker lower edge inside a shape (clip to shape, gradient to a darker tone)."""
    ctx.save()
    ctx.new_path()
    path(ctx)
    ctx.clip()
    dark = shade(colour, 0.35)
    ctx.set_source(vertical_gradient(y0, y1, rgba(dark, 0.0), rgba(dark, alpha)))
    ctx.paint()
    ctx.restore()


# ---------------------------------------------------------------------------------------------
# Text


def font(ctx, size):
    ctx.select_font_face(FONT_FACE, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    options = cairo.FontOptions()
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    ctx.set_font_options(options)


def text_extent(ctx, text, size):
    ctx.save()
    font(ctx, size)
    ext = ctx.text_extents(text)
    ctx.restore()
    return ext


def fit_size(ctx, text, size, max_width):
    """Largest font size <= size at which text is at most max_width wide."""
    width = text_extent(ctx, text, size).width
    return size if width <= max_width or width == 0 else size * max_width / width


def text(ctx, s, x, y, size, fill=WHITE, outline=PLUM, outline_width=None, align="center",
         max_width=None, shadow=False):
    """Text whose ink is centred on y; align is 'center', 'left' or 'right' about x."""
    if max_width:
        size = fit_size(ctx, s, size, max_width)
    ctx.save()
    font(ctx, size)
    ext = ctx.text_extents(s)
    if align == "center":
        tx = x - ext.width / 2 - ext.x_bearing
    elif align == "right":
        tx = x - ext.width - ext.x_bearing
    else:
        tx = x - ext.x_bearing
    ty = y - ext.height / 2 - ext.y_bearing
    width = outline_width if outline_width is not None else max(3.0, size * 0.14)
    if shadow:
        ctx.new_path()
        ctx.move_to(tx, ty + size * 0.07)
        ctx.text_path(s)
        ctx.set_source_rgba(*rgba(PLUM, 0.35))
        ctx.set_line_width(width * 2)
        ctx.stroke_preserve()
        ctx.fill()
    ctx.new_path()
    ctx.move_to(tx, ty)
    ctx.text_path(s)
    if outline is not None:
        ctx.set_source_rgba(*rgba(outline))
        ctx.set_line_width(width * 2)
        ctx.stroke_preserve()
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        ctx.set_source_rgba(*rgba(fill))
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------------------------------------
# Shapes with character


def flower(ctx, cx, cy, r, petal=CORAL, centre=SUN, petals=6, outline=PLUM, width=OUTLINE,
           rotation=0.0):
    """Round-petalled flower of radius r."""
    pr = r * 0.42
    ring = r - pr
    for i in range(petals):
        a = rotation + i * 2 * math.pi / petals
        px, py = cx + ring * math.cos(a), cy + ring * math.sin(a)
        fill_outline(ctx, lambda c, px=px, py=py: circle(c, px, py, pr),
                     radial_gradient(px - pr * 0.3, py - pr * 0.3, pr * 1.3, tint(petal, 0.35), petal),
                     outline, width)
    fill_outline(ctx, lambda c: circle(c, cx, cy, r * 0.38),
                 radial_gradient(cx - r * 0.1, cy - r * 0.1, r * 0.4, tint(centre, 0.4), centre),
                 outline, width)
    ctx.save()
    ctx.set_source_rgba(*rgba(WHITE, 0.6))
    circle(ctx, cx - r * 0.12, cy - r * 0.14, r * 0.09)
    ctx.fill()
    ctx.restore()


def shiny_star(ctx, cx, cy, r, colour=SUN, width=OUTLINE):
    fill_outline(ctx, lambda c: star(c, cx, cy, r),
                 vertical_gradient(cy - r, cy + r, tint(colour, 0.35), shade(colour, 0.12)),
                 PLUM, width)
    ctx.save()
    ctx.set_source_rgba(*rgba(WHITE, 0.55))
    ellipse(ctx, cx - r * 0.2, cy - r * 0.25, r * 0.16, r * 0.1)
    ctx.fill()
    ctx.restore()


def face(ctx, cx, cy, r, smile=True):
    """Two dots and a smile, for cheerful objects (sun, cloud, fruit)."""
    ctx.save()
    ctx.set_source_rgba(*rgba(PLUM))
    circle(ctx, cx - r * 0.35, cy - r * 0.1, r * 0.1)
    circle(ctx, cx + r * 0.35, cy - r * 0.1, r * 0.1)
    ctx.fill()
    if smile:
        ctx.set_line_width(max(2.0, r * 0.08))
        ctx.arc(cx, cy + r * 0.05, r * 0.3, math.pi * 0.2, math.pi * 0.8)
        ctx.stroke()
    ctx.set_source_rgba(*rgba(CORAL, 0.35))
    circle(ctx, cx - r * 0.55, cy + r * 0.15, r * 0.12)
    circle(ctx, cx + r * 0.55, cy + r * 0.15, r * 0.12)
    ctx.fill()
    ctx.restore()


def cloud(ctx, cx, cy, w, fill=WHITE, outline=None, alpha=0.9):
    h = w * 0.45

    def path(c):
        circle(c, cx - w * 0.25, cy + h * 0.1, h * 0.42)
        circle(c, cx, cy - h * 0.1, h * 0.55)
        circle(c, cx + w * 0.25, cy + h * 0.12, h * 0.4)
        rounded_rect(c, cx - w * 0.42, cy, w * 0.84, h * 0.5, h * 0.25)

    ctx.save()
    ctx.push_group()
    ctx.new_path()
    path(ctx)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.set_source_rgba(*rgba(fill))
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)
    ctx.restore()


# ---------------------------------------------------------------------------------------------
# Icons: white shapes outlined in plum, centred at (cx, cy), fitting an s x s box.


def _icon_fill(ctx, path, s, fill=WHITE):
    fill_outline(ctx, path, fill, PLUM, max(3.0, s * 0.07))


def _icon_stroke(ctx, path, s, weight=0.16, fill=WHITE):
    """Stroked icon: a thick plum stroke under a thinner white one, so lines get an outline."""
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    line = s * weight
    for colour, width in ((PLUM, line + 2 * max(3.0, s * 0.07)), (fill, line)):
        ctx.new_path()
        path(ctx)
        ctx.set_source_rgba(*rgba(colour))
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.restore()


def icon_play(ctx, cx, cy, s):
    h = s * 0.8
    _icon_fill(ctx, lambda c: polygon(c, [(cx - h * 0.38, cy - h / 2), (cx + h * 0.5, cy),
                                          (cx - h * 0.38, cy + h / 2)]), s)


def icon_next(ctx, cx, cy, s):
    h = s * 0.7
    _icon_stroke(ctx, lambda c: (c.move_to(cx - h / 2, cy), c.line_to(cx + h / 2, cy),
                                 c.move_to(cx + h * 0.1, cy - h * 0.4), c.line_to(cx + h / 2, cy),
                                 c.line_to(cx + h * 0.1, cy + h * 0.4)), s)


def icon_back(ctx, cx, cy, s):
    h = s * 0.7
    _icon_stroke(ctx, lambda c: (c.move_to(cx + h / 2, cy), c.line_to(cx - h / 2, cy),
                                 c.move_to(cx - h * 0.1, cy - h * 0.4), c.line_to(cx - h / 2, cy),
                                 c.line_to(cx - h * 0.1, cy + h * 0.4)), s)


def icon_close(ctx, cx, cy, s):
    h = s * 0.34
    _icon_stroke(ctx, lambda c: (c.move_to(cx - h, cy - h), c.line_to(cx + h, cy + h),
                                 c.move_to(cx + h, cy - h), c.line_to(cx - h, cy + h)), s, 0.2)


def icon_check(ctx, cx, cy, s):
    h = s * 0.4
    _icon_stroke(ctx, lambda c: (c.move_to(cx - h, cy), c.line_to(cx - h * 0.25, cy + h * 0.7),
                                 c.line_to(cx + h, cy - h * 0.6)), s, 0.2)


def icon_home(ctx, cx, cy, s):
    h = s * 0.8

    def path(c):
        top = cy - h * 0.5
        eave = cy - h * 0.05
        polygon(c, [(cx, top), (cx + h * 0.5, eave), (cx + h * 0.34, eave),
                    (cx + h * 0.34, cy + h * 0.45), (cx + h * 0.1, cy + h * 0.45),
                    (cx + h * 0.1, cy + h * 0.15), (cx - h * 0.1, cy + h * 0.15),
                    (cx - h * 0.1, cy + h * 0.45), (cx - h * 0.34, cy + h * 0.45),
                    (cx - h * 0.34, eave), (cx - h * 0.5, eave)])

    _icon_fill(ctx, path, s)


def _speaker(c, cx, cy, h):
    polygon(c, [(cx - h * 0.5, cy - h * 0.16), (cx - h * 0.28, cy - h * 0.16), (cx, cy - h * 0.42),
                (cx, cy + h * 0.42), (cx - h * 0.28, cy + h * 0.16), (cx - h * 0.5, cy + h * 0.16)])


def icon_sound_on(ctx, cx, cy, s):
    h = s * 0.85
    x = cx - h * 0.12
    _icon_fill(ctx, lambda c: _speaker(c, x, cy, h), s)
    _icon_stroke(ctx, lambda c: (c.new_sub_path(), c.arc(x + h * 0.08, cy, h * 0.2, -0.9, 0.9),
                                 c.new_sub_path(), c.arc(x + h * 0.08, cy, h * 0.42, -0.9, 0.9)),
                 s, 0.08)


def icon_sound_off(ctx, cx, cy, s):
    h = s * 0.85
    x = cx - h * 0.12
    _icon_fill(ctx, lambda c: _speaker(c, x, cy, h), s)
    d = h * 0.15
    ox = x + h * 0.3
    _icon_stroke(ctx, lambda c: (c.move_to(ox - d, cy - d), c.line_to(ox + d, cy + d),
                                 c.move_to(ox + d, cy - d), c.line_to(ox - d, cy + d)), s, 0.09)


def icon_music(ctx, cx, cy, s):
    h = s * 0.8

    def path(c):
        ellipse(c, cx - h * 0.22, cy + h * 0.3, h * 0.17, h * 0.13)
        ellipse(c, cx + h * 0.3, cy + h * 0.2, h * 0.17, h * 0.13)

    _icon_stroke(ctx, lambda c: (c.move_to(cx - h * 0.08, cy + h * 0.3), c.line_to(cx - h * 0.08, cy - h * 0.38),
                                 c.line_to(cx + h * 0.44, cy - h * 0.48), c.line_to(cx + h * 0.44, cy + h * 0.2)),
                 s, 0.08)
    _icon_fill(ctx, path, s)


def icon_menu(ctx, cx, cy, s):
    h = s * 0.34
    _icon_stroke(ctx, lambda c: [(c.move_to(cx - h, cy + dy), c.line_to(cx + h, cy + dy))
                                 for dy in (-h * 0.8, 0, h * 0.8)], s, 0.13)


def icon_grid(ctx, cx, cy, s):
    """More-games: four rounded tiles."""
    q = s * 0.3
    g = s * 0.06

    def path(c):
        for ix in (-1, 1):
            for iy in (-1, 1):
                x = cx + (g if ix > 0 else -g - q)
                y = cy + (g if iy > 0 else -g - q)
                rounded_rect(c, x, y, q, q, q * 0.28)

    _icon_fill(ctx, path, s)


def icon_star(ctx, cx, cy, s, fill=WHITE):
    _icon_fill(ctx, lambda c: star(c, cx, cy + s * 0.03, s * 0.48), s, fill)


def icon_heart(ctx, cx, cy, s, fill=WHITE):
    _icon_fill(ctx, lambda c: heart(c, cx, cy, s * 0.8), s, fill)


def icon_replay(ctx, cx, cy, s):
    r = s * 0.3
    _icon_stroke(ctx, lambda c: (c.new_sub_path(), c.arc(cx, cy, r, -math.pi * 0.35, math.pi * 1.45)), s, 0.14)
    a = -math.pi * 0.35
    tx, ty = cx + r * math.cos(a), cy + r * math.sin(a)
    k = s * 0.2
    _icon_fill(ctx, lambda c: polygon(c, [(tx - k * 0.9, ty - k * 0.6), (tx + k * 0.8, ty - k * 0.35),
                                          (tx + k * 0.1, ty + k * 0.95)]), s)


def icon_letter(ctx, cx, cy, s, letter):
    """Social letters (f, t) in the rounded face."""
    text(ctx, letter, cx, cy, s * 0.9, WHITE, PLUM, max(3.0, s * 0.07))


def icon_video(ctx, cx, cy, s):
    """Video play-button: white rounded box with a coloured triangle cut-out."""
    w, h = s * 0.86, s * 0.6
    _icon_fill(ctx, lambda c: rounded_rect(c, cx - w / 2, cy - h / 2, w, h, h * 0.3), s)
    t = h * 0.5
    fill_outline(ctx, lambda c: polygon(c, [(cx - t * 0.4, cy - t / 2), (cx + t * 0.55, cy),
                                            (cx - t * 0.4, cy + t / 2)]), CORAL, None)


def icon_bird(ctx, cx, cy, s):
    """A little round songbird facing right, for the short-message social link."""
    r = s * 0.33
    bx, by = cx - s * 0.02, cy + s * 0.08

    def body(c):
        circle(c, bx, by, r)
        circle(c, bx + r * 0.75, by - r * 0.65, r * 0.55)
        c.move_to(bx - r * 0.7, by - r * 0.1)
        c.line_to(bx - r * 1.55, by - r * 0.75)
        c.line_to(bx - r * 1.2, by + r * 0.2)
        c.close_path()

    # Outline the union: a wide plum stroke under the white fill hides the seams between parts.
    ctx.save()
    ctx.new_path()
    body(ctx)
    ctx.set_source_rgba(*rgba(PLUM))
    ctx.set_line_width(2 * max(3.0, s * 0.07))
    ctx.stroke_preserve()
    ctx.set_source_rgba(*rgba(WHITE))
    ctx.fill()
    ctx.restore()
    fill_outline(ctx, lambda c: polygon(c, [(bx + r * 1.2, by - r * 0.8), (bx + r * 1.75, by - r * 0.6),
                                            (bx + r * 1.2, by - r * 0.4)]), SUN, PLUM, max(2.0, s * 0.04))
    ctx.save()
    ctx.set_source_rgba(*rgba(PLUM))
    circle(ctx, bx + r * 0.85, by - r * 0.75, r * 0.12)
    ctx.fill()
    ctx.set_line_width(max(2.0, s * 0.05))
    ctx.move_to(bx - r * 0.45, by - r * 0.05)
    ctx.curve_to(bx - r * 0.2, by + r * 0.55, bx + r * 0.35, by + r * 0.5, bx + r * 0.5, by + r * 0.05)
    ctx.stroke()
    ctx.restore()


ICONS = {
    "play": icon_play, "next": icon_next, "back": icon_back, "close": icon_close,
    "check": icon_check, "home": icon_home, "sound_on": icon_sound_on, "sound_off": icon_sound_off,
    "music": icon_music, "menu": icon_menu, "grid": icon_grid, "star": icon_star,
    "heart": icon_heart, "replay": icon_replay, "video": icon_video,
    "facebook": lambda c, x, y, s: icon_letter(c, x, y, s, "f"),
    "twitter": icon_bird,
    "info": lambda c, x, y, s: icon_letter(c, x, y, s * 1.2, "i"),
}


# ---------------------------------------------------------------------------------------------
# Buttons and cards


PRESS_DROP = 4


def button_face(ctx, x, y, w, h, colour, shape="round", pressed=False, outline=OUTLINE):
    """A button body in the box (x, y, w, h) excluding shadow space: face, shading, gloss."""
    r = min(w, h) / 2.0 if shape == "round" else min(w, h) * 0.25
    face_colour = shade(colour, 0.22) if pressed else colour
    depth = max(4.0, h * 0.07)

    def body(c):
        if shape == "round" and abs(w - h) < 0.5:
            circle(c, x + w / 2, y + h / 2, w / 2)
        else:
            rounded_rect(c, x, y, w, h, r)

    def top(c):
        if shape == "round" and abs(w - h) < 0.5:
            circle(c, x + w / 2, y + h / 2 - depth / 2, w / 2 - depth / 2)
        else:
            rounded_rect(c, x + depth * 0.3, y, w - depth * 0.6, h - depth, r - depth * 0.3)

    fill_outline(ctx, body, shade(face_colour, 0.3), None)
    fill_outline(ctx, top, vertical_gradient(y, y + h, tint(face_colour, 0.25), face_colour), None)
    fill_outline(ctx, body, rgba(WHITE, 0.0), PLUM, outline)
    gloss(ctx, x, y, w, h - depth, r, 0.25 if pressed else 0.4)


def button(w, h, colour, icon=None, pressed=False, shape="round", label=None, icon_scale=0.55,
           label_size=None):
    """A whole button picture of w x h: the face sits PRESS_DROP + shadow above the bottom edge
    when up; pressed it is darker and PRESS_DROP lower with a shorter shadow."""
    surface, ctx = canvas(w, h)
    m = OUTLINE / 2 + 1
    shadow = max(4.0, h * 0.05)
    fw = w - 2 * m
    fh = h - 2 * m - shadow - PRESS_DROP
    fx = m
    fy = m + (PRESS_DROP if pressed else 0)
    r = min(fw, fh) / 2.0 if shape == "round" else min(fw, fh) * 0.25
    is_circle = shape == "round" and abs(fw - fh) < 0.5

    def body(c):
        if is_circle:
            circle(c, fx + fw / 2, fy + fh / 2, fw / 2)
        else:
            rounded_rect(c, fx, fy, fw, fh, r)

    soft_shadow(ctx, body, 0, shadow * (0.5 if pressed else 1.0), 2, 0.3)
    button_face(ctx, fx, fy, fw, fh, colour, shape, pressed)
    depth = max(4.0, fh * 0.07)
    cx, cy = fx + fw / 2, fy + (fh - depth) / 2
    icon_size = min(fw, fh) * icon_scale
    size = label_size or fh * 0.42
    if icon is not None and label is not None:
        # Icon at the left end of the face, label centred in the rest.
        gap = fh * 0.18
        label_w = min(text_extent(ctx, label, size).width, fw - icon_size - 3 * gap)
        left = cx - (icon_size + gap + label_w) / 2
        _icon(icon)(ctx, left + icon_size / 2, cy, icon_size)
        text(ctx, label, left + icon_size + gap + label_w / 2, cy, size, WHITE, PLUM, max_width=label_w)
    elif icon is not None:
        _icon(icon)(ctx, cx, cy, icon_size)
    elif label is not None:
        text(ctx, label, cx, cy, size, WHITE, PLUM, max_width=fw * 0.8)
    return surface


def _icon(icon):
    return ICONS[icon] if isinstance(icon, str) else icon


def button_pair(out, base_name, pressed_name, w, h, colour, **kwargs):
    save(button(w, h, colour, pressed=False, **kwargs), out, base_name)
    save(button(w, h, colour, pressed=True, **kwargs), out, pressed_name)


def ribbon(ctx, cx, cy, w, h, colour, label=None, label_size=None):
    """Header ribbon with folded tails, centred at (cx, cy)."""
    tail = h * 0.6
    x0, x1 = cx - w / 2, cx + w / 2
    for side in (-1, 1):
        ex = x0 if side < 0 else x1
        pts = [(ex - side * tail * 0.2, cy - h * 0.3), (ex + side * tail, cy - h * 0.3),
               (ex + side * tail * 0.55, cy + h * 0.1), (ex + side * tail, cy + h * 0.5),
               (ex - side * tail * 0.2, cy + h * 0.5)]
        fill_outline(ctx, lambda c, pts=pts: polygon(c, pts), shade(colour, 0.3))
    fill_outline(ctx, lambda c: rounded_rect(c, x0, cy - h / 2, w, h, h * 0.25),
                 vertical_gradient(cy - h / 2, cy + h / 2, tint(colour, 0.2), shade(colour, 0.1)))
    gloss(ctx, x0, cy - h / 2, w, h, h * 0.25, 0.35)
    if label:
        text(ctx, label, cx, cy, label_size or h * 0.5, WHITE, PLUM, max_width=w * 0.86)


def card(ctx, x, y, w, h, header=None, title=None, radius=28, border=8, fill=CREAM, shadow=True):
    """Cream pop-up panel with a thick plum border; optional coloured ribbon header with title."""
    path = lambda c: rounded_rect(c, x, y, w, h, radius)
    if shadow:
        soft_shadow(ctx, path, 0, 8, 8, 0.3)
    fill_outline(ctx, path, vertical_gradient(y, y + h, tint(fill, 0.5), fill), PLUM, border)
    dashed_line(ctx, lambda c: rounded_rect(c, x + border * 1.5, y + border * 1.5, w - border * 3,
                                            h - border * 3, radius - border),
                rgba(WOOD, 0.25), 2.5, [10, 8])
    if header is not None:
        rh = min(96.0, h * 0.16)
        ribbon(ctx, x + w / 2, y + rh * 0.2, w * 0.7, rh, header, title)


def sunburst(ctx, cx, cy, r, colour, rays=16, alpha=0.5):
    """Rays fading outwards, for behind prizes and titles."""
    ctx.save()
    pattern = cairo.RadialGradient(cx, cy, r * 0.1, cx, cy, r)
    pattern.add_color_stop_rgba(0, *rgba(colour, alpha))
    pattern.add_color_stop_rgba(1, *rgba(colour, 0.0))
    for i in range(rays):
        a0 = i * 2 * math.pi / rays
        a1 = a0 + math.pi / rays
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a0, a1)
        ctx.close_path()
    ctx.set_source(pattern)
    ctx.fill()
    ctx.restore()


def sticker_text(ctx, s, cx, cy, size, colours, max_width=None, tilt=0.06):
    """Playful title lettering: each letter in the next colour of colours, with a plum edge and a
    white rim, letters tilted alternately; centred at (cx, cy)."""
    if max_width:
        size = fit_size(ctx, s, size, max_width * 0.92)
    ctx.save()
    font(ctx, size)
    advances = [ctx.text_extents(ch).x_advance for ch in s]
    ext = ctx.text_extents(s)
    x = cx - sum(advances) / 2
    baseline = cy - ext.height / 2 - ext.y_bearing
    index = 0
    for ch, advance in zip(s, advances):
        if ch.strip():
            colour = colours[index % len(colours)]
            turn = tilt * (1 if index % 2 == 0 else -1)
            index += 1
            ctx.save()
            ctx.translate(x + advance / 2, baseline - size * 0.35)
            ctx.rotate(turn)
            ctx.translate(-advance / 2, size * 0.35)
            for fill, width in ((rgba(PLUM, 0.35), size * 0.34), (PLUM, size * 0.3), (WHITE, size * 0.15)):
                ctx.new_path()
                ctx.move_to(0, size * 0.05 if width > size * 0.32 else 0)
                ctx.text_path(ch)
                ctx.set_source_rgba(*rgba(fill))
                ctx.set_line_width(width)
                ctx.stroke()
            ctx.new_path()
            ctx.move_to(0, 0)
            ctx.text_path(ch)
            ctx.set_source(vertical_gradient(-size * 0.75, 0, tint(colour, 0.3), shade(colour, 0.1)))
            ctx.fill()
            ctx.restore()
        x += advance
    ctx.restore()
