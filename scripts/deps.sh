#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libxcb1-dev libxcb-shm0-dev libxdamage-dev libpng-dev zlib1g-dev libminizip-dev
  libcairo2-dev librsvg2-dev fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev googletest
  xvfb xauth xdotool x11-utils
  clang libclang-rt-14-dev llvm
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
