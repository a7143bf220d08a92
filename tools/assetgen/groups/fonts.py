"""The two typefaces the game names, made from free Debian fonts shipped under those names.

The rounded face is Comfortaa Bold and the script face Dancing Script Bold (both SIL OFL 1.1); each
file travels with its licence beside it, as the licence requires.
"""
import pathlib
import shutil

GROUP = "fonts"

FONTS = {
    "Arial_Rounded_MT_Bold": ("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", ".ttf",
                              "/usr/share/doc/fonts-comfortaa/copyright"),
    "Magnolia Script": ("/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf", ".otf",
                        "/usr/share/doc/fonts-dancingscript/copyright"),
}


def outputs():
    names = []
    for stem, (_, extension, _) in FONTS.items():
        names += [stem + extension, stem + ".LICENSE.txt"]
    return names


def build(out: pathlib.Path):
    for stem, (font, extension, licence) in FONTS.items():
        shutil.copyfile(font, out / (stem + extension))
        shutil.copyfile(licence, out / (stem + ".LICENSE.txt"))
