#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping those already present.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build ccache pkg-config
  nlohmann-json3-dev libssl-dev libsqlite3-dev libglm-dev libbox2d-dev librecast-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmcrypt-dev python3
  # bench/growth-instructions.sh counts instructions with cachegrind
  valgrind
  # volley-server (HTTP and TLS, PostgreSQL) and the game's HTTP backend; the server tests make a
  # throwaway PostgreSQL cluster
  libcpp-httplib-dev libpqxx-dev postgresql openssl
  # the desktop client (window, renderer, sound, interface drawing) and its window tests
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libgl-dev libimgui-dev libfreetype-dev libstb-dev libx11-dev
  fonts-noto-core fonts-noto-cjk xvfb xauth libgl1-mesa-dri
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
