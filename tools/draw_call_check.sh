#!/usr/bin/env bash
# Draws a few frames of the render benchmark on a virtual screen (software OpenGL on one thread)
# and fails when any level scene or the 272-prop benchmark city passes the draw-call ceiling.
# Only the ceiling is checked: frame times on a shared machine say little.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v xvfb-run >/dev/null; then
  echo "draw_call_check: xvfb-run is missing (tools/setup.sh installs it)" >&2
  exit 1
fi
LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24" ./build/stomp --content content --bench-render --frames 6
