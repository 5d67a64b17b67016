#!/usr/bin/env bash
# Copies seed inputs for every fuzz target into <build dir>/corpus/<target>/:
# the shipped content and the test fixtures (the damaged ones too, so that each
# past finding stays in the corpus). Existing corpus files are kept.
#   scripts/fuzz-seed.sh [BUILD_DIR]     (default build/fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/fuzz}/corpus"

seed() {  # seed TARGET FILE...
  local target=$1; shift
  mkdir -p "$out/$target"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$out/$target/seed-$(echo "$f" | tr '/' '_')"; done
  return 0
}
record() {  # record KIND TEXT: a stored record, prefixed with the byte that picks its reader
  mkdir -p "$out/records_fuzz"
  { printf "\\x0$1"; printf '%s' "$2"; } > "$out/records_fuzz/seed-kind$1-$(printf '%s' "$2" | cksum | cut -d' ' -f1)"
}

shopt -s nullglob
d=tests/fixtures/damaged
seed scene_fuzz content/scenes/*.json content/scenes/levels/*.json tests/fixtures/scenes/*.json $d/scene-*.json
seed page_fuzz content/pages/*/page.json tests/fixtures/coloring/tiny/page.json $d/page-*.json
seed book_fuzz content/pages/book.json tests/fixtures/coloring/book.json $d/book-*.json
seed build_list_fuzz content/scenes/build.json
seed png_fuzz content/sprites/*.png tests/fixtures/pages/*.png tests/fixtures/coloring/tiny/*.png $d/png-*.png
seed png_crc_fuzz content/sprites/*.png tests/fixtures/pages/*.png tests/fixtures/coloring/tiny/*.png $d/png-*.png
seed remote_config_fuzz content/config/game_config.json
seed sdk_config_fuzz content/config/sdk.json $d/sdk-*.json
seed skeleton_fuzz content/skeletons/*/skeleton.json $d/skeleton-*.json
seed timeline_fuzz content/timelines/*.json content/timelines/*/*.json tests/fixtures/timelines/*.json $d/timeline-*.json
seed dance_fuzz content/dances/*.json $d/dance-*.json
seed daily_gifts_fuzz content/gifts/*.json $d/gifts-*.json
seed screen_reference_fuzz content/screens/*.json content/screens/*/*.json tests/fixtures/screens/*.json $d/screen-*.json
seed compiler_fuzz content/pages/*/page.json content/pages/book.json $d/compiler-*.json
record 0 '{"m_data":[{"m_id":1,"m_endTime":5249492652430000000},{"m_id":2,"m_endTime":-8586000000000000000}]}'
record 1 '{"m_openedGifts":[3,7]}'
record 2 '[{"m_levelNumber":3,"m_pageNumber":2}]'
record 3 '0101101'
record 4 '1.2.0'
record 0 "$(cat $d/stored-1e400.json)"
record 1 "$(cat $d/stored-1e400.json)"
echo "Corpora in $out: $(find "$out" -type f | wc -l) files"
