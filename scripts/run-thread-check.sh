#!/bin/sh
# Builds the photo grid tests with ThreadSanitizer and runs them offscreen.
# Any data race reported in the project's code fails the run. Not part of
# the test command: the build is separate and slow.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDRA_SANITIZE=OFF -DTIDRA_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -g1" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
  -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread
# The image generator run during the build is a Qt program too.
TSAN_OPTIONS="report_bugs=0" cmake --build build-tsan --target tst_photogrid
cd build-tsan/tests/photogrid
# Qt is not built with the thread checker: what its own code does (event
# posting, its wait conditions, the test watchdog) is left out of the check.
QT_QPA_PLATFORM=offscreen TIDRA_TIME_SCALE=0.001 \
  TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1" ./tst_photogrid
