"""In-game pop-up: the level-complete card, the two exit cards, the social-links card and their
buttons.

The buttons are children of the cards, placed in each card's own space (y up), so the cards are
sized round them:
- level complete: three round buttons at x 124, 234 and 344, y 130, so the card is 468 wide (the
  middle button centred) and 440 high, stars and title above the buttons;
- social links: link buttons at x 119, 229, 339, y 192, the privacy button at (229, 100) and the
  close button at (421, 412), so the card is 458 x 450 with the close button on its top-right
  corner;
- exit cards: the same 458 x 450 frame; pill buttons at x 149 and 309, y 120 (160 apart, so pills
  are 144 wide) and on the in-game card the close button at (421, 412).
Round buttons match the control bar's (100 x 104, 90 px faces), so 110 apart they keep a gap.
"""
import random

import paint
from paint import tint, shade, rgba

GROUP = "ui_popup"

ROUND = (100, 104)
PILL = (144, 84)
CLOSE = (80, 84)
PRIVACY = (190, 60)
GOOD_JOB = (468, 440)
CARD = (458, 450)

ROUND_BUTTONS = {
    "BT_Rate.png": (paint.SUN, "star"),
    "BT_Level_Next.png": (paint.GRASS, "next"),
    "BT_facebook.png": (paint.BLUE, "facebook"),
    "BT_twitter.png": (paint.SKY, "twitter"),
    "BT_youtube.png": (paint.CORAL, "video"),
}

# Yes and No answer the title's exit card and the corner's "Forget the progress?": Yes ends the
# game or wipes the record, so the inviting green is No's, the safe answer.
PILLS = {
    "BT_YES.png": (paint.CORAL, "Yes"),
    "BT_No.png": (paint.GRASS, "No"),
    "BT_No_now.png": (paint.ORANGE, "Not now"),
    "BT_Rateus.png": (paint.SUN, "Rate us"),
}


def outputs():
    return (list(ROUND_BUTTONS) + list(PILLS) +
            ["BT_Close.png", "privacy.png", "privacy1.png", "Alert_good_job.png", "Alert_Exit.png",
             "Alert_Exit2.png", "social_media_alert.png"])


def panel(size, header, title, top=34):
    """A card canvas: the cream panel fills it below a ribbon header that rises above the panel."""
    w, h = size
    surface, ctx = paint.canvas(w, h)
    paint.card(ctx, 8, top, w - 16, h - top - 14, radius=30)
    paint.ribbon(ctx, w / 2, top + 14, w * 0.5, 64, header, title, 34)
    return surface, ctx


def stars(ctx, cx, cy, size, count=3):
    """Prize stars in an arc, the middle one biggest."""
    gap = size * 1.15
    for i in range(count):
        k = i - (count - 1) / 2
        big = abs(k) < 0.5
        r = size * (0.62 if big else 0.48)
        paint.shiny_star(ctx, cx + k * gap, cy + abs(k) * size * 0.22 - (size * 0.1 if big else 0), r)


def sparkles(ctx, points, r=7):
    ctx.save()
    ctx.set_source_rgba(*rgba(paint.SUN))
    for x, y in points:
        paint.star(ctx, x, y, r, r * 0.35, 4)
    ctx.fill()
    ctx.restore()


def confetti(ctx, x0, y0, x1, y1, count, seed):
    rng = random.Random(seed)
    colours = [paint.CORAL, paint.SKY, paint.GRASS, paint.PURPLE, paint.ORANGE, paint.PINK]
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rng.uniform(0, 3.14))
        paint.rounded_rect(ctx, -6, -3, 12, 6, 3)
        ctx.set_source_rgba(*rgba(rng.choice(colours), 0.85))
        ctx.fill()
        ctx.restore()


def good_job(out):
    w, h = GOOD_JOB
    surface, ctx = panel(GOOD_JOB, paint.CORAL, "Great job!")
    confetti(ctx, 40, 90, w - 40, 240, 26, 9)
    paint.sunburst(ctx, w / 2, 160, 150, tint(paint.SUN, 0.2), 18, 0.45)
    stars(ctx, w / 2, 164, 88)
    sparkles(ctx, [(70, 120), (400, 112), (96, 224), (376, 216)])
    # A soft tray behind the three buttons (their centres are 130 px above the bottom).
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, 56, h - 130 - 56, w - 112, 108, 40),
                       rgba(tint(paint.WOOD, 0.55), 0.45), None)
    paint.save(surface, out, "Alert_good_job.png")


def social(out):
    w, h = CARD
    surface, ctx = panel(CARD, paint.PURPLE, "Follow us")
    paint.text(ctx, "Fun news for grown-ups", w / 2, 148, 22, paint.PLUM, None, max_width=w - 80)
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, 50, h - 192 - 62, w - 100, 124, 40),
                       rgba(tint(paint.PURPLE, 0.7), 0.45), None)
    paint.save(surface, out, "social_media_alert.png")


def exit_card(out, name, title, lines, close_corner):
    w, h = CARD
    surface, ctx = panel(CARD, paint.TEAL if close_corner else paint.ORANGE, title)
    for i, line in enumerate(lines):
        paint.text(ctx, line, w / 2, 128 + i * 40, 30, paint.PLUM, None, max_width=w - 90)
    if close_corner:
        for i in range(5):
            paint.shiny_star(ctx, w / 2 + (i - 2) * 62, 240, 25)
    else:
        paint.flower(ctx, w / 2, 240, 36, paint.PINK, paint.SUN, 8, paint.PLUM, 3.5)
        paint.face(ctx, w / 2, 242, 12)
    paint.save(surface, out, name)


def privacy(out):
    w, h = PRIVACY
    paint.save(paint.button(w, h, paint.TEAL, shape="rounded", label="Privacy Policy", label_size=26),
               out, "privacy.png")
    # The blinking overlay: a bright rim that lights the pill up.
    surface, ctx = paint.canvas(w, h)
    m = paint.OUTLINE / 2 + 1
    fh = h - 2 * m - max(4.0, h * 0.05) - paint.PRESS_DROP
    r = min(w - 2 * m, fh) * 0.25
    ctx.save()
    paint.rounded_rect(ctx, m, m, w - 2 * m, fh, r)
    ctx.set_source_rgba(*rgba(paint.SUN, 0.9))
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.restore()
    sparkles(ctx, [(14, 10), (w - 14, fh - 4)], 8)
    paint.save(surface, out, "privacy1.png")


def build(out):
    for name, (colour, icon) in ROUND_BUTTONS.items():
        paint.save(paint.button(*ROUND, colour, icon), out, name)
    for name, (colour, label) in PILLS.items():
        paint.save(paint.button(*PILL, colour, shape="rounded", label=label, label_size=30), out, name)
    paint.save(paint.button(*CLOSE, paint.CORAL, "close", icon_scale=0.6), out, "BT_Close.png")
    privacy(out)
    good_job(out)
    social(out)
    exit_card(out, "Alert_Exit.png", "Having fun?", ["Tell us with a rating!", "It helps us a lot."],
              True)
    exit_card(out, "Alert_Exit2.png", "Leaving?", ["Do you want to stop", "playing now?"], False)
