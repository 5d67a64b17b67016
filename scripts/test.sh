#!/usr/bin/env bash
# Sets up what the project needs, builds it and runs the whole test suite.
#   scripts/test.sh              release build, warnings as errors
#   scripts/test.sh --sanitize   the same suite under address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."

preset=ci
[ "${1:-}" = "--sanitize" ] && preset=ci-sanitize

bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
