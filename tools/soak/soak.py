#!/usr/bin/env python3
"""Runs the game's monkey (numbers --monkey) in several processes at once, over window sizes and
seeds, and prints what it met: events, game time, screens reached, relaunches, ways out, crashes,
sanitizer reports and the findings of each of the monkey's oracles (docs/automation.md).

  soak.py --program build/asan/app/desktop/numbers --minutes 10 --processes 4
  soak.py --program ... --runs 2 --events 15000          (a fixed, short soak)

Exit status 0 only when no run crashed, no sanitizer spoke and no oracle reported anything. Each
failure keeps its replay script and its stderr in --out, and is printed with its seed."""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile
import time

SIZES = ["1024x768", "2048x1536", "768x1024", "2400x1080"]
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "WARNING: ThreadSanitizer", "SUMMARY: UndefinedBehaviorSanitizer")


def run_one(program, seed, events, out):
    size = SIZES[seed % len(SIZES)]
    replay = os.path.join(out, f"monkey-{seed}.txt")
    with tempfile.TemporaryDirectory(prefix="numbers-soak-") as data:
        started = time.monotonic()
        proc = subprocess.run(
            [program, "--monkey", str(seed), "--monkey-events", str(events), "--size", size,
             "--data", data, "--replay", replay],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace",
            env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        seconds = time.monotonic() - started
    summary = None
    for line in proc.stdout.splitlines():
        if line.startswith('{"monkey"'):
            summary = json.loads(line)
    sanitizer = any(mark in proc.stderr for mark in SANITIZER_MARKS)
    result = {"seed": seed, "size": size, "status": proc.returncode, "summary": summary,
              "sanitizer": sanitizer, "seconds": seconds,
              "finding": proc.returncode == 3,
              "crash": proc.returncode not in (0, 3) or summary is None}
    if result["crash"] or result["sanitizer"] or result["finding"]:
        with open(os.path.join(out, f"monkey-{seed}.stderr"), "w") as f:
            f.write(proc.stderr)
        result["replay"] = replay
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--minutes", type=float, default=0)
    parser.add_argument("--runs", type=int, default=0, help="a fixed number of runs instead")
    parser.add_argument("--events", type=int, default=20000, help="input events per run")
    parser.add_argument("--processes", type=int, default=4)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--out", default="soak-out")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    deadline = time.monotonic() + args.minutes * 60
    results = []
    next_seed = args.first_seed

    def more():
        if args.runs:
            return next_seed < args.first_seed + args.runs
        return time.monotonic() < deadline

    with concurrent.futures.ThreadPoolExecutor(args.processes) as pool:
        pending = set()
        while more() or pending:
            while more() and len(pending) < args.processes:
                pending.add(pool.submit(run_one, args.program, next_seed, args.events, args.out))
                next_seed += 1
            done, pending = concurrent.futures.wait(
                pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in done:
                run = future.result()
                results.append(run)
                if run["crash"] or run["sanitizer"] or run["finding"]:
                    what = (run["summary"]["end"] if run["finding"] and run["summary"] else
                            "crash" if run["crash"] else "sanitizer")
                    print(f"soak: {what} with seed {run['seed']} at {run['size']} (status "
                          f"{run['status']}): replay {run.get('replay')}, stderr in {args.out}",
                          flush=True)

    events = sum(run["summary"]["events"] for run in results if run["summary"])
    game_seconds = sum(run["summary"]["gameSeconds"] for run in results if run["summary"])
    screens = {}
    ends = {}
    for run in results:
        if run["summary"]:
            for screen, visits in run["summary"]["screens"].items():
                screens[screen] = screens.get(screen, 0) + visits
            ends[run["summary"]["end"]] = ends.get(run["summary"]["end"], 0) + 1
    crashes = sum(run["crash"] for run in results)
    reports = sum(run["sanitizer"] for run in results)
    findings = sum(run["finding"] for run in results)
    summaries = [run["summary"] for run in results if run["summary"]]
    relaunches = sum(s.get("relaunches", 0) for s in summaries)
    ways_out = sum(s.get("waysOut", 0) for s in summaries)
    quiet = max((s.get("longestQuiet", 0) for s in summaries), default=0)
    print(f"soak: {len(results)} runs, {events} events, {game_seconds / 3600:.1f} h of game time, "
          f"{relaunches} relaunches, {ways_out} ways out taken, longest quiet {quiet:.0f} s; "
          f"{crashes} crashes, {reports} sanitizer reports, {findings} oracle findings")
    print("soak: runs ended by " + ", ".join(f"{k}: {v}" for k, v in sorted(ends.items())))
    print(f"  {'screen':<24} {'entered':>8}")
    for screen, visits in sorted(screens.items(), key=lambda kv: -kv[1]):
        print(f"  {screen or '(none)':<24} {visits:>8}")
    return 1 if crashes or reports or findings else 0


if __name__ == "__main__":
    sys.exit(main())
