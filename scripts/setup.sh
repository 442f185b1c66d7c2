#!/usr/bin/env bash
# Installs the Debian packages Torvane needs (only those missing) and builds
# into build/ (or $TORVANE_BUILD_DIR): the targets in BUILD_TARGETS when the
# caller sets them (the game alone for scripts/play), else everything.
# TORVANE_CMAKE_ARGS holds extra CMake options (CI: -DTORVANE_WERROR=ON),
# TORVANE_JOBS limits the parallel compile jobs (all cores by default), and
# TORVANE_WITH_CLANG=1 adds the clang packages. Sourced by scripts/play,
# scripts/test, scripts/test-sanitized and scripts/fuzz.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${TORVANE_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format
  libglfw3-dev libimgui-dev nlohmann-json3-dev rapidjson-dev libstb-dev
  libfreetype-dev libglm-dev libopenal-dev libsndfile1-dev zlib1g-dev
  libgl-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils openbox imagemagick fonts-bebas-neue
)
# The sanitized build and the fuzz targets are built with clang and libFuzzer.
if [ -n "${TORVANE_WITH_CLANG:-}" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# No "$@" here: a sourced script sees its caller's arguments, which are the
# game's own (scripts/play -NoNetworking), not CMake's.
read -r -a CMAKE_ARGS <<< "${TORVANE_CMAKE_ARGS:-}"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${CMAKE_ARGS[@]}"
cmake --build "$BUILD_DIR" -j "${TORVANE_JOBS:-$(nproc)}" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
