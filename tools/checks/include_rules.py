#!/usr/bin/python3
"""The #include rules the compiler cannot see: a third-party header only in the layer that links
its library (the layer targets keep our own headers apart; see engine/CMakeLists.txt).

    include_rules.py ROOT       prints "file:line: <header>: rule" for each stray include; exit 1
    include_rules.py --self-test

Tests, benchmarks, fuzz targets and tools sit above every layer and may include anything."""
import os
import re
import sys
import tempfile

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
CHECKED = ("engine", "game", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>')


def stray_includes(root):
    """Yields (path, line number, header, rule) for every include that breaks a rule."""
    walks = [os.walk(os.path.join(root, top)) for top in CHECKED]
    for folder, _, names in sorted(entry for walk in walks for entry in walk):
        relative = os.path.relpath(folder, root).replace(os.sep, "/") + "/"
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = match.group(1)
                    for pattern, what, allowed in RULES:
                        if re.match(pattern, header) and not any(
                                relative.startswith(a + "/") for a in allowed):
                            rule = "%s headers belong in %s only" % (what, ", ".join(allowed))
                            yield relative + name, number, header, rule


def report(root):
    found = list(stray_includes(root))
    for path, number, header, rule in found:
        print("%s:%d: <%s>: %s" % (path, number, header, rule))
    return found


def self_test():
    with tempfile.TemporaryDirectory() as root:
        for path, text in [
            ("engine/backend/sdl/Window.cpp", "#include <SDL.h>\n"),
            ("game/popups/Feed.cpp", "#include <rapidjson/document.h>\n"),
            ("tests/sdl/window_test.cpp", "#include <SDL.h>\n"),
            ("game/shell/Bad.cpp", "#include <vector>\n\n#include <SDL.h>\n"),
            ("engine/core/Worse.h", "  #  include <curl/curl.h>\n"),
        ]:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as out:
                out.write(text)
        found = [(p, n, h) for p, n, h, _ in report(root)]
        expected = [("engine/core/Worse.h", 1, "curl/curl.h"), ("game/shell/Bad.cpp", 3, "SDL.h")]
        if found != expected:
            print("self-test: expected %s, found %s" % (expected, found))
            return 1
    print("self-test: the stray includes are found, the allowed ones pass")
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = report(sys.argv[1])
    if not found:
        print("include rules: no stray third-party include")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
