#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, SDL2_ttf, SDL2_mixer, freetype, Bullet, SQLite) for
# WebAssembly from Debian's own source packages, into a prefix kept once per machine. Installs what
# it needs (emscripten, chromium, the source-package tools) through apt-get, like tools/setup.sh.
# Prints the prefix on its last line. Safe to run again: a finished prefix is reused as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# The desktop's packages (whose -dev headers the web build uses too) and the web's own.
bash tools/setup.sh emscripten node-acorn chromium >&2

# Source packages come from the archive the machine already uses.
if [ -z "$(apt-cache showsrc libsdl2 2>/dev/null | head -1)" ]; then
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case "$f" in *stomp-src*) continue ;; esac
    grep -q '^Types: deb$' "$f" || continue
    sed 's/^Types: deb$/Types: deb-src/' "$f"
    echo
  done | $SUDO tee /etc/apt/sources.list.d/stomp-src.sources >/dev/null
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/stomp-src.list >/dev/null
  fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi

# Raise the recipe number with any change to how the libraries are built below: a new recipe
# (or a new emscripten, or new sources in the archive) makes a new prefix.
recipe=2
key=$( (echo "$recipe"; emcc --version 2>/dev/null | head -1; apt-cache showsrc libsdl2 libsdl2-ttf libsdl2-mixer \
  freetype bullet sqlite3 2>/dev/null | grep '^Version:' | sort -u) | sha256sum | cut -c1-12)
cache=${STOMP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stomp-web}
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "web_deps: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

# emscripten's optimised links run acorn from Debian's node modules.
NODE_PATH="$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$' | xargs dirname)")"
export NODE_PATH

src="$cache/src"
mkdir -p "$src"
(
  cd "$src"
  for pkg in libsdl2 libsdl2-ttf libsdl2-mixer freetype bullet sqlite3; do
    if ! ls ./*.dsc 2>/dev/null | grep -q "/${pkg}_"; then
      apt-get source --download-only "$pkg" >&2
    fi
  done
  for dsc in ./*.dsc; do
    out="x-$(basename "$dsc" .dsc)"
    [ -d "$out" ] || dpkg-source --no-check -x "$dsc" "$out" >&2
  done
)
find_src() { find "$src" -maxdepth 1 -type d -name "x-$1_*" | head -1; }

rm -rf "$prefix"
mkdir -p "$prefix/lib" "$prefix/include"
work="$cache/work-$key"
rm -rf "$work"
mkdir -p "$work"
jobs=$(nproc 2>/dev/null || echo 2)
if [ "$jobs" -gt 4 ]; then jobs=4; fi

cm() {
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >&2
  cmake --build "$work/$name" -j "$jobs" >&2
  cmake --install "$work/$name" >&2
}

cm sdl2 "$(find_src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cm freetype "$(find_src freetype)" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cm sdl2_ttf "$(find_src libsdl2-ttf)" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype"
# The game's sounds are synthesized: no codec at all.
cm sdl2_mixer "$(find_src libsdl2-mixer)" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=ON -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# Single precision, as Debian's desktop package is.
cm bullet "$(find_src bullet)" -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_BULLET3=OFF -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF

# SQLite: the amalgamation is generated on the host, then compiled for the web. Deleted content
# is zeroed as in Debian's desktop library, so both write the same save files byte for byte.
sq="$work/sqlite"
cp -a "$(find_src sqlite3)" "$sq"
(cd "$sq" && ./configure >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
emcc -O2 -c "$sq/sqlite3.c" -o "$sq/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
  -DSQLITE_SECURE_DELETE
emar rcs "$prefix/lib/libsqlite3.a" "$sq/sqlite3.o"
cp "$sq/sqlite3.h" "$sq/sqlite3ext.h" "$prefix/include/"

rm -rf "$work"
# The unpacked sources go; the downloaded packages stay for the next recipe.
rm -rf "$src"/x-*
touch "$prefix/.complete"
echo "web_deps: built $prefix" >&2
echo "$prefix"
