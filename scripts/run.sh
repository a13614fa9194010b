#!/usr/bin/env bash
# Builds the game and runs it from its folder, with Assets beside the executable.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target Starwake
exec build/bin/Starwake
