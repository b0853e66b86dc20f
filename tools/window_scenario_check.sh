#!/usr/bin/env bash
# window_scenario_check.sh STOMP CONTENT SCRIPT [--min-colours N]
# Runs a scenario in the window on a virtual screen (software OpenGL, silent audio) and checks
# every picture its screenshot steps wrote: portrait and far from blank (tools/png_check.py).
# The scenario runs in a folder of its own, so relative screenshot names land there, with a
# fresh save; the pictures are kept in build/screenshots/ for a look.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: window_scenario_check.sh STOMP CONTENT SCRIPT [--min-colours N]" >&2
  exit 2
fi
stomp=$(realpath "$1")
content=$(realpath "$2")
script=$(realpath "$3")
shift 3
min_colours=200
if [ "${1:-}" = "--min-colours" ]; then
  min_colours=$2
fi
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v xvfb-run >/dev/null; then
  echo "window_scenario_check: xvfb-run is missing (tools/setup.sh installs it)" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/run"
(cd "$tmp/run" && SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$stomp" --script "$script" --window \
  --content "$content" --save-dir "$tmp/save") >"$tmp/out" 2>"$tmp/err" || {
  echo "window_scenario_check: $script failed:" >&2
  cat "$tmp/out" "$tmp/err" >&2
  exit 1
}
if ! grep -q '"done":true' "$tmp/out"; then
  echo "window_scenario_check: $script did not run to its end" >&2
  cat "$tmp/out" >&2
  exit 1
fi
shopt -s nullglob
pictures=("$tmp"/run/*.png)
if [ ${#pictures[@]} -eq 0 ]; then
  echo "window_scenario_check: $script wrote no screenshot" >&2
  exit 1
fi
keep="$here/../build/screenshots"
mkdir -p "$keep" 2>/dev/null || keep=""
status=0
for p in "${pictures[@]}"; do
  python3 "$here/png_check.py" "$p" --min-colours "$min_colours" || status=1
  if [ -n "$keep" ]; then cp "$p" "$keep/$(basename "$script" .json)_$(basename "$p")"; fi
done
exit $status
