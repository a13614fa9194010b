#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; installs only what is missing.
# (locales gives the tests the locale sources they build a decimal-comma locale from, to
# show that no number is read or written through the process locale.)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0
  libopenal-dev libsndfile1-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libtinyxml2-dev libxml2-dev zlib1g-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xfonts-base xdotool sox libsox-fmt-base glslang-tools
  locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
