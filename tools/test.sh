#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test (ctest), short fuzz and soak runs, one windowed
# screenshot check and the web build's checks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/check_portable.sh
bash tools/check_format.sh
# The benchmark cities are made from the first level as it ships.
python3 bench/make_bench_levels.py --check
bash tools/build.sh -DSTOMP_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 600
bash tools/fma_check.sh
bash tools/install_check.sh
# The readers fuzzed for a few seconds each and a short soak, under the sanitizers.
bash tools/fuzz.sh --short
if [ -x tools/screenshot_check.sh ]; then
  bash tools/screenshot_check.sh
fi
bash tools/draw_call_check.sh
# The web build: its node form against the desktop program, and the page in headless Chromium.
bash tools/web_test.sh
