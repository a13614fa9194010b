#!/usr/bin/env bash
# Runs every fuzz target of a sanitizer build for a bounded time, side by side (a few at a
# time, as the machine's cores allow); any crash fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
seconds=${2:-60}
parallel=${FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
shopt -s nullglob

# One target: its corpus copied to a scratch folder, crashing inputs kept in the build
# folder (never dropped into the source tree), and the loaders' reports of every bad input
# in a log beside them, printed only on failure.
fuzz_one() {
  local fuzzer=$1 name corpus artifacts log status=0
  name=$(basename "$fuzzer")
  corpus=$(mktemp -d)
  [ -d "tests/fuzz/corpus/$name" ] && cp -r "tests/fuzz/corpus/$name/." "$corpus/"
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$artifacts"
  log="$artifacts/fuzz.log"
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" > "$log" 2>&1 || status=$?
  rm -rf "$corpus"
  return $status
}

fuzzers=("$build"/bin/*_fuzz)
declare -A pids=()
failed=()
declare -A status=()
for fuzzer in "${fuzzers[@]}"; do
  while [ ${#pids[@]} -ge "$parallel" ]; do
    wait -n -p done_pid && rc=0 || rc=$?
    for name in "${!pids[@]}"; do
      [ "${pids[$name]}" = "$done_pid" ] && { status[$name]=$rc; unset "pids[$name]"; }
    done
  done
  name=$(basename "$fuzzer")
  echo "fuzzing $name for ${seconds}s"
  fuzz_one "$fuzzer" &
  pids[$name]=$!
done
while [ ${#pids[@]} -gt 0 ]; do
  wait -n -p done_pid && rc=0 || rc=$?
  for name in "${!pids[@]}"; do
    [ "${pids[$name]}" = "$done_pid" ] && { status[$name]=$rc; unset "pids[$name]"; }
  done
done

for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  log="$build/fuzz-artifacts/$name/fuzz.log"
  if [ "${status[$name]:-1}" != 0 ]; then
    tail -n 200 "$log"
    echo "$name failed; its whole log is $log"
    failed+=("$name")
  else
    echo "$name: $(grep -a -E '^stat::number_of_executed_units' "$log" | tail -n 1 || true)"
  fi
done
[ ${#failed[@]} -eq 0 ] || exit 1
