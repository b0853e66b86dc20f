#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, RelWithDebInfo). Extra args go to cmake's configure step
# (run again whenever some are given).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ] || [ "$#" -gt 0 ]; then
  cmake -S . -B build -G Ninja "$@"
fi
jobs=$(nproc 2>/dev/null || echo 2)
if [ "$jobs" -gt 8 ]; then jobs=8; fi
cmake --build build -j "$jobs"
