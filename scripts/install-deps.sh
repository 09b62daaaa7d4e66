#!/usr/bin/env bash
# Installs the Debian packages the game needs and that are missing. Usage: install-deps.sh [play|web|test]...
#   play  the native game (always);  web  the browser build (scripts/web.sh);  test  the native tests
set -euo pipefail
pkgs=(cmake g++ make pkg-config libgmp-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-noto-core)
if [[ " $* " == *" web "* ]]; then
  # The browser toolchain, the tools that build the libraries from their Debian sources, the sound
  # encoder, and chromium with node for the page's icons and its tests.
  pkgs+=(emscripten chromium autoconf automake libtool tcl dpkg-dev xz-utils brotli gzip python3
         vorbis-tools nodejs)
  # npm installs the browser test's driver; some node packages bring their own npm, which Debian's
  # would conflict with.
  command -v npm >/dev/null || pkgs+=(npm)
fi
if [[ " $* " == *" test "* ]]; then
  pkgs+=(libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth)
  # clang with its runtimes (libFuzzer and the sanitizers) for the fuzz targets.
  pkgs+=(clang libclang-rt-dev)
  # Mono for the reference save-format peer in ../shared/tools/nrbf-peer (installed here once, so the
  # parallel tests that call it never race for the package manager).
  pkgs+=(mono-runtime mono-mcs libmono-corlib4.5-cil libmono-system4.0-cil libmono-system-core4.0-cil
         libmono-system-numerics4.0-cil)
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
