#!/usr/bin/env bash
# Installs the Debian packages Torvane needs (only those missing) and builds
# into build/: the targets in BUILD_TARGETS when the caller sets them (the
# game alone for scripts/play), else everything (scripts/test). Sourced by
# scripts/play and scripts/test.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${TORVANE_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libglfw3-dev libimgui-dev nlohmann-json3-dev rapidjson-dev libstb-dev
  libfreetype-dev libglm-dev libopenal-dev libsndfile1-dev
  libgl-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick fonts-bebas-neue
)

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
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j "$(nproc)" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
