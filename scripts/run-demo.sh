#!/bin/sh
# Builds tidradesk and starts it with the built-in demo device
# (or the device profile named by TIDRA_DEVICE_PROFILE).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDRA_BUILD_TESTS=OFF -DTIDRA_BUILD_BENCH=OFF
cmake --build build --target tidradesk
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" ./build/tidradesk "$@"
fi
exec ./build/tidradesk "$@"
