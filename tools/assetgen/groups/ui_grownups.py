"""The grown-ups' corner and its parental gate: the small padlock button of the title screen, the
gate's card and keys, the corner's card and its on/off switches.

The gate's keys are blank (the game writes the digit on each), 96 x 100 like the other buttons'
faces with shadow room; the cards are cream panels with a plum border and a ribbon header, sized
to the places the game gives them at 1024 x 768: the gate card 720 x 600, the corner card
1000 x 740 (the whole design screen less a small margin)."""
import paint

GROUP = "ui_grownups"

CORNER_BUTTON = (72, 76)
KEY = (96, 100)
SWITCH = (120, 68)
GATE_CARD = (720, 600)
CORNER_CARD = (1000, 740)
FORGET = (260, 84)
TAB = (230, 70)
CHILD = (72, 76)
# One colour per child of the corner's "Who is playing?", and the button that adds one.
CHILD_COLOURS = [paint.SKY, paint.ORANGE, paint.GRASS, paint.PURPLE]


def outputs():
    return ["BT_GrownUps.png", "gate_key.png", "gate_key_pressed.png", "gate_ok.png",
            "gate_card.png", "corner_card.png", "switch_on.png", "switch_off.png", "BT_Forget.png",
            "corner_tab_on.png", "corner_tab_off.png", "child_add.png"] + [
                f"child_{n}.png" for n in range(1, len(CHILD_COLOURS) + 1)]


def icon_padlock(ctx, cx, cy, s):
    """A white padlock: a shackle over a rounded body with a keyhole."""
    def shackle(c):
        c.new_sub_path()
        c.arc_negative(cx, cy - s * 0.08, s * 0.24, 0, 3.14159)
    ctx.save()
    ctx.set_line_cap(1)
    shackle(ctx)
    ctx.set_source_rgba(*paint.rgba(paint.PLUM))
    ctx.set_line_width(s * 0.2)
    ctx.stroke()
    shackle(ctx)
    ctx.set_source_rgba(*paint.rgba(paint.WHITE))
    ctx.set_line_width(s * 0.1)
    ctx.stroke()
    ctx.restore()
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, cx - s * 0.38, cy - s * 0.08, s * 0.76,
                                                          s * 0.56, s * 0.12),
                       paint.WHITE, paint.PLUM, s * 0.06)
    paint.fill_outline(ctx, lambda c: paint.circle(c, cx, cy + s * 0.16, s * 0.08), paint.PLUM, None)


def switch(on):
    w, h = SWITCH
    surface, ctx = paint.canvas(w, h)
    m = paint.OUTLINE / 2 + 2
    r = (h - 2 * m) / 2
    track = paint.GRASS if on else paint.tint(paint.PLUM, 0.6)
    path = lambda c: paint.rounded_rect(c, m, m, w - 2 * m, h - 2 * m, r)
    paint.fill_outline(ctx, path, paint.vertical_gradient(m, h - m, paint.shade(track, 0.15),
                                                          paint.tint(track, 0.2)))
    knob_x = w - m - r if on else m + r
    paint.fill_outline(ctx, lambda c: paint.circle(c, knob_x, h / 2, r - 5),
                       paint.vertical_gradient(m, h - m, paint.WHITE, paint.CREAM), paint.PLUM, 4)
    return surface


def card(size, header):
    w, h = size
    surface, ctx = paint.canvas(w, h)
    paint.card(ctx, 10, 40, w - 20, h - 56, header=header)
    return surface


def build(out):
    paint.save(paint.button(*CORNER_BUTTON, paint.PURPLE, icon_padlock, icon_scale=0.6), out,
               "BT_GrownUps.png")
    paint.button_pair(out, "gate_key.png", "gate_key_pressed.png", *KEY, paint.SKY, shape="square")
    paint.save(paint.button(*KEY, paint.GRASS, "check", shape="square"), out, "gate_ok.png")
    paint.save(card(GATE_CARD, paint.PURPLE), out, "gate_card.png")
    paint.save(card(CORNER_CARD, paint.TEAL), out, "corner_card.png")
    paint.save(switch(True), out, "switch_on.png")
    paint.save(switch(False), out, "switch_off.png")
    paint.save(paint.button(*FORGET, paint.CORAL, shape="square", label="Forget progress",
                            label_size=26), out, "BT_Forget.png")
    # The corner's two pages; the game writes the page's name on the tab.
    paint.save(paint.button(*TAB, paint.TEAL, shape="square"), out, "corner_tab_on.png")
    paint.save(paint.button(*TAB, paint.tint(paint.PLUM, 0.6), shape="square"), out,
               "corner_tab_off.png")
    for n, colour in enumerate(CHILD_COLOURS, 1):
        paint.save(paint.button(*CHILD, colour, label=str(n), label_size=34), out, f"child_{n}.png")
    paint.save(paint.button(*CHILD, paint.tint(paint.PLUM, 0.6), label="+", label_size=40), out,
               "child_add.png")
