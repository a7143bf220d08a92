#!/usr/bin/env python3
"""The sprite peers side by side: our engine, the raw SDL loop, SFML and LÖVE drawing the same
scene (Scene.h) in windows of one Xvfb server, with GLX on Mesa. Every round runs every program at
every count, with Mesa drawing and with GALLIUM_NOOP=1 (the program's own CPU work and the GL
front-end only), interleaved so that a busy machine slows all alike. Prints the median CPU per
frame of each and the engine's ratios to the others.

usage: run_peers.py BUILD_DIR [--rounds N] [--counts 2000,20000] [--renderers mesa,noop]
                    [--engine-before PEER_ENGINE]
"engine" draws through the engine's own GL renderer, "engine (SDL renderer)" through SDL's renderer
(SDL_RenderGeometry). --engine-before adds another build of peer_engine as a column, for a before
and after in one run.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 300
# Frames measured per run: enough for a steady figure, few enough that Mesa's drawing of 20,000
# blended sprites does not take minutes.
SPRITE_FRAMES = {"mesa": 100_000, "noop": 6_000_000}


def frames_for(renderer, count):
    return max(5, min(300, SPRITE_FRAMES[renderer] // count))


def peers(build, engine_before):
    """(name, argv prefix or None, mode, why it is missing)"""
    peer_dir = os.path.join(build, "bench", "peers")
    sfml = os.path.join(peer_dir, "peer_sfml")
    love = shutil.which("love")
    have_sfml = os.access(sfml, os.X_OK)
    missing_sfml = "SFML is not installed (libsfml-dev; ./run deps installs it)"
    missing_love = "LÖVE is not installed (love; ./run deps installs it)"
    return [
        ("engine", [os.path.join(peer_dir, "peer_engine")], "gl", ""),
        ("engine (SDL renderer)", [os.path.join(peer_dir, "peer_engine")], "sdl", ""),
        ("raw SDL", [os.path.join(peer_dir, "peer_raw")], None, ""),
        ("SFML sprite", [sfml] if have_sfml else None, "sprite", missing_sfml),
        ("SFML vertex array", [sfml] if have_sfml else None, "vertices", missing_sfml),
        ("LÖVE draw", [love, os.path.join(HERE, "love")] if love else None, "draw", missing_love),
        ("LÖVE SpriteBatch", [love, os.path.join(HERE, "love")] if love else None, "batch",
         missing_love),
    ] + ([("engine before", [engine_before], None, "")] if engine_before else [])


def start_xvfb(screen="1280x1024x24"):
    if not shutil.which("Xvfb"):
        sys.exit("run_peers: Xvfb is not installed (./run deps installs it)")
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten", "tcp"],
        pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = f.readline().strip()
    if not display:
        server.kill()
        sys.exit("run_peers: Xvfb named no display")
    return server, ":" + display


def run_one(argv, mode, count, renderer, display):
    env = dict(os.environ, DISPLAY=display)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("GALLIUM_NOOP", None)
    if renderer == "noop":
        env["GALLIUM_NOOP"] = "1"
    cmd = argv + [str(count), str(frames_for(renderer, count))] + ([mode] if mode else [])
    try:
        out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return None, "timed out"
    for line in out.stdout.splitlines():
        words = line.split()
        if len(words) == 4 and words[0] == "cpu_ms":
            return float(words[1]), ""
    return None, (out.stderr.strip().splitlines() or ["exit %d" % out.returncode])[-1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--counts", default="2000,20000")
    parser.add_argument("--renderers", default="mesa,noop")
    parser.add_argument("--engine-before")
    args = parser.parse_args()
    counts = [int(c) for c in args.counts.split(",")]
    renderers = [r for r in args.renderers.split(",") if r in SPRITE_FRAMES]
    if not renderers:
        sys.exit("run_peers: --renderers takes mesa, noop or both")
    table = peers(args.build, args.engine_before)
    for name, argv, _, why in table:
        if argv is None:
            print("peer %s: %s" % (name, why))
    server, display = start_xvfb()
    # The server goes with the runner, also when the runner is stopped.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("run_peers: stopped"))
    samples = {}
    failures = {}
    try:
        for round_ in range(args.rounds):
            for renderer in renderers:
                for count in counts:
                    # A different starting program each round.
                    order = table[round_ % len(table):] + table[:round_ % len(table)]
                    for name, argv, mode, _ in order:
                        if argv is None:
                            continue
                        cpu, why = run_one(argv, mode, count, renderer, display)
                        if cpu is None:
                            failures[(name, renderer, count)] = why
                        else:
                            samples.setdefault((name, renderer, count), []).append(cpu)
    finally:
        server.terminate()
        server.wait()
    for key, why in failures.items():
        print("peer %s (%s, %d sprites) failed: %s" % (key[0], key[1], key[2], why))

    names = [name for name, _, _, _ in table]
    def median(name, renderer, count):
        values = samples.get((name, renderer, count))
        return statistics.median(values) if values else None

    titles = {"mesa": "Mesa drawing (llvmpipe)", "noop": "GALLIUM_NOOP=1 (no drawing)"}
    width = max(len(n) for n in names) + 2
    for renderer in renderers:
        print("\nCPU per frame, ms, median of %d rounds; %s" % (args.rounds, titles[renderer]))
        print("%-9s" % "sprites" + "".join("%*s" % (width, n) for n in names))
        for count in counts:
            row = "%-9d" % count
            for name in names:
                value = median(name, renderer, count)
                row += "%*s" % (width, "-" if value is None else "%.3f" % value)
            print(row)
        print("engine / peer")
        for count in counts:
            ours = median("engine", renderer, count)
            row = "%-9d" % count
            for name in names:
                value = median(name, renderer, count)
                row += "%*s" % (width, "-" if not ours or not value else "%.2f" % (ours / value))
            print(row)
        per_sprite = [(c, median("engine", renderer, c)) for c in counts]
        per_sprite = [(c, v * 1e6 / c) for c, v in per_sprite if v]
        if per_sprite:
            print("engine per sprite: " + ", ".join("%d: %.0f ns" % p for p in per_sprite) +
                  ("; %d / %d = %.2f" % (per_sprite[-1][0], per_sprite[0][0],
                                         per_sprite[-1][1] / per_sprite[0][1])
                   if len(per_sprite) > 1 else ""))


if __name__ == "__main__":
    main()
