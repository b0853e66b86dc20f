#!/usr/bin/env bash
# Builds the engine's math, scene and physics tests with fused multiply-adds, as a phone's
# compiler emits them, and runs them: no test may depend on how a product is rounded.
set -euo pipefail
cd "$(dirname "$0")/.."
case "$(uname -m)" in
  x86_64)
    if ! grep -qw fma /proc/cpuinfo; then
      echo "fma_check: this processor has no FMA; skipped"
      exit 0
    fi
    flags="-mfma -ffp-contract=fast" ;;
  *) flags="-ffp-contract=fast" ;;
esac
if [ ! -f build-fma/build.ninja ]; then
  cmake -S . -B build-fma -G Ninja -DSTOMP_BUILD_SDL=OFF -DSTOMP_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" > /dev/null
fi
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ "$jobs" -gt 8 ]; then jobs=8; fi
tests=(test_platform_math test_platform_scene test_platform_physics)
cmake --build build-fma -j "$jobs" --target "${tests[@]}" > build-fma/build.log || { tail -30 build-fma/build.log; exit 1; }
for t in "${tests[@]}"; do
  build-fma/tests/$t --gtest_brief=1 > build-fma/$t.log 2>&1 || { cat build-fma/$t.log; exit 1; }
done
echo "fma_check: ${tests[*]} pass built with $flags"
