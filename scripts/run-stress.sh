#!/bin/bash
# Runs the whole test suite again and again under load, in the sanitizer
# build of the test command (build-test) and in a Release build without
# sanitizers (build-stress): each run with twice as many jobs as cores and a
# CPU hog per core beside it (--hard: three jobs per core). Every run of both
# builds must pass.
#   ./scripts/run-stress.sh [--hard] [runs]      (default 5 per build)
# Logs: build-stress-logs/<build>-<run>.log
set -eu
cd "$(dirname "$0")/.."
per_core=2
if [ "${1:-}" = "--hard" ]; then
  per_core=3
  shift
fi
runs="${1:-5}"
cores="$(nproc)"
jobs=$((cores * per_core))
./scripts/install-deps.sh
# Line tables are all the sanitizer reports need (-g1): far less debug
# information to compile, link and compress than -g.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDRA_SANITIZE=ON -DTIDRA_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
cmake --build build-test
cmake -S . -B build-stress -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDRA_SANITIZE=OFF -DTIDRA_BUILD_BENCH=OFF
cmake --build build-stress

hogs=()
stop_hogs() {
  for pid in "${hogs[@]}"; do kill "$pid" 2>/dev/null || true; done
  hogs=()
}
trap stop_hogs EXIT
for _ in $(seq "$cores"); do
  yes > /dev/null &
  hogs+=("$!")
done

logs="$PWD/build-stress-logs"
mkdir -p "$logs"
failed=0
for build in build-test build-stress; do
  streak=0
  for run in $(seq "$runs"); do
    start=$(date +%s)
    log="$logs/$build-$run.log"
    if (cd "$build" && ctest --output-on-failure -j "$jobs" > "$log" 2>&1); then
      streak=$((streak + 1))
      result=passed
    else
      streak=0
      failed=1
      result="FAILED: $(grep -E '^\s+[0-9]+ - ' "$log" | tr -s ' ' | tr '\n' ';')"
    fi
    echo "stress: $build run $run/$runs ($jobs jobs, $cores hogs, load $(cut -d' ' -f1 /proc/loadavg)," \
         "$(( $(date +%s) - start )) s): $result"
  done
  echo "stress: $build: $streak passing runs in a row at the end"
done
exit "$failed"
