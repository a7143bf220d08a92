#!/usr/bin/python3
"""The #include rules the compiler cannot see: a third-party header only in the layer that links
its library (the layer targets keep our own headers apart; see engine/CMakeLists.txt).

    include_rules.py ROOT       prints "file:line: <header>: rule" for each stray include; exit 1
    include_rules.py --self-test

Tests, benchmarks, fuzz targets and tools sit above every layer and may include anything."""
import re
import sys

import source_check
from source_check import source_lines

# (header pattern, what it is, the folders it may appear in)
RULES = [
    (r"SDL[^/]*\.h|SDL2/", "SDL", ["engine/backend/sdl", "engine/backend/ttf", "app/desktop",
                                  "app/script_target", "app/web"]),
    (r"emscripten", "emscripten", ["engine/backend/web", "app/web"]),
    (r"curl/", "libcurl", ["engine/backend/curl"]),
    (r"jni\.h", "JNI", ["app/android"]),
    (r"rapidjson/", "RapidJSON", ["engine/assets", "engine/services", "game/popups"]),
    (r"png\.h", "libpng", ["engine/assets"]),
    (r"pugixml\.hpp", "pugixml", ["engine/assets"]),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>')


def stray_includes(root):
    """Yields (path, line number, header, rule) for every include that breaks a rule."""
    for path, number, line in source_lines(root):
        match = INCLUDE.match(line)
        if not match:
            continue
        header = match.group(1)
        for pattern, what, allowed in RULES:
            if re.match(pattern, header) and not any(path.startswith(a + "/") for a in allowed):
                rule = "%s headers belong in %s only" % (what, ", ".join(allowed))
                yield path, number, header, rule


def report(root):
    found = list(stray_includes(root))
    for path, number, header, rule in found:
        print("%s:%d: <%s>: %s" % (path, number, header, rule))
    return found


def self_test():
    return source_check.self_test(report, [
        ("engine/backend/sdl/Window.cpp", "#include <SDL.h>\n"),
        ("game/popups/Feed.cpp", "#include <rapidjson/document.h>\n"),
        ("tests/sdl/window_test.cpp", "#include <SDL.h>\n"),
        ("game/shell/Bad.cpp", "#include <vector>\n\n#include <SDL.h>\n"),
        ("engine/core/Worse.h", "  #  include <curl/curl.h>\n"),
    ], [("engine/core/Worse.h", 1, "curl/curl.h"), ("game/shell/Bad.cpp", 3, "SDL.h")],
        "the stray includes are found, the allowed ones pass")


if __name__ == "__main__":
    sys.exit(source_check.main(__doc__, report, self_test,
                               "include rules: no stray third-party include"))
