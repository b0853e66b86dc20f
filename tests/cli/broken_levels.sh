#!/usr/bin/env bash
# broken_levels.sh STOMP CONTENT ROOT: with every level file broken, the bot says why it stopped
# (the content error) instead of waiting out its time.
set -euo pipefail
stomp=$1
content=$2
root=$3
rm -rf "$root"
mkdir -p "$root"
cp -r "$content" "$root/content"
for f in "$root"/content/scenes/Level_*.json; do printf '{"objects": [' >"$f"; done
set +e
err=$("$stomp" --headless --autoplay --levels 3 --content "$root/content" --save-dir "$root/save" 2>&1 >/dev/null)
status=$?
set -e
rm -rf "$root"
[ "$status" -eq 1 ] || { echo "expected exit status 1, got $status: $err"; exit 1; }
grep -Eq '^stomp: the bot stopped after 0 of 3 attempts: .*/scenes/Level_[A-Za-z0-9_]+\.json: /: malformed JSON' <<<"$err" \
  || { echo "the cause is not named: $err"; exit 1; }
