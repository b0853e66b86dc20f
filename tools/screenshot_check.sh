#!/usr/bin/env bash
# Plays the game in its window on a virtual screen (software OpenGL, silent audio) and checks
# the last frame: a portrait picture with hundreds of colours, not a blank or broken window.
# The picture is kept as build/screenshot_check.png for a look.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v xvfb-run >/dev/null; then
  echo "screenshot_check: xvfb-run is missing (tools/setup.sh installs it)" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
args=(--content content --save-dir "$tmp/save" --screenshot "$tmp/shot.png" --frames 240)
if ./build/stomp --help | grep -q -- '--autoplay'; then
  args+=(--autoplay)
fi
SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24" ./build/stomp "${args[@]}"
cp "$tmp/shot.png" build/screenshot_check.png
python3 tools/png_check.py build/screenshot_check.png --min-colours 200

# Three moments of play from a scripted walk: the marker under a carried foot, a crush with its
# "+N" and flying coin, and a fall in one piece. Kept as build/moment_*.png for a look.
root=$(pwd)
(
  cd "$tmp"
  SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/stomp" --content "$root/content" \
    --save-dir "$tmp/moments" --script "$root/tests/cli/feel_moments.json" --window >/dev/null
)
for moment in carry crush fall; do
  cp "$tmp/$moment.png" "build/moment_$moment.png"
  python3 tools/png_check.py "build/moment_$moment.png" --min-colours 200
done
