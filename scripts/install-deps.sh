#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need.
# Idempotent: when everything is already there it prints nothing and exits 0.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core  # window, text, sound
  libsqlite3-dev                                                   # preferences store
  nlohmann-json3-dev                                               # JSON
  libspng-dev zlib1g-dev                                           # PNG
  libjpeg62-turbo-dev                                              # JPEG photos of drawings, imported as pages
  libfmt-dev                                                       # "{0}"-style formatting
  libtbb-dev libhwy-dev                                            # parallel and SIMD pixel kernels
  libcli11-dev                                                     # command lines
  libgtest-dev libgmock-dev libbenchmark-dev                       # tests and benchmarks
  libpixman-1-dev                                                  # compositing baseline in benchmarks
  libpng-dev                                                       # PNG baseline in the album benchmark
  xvfb xauth                                                       # windowed checks without a display
  libgl1-mesa-dri libglx-mesa0                                     # OpenGL in a window without a GPU (llvmpipe)
  python3                                                          # the folder-include check
  clang libclang-rt-14-dev                                         # fuzz targets (libFuzzer)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
