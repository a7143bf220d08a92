"""Control-bar buttons of every activity screen (menu, home, sound on/off, more games).

They stand 100 design units apart when the menu folds out, so each face is 90 px across in a
100 x 104 picture (the extra height holds the shadow and the press drop)."""
import paint

GROUP = "ui_controls"
SIZE = (100, 104)

BUTTONS = {
    "BT_Menu.png": (paint.ORANGE, "menu"),
    "BT_Home.png": (paint.SKY, "home"),
    "BT_Sound.png": (paint.GRASS, "sound_on"),
    "BT_Mute.png": (paint.CORAL, "sound_off"),
    "BT_Level_MoreApps.png": (paint.PURPLE, "grid"),
}


def outputs():
    return list(BUTTONS)


def build(out):
    for name, (colour, icon) in BUTTONS.items():
        paint.save(paint.button(*SIZE, colour, icon), out, name)
