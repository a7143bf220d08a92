"""Shared UI pictures hold what the game places in them: bushes hide every stem's foot and never a
flower, characters stand on their boards and signs, labels and bars sit on their buttons and
frames, buttons sit on their cards, game boxes fit the list window, and the picker's overlay and
the hit areas are clear where they must be. Points are in each picture's own space, y up."""
import argparse
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tools" / "assetgen" / "lib"))
sys.path.insert(0, str(HERE.parent.parent / "tools" / "assetgen" / "groups"))

from png_pixels import Picture, Report  # noqa: E402
from ui_counting import POSITIONS  # noqa: E402  (the flower positions of every count)

SOLID = 250   # alpha of a covering surface
CLEAR = 10    # alpha of a see-through spot


class Pictures:
    def __init__(self, folder):
        self.folder = folder
        self.cache = {}

    def alpha(self, name, x, y):
        """Alpha at (x, y) of the picture's own space, y up."""
        if name not in self.cache:
            self.cache[name] = Picture(self.folder / name)
        picture = self.cache[name]
        return picture.alpha(round(x), round(picture.height - y))

    def size(self, name):
        self.alpha(name, 0, 0)
        return self.cache[name].width, self.cache[name].height


def check_bushes(pictures, report):
    # The bushes picture stands at design (508, 320); a branch's anchor is its flower position,
    # its stem starts 15 below it and its flower is centred 100 above it (46 px across).
    w, h = pictures.size("count_flower_grass1.png")
    ox, oy = w / 2 - 508, h / 2 - 320
    for count, positions in POSITIONS.items():
        name = f"count_flower_grass{count}.png"
        for n, (x, y) in enumerate(positions, 1):
            for dy in (-14, 0, 12):
                report.check(pictures.alpha(name, x + ox, y + oy + dy) >= SOLID,
                             f"{name}: stem {n} shows at {dy} from its foot")
            fx, fy = x + ox, y + oy + 100
            for k in range(9):
                a = k * math.pi / 4
                r = 0 if k == 8 else 40
                report.check(pictures.alpha(name, fx + r * math.cos(a), fy + r * math.sin(a)) <= CLEAR,
                             f"{name}: a bush covers flower {n}")


def check_stands(pictures, report):
    # (picture, feet) of every character standing on a picture, and of the title's three.
    stands = [("count_board.png", (56, 15)), ("count_board.png", (12, 25)),
              ("count_board.png", (83, 25))]
    for name, (x, y) in stands:
        report.check(pictures.alpha(name, x, y - 3) >= SOLID, f"{name}: nothing under the feet at {(x, y)}")
        report.check(pictures.alpha(name, x, y + 90) >= SOLID, f"{name}: character at {(x, y)} sticks out")
    for x, y in ((165, 425), (281, 436), (398, 423)):
        report.check(pictures.alpha("title.png", x, y - 4) >= SOLID, f"title.png: nothing under {(x, y)}")
        report.check(pictures.alpha("title.png", x, y + 40) <= CLEAR, f"title.png: no room above {(x, y)}")
    for x, y in ((306, 349), (293, 238)):
        report.check(pictures.alpha("title.png", x, y) >= SOLID,
                     f"title.png: no sign behind the word at {(x, y)}")


def inside(pictures, report, name, centre, half, what):
    """The box centre +- half lies on the picture's solid area."""
    x, y = centre
    hx, hy = half
    for px, py in ((x, y), (x - hx, y), (x + hx, y), (x, y - hy), (x, y + hy)):
        report.check(pictures.alpha(name, px, py) >= SOLID,
                     f"{name}: {what} at {centre} leaves it at {(px, py)}")


def check_children(pictures, report):
    round_button, pill = (44, 44), (68, 36)
    cards = [
        ("Alert_good_job.png", [((124, 130), round_button), ((234, 130), round_button),
                                ((344, 130), round_button)]),
        ("social_media_alert.png", [((119, 192), round_button), ((229, 192), round_button),
                                    ((339, 192), round_button), ((229, 100), (92, 26))]),
        ("Alert_Exit.png", [((149, 120), pill), ((309, 120), pill)]),
        ("Alert_Exit2.png", [((149, 120), pill), ((309, 120), pill)]),
        ("play.png", [((133, 46 + 48), (96, 46))]),
        ("loading_bar_back.png", [((243, 23), (229, 12))]),
    ]
    for name, children in cards:
        for centre, half in children:
            inside(pictures, report, name, centre, half, "a child")
    # Close buttons stand on their card's corner: their centre is on the card.
    for name, centre in (("social_media_alert.png", (421, 412)), ("Alert_Exit.png", (421, 412)),
                         ("web_poster1.png", (885, 655)), ("web_posterPortrait.png", (655, 885)),
                         ("web_moregameAlert.png", (788, 636)), ("web_moregameAlert1.png", (704, 987))):
        report.check(pictures.alpha(name, *centre) >= SOLID,
                     f"{name}: close button at {centre} is off the card")


def check_windows(pictures, report):
    # The featured icon shows through the frame's window, 13 above its centre.
    w, h = pictures.size("web_New_Game_Frame.png")
    cx, cy = w / 2, h / 2 + 13
    for dx, dy in ((0, 0), (-45, 0), (45, 0), (0, -45), (0, 45)):
        report.check(pictures.alpha("web_New_Game_Frame.png", cx + dx, cy + dy) <= CLEAR,
                     "web_New_Game_Frame.png: the window hides the icon")
    report.check(pictures.alpha("web_New_Game_Frame.png", 8, cy) >= SOLID, "web_New_Game_Frame.png: no frame")
    # Both columns of game boxes fit the list window of their header frame.
    for header, box, columns, row_y in (("web_alert_upper.png", "game_box.png", (210, 621), 338),
                                        ("web_alert_upper1.png", "game_box1.png", (192, 560), 515)):
        box_w, _ = pictures.size(box)
        for x in columns:
            for edge in (x - box_w / 2 + 2, x + box_w / 2 - 2):
                report.check(pictures.alpha(header, edge, row_y) <= CLEAR,
                             f"{header}: the frame covers a {box} edge at x {edge}")


def check_clear(pictures, report):
    for name in ("detectDiff.png", "BT_select.png"):
        w, h = pictures.size(name)
        picture = pictures.cache[name]
        report.check(all(picture.alpha(x, y) == 0 for y in range(0, h, 3) for x in range(0, w, 3)),
                     f"{name}: a hit area must be transparent")
    # The control bar folds out under the picker's overlay: nothing may be drawn over it.
    name = "BG_selection1.png"
    w, h = pictures.size(name)
    top = [pictures.alpha(name, x, y) for y in range(640, h, 2) for x in range(0, w, 2)]
    report.check(max(top) == 0, f"{name}: drawn over the control bar")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    args = parser.parse_args()
    pictures, report = Pictures(args.assets), Report()
    for check in (check_bushes, check_stands, check_children, check_windows, check_clear):
        check(pictures, report)
    report.finish("ui placements")


if __name__ == "__main__":
    main()
