#!/usr/bin/env bash
# Stages an install (DESTDIR) and runs the installed program from an unrelated folder, validates
# the desktop entry and the AppStream file, and builds the Debian package, checking what it holds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

DESTDIR="$tmp/stage" cmake --install build --prefix /usr > "$tmp/install.log"
mkdir -p "$tmp/elsewhere"
(cd "$tmp/elsewhere" && "$tmp/stage/usr/bin/stomp" --headless --frames 60 --save-dir "$tmp/save")
desktop-file-validate "$tmp/stage/usr/share/applications/io.github.stompcity.Stomp.desktop"
for size in 16 32 48 64 128 256 512; do
  test -s "$tmp/stage/usr/share/icons/hicolor/${size}x${size}/apps/stomp.png"
done
python3 - "$tmp/stage/usr/share/metainfo/io.github.stompcity.Stomp.metainfo.xml" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "component" and root.findtext("id") and root.findtext("name"), "metainfo lacks id or name"
PY

# The package: its dependencies come from what the binary links.
(cd build && cpack -G DEB -B "$tmp/package" > "$tmp/cpack.log") || { cat "$tmp/cpack.log"; exit 1; }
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
echo "install_check: staged install runs from $tmp/elsewhere; package $(basename "$deb") depends on: $depends"
