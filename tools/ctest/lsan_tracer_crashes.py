#!/usr/bin/env python3
"""Tells whether every failed test of a CTest run failed only because LeakSanitizer itself crashed.

LeakSanitizer stops every thread of the process at exit and scans their stacks from a tracer
thread. In processes that load Mesa's GL driver that tracer now and then dies of a segmentation
fault of its own ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error") after
the test has passed and before any leak is looked at. Such a failure says nothing about the code
under test, so `./run test` runs those tests once more; any other failure fails the run at once.

Usage: lsan_tracer_crashes.py JUNIT_XML
Exit 0 and print the names when every failed test shows the tracer crash; exit 1 otherwise.
"""
import sys
import xml.etree.ElementTree as ElementTree

TRACER_CRASH = "LeakSanitizer has encountered a fatal error"


def failed_tests(junit_path):
    """(name, output) of every test that failed in the CTest JUnit report."""
    suite = ElementTree.parse(junit_path).getroot()
    for case in suite.iter("testcase"):
        if case.get("status") == "fail":
            out = case.findtext("system-out") or ""
            yield case.get("name"), out


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    failed = list(failed_tests(sys.argv[1]))
    crashed = [name for name, out in failed if TRACER_CRASH in out]
    if not failed or len(crashed) != len(failed):
        return 1
    for name in crashed:
        print(f"LeakSanitizer's tracer crashed after: {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
