#!/usr/bin/env bash
# Regenerates the shipped coloring pages and the album's book:
#   tools/page-compiler/make-pages.sh [build-dir]
# Draws each design's line art and colored reference (line-art), compiles them
# into content/pages/<id>/ (page-compiler), then writes content/pages/book.json.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/release}"
if [ ! -x "$build/line-art" ] || [ ! -x "$build/page-compiler" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target line-art page-compiler >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/line-art" --design all --out "$work" --size 1024

# Album order, the story level after which each page unlocks, reward pages.
book=(
  "mandala-bloom:0"
  "house-and-sun:0"
  "stained-glass:1"
  "flower-pot:1"
  "fish-reef:1"
  "mandala-star:0:rewarded"
  "sailboat:2"
  "rose-window:2"
  "butterfly:2"
  "hex-quilt:0:rewarded"
  "rocket-night:2"
  "hot-air-balloons:0:rewarded"
)

while read -r id title; do
  "$build/page-compiler" compile --id "$id" --title "$title" \
    --lines "$work/$id-lines.png" --reference "$work/$id-reference.png" \
    --out "$root/content/pages/$id"
done < <("$build/line-art" --list)

"$build/page-compiler" book --content "$root/content" --out "$root/content/pages/book.json" "${book[@]}"
"$build/page-compiler" validate-book "$root/content/pages/book.json" --content "$root/content"
