#!/usr/bin/env bash
# Fails when our code calls the C library's rand or srand: the game has its own 15-bit generator.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(grep -rnE '(std::|[^A-Za-z0-9_:.>])s?rand[[:space:]]*\(' \
  --include='*.c' --include='*.cc' --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.inl' \
  platform shell render objects level flow tools tests bench 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "calls of the C library's rand/srand (use platform/Random.h):"
  echo "$hits"
  exit 1
fi
