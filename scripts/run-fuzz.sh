#!/bin/sh
# Builds the three libFuzzer targets with clang in build-fuzz and runs each
# over its seed corpus, every seed once, so the targets keep building and
# their readers keep surviving the seeds (the test command does this). With
# a number of seconds, each target also fuzzes for that long from a copy of
# its seeds: ./scripts/run-fuzz.sh 60
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-0}"
# -O1, as libFuzzer advises, and line tables only: the targets build in
# about 60% of the time they take at -O2 -g.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDRA_FUZZ=ON \
  -DTIDRA_BUILD_TESTS=OFF -DTIDRA_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
cmake --build build-fuzz --target fuzz_iniparser fuzz_plist fuzz_profile
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run() { # target, seed files...
  target="$1"; shift
  mkdir -p "$work/$target"
  cp "$@" "$work/$target/"
  if [ "$seconds" -gt 0 ]; then
    echo "fuzz: $target for ${seconds}s from $# seeds"
    set -- -max_total_time="$seconds" "$work/$target"
  else
    echo "fuzz: $target over its $# seeds"
    set -- -runs=0 "$work/$target"
  fi
  QT_QPA_PLATFORM=offscreen TIDRA_TIME_SCALE=0.001 "build-fuzz/fuzz/$target" \
    -print_final_stats=0 -artifact_prefix="$work/" "$@" > "$work/$target.log" 2>&1 \
    || { tail -n 60 "$work/$target.log"; echo "fuzz: $target failed"; exit 1; }
}
run fuzz_iniparser fuzz/ini-corpus/*
run fuzz_plist fuzz/plist-corpus/*
run fuzz_profile kvdriver/profiles/*.json
