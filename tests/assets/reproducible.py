"""Generates every asset afresh into a scratch folder and checks that each file equals, byte for
byte, the one in the build's assets folder: generation depends on nothing but the sources."""
import argparse
import hashlib
import pathlib
import subprocess
import sys
import tempfile


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--generator", required=True, type=pathlib.Path)
    parser.add_argument("--jobs", default="2")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="assets-reproducible-") as scratch_text:
        scratch = pathlib.Path(scratch_text)
        subprocess.run([sys.executable, str(args.generator), "--out", str(scratch), "--force",
                        "--jobs", args.jobs], check=True, stdout=subprocess.DEVNULL)
        fresh = sorted(p for p in scratch.rglob("*") if p.is_file() and ".stamps" not in p.parts)
        failures = []
        for path in fresh:
            name = path.relative_to(scratch).as_posix()
            built = args.assets / name
            if not built.is_file():
                failures.append(f"{name}: not in the build's assets folder")
            elif digest(built) != digest(path):
                failures.append(f"{name}: differs from a fresh generation")
    for line in failures:
        print(f"FAIL {line}")
    print(f"reproducible: {len(fresh)} files compared, {len(failures)} failure(s)")
    sys.exit(1 if failures or not fresh else 0)


if __name__ == "__main__":
    main()
