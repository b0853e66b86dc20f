#!/usr/bin/env bash
# Builds the release program (Release, asserts off) in build-release, stages its install (DESTDIR)
# and runs the installed program from an unrelated folder, validates the desktop entry and the
# AppStream file, and builds the Debian package: stripped, under 15 MB, with what it must hold.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
release=build-release
max_package_mb=15

if [ ! -f "$release/build.ninja" ]; then
  cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTOMP_BUILD_TESTS=OFF -DSTOMP_BUILD_BENCH=OFF \
    > "$tmp/configure.log" || { cat "$tmp/configure.log"; exit 1; }
fi
if ! grep -q '^STOMP_ASSERTS:BOOL=OFF$' "$release/CMakeCache.txt"; then
  echo "install_check: $release is configured with the engine's asserts on" >&2
  exit 1
fi
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ "$jobs" -gt 8 ]; then jobs=8; fi
cmake --build "$release" -j "$jobs" --target stomp > "$tmp/build.log" || { tail -30 "$tmp/build.log"; exit 1; }

DESTDIR="$tmp/stage" cmake --install "$release" --prefix /usr --strip > "$tmp/install.log"
mkdir -p "$tmp/elsewhere"
(cd "$tmp/elsewhere" && "$tmp/stage/usr/bin/stomp" --headless --frames 60 --save-dir "$tmp/save")
desktop-file-validate "$tmp/stage/usr/share/applications/io.github.stompcity.Stomp.desktop"
appstreamcli validate --no-net --strict "$tmp/stage/usr/share/metainfo/io.github.stompcity.Stomp.metainfo.xml" \
  > "$tmp/appstream.log" || { cat "$tmp/appstream.log"; exit 1; }
for size in 16 32 48 64 128 256 512; do
  test -s "$tmp/stage/usr/share/icons/hicolor/${size}x${size}/apps/stomp.png"
done

# The package: its dependencies come from what the binary links.
(cd "$release" && cpack -G DEB -B "$tmp/package" > "$tmp/cpack.log") || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2 libsqlite3 libbullet; do
  if ! grep -q "$needed" <<<"$depends"; then
    echo "install_check: the package does not depend on $needed (Depends: $depends)" >&2
    exit 1
  fi
done
dpkg-deb -c "$deb" > "$tmp/contents"
grep -q "\./usr/bin/stomp$" "$tmp/contents" || { echo "install_check: no usr/bin/stomp in the package" >&2; exit 1; }
grep -q "\./usr/share/stomp/content/scenes/Main.json$" "$tmp/contents" || { echo "install_check: no content in the package" >&2; exit 1; }
grep -q "\./usr/share/stomp/content/fonts/DejaVuSans.ttf$" "$tmp/contents" || { echo "install_check: no font in the package" >&2; exit 1; }
dpkg-deb -x "$deb" "$tmp/unpacked"
if ! file "$tmp/unpacked/usr/bin/stomp" | grep -q ", stripped"; then
  echo "install_check: the packaged program is not stripped: $(file -b "$tmp/unpacked/usr/bin/stomp")" >&2
  exit 1
fi
bytes=$(stat -c %s "$deb")
if [ "$bytes" -ge $((max_package_mb * 1024 * 1024)) ]; then
  echo "install_check: $(basename "$deb") is $((bytes / 1024 / 1024)) MB, over $max_package_mb MB" >&2
  exit 1
fi
echo "install_check: staged install runs from $tmp/elsewhere; package $(basename "$deb"), $((bytes / 1024)) KB," \
  "stripped, depends on: $depends"
