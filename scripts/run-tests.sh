#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite offscreen. Any sanitizer report fails the run.
# The fuzz targets are built with clang and run over their seeds too.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# Benchmarks are timed on a Release build, not here.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDRA_SANITIZE=ON -DTIDRA_BUILD_BENCH=OFF
cmake --build build-test
./scripts/run-fuzz.sh 5
cd build-test
exec ctest --output-on-failure -j "$(nproc)"
