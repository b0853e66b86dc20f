#!/usr/bin/env bash
# Prints the relative benchmark figures of one checkout, measured in one run on one core:
#   - what a frame of the 150- and 272-prop benchmark cities costs against the first regular
#     level (the bot playing whole attempts through the full game, headless), and
#   - the engine's physics step against Bullet alone stepping the same bodies and contacts.
# Ratios, not absolute times, so that two machines or two commits can be set side by side.
#
#   bench/compare.sh [CHECKOUT]   default: this checkout. Another one (say a worktree of an
#                                 older commit) has its benchmark cities written from its own
#                                 first level by this script's generator, and its stomp_bench
#                                 built in CHECKOUT/build when it is missing.
# REPETITIONS (default 9) sets the runs of each benchmark, interleaved at random; CPU (default
# the last one this process may use) the core they are pinned to; JOBS (default 4) the build's.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tree=$(cd "${1:-$here}" && pwd)
repetitions=${REPETITIONS:-9}
jobs=${JOBS:-4}

python3 "$here/bench/make_bench_levels.py" --root "$tree" > /dev/null
bench="$tree/build/bench/stomp_bench"
if [ ! -f "$tree/build/build.ninja" ]; then
  cmake -S "$tree" -B "$tree/build" -G Ninja > /dev/null
fi
cmake --build "$tree/build" -j "$jobs" --target stomp_bench > /dev/null

if [ -z "${CPU:-}" ]; then
  CPU=$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
taskset -c "$CPU" "$bench" \
  --benchmark_filter='^BM_Level_Simulation_(First_Regular|City_150|City_272)/|^BM_Physics_Step_(Game|Bare_Bullet)$' \
  --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=false --benchmark_format=json > "$out" 2> /dev/null

python3 - "$out" "$tree" "$CPU" "$repetitions" <<'PY'
import json, statistics, subprocess, sys

path, tree, cpu, reps = sys.argv[1:]
runs = {}
for b in json.load(open(path))["benchmarks"]:
    if b.get("run_type") != "iteration" or b.get("error_occurred"):
        continue
    runs.setdefault(b["run_name"].split("/")[0], []).append(b)

def median(name, key):
    values = [b[key] for b in runs.get(name, []) if key in b]
    if not values:
        sys.exit("compare: %s gave no %s (see %s/build/bench/stomp_bench)" % (name, key, tree))
    return statistics.median(values)

commit = subprocess.run(["git", "-C", tree, "describe", "--always", "--dirty"], capture_output=True,
                        text=True).stdout.strip() or "?"
print("compare: %s at %s, core %s, %s runs each, medians" % (tree, commit, cpu, reps))
first = median("BM_Level_Simulation_First_Regular", "frame_us")
for size in (150, 272):
    city = median("BM_Level_Simulation_City_%d" % size, "frame_us")
    ratio = city / first
    print("  %d-prop city per frame / first regular level: %.2fx  (%.2f / %.2f us)%s"
          % (size, ratio, city, first, "" if ratio <= 1.1 else "  over 1.1x"))
game = median("BM_Physics_Step_Game", "cpu_time")
bare = median("BM_Physics_Step_Bare_Bullet", "cpu_time")
def enters_per_1000_steps(name):
    return statistics.median(1000.0 * b["enters"] / b["iterations"] for b in runs[name])

print("  engine physics step / Bullet alone:           %.2fx  (%.0f / %.0f ns; trigger enters per 1000 steps %.1f / %.1f)"
      % (game / bare, game, bare, enters_per_1000_steps("BM_Physics_Step_Game"),
         enters_per_1000_steps("BM_Physics_Step_Bare_Bullet")))
PY
