#!/usr/bin/env bash
# Installs the Debian packages the game and its tests build with, if any is missing.
# As root it installs them; otherwise it prints the apt-get line to run and fails.
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev libbenchmark-dev libsqlite3-dev
          libcurl4-openssl-dev pkg-config librecast-dev libmpg123-dev libbullet-dev
          libpng-dev libfreetype-dev libgl-dev libopengl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
          fonts-dejavu-core fonts-wqy-microhei libsdl2-dev)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
