#!/usr/bin/env bash
# Builds Merlo and Thumbsmith, lays out the demo picture library and starts Merlo on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERLO_TESTS=OFF
# Everything (so that `cmake --install build` works afterwards), then the demo library.
cmake --build build -j "$(nproc)"
cmake --build build --target demo
cd build/demo
exec ./merlo
