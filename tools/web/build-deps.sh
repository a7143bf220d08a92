#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's source packages with emscripten, into
# PREFIX (a folder of the build tree): zlib, libpng, FreeType, HarfBuzz, pugixml, RapidJSON
# (headers), SDL2, SDL2_ttf and SDL2_mixer (MP3 through its bundled dr_mp3). Each library is built
# once: a stamp in PREFIX names the source version it was built from and this script's own
# fingerprint (a changed option rebuilds), so a second run only checks. PREFIX/.changed is touched
# whenever a library was built, for the game's build to look again.
#
#   tools/web/build-deps.sh PREFIX [JOBS]
#
# The sources come from apt (a deb-src entry mirroring the deb entries is added when there is
# none), so they are the same versions as the desktop build's libraries.
set -euo pipefail
prefix="$(realpath -m "${1:?usage: build-deps.sh PREFIX [JOBS]}")"
jobs="${2:-$(nproc)}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$prefix/../deps-work"
mkdir -p "$prefix" "$work"
# shellcheck source=tools/web/emscripten-env.sh
source "$root/tools/web/emscripten-env.sh"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# The source package names (Debian's), in build order: each needs only those before it.
packages=(zlib libpng1.6 freetype harfbuzz pugixml rapidjson libsdl2 libsdl2-ttf libsdl2-mixer)

stamp_of() { echo "$prefix/.built-$1"; }
script_print="$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)"

# stamp_matches NAME: built from the source version and options of now.
stamp_matches() {
  [ -f "$(stamp_of "$1")" ] && [ -f "$work/$1/.unpacked" ] &&
    [ "$(cat "$(stamp_of "$1")")" = "$(cat "$work/$1/.unpacked") $script_print" ]
}

# True when every library is built from the version and options named in its stamp.
all_built() {
  local name
  for name in "${packages[@]}"; do
    stamp_matches "$name" || return 1
  done
}

add_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  echo "web deps: adding deb-src entries beside the deb ones"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$file" |
      $sudo tee "/etc/apt/sources.list.d/numbers-src-$(basename "$file")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list; then
    sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list |
      $sudo tee /etc/apt/sources.list.d/numbers-src.list >/dev/null
  fi
  $sudo apt-get update -q
}

# fetch NAME: unpacks the source package into $work/NAME and prints its folder.
fetch() {
  local name="$1"
  local dir="$work/$name"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir/download"
    (cd "$dir/download" && apt-get source --download-only -q "$name" >/dev/null)
    # apt checked the files against the archive's signed index.
    dpkg-source -x "$dir"/download/*.dsc "$dir/src" >"$dir/unpack.log" 2>&1
    basename "$dir"/download/*.dsc .dsc >"$dir/.unpacked"
  fi
  echo "$dir/src"
}

# cmake_build SRC NAME OPTIONS...: configure, build and install one CMake project.
cmake_build() {
  local src="$1" name="$2"
  shift 2
  emcmake cmake -S "$src" -B "$work/$name/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name/configure.log" 2>&1
  cmake --build "$work/$name/build" -j "$jobs" >"$work/$name/build.log"
  cmake --install "$work/$name/build" >"$work/$name/install.log"
}

# write_pc NAME LIBS: a package config file for a library whose CMake build installs none, with
# everything a static link needs (the game's build finds every library through pkg-config).
write_pc() {
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1, built for the web from Debian's source
Version: 0
Requires: sdl2
Libs: -L\${prefix}/lib $2
Cflags: -I\${prefix}/include/SDL2
PC
}


build() {
  local name="$1" src="$2"
  case "$name" in
    zlib)
      # zlib's CMake file names a Windows resource missing from Debian's source; its own
      # configure script builds the static library alone.
      (cd "$src" && CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" \
        >"$work/$name/configure.log" && emmake make -j "$jobs" libz.a install \
        >"$work/$name/build.log")
      ;;
    libpng1.6)
      cmake_build "$src" "$name" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
      ;;
    freetype)
      # FreeType's own zlib copy would clash with the one above at link time.
      cmake_build "$src" "$name" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"
      ;;
    harfbuzz)
      # Text is shaped as on the desktop, whose SDL2_ttf shapes with HarfBuzz on FreeType.
      cmake_build "$src" "$name" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF \
        -DHB_HAVE_ICU=OFF -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF \
        -DHB_BUILD_TESTS=OFF
      ;;
    pugixml)
      cmake_build "$src" "$name" -DPUGIXML_BUILD_TESTS=OFF
      ;;
    rapidjson)
      cmake_build "$src" "$name" -DRAPIDJSON_BUILD_DOC=OFF -DRAPIDJSON_BUILD_EXAMPLES=OFF \
        -DRAPIDJSON_BUILD_TESTS=OFF
      ;;
    libsdl2)
      # Only what the game uses: video (WebGL), audio, events, timers. No threads in the web
      # build (the page needs no cross-origin isolation).
      cmake_build "$src" "$name" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
        -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_FILESYSTEM=OFF
      ;;
    libsdl2-ttf)
      cmake_build "$src" "$name" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
        -DSDL2TTF_SAMPLES=OFF
      write_pc SDL2_ttf "-lSDL2_ttf -lharfbuzz -lfreetype -lz"
      ;;
    libsdl2-mixer)
      # MP3 through the bundled dr_mp3 (and WAV, built in); every other codec off.
      cmake_build "$src" "$name" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF
      write_pc SDL2_mixer "-lSDL2_mixer"
      ;;
  esac
}

if all_built; then
  exit 0
fi
add_deb_src
for name in "${packages[@]}"; do
  stamp_matches "$name" && continue
  start=$SECONDS
  src="$(fetch "$name")"
  echo "web deps: building $(cat "$work/$name/.unpacked")"
  if ! build "$name" "$src"; then
    echo "web deps: $name failed; logs in $work/$name" >&2
    exit 1
  fi
  echo "$(cat "$work/$name/.unpacked") $script_print" >"$(stamp_of "$name")"
  touch "$prefix/.changed"
  echo "web deps: $name built in $((SECONDS - start)) s"
done
