#!/usr/bin/env python3
"""Every screen of the game at rest and in motion, in a real window of an Xvfb server (GLX on
Mesa's llvmpipe with one raster thread), beside the one-picture loop (peer_picture: one
window-sized picture drawn and presented 60 times a second by a plain SDL loop) in the same run.

For each window size the game plays one script: the title, the picker and the six activities in
turn, each left to settle, then still for --rest seconds ("rest"), then a finger dragged round a
circle in the middle for --motion seconds ("motion"). `frames` lines (docs/automation.md) around
each phase give the process's CPU, the frames presented and the pixels filled. Prints, per screen
and phase: CPU per second (ms), frames presented per second, fill per presented frame (in
screens; in brackets, that of the last frame presented, for a phase without any), CPU per
presented frame (ms) and that over the one-picture loop's.

usage: run_screens.py BUILD_DIR [--sizes 1024x768,2400x1080] [--rest S] [--motion S]
"""
import argparse
import json
import os
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from run_peers import start_xvfb  # noqa: E402

TIMEOUT = 600
FRAME = 1 / 60
# The title's loading bar and intro, and the fade into a screen with its first moves.
TITLE_SECONDS = 11
SETTLE_SECONDS = 2.5
# Design coordinates (1024 x 768, y up), as in tests/e2e/tour.txt.
TO_PICKER = ["key back", "wait 1", "tap 592 279", "wait 0.5", "tap 494 246"]
# Memory last: at 2400x1080 the drag leaves it somewhere the way home does not reach.
ACTIVITIES = [("pair", 230, 617), ("counting", 512, 617), ("differences", 230, 374),
              ("pattern", 512, 374), ("dots", 798, 374), ("memory", 798, 617)]
HOME = ["tap 68 710", "wait 0.5", "tap 168 710"]
# The drag: round a circle of this radius about the middle, once a second, then off to a corner
# where the finger lifts over nothing.
CENTRE, RADIUS, LIFT = (512, 384), 150, (20, 20)


def drag(seconds):
    import math
    lines = ["down %d %d" % (CENTRE[0] + RADIUS, CENTRE[1])]
    frames = int(round(seconds / FRAME))
    for i in range(1, frames + 1):
        angle = 2 * math.pi * i * FRAME
        lines += ["wait %.6f" % FRAME,
                  "move %.1f %.1f" % (CENTRE[0] + RADIUS * math.cos(angle),
                                      CENTRE[1] + RADIUS * math.sin(angle))]
    return lines + ["move %d %d" % LIFT, "wait %.6f" % FRAME, "up %d %d" % LIFT]


def phases(rest, motion):
    """The script, with a `frames` and a `state` line before and after every measured phase."""
    lines = []
    def measure(screen):
        lines.extend(["frames", "state", "wait %g" % rest, "frames", "state"])
        lines.extend(drag(motion))
        lines.extend(["frames", "state"])
        return [(screen, "rest"), (screen, "motion")]
    order = []
    lines.append("wait %g" % TITLE_SECONDS)
    order += measure("title")
    lines += TO_PICKER + ["wait %g" % SETTLE_SECONDS]
    order += measure("picker")
    for name, x, y in ACTIVITIES:
        lines += ["tap %d %d" % (x, y), "wait %g" % SETTLE_SECONDS]
        order += measure(name)
        lines += HOME + ["wait %g" % SETTLE_SECONDS]
    return "\n".join(lines) + "\n", order


def run_game(build, size, script, display):
    env = dict(os.environ, DISPLAY=display, LP_NUM_THREADS="1")
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("GALLIUM_NOOP", None)
    with tempfile.TemporaryDirectory() as data:
        script_file = os.path.join(data, "screens.txt")
        with open(script_file, "w") as f:
            f.write(script)
        cmd = [os.path.join(build, "app", "desktop", "numbers"), "--size", size, "--feed", "none",
               "--offline", "--mute", "--data", os.path.join(data, "data"),
               "--assets", os.path.join(build, "assets"), "--script", script_file]
        out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=TIMEOUT)
    if out.returncode != 0:
        sys.exit("run_screens: the game failed (%d): %s" %
                 (out.returncode, (out.stderr.strip().splitlines() or [""])[-1]))
    frames, scenes = [], []
    for line in out.stdout.splitlines():
        if line.startswith('{"frames"'):
            frames.append(json.loads(line)["frames"])
        elif line.startswith('{"scene"'):
            scenes.append(json.loads(line)["scene"])
    return frames, scenes


def run_picture(build, size, seconds, display):
    env = dict(os.environ, DISPLAY=display, LP_NUM_THREADS="1")
    width, height = size.split("x")
    cmd = [os.path.join(build, "bench", "peers", "peer_picture"), width, height, str(seconds)]
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=TIMEOUT)
    for line in out.stdout.splitlines():
        words = line.split()
        if len(words) == 4 and words[0] == "cpu_ms":
            return float(words[1]), float(words[3])
    sys.exit("run_screens: peer_picture failed: %s" % out.stderr.strip())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--sizes", default="1024x768,2400x1080")
    parser.add_argument("--rest", type=float, default=2)
    parser.add_argument("--motion", type=float, default=2)
    args = parser.parse_args()
    script, order = phases(args.rest, args.motion)
    server, display = start_xvfb("2560x1440x24")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("run_screens: stopped"))
    try:
        for size in args.sizes.split(","):
            width, height = (int(v) for v in size.split("x"))
            picture_cpu, picture_rate = run_picture(args.build, size, 3, display)
            frames, scenes = run_game(args.build, size, script, display)
            print("\n%s: one-picture loop %.2f ms CPU per frame, %.1f frames a second" %
                  (size, picture_cpu, picture_rate))
            print("%-12s %-7s %-16s %9s %9s %9s %9s %8s" %
                  ("screen", "phase", "scene", "cpu ms/s", "frames/s", "fill", "cpu/frame",
                   "x loop"))
            # Three frames lines per screen: before rest, after rest, after motion.
            for index, (screen, phase) in enumerate(order):
                first = (index // 2) * 3 + index % 2
                a, b = frames[first], frames[first + 1]
                wall = b["wallSeconds"] - a["wallSeconds"]
                cpu = b["cpuSeconds"] - a["cpuSeconds"]
                presented = b["presented"] - a["presented"]
                fill = b["pixelsFilled"] - a["pixelsFilled"]
                per_frame = cpu * 1e3 / presented if presented else None
                # Without a frame in the phase: the fill of the last frame presented, in brackets.
                last = b.get("lastFrameFilled", 0) / (width * height)
                print("%-12s %-7s %-16s %9.1f %9.1f %9s %9s %8s" % (
                    screen, phase, scenes[first + 1], cpu * 1e3 / wall, presented / wall,
                    "%.2f" % (fill / presented / (width * height)) if presented else
                    "(%.2f)" % last if last else "-",
                    "%.2f" % per_frame if per_frame else "-",
                    "%.2f" % (per_frame / picture_cpu) if per_frame else "-"))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
