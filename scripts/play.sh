#!/usr/bin/env bash
# Sets up what the project needs, builds the game and starts it: the loading
# screen, then the start screen. Without a display it runs headless for a few
# seconds and writes a screenshot. Extra arguments go to the game (try --help).
set -euo pipefail
# A drawing to --import is named from where the player is, not from the repository.
args=()
import_next=0
for arg in "$@"; do
  if (( import_next )); then args+=("$(realpath -m -- "$arg")"); import_next=0; continue; fi
  case "$arg" in
    --import) args+=("$arg"); import_next=1 ;;
    --import=*) args+=("--import=$(realpath -m -- "${arg#--import=}")") ;;
    *) args+=("$arg") ;;
  esac
done
set -- ${args[@]+"${args[@]}"}
cd "$(dirname "$0")/.."

# --help answers at once: the built game's own help when there is one, else a
# short text; both list the scenes a --scene can open.
for arg in "$@"; do
  if [[ "$arg" == "-h" || "$arg" == "--help" ]]; then
    if [[ -x build/release/game ]]; then
      build/release/game --help
    else
      cat <<'HELP'
Story Coloring: animated story levels with choices, and a coloring album.
Usage: ./scripts/play.sh [options]    (the first run installs and builds; then the game's --help lists every option)
  --scene NAME       open a scene instead of the game (default: main, the loading and start screens)
  --headless         no window: fixed 1/60 s frames, then a screenshot
  --seconds S        headless run time in seconds of game time
  --size WxH         window or offscreen size (default 540x960)
  --data-dir DIR     the app data folder (progress, previews, logs)
  --game-config FILE a remote game configuration laid over the shipped one
  --script FILE      play a script of JSON lines (README: Scripted play)
  --import FILE      make your own drawing (PNG or JPEG line art) a page of the album
HELP
    fi
    echo "Scenes: $(python3 -c 'import json;print(", ".join(s.removesuffix(".json").split("/")[-1] for s in json.load(open("content/scenes/build.json"))["scenes"]))' 2>/dev/null || sed -n 's/^ *"\(.*\)\.json",\{0,1\}$/\1/p' content/scenes/build.json | tr '\n' ' ')"
    exit 0
  fi
done

bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target game
exec ./build/release/game "$@"
