#!/usr/bin/env bash
# Builds the web build into build-web/: web/stomp.{html,js,wasm,data} for browsers and
# stomp_node.js (the same objects for node). Sets up the machine and the web libraries first
# (tools/web_deps.sh, built once per machine). Extra args go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(bash tools/web_deps.sh | tail -1)
# emscripten's optimised links run acorn from Debian's node modules.
NODE_PATH="$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$' | xargs dirname)")"
export NODE_PATH
if [ ! -f build-web/build.ninja ] || ! grep -qx "STOMP_WEB_PREFIX:PATH=$prefix" build-web/CMakeCache.txt; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTOMP_WEB_PREFIX="$prefix" "$@" >/dev/null
fi
jobs=$(nproc 2>/dev/null || echo 2)
if [ "$jobs" -gt 4 ]; then jobs=4; fi
cmake --build build-web -j "$jobs"
