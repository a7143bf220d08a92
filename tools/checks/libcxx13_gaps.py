#!/usr/bin/python3
"""The C++20 library parts that the web build's standard library (libc++ 13, Debian's emscripten)
lacks, found in the sources before a web build would fail on them: std::ranges algorithms (the
range access and concepts are there), std::bit_cast and std::compare_three_way. Floating-point
std::from_chars is missing too; it cannot be told from the integer form by looking, so only the
web build finds it.

    libcxx13_gaps.py ROOT       prints "file:line: what: use instead" for each use; exit 1
    libcxx13_gaps.py --self-test

Only the code the web build compiles is checked (engine, game, app)."""
import re
import sys

import source_check
from source_check import source_lines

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
COMMENT = re.compile(r"//.*$")


def gaps(root):
    """Yields (path, line number, what, use instead) for every use of a missing part."""
    for path, number, line in source_lines(root):
        code = COMMENT.sub("", line)
        for pattern, what, instead in RULES:
            for match in pattern.finditer(code):
                if what.startswith("std::ranges") and match.group(1) in RANGES_PRESENT:
                    continue
                yield path, number, what % match.group(1), instead


def report(root):
    found = list(gaps(root))
    for path, number, what, instead in found:
        print("%s:%d: %s is missing from libc++ 13 (the web build): use %s" %
              (path, number, what, instead))
    return found


def self_test():
    return source_check.self_test(report, [
        ("engine/core/Fine.cpp", "auto n = std::ranges::size(v);\n// std::bit_cast in a comment\n"),
        ("game/games/Bad.cpp", "int a;\nauto it = std::ranges::find(v, 3);\n"),
        ("engine/base/Worse.h",
         "return std::bit_cast<uint32_t>(c) == std::compare_three_way{}(a, b);\n"),
        ("tests/engine/any_test.cpp", "std::ranges::sort(v);\n"),
    ], [("engine/base/Worse.h", 1, "std::bit_cast"),
        ("engine/base/Worse.h", 1, "std::compare_three_way"),
        ("game/games/Bad.cpp", 2, "std::ranges::find")],
        "the missing parts are found, what libc++ 13 has passes")


if __name__ == "__main__":
    sys.exit(source_check.main(__doc__, report, self_test,
                               "libc++ 13: nothing the web build lacks"))
