#!/usr/bin/env bash
# Checks the web build (tools/web_build.sh builds it):
# 1. its node form plays --headless --autoplay --levels 8 for three seeds with the very output
#    and save.db of the desktop program (build/stomp);
# 2. headless Chromium plays the page with --autoplay --seed 1 to a completed attempt and shows
#    a drawn screen; hidden, the page stores the save; reloaded, it loads those coins
#    (tools/web_browser_check.js); and the page plays a scenario in its window with the lines
#    the desktop's window gives.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash tools/web_build.sh
built=$(date +%s)
desktop=build/stomp
if [ ! -x "$desktop" ]; then
  echo "web_test: $desktop is missing (tools/build.sh builds it)" >&2
  exit 1
fi
out=build-web/check
rm -rf "$out"
mkdir -p "$out"

for seed in 1 2 3; do
  for form in desktop node; do
    dir="$out/$form-$seed"
    mkdir -p "$dir/save" "$dir/events"
    if [ "$form" = desktop ]; then
      run=("$desktop")
    else
      run=(node --no-experimental-fetch build-web/stomp_node.js)
    fi
    # A fixed clock: the save holds the day it was made.
    "${run[@]}" --headless --autoplay --levels 8 --seed "$seed" --clock 1798000000 --content content \
      --save-dir "$dir/save" --events-dir "$dir/events" > "$dir/raw.txt"
    # The summary's wall time is the machine's, not the game's.
    sed -E 's/,"wall_seconds":[0-9.]+//' "$dir/raw.txt" > "$dir/output.txt"
  done
  if ! cmp -s "$out/desktop-$seed/output.txt" "$out/node-$seed/output.txt"; then
    echo "web_test: seed $seed: the node form's output differs from the desktop's:" >&2
    diff "$out/desktop-$seed/output.txt" "$out/node-$seed/output.txt" >&2 || true
    exit 1
  fi
  if ! cmp -s "$out/desktop-$seed/save/save.db" "$out/node-$seed/save/save.db"; then
    echo "web_test: seed $seed: the node form's save.db differs from the desktop's" >&2
    exit 1
  fi
  echo "web_test: seed $seed: node form and desktop agree ($(grep -c '^attempt' "$out/node-$seed/output.txt") attempts, save.db $(stat -c %s "$out/node-$seed/save/save.db") bytes)"
done

# The page, served on a free loopback port for as long as the check runs.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/web > "$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  if python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/stomp.html')" 2>/dev/null; then break; fi
  sleep 0.1
done
# The scenario the page plays in its last check, as the desktop's window plays it.
(cd "$out" && xvfb-run -a -s "-screen 0 1280x1024x24" env LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy \
  "$OLDPWD/$desktop" --script "$OLDPWD/tests/cli/feel_moments.json" --window --content "$OLDPWD/content" \
  --save-dir scenario_save \
  > scenario_desktop.txt 2> scenario_desktop.log)
node tools/web_browser_check.js --page "http://127.0.0.1:$port/stomp.html" --out "$out/browser" \
  --script-expect "$out/scenario_desktop.txt"
python3 tools/png_check.py "$out/browser/web_autoplay.png" --min-colours 200
echo "web_test: ok (build $((built - start)) s, checks $(($(date +%s) - built)) s)"
