"""What the source checks share: the walk over the code the build compiles for every target
(engine, game, app), the self-test on a folder of made-up files, and the command line

    CHECK.py ROOT           prints one line per finding; exit 1 when there is one
    CHECK.py --self-test"""
import os
import sys
import tempfile

CHECKED = ("engine", "game", "app")


def source_lines(root):
    """Yields (path relative to root, line number, line) for every line of every .h and .cpp
    file in the checked folders, in path order."""
    walks = [os.walk(os.path.join(root, top)) for top in CHECKED]
    for folder, _, names in sorted(entry for walk in walks for entry in walk):
        relative = os.path.relpath(folder, root).replace(os.sep, "/") + "/"
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    yield relative + name, number, line


def self_test(report, files, expected, passed):
    """Writes files ((path, text) pairs) into an empty folder, and compares what report(folder)
    finds, each finding cut to its first three fields, with expected."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as out:
                out.write(text)
        found = [tuple(finding[:3]) for finding in report(root)]
    if found != expected:
        print("self-test: expected %s, found %s" % (expected, found))
        return 1
    print("self-test: " + passed)
    return 0


def main(usage, report, run_self_test, clean):
    """The command line of a check whose report(root) prints and returns its findings."""
    if sys.argv[1:] == ["--self-test"]:
        return run_self_test()
    if len(sys.argv) != 2:
        print(usage)
        return 2
    found = report(sys.argv[1])
    if not found:
        print(clean)
    return 1 if found else 0
