#!/bin/sh
# Builds the three libFuzzer targets with clang in build-fuzz and runs each
# over a copy of its seed corpus for a few seconds (default 5, or $1), so the
# targets keep building and their readers keep surviving the seeds. A longer
# run: ./scripts/run-fuzz.sh 60
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-5}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDRA_FUZZ=ON \
  -DTIDRA_BUILD_TESTS=OFF -DTIDRA_BUILD_BENCH=OFF
cmake --build build-fuzz --target fuzz_iniparser fuzz_plist fuzz_profile
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run() { # target, seed files...
  target="$1"; shift
  mkdir -p "$work/$target"
  cp "$@" "$work/$target/"
  echo "fuzz: $target for ${seconds}s over $# seeds"
  QT_QPA_PLATFORM=offscreen TIDRA_TIME_SCALE=0.001 "build-fuzz/cmdexec/fuzz/$target" \
    -max_total_time="$seconds" -print_final_stats=0 "$work/$target" > "$work/$target.log" 2>&1 \
    || { tail -n 60 "$work/$target.log"; echo "fuzz: $target failed"; exit 1; }
}
run fuzz_iniparser cmdexec/fuzz/corpus/*
run fuzz_plist cmdexec/fuzz/plist-corpus/*
run fuzz_profile kvdriver/profiles/*.json
