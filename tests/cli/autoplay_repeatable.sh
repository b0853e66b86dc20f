#!/usr/bin/env bash
# autoplay_repeatable.sh STOMP CONTENT SAVE_ROOT: the bot plays the same attempts twice with one
# seed, completes most of them and ends with the summary line; with one --clock too, the two
# saves are the same bytes.
set -euo pipefail
stomp=$1
content=$2
root=$3
rm -rf "$root"
run() { "$stomp" --headless --autoplay --levels 6 --seed 4 --clock 1798000000 --content "$content" --save-dir "$root/$1"; }
first=$(run a)
second=$(run b)
strip() { sed -E 's/"wall_seconds":[0-9.]+//'; }
if [ "$(strip <<<"$first")" != "$(strip <<<"$second")" ]; then
  echo "two runs with one seed differ:"; diff <(echo "$first") <(echo "$second") || true; exit 1
fi
cmp "$root/a/save.db" "$root/b/save.db" || { echo "two runs with one seed and clock saved different files"; exit 1; }
attempts=$(grep -c '^attempt ' <<<"$first")
summary=$(tail -n 1 <<<"$first")
echo "$first"
[ "$attempts" -eq 6 ] || { echo "expected 6 attempt lines, got $attempts"; exit 1; }
grep -Eq '^\{"levels":6,"completed":[0-9]+,"failed":[0-9]+,"revives":[0-9]+,"fevers":[0-9]+,"coins":-?[0-9]+,"tickets":-?[0-9]+,"items_bought":[0-9]+,"game_seconds":[0-9.]+,"wall_seconds":[0-9.]+\}$' <<<"$summary" \
  || { echo "bad summary line: $summary"; exit 1; }
completed=$(sed -E 's/.*"completed":([0-9]+).*/\1/' <<<"$summary")
[ "$completed" -ge 3 ] || { echo "the bot completed only $completed of 6"; exit 1; }
rm -rf "$root"
