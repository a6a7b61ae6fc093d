#!/usr/bin/env bash
# Builds the game if needed and starts it; every argument goes to the binary.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-deps.sh
aisles_ensure_deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target aisles -j"$(nproc)" >/dev/null || cmake --build build --target aisles -j1
exec ./build/aisles "$@"
