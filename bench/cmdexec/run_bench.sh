#!/bin/sh
# Builds the benchmark in Release without sanitizers and runs it.
# Usage: bench/cmdexec/run_bench.sh [folder for the trees] [files] [folders] [rounds]
set -eu
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$top/build-bench"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDRA_SANITIZE=OFF -DTIDRA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_cmdexec_delete >/dev/null
exec "$build/bench/cmdexec/bench_cmdexec_delete" "${1:-${TMPDIR:-/tmp}}" "${2:-100000}" "${3:-1000}" "${4:-5}"
