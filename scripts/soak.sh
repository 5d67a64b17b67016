#!/usr/bin/env bash
# Soak: the headless game plays with seeded random input for many rounds in
# one process (scene switches, taps, canvas drags, back presses), and fails on
# memory growth after warm-up, on any error line, or when its stored progress
# does not read back after a restart. See tests/soak/soak.py.
#   scripts/soak.sh [--long] [--rounds N] [--actions N] [--seed S] [--game PATH] [--work DIR]
# Default: 16 rounds of main (CTest runs 12 of 30 actions). --long: 1000 rounds
# of 60 actions (main, then each stand-in scene for its share; minutes on the
# release build: about 20 minutes); --rounds N for hours. Without --game the release build
# (build/ci) is made first.
set -euo pipefail
cd "$(dirname "$0")/.."

args=() game=""
while [ $# -gt 0 ]; do
  case $1 in
    --long) args+=(--rounds 1000 --actions 60) ;;
    --allow-stuck|--no-memory-check) args+=("$1") ;;
    --game) game=$2; shift ;;
    --rounds|--actions|--seed|--work|--max-slope|--warmup|--size|--content|--scenes) args+=("$1" "$2"); shift ;;
    *) echo "usage: $0 [--long] [--rounds N] [--actions N] [--seed S] [--max-slope KB] [--game PATH] [--work DIR]" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$game" ]; then
  cmake --preset ci >/dev/null
  cmake --build --preset ci -j "$(nproc 2>/dev/null || echo 2)" --target game
  game=build/ci/game
fi
exec python3 tests/soak/soak.py --game "$game" "${args[@]}"
