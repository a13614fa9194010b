#!/usr/bin/env bash
# Runs every fuzz target of a sanitizer build for a bounded time; any crash fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
seconds=${2:-60}
shopt -s nullglob
for fuzzer in "$build"/bin/*_fuzz; do
  name=$(basename "$fuzzer")
  corpus=$(mktemp -d)
  [ -d "tests/fuzz/corpus/$name" ] && cp -r "tests/fuzz/corpus/$name/." "$corpus/"
  # A crashing input is kept in the build folder, not dropped into the source tree.
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$artifacts"
  # The loaders report every bad input they are fed on stderr: that goes to a log beside
  # the artifacts, and only a failure prints it.
  log="$artifacts/fuzz.log"
  echo "fuzzing $name for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" > "$log" 2>&1; then
    tail -n 200 "$log"
    echo "$name failed; its whole log is $log"
    rm -rf "$corpus"
    exit 1
  fi
  grep -a -E '^(stat::|#[0-9]+ +DONE)' "$log" || true
  rm -rf "$corpus"
done
