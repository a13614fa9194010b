#!/usr/bin/env bash
# Builds and runs every benchmark in bench/ (bench_PlayFrame: the play frame of the level 2
# fight, level 1 and the reference scene; bench_FullscreenPass: what one full-screen pass
# costs the driver by itself). With BUILD set, runs the benchmarks of that build
# folder instead (for an A/B next to a build of another commit), building nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
if [ -z "${BUILD:-}" ]; then
  scripts/install-deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j "${JOBS:-6}"
fi
shopt -s nullglob
for b in "$build"/bench/bench_*; do
  echo "== $(basename "$b")"
  exe=$(realpath "$b")
  (cd "$build/bin" && "$exe")
done
