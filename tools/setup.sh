#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests build against.
# Safe to run again; uses sudo when not root, and says what to do where there is none. Package
# names given as arguments are installed too.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libepoxy-dev libglm-dev libstb-dev fonts-dejavu-core
  libbullet-dev libsqlite3-dev nlohmann-json3-dev rapidjson-dev
  libspdlog-dev libfmt-dev libcli11-dev libcurl4-openssl-dev
  xvfb xauth libgl1-mesa-dri python3 python3-matplotlib
  clang libclang-rt-14-dev clang-format
  desktop-file-utils appstream dpkg-dev file
  "$@"
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  if [ -n "$SUDO" ] && ! command -v sudo > /dev/null; then
    echo "setup: installing packages needs root and there is no sudo here: run it as root (su -c 'bash tools/setup.sh'), or as root install them: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi
