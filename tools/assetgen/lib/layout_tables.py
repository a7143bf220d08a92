"""The activities' layout tables, which the game compiles in as well (game/games/tables/): pictures
drawn from them line up with where the game puts things and with its hit tests."""
import json
import pathlib

FOLDER = pathlib.Path(__file__).resolve().parents[3] / "game" / "games" / "tables"


def load(name):
    """The table game/games/tables/NAME.json."""
    with open(FOLDER / f"{name}.json", encoding="utf-8") as file:
        return json.load(file)


def points(rows):
    """[[x, y], ...] as [(x, y), ...]."""
    return [tuple(p) for p in rows]
