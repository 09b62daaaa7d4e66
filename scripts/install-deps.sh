#!/usr/bin/env bash
# Installs the Debian packages the game needs and that are missing. Usage: install-deps.sh [play|test]
set -euo pipefail
what=${1:-play}
pkgs=(cmake g++ make pkg-config libgmp-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-noto-core)
if [ "$what" = test ]; then
  pkgs+=(libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
