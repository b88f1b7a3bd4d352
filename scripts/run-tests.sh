#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite offscreen. Any sanitizer report fails the run.
# The fuzz targets are built with clang and run over their seeds too.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# Benchmarks are timed on a Release build, not here.
# Line tables are all the sanitizer reports need (-g1): far less debug
# information to compile, link and compress than -g.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDRA_SANITIZE=ON -DTIDRA_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
cmake --build build-test
./scripts/run-fuzz.sh
cd build-test
exec ctest --output-on-failure -j "$(nproc)"
