#!/usr/bin/env bash
# Sets up, builds the web build and serves it on this machine: open the address it prints.
# Arguments for the game go in the address's query string: stomp.html?--autoplay&--seed&1
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/web_build.sh
port=${STOMP_WEB_PORT:-8080}
echo "web: serving build-web/web on http://127.0.0.1:$port/stomp.html (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/web
