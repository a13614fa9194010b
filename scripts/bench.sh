#!/usr/bin/env bash
# Builds and runs every benchmark in bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
shopt -s nullglob
for b in build/bench/bench_*; do
  echo "== $(basename "$b")"
  (cd build/bin && "../../$b")
done
