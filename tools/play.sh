#!/usr/bin/env bash
# Sets up the machine, builds, and starts the game. Extra args go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
exec ./build/stomp --content content "$@"
