#!/usr/bin/env bash
# Fuzzes the game's readers and soaks a long session, under the address, leak and undefined-
# behaviour sanitizers (clang, libFuzzer). Builds into build-fuzz/.
#
#   bash tools/fuzz.sh                 every target for 300 s, then the soak of 2,000 level attempts
#   bash tools/fuzz.sh --short         every target for 5 s, then a soak of 100 attempts (the test command)
#   bash tools/fuzz.sh --seconds N --soak N [TARGET...]
#
# Seeds live in fuzz/corpus/<target>/; what a run finds goes to build-fuzz/corpus/<target>/ and a
# crashing input to build-fuzz/findings/. Exit status 1 on any crash, hang, leak or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=300
soak=2000
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --short) seconds=5; soak=100 ;;
    --seconds) seconds=$2; shift ;;
    --soak) soak=$2; shift ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) targets+=("$1") ;;
  esac
  shift
done

if [ ! -f build-fuzz/build.ninja ]; then
  # Coverage and sanitizers slow every file down; light optimisation and line tables keep the
  # build short on a small machine.
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSTOMP_FUZZ=ON -DSTOMP_BUILD_TESTS=OFF \
    -DSTOMP_BUILD_BENCH=OFF -DSTOMP_BUILD_SDL=OFF -DCMAKE_BUILD_TYPE=Fuzz \
    -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_FUZZ="-O1 -gline-tables-only" >/dev/null
fi
jobs=$(nproc 2>/dev/null || echo 2)
if [ "$jobs" -gt 4 ]; then jobs=4; fi
cmake --build build-fuzz -j "$jobs"

if [ "${#targets[@]}" -eq 0 ]; then
  for f in fuzz/*_Fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build-fuzz/findings
status=0
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  mkdir -p "$work"
  log="build-fuzz/$t.log"
  if ! "build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t-" "$work" "fuzz/corpus/$t" >"$log" 2>&1; then
    echo "fuzz: $t FAILED (log: $log)"
    grep -E "ERROR|SUMMARY|fuzz: |runtime error|Test unit written" "$log" | head -n 8 || true
    status=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1)
  echo "fuzz: $t ok: ${runs:-?} runs in ${seconds} s, ${cov:-no coverage line}, corpus $(ls "$work" | wc -l) inputs"
done

if [ "$soak" -gt 0 ]; then
  root=$(mktemp -d)
  # A small quarantine keeps freed memory from counting as the game's own.
  if ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16" build-fuzz/fuzz/stomp_soak "$soak" content "$root/save" >"build-fuzz/soak.log" 2>&1; then
    echo "soak: $soak attempts ok: $(grep -E '^(baseline|end):' build-fuzz/soak.log | tr '\n' ' ')"
  else
    echo "soak: $soak attempts FAILED (log: build-fuzz/soak.log)"
    grep -E "ERROR|SUMMARY|stomp_soak|baseline|end:" build-fuzz/soak.log | head -n 12 || true
    status=1
  fi
  rm -rf "$root"
fi
exit $status
