#!/usr/bin/env bash
# Remakes the kept play-frame pictures (tests/render/fixtures/frames/*.png) and the level 2
# fight's recorded collision pairs (tests/level/fixtures/level2_pairs.txt) from a given
# commit (default HEAD): the commit is checked out beside this tree, its play-frame
# benchmark built in a build folder of its own, and its output written into this tree.
# The commit must hold bench/PlayFrame.cpp. With KEEP=DIR the checkout (DIR/src) and its
# build (DIR/build) are kept, e.g. for A/B benchmarks against that commit (BUILD=DIR/build
# scripts/bench.sh).
#   [KEEP=DIR] scripts/reference-frames.sh [COMMIT]
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
commit=$(git rev-parse "${1:-HEAD}")
if [ -n "${KEEP:-}" ]; then
  work=$(realpath -m "$KEEP")
  mkdir -p "$work"
  [ -d "$work/src" ] && git -C "$here" worktree remove --force "$work/src" >/dev/null 2>&1
else
  work=$(mktemp -d /tmp/starwake-frames.XXXXXX)
  trap 'git -C "$here" worktree remove --force "$work/src" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
fi
git worktree add --detach "$work/src" "$commit" >/dev/null
launcher=(); command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$work/build" -j "${JOBS:-6}" -t bench_PlayFrame starwake_assets >/dev/null
mkdir -p tests/render/fixtures/frames tests/level/fixtures
cd "$work/build/bin"
for scene in level1 level2 reference; do
  "$work/build/bench/bench_PlayFrame" "$scene" --picture "$here/tests/render/fixtures/frames/$scene.png"
done
"$work/build/bench/bench_PlayFrame" level2 --pairs "$here/tests/level/fixtures/level2_pairs.txt"
echo "remade from $commit"
