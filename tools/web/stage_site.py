"""Writes the web build's site folder, which any static host serves as it is:

    index.html, manifest.webmanifest, sw.js    the page, its install manifest, its service worker
    numbers.js, numbers.wasm                    the program
    assets.js, numbers.data                     the shipped assets as one package, at /assets
    icon-192.png, icon-512.png                  home-screen icons

The assets are those a phone build ships (as tests/assets/download_size.py counts them: not the
promotion feed's sample, not the generator's .stamps and .full-colour). The service worker keeps
every file of the site for offline play under a version made from their contents, so a new build
replaces the old one at the next visit.

    stage_site.py --program DIR --assets DIR --shell DIR --out DIR
"""
import argparse
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "assets"))
from download_size import shipped_files  # noqa: E402  the one rule of what a build ships

FILE_PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
ICON_SIDES = (192, 512)
ICON_BACKGROUND = (1.0, 0.84, 0.30)  # the title screen's sky yellow


def copy_if_changed(source, target):
    if target.exists() and target.stat().st_size == source.stat().st_size and \
            target.stat().st_mtime >= source.stat().st_mtime:
        return False
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copy2(source, target)
    return True


def stage_assets(assets, staged):
    """Mirrors the shipped assets into staged; True when anything changed."""
    wanted = {path.relative_to(assets): path for path in shipped_files(assets)}
    changed = False
    for relative, source in wanted.items():
        changed |= copy_if_changed(source, staged / relative)
    for path in sorted(staged.rglob("*"), reverse=True):
        if path.is_file() and path.relative_to(staged) not in wanted:
            path.unlink()
            changed = True
    return changed


def package_assets(staged, out):
    # Its one line of advice on stderr is about the link, which has it: shown only on failure.
    done = subprocess.run([sys.executable, FILE_PACKAGER, str(out / "numbers.data"),
                           "--preload", f"{staged}@/assets", f"--js-output={out / 'assets.js'}"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"stage_site: file_packager failed:\n{done.stderr}")


def make_icons(assets, out):
    import cairo
    picture = cairo.ImageSurface.create_from_png(str(assets / "title.png"))
    for side in ICON_SIDES:
        target = out / f"icon-{side}.png"
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, side, side)
        context = cairo.Context(surface)
        context.set_source_rgb(*ICON_BACKGROUND)
        context.paint()
        # Inside the middle 80%, the part every launcher's mask keeps.
        scale = 0.8 * side / max(picture.get_width(), picture.get_height())
        context.translate((side - picture.get_width() * scale) / 2,
                          (side - picture.get_height() * scale) / 2)
        context.scale(scale, scale)
        context.set_source_surface(picture)
        context.paint()
        surface.write_to_png(str(target))


def write_service_worker(shell, out):
    files = sorted(p.name for p in out.iterdir() if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        digest.update((out / name).read_bytes())
    text = (shell / "sw.js").read_text()
    text = text.replace("@VERSION@", digest.hexdigest()[:16])
    text = text.replace("@FILES@", json.dumps(["./"] + files))
    (out / "sw.js").write_text(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, type=pathlib.Path)
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--shell", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()
    out = args.out
    out.mkdir(parents=True, exist_ok=True)
    staged = out.parent / "site-assets"
    if stage_assets(args.assets, staged) or not (out / "numbers.data").exists():
        package_assets(staged, out)
    for name in ("numbers.js", "numbers.wasm"):
        copy_if_changed(args.program / name, out / name)
    for source in args.shell.iterdir():
        if source.name != "sw.js":
            copy_if_changed(source, out / source.name)
    make_icons(args.assets, out)
    write_service_worker(args.shell, out)


if __name__ == "__main__":
    main()
