#!/usr/bin/python3
"""The C++20 library parts that the web build's standard library (libc++ 13, Debian's emscripten)
lacks, found in the sources before a web build would fail on them: std::ranges algorithms (the
range access and concepts are there), std::bit_cast and std::compare_three_way. Floating-point
std::from_chars is missing too; it cannot be told from the integer form by looking, so only the
web build finds it.

    libcxx13_gaps.py ROOT       prints "file:line: what: use instead" for each use; exit 1
    libcxx13_gaps.py --self-test

Only the code the web build compiles is checked (engine, game, app)."""
import os
import re
import sys
import tempfile

# What libc++ 13 has under std::ranges: range access, concepts and the range types.
RANGES_PRESENT = {
    "begin", "end", "cbegin", "cend", "rbegin", "rend", "size", "ssize", "data", "empty",
    "range", "sized_range", "input_range", "forward_range", "bidirectional_range",
    "random_access_range", "contiguous_range", "common_range", "view", "borrowed_range",
    "subrange", "iterator_t", "sentinel_t", "range_value_t", "range_reference_t",
}
RULES = [
    (re.compile(r"\bstd::ranges::(\w+)"), "std::ranges::%s", "the std:: algorithm on begin()/end()"),
    (re.compile(r"\bstd::(bit_cast)\b"), "std::%s", "std::memcpy into the target type"),
    (re.compile(r"\bstd::(compare_three_way)\b"), "std::%s", "<=> on the values themselves"),
]
CHECKED = ("engine", "game", "app")
COMMENT = re.compile(r"//.*$")


def gaps(root):
    """Yields (path, line number, what, use instead) for every use of a missing part."""
    walks = [os.walk(os.path.join(root, top)) for top in CHECKED]
    for folder, _, names in sorted(entry for walk in walks for entry in walk):
        relative = os.path.relpath(folder, root).replace(os.sep, "/") + "/"
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    code = COMMENT.sub("", line)
                    for pattern, what, instead in RULES:
                        for match in pattern.finditer(code):
                            if what.startswith("std::ranges") and match.group(1) in RANGES_PRESENT:
                                continue
                            yield relative + name, number, what % match.group(1), instead


def report(root):
    found = list(gaps(root))
    for path, number, what, instead in found:
        print("%s:%d: %s is missing from libc++ 13 (the web build): use %s" %
              (path, number, what, instead))
    return found


def self_test():
    with tempfile.TemporaryDirectory() as root:
        for path, text in [
            ("engine/core/Fine.cpp", "auto n = std::ranges::size(v);\n// std::bit_cast in a comment\n"),
            ("game/games/Bad.cpp", "int a;\nauto it = std::ranges::find(v, 3);\n"),
            ("engine/base/Worse.h", "return std::bit_cast<uint32_t>(c) == std::compare_three_way{}(a, b);\n"),
            ("tests/engine/any_test.cpp", "std::ranges::sort(v);\n"),
        ]:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as out:
                out.write(text)
        found = [(p, n, w) for p, n, w, _ in report(root)]
        expected = [("engine/base/Worse.h", 1, "std::bit_cast"),
                    ("engine/base/Worse.h", 1, "std::compare_three_way"),
                    ("game/games/Bad.cpp", 2, "std::ranges::find")]
        if found != expected:
            print("self-test: expected %s, found %s" % (expected, found))
            return 1
    print("self-test: the missing parts are found, what libc++ 13 has passes")
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = report(sys.argv[1])
    if not found:
        print("libc++ 13: nothing the web build lacks")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
