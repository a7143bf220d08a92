"""Complete the pattern: the board each number of the row stands on.

The game stands a character at (56, 49) of the board (from its bottom-left corner) at 0.35 scale,
so the character's feet rest on the shelf 49 px above the bottom edge and its body (about 95 px with the head)
fills the slot above. An empty board (a gap) shows the bare dashed slot.
"""
import paint
from paint import PLUM, WHITE, rgba, shade, tint

GROUP = "pattern"
W, H = 112, 168
FEET = 49  # height of the shelf top above the bottom edge


def board(out):
    surface, ctx = paint.canvas(W, H)
    shelf_top = H - FEET
    body = lambda c: paint.rounded_rect(c, 4, 3, W - 8, H - 10, 20)
    paint.soft_shadow(ctx, body, 0, 4, 3, 0.3)
    paint.fill_outline(ctx, body, paint.vertical_gradient(3, H - 7, WHITE, paint.CREAM))
    slot = lambda c: paint.rounded_rect(c, 13, 11, W - 26, shelf_top - 9, 14)
    paint.fill_outline(ctx, slot, paint.vertical_gradient(11, shelf_top, tint(paint.SKY, 0.75),
                                                          tint(paint.PURPLE, 0.8)), None)
    paint.dashed_line(ctx, slot, rgba(WHITE, 0.9), 3, [7, 5])
    shelf = lambda c: paint.rounded_rect(c, 8, shelf_top - 4, W - 16, FEET - 10, 10)
    paint.fill_outline(ctx, shelf, paint.vertical_gradient(shelf_top - 4, H - 14, tint(paint.WOOD, 0.25),
                                                           shade(paint.WOOD, 0.12)), PLUM, 4)
    ctx.save()
    ctx.set_source_rgba(*rgba(WHITE, 0.45))
    ctx.set_line_width(3)
    ctx.move_to(18, shelf_top + 2)
    ctx.line_to(W - 18, shelf_top + 2)
    ctx.stroke()
    ctx.restore()
    paint.shiny_star(ctx, W / 2, shelf_top + 18, 10, paint.SUN, 2.5)
    paint.save(surface, out, "pattern_board.png")


def outputs():
    return ["pattern_board.png"]


def build(out):
    board(out)
