#!/usr/bin/env python3
"""Shows that the monkey's watch sees the faults it exists for: each patch in tools/soak/mutants/
plants one fault in a scratch copy of the sources (never in the clone itself), which is built
under AddressSanitizer and UndefinedBehaviorSanitizer and handed to the monkey, seed after seed,
until a run reports the fault (exit status 3) or the patch's budget of seeds and events is spent.

  mutants.py --assets build/asan/assets --work build/asan/mutants [--only NAME] [--processes 4]

Each patch starts with its own lines before the diff:
  Planted: what the fault is
  Expect: the oracles that may report it, comma-separated (soft-lock, no progress, no way out,
          invariant): the first to see it ends the run
  Budget: N seeds of M events

Prints a table of the seeds and events each fault took to be reported, and exits 1 when any
fault went unreported within its budget, or was reported by another oracle than expected."""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MUTANTS = os.path.join(ROOT, "tools", "soak", "mutants")
SIZES = ["1024x768", "2048x1536", "768x1024", "2400x1080"]


def read_patch(path):
    text = open(path).read()
    fields = dict(re.findall(r"^(Planted|Expect|Budget): (.*)$", text, re.M))
    seeds, events = re.match(r"(\d+) seeds of (\d+) events", fields["Budget"]).groups()
    return {"name": os.path.basename(path)[:-len(".patch")], "path": path,
            "planted": fields["Planted"],
            "expect": [oracle.strip() for oracle in fields["Expect"].split(",")],
            "seeds": int(seeds), "events": int(events)}


def copy_sources(source):
    """The clone's files (tracked and new ones, not the ignored builds) into source. A file is
    written only when it differs, and then with a fresh time: the build must see every change,
    and a copy that kept the clone's older time would leave an object built from a planted fault
    (of a run that was cut short) standing."""
    files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "-z"], cwd=ROOT,
                           check=True, capture_output=True).stdout.split(b"\0")
    for name in (f.decode() for f in files if f):
        if name.startswith("tools/soak/mutants/") or not os.path.isfile(os.path.join(ROOT, name)):
            continue
        target = os.path.join(source, name)
        with open(os.path.join(ROOT, name), "rb") as f:
            content = f.read()
        if os.path.isfile(target):
            with open(target, "rb") as f:
                if f.read() == content:
                    continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(content)
        shutil.copymode(os.path.join(ROOT, name), target)


def apply(source, patch, reverse=False):
    # patch, not git apply: inside the clone's build folder, git would patch the clone itself.
    subprocess.run(["patch", "-p1", "-s", "-d", source, "-i", patch,
                    *(["-R"] if reverse else ["-N"])], check=True)


def build(source, jobs):
    # The scratch copy is built where the clone builds, relative to its sources, so that the
    # compiler cache serves every file the patch did not touch.
    build_dir = os.path.join(source, "build", "asan")
    if not os.path.exists(os.path.join(build_dir, "build.ninja")):
        subprocess.run(["cmake", "-S", source, "-B", build_dir, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DNUMBERS_SANITIZE=address,undefined"],
                       check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "-j", str(jobs), "--target", "numbers"],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build_dir, "app", "desktop", "numbers")


def run_monkey(program, assets, seed, events, out):
    replay = os.path.join(out, f"monkey-{seed}.txt")
    with tempfile.TemporaryDirectory(prefix="numbers-mutant-") as data:
        proc = subprocess.run(
            [program, "--monkey", str(seed), "--monkey-events", str(events),
             "--size", SIZES[seed % len(SIZES)], "--assets", assets, "--data", data,
             "--replay", replay],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace",
            env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    summary = None
    for line in proc.stdout.splitlines():
        if line.startswith('{"monkey"'):
            summary = json.loads(line)
    finding = [l for l in proc.stderr.splitlines() if l.startswith(f"monkey {seed}: ")]
    return {"seed": seed, "status": proc.returncode, "summary": summary,
            "finding": finding[-1] if finding else "", "replay": replay}


def hunt(program, assets, mutant, processes, out, every_seed):
    """Seeds 1, 2, ... in batches until one reports (or all of the budget, with every_seed): the
    lowest seed that reported, or None, and every seed's result."""
    seed, results = 1, []
    with concurrent.futures.ThreadPoolExecutor(processes) as pool:
        while seed <= mutant["seeds"]:
            batch = range(seed, min(seed + processes, mutant["seeds"] + 1))
            results += pool.map(
                lambda seed: run_monkey(program, assets, seed, mutant["events"], out), batch)
            reported = [run for run in results if run["status"] == 3]
            if reported and not every_seed:
                break
            seed = batch[-1] + 1
    reported = [run for run in results if run["status"] == 3]
    return (reported[0] if reported else None), results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, help="the generated assets of a build")
    parser.add_argument("--work", required=True, help="scratch folder for the copy and its build")
    parser.add_argument("--only", action="append", help="a patch's name (repeatable)")
    parser.add_argument("--processes", type=int, default=4)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--every-seed", action="store_true",
                        help="play every seed of each budget and count the seeds that reported")
    args = parser.parse_args()
    assets = os.path.abspath(args.assets)
    source = os.path.join(os.path.abspath(args.work), "src")
    out = os.path.join(os.path.abspath(args.work), "replays")
    os.makedirs(out, exist_ok=True)
    copy_sources(source)
    mutants = [read_patch(os.path.join(MUTANTS, p)) for p in sorted(os.listdir(MUTANTS))
               if p.endswith(".patch") and (not args.only or p[:-6] in args.only)]
    rows, failed = [], 0
    for mutant in mutants:
        replays = os.path.join(out, mutant["name"])
        os.makedirs(replays, exist_ok=True)
        apply(source, mutant["path"])
        try:
            program = build(source, args.jobs)
            print(f"mutants: {mutant['name']}: {mutant['planted']}", flush=True)
            found, results = hunt(program, assets, mutant, args.processes, replays,
                                  args.every_seed)
        finally:
            apply(source, mutant["path"], reverse=True)
        oracle = found["summary"]["end"] if found and found["summary"] else None
        ok = found is not None and oracle in mutant["expect"]
        failed += not ok
        rows.append((mutant, found, oracle, ok, results))
        if found:
            print(f"  seed {found['seed']}: {found['finding']}", flush=True)
        else:
            print(f"  NOT REPORTED within {mutant['seeds']} seeds of {mutant['events']} events",
                  flush=True)
    build(source, args.jobs)  # leaves the scratch build as clean as the clone
    print(f"\n  {'planted fault':<30} {'expected':<24} {'reported by':<12} {'seed':>4} "
          f"{'events':>7} {'game s':>7} {'seeds reporting':>15}")
    for mutant, found, oracle, ok, results in rows:
        summary = found["summary"] if found else None
        reporting = sum(run["status"] == 3 for run in results)
        print(f"  {mutant['name']:<30} {', '.join(mutant['expect']):<24} {oracle or '-':<12} "
              f"{found['seed'] if found else '-':>4} {summary['events'] if summary else '-':>7} "
              f"{summary['gameSeconds'] if summary else '-':>7} "
              f"{f'{reporting} of {len(results)}':>15}{'' if ok else '  FAILED'}")
        if args.every_seed:
            for run in results:
                outcome = run["summary"] or {}
                print(f"      seed {run['seed']}: {outcome.get('end', 'crash')} after "
                      f"{outcome.get('events', '?')} events, {outcome.get('gameSeconds', '?')} s of "
                      "game time")
    print(f"mutants: {len(rows) - failed} of {len(rows)} planted faults reported as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
