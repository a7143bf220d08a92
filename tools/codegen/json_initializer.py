#!/usr/bin/python3
"""Turns a JSON table into the body of a C++ braced initialiser, so that the game compiles in the
same data the asset generator draws from (game/games/tables/).

    json_initializer.py TABLE.json OUT.inc

An array becomes {a, b, ...}, an object {.key = value, ...} (its keys are the C++ member names, so a
key the struct does not have fails to compile), an integer stays an integer and any other number
becomes a float literal of the same value. The top-level array's elements go one to a
line, without the outer braces: the including file writes those."""
import json
import sys


def initializer(value):
    if isinstance(value, bool) or value is None:
        raise SystemExit(f"json_initializer: no C++ form for {value!r}")
    if isinstance(value, list):
        return "{" + ", ".join(initializer(v) for v in value) + "}"
    if isinstance(value, dict):
        return "{" + ", ".join(f".{k} = {initializer(v)}" for k, v in value.items()) + "}"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        return repr(value) + "f"
    raise SystemExit(f"json_initializer: no C++ form for {value!r}")


def main(source, target):
    with open(source, encoding="utf-8") as file:
        table = json.load(file)
    if not isinstance(table, list):
        raise SystemExit(f"json_initializer: {source}: the table must be an array")
    lines = [f"// Generated from {source.rsplit('/', 1)[-1]} by tools/codegen/json_initializer.py."]
    lines += [initializer(row) + "," for row in table]
    text = "\n".join(lines) + "\n"
    try:
        with open(target, encoding="utf-8") as file:
            if file.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(target, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
