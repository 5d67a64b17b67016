#!/usr/bin/env bash
# Sets up what the project needs, builds the game and starts it.
# Without a display it runs headless for a few seconds and writes a screenshot.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target game
exec ./build/release/game "$@"
