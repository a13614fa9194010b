#!/usr/bin/env bash
# Fails when our code calls the C library's rand or srand: the game has its own 15-bit generator.
set -euo pipefail
cd "$(dirname "$0")/.."
# A call of rand/srand at the start of a line, after any character that cannot end a
# name or member access, or with the global '::'; and std::rand/std::srand in any form
# (a call, a using-declaration, a function pointer).
hits=$(grep -rnE '(^|[^A-Za-z0-9_:.>])(::)?s?rand[[:space:]]*\(|std::s?rand\b' \
  --include='*.c' --include='*.cc' --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.inl' \
  platform shell render objects level flow tools tests bench 2>/dev/null || true)
if [ -n "$hits" ]; then
  echo "calls of the C library's rand/srand (use platform/Random.h):"
  echo "$hits"
  exit 1
fi
