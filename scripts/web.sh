#!/usr/bin/env bash
# The game for the browser. Usage: web.sh [--serve [PORT]] [--check] [--parity] [--node]
#   (no option)  installs what is missing, builds the libraries once and the game to build/web/
#   --serve      then serves build/web/ on 127.0.0.1 (PORT, default 8080) until interrupted
#   --check      then plays it in headless chromium: first launch, taps into the battle, a reload, offline
#   --parity     then plays the same autoplay seed in the node build and the native one: the two saves
#                must export byte for byte alike, each build reading the other's
#   --node       also builds the node build (which --parity plays) with the page
# --parity and --check together run both (parity first); the exit code is 1 when either fails.
# TAPFORGE_PARITY_NATIVE=BIN compares with that native binary instead of a release build of its own.
# The libraries come from Debian source packages, fetched and built once into build/web-cache/.
set -Eeuo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# Whatever step fails, the log says which.
trap 'echo "web.sh: FAILED (exit $?) at line $LINENO: $BASH_COMMAND" >&2' ERR
cache=$root/build/web-cache
out=$root/build/web
gamebuild=$root/build/web-game
jobs=${TAPFORGE_WEB_JOBS:-4}

serve=0 check=0 parity=0 node=0 port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1; if [[ ${2:-} =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    --check) check=1 ;;
    --parity) parity=1 ;;
    --node) node=1 ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

say() { echo "web.sh: $*" >&2; }
elapsed() { echo "$((SECONDS / 60)) min $((SECONDS % 60)) s"; }

# --- packages -------------------------------------------------------------------------------------
bash "$root/scripts/install-deps.sh" web >&2
# Debian's emscripten runs on whatever node is first on the path; Debian's JS modules live here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- source packages ------------------------------------------------------------------------------
# A private deb-src list for the archives the machine's apt already uses; the system's configuration
# stays as it is.
sources=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer gmp sqlite3)
fetch_sources() {
  local apt=$cache/apt
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$cache/src"
  local found=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    grep -q '^URIs:.*debian' "$f" || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
    found=1
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb [^#]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/sources.list.d/main.list" || true
    [ -s "$apt/sources.list.d/main.list" ] && found=1
  fi
  [ "$found" = 1 ] || { say "no Debian archive in the apt configuration to fetch sources from"; exit 1; }
  local opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists" -o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" update -qq
  for s in "${sources[@]}"; do
    if ! ls "$cache/src/${s}"_*.dsc >/dev/null 2>&1; then
      say "fetching the source of $s"
      (cd "$cache/src" && apt-get "${opts[@]}" source --download-only -qq "$s")
    fi
  done
}
need_fetch=0
for s in "${sources[@]}"; do ls "$cache/src/${s}"_*.dsc >/dev/null 2>&1 || need_fetch=1; done
[ "$need_fetch" = 1 ] && fetch_sources


# --- libraries ------------------------------------------------------------------------------------
# Each is unpacked, built with emscripten and installed into $prefix once; a stamp marks it done.
prefix=$cache/prefix
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=
flags="-O2 -fexceptions"
unpack() { # unpack NAME: prints the unpacked source folder
  local dsc dir
  dsc=$(ls "$cache/src/${1}"_*.dsc | head -n1)
  dir=$cache/work/$1
  rm -rf "$dir" && mkdir -p "$cache/work"
  # The archive's signing keys are not on every machine; apt checked the files' hashes on download.
  (cd "$cache/work" && dpkg-source --no-check -x "$dsc" "$dir" >/dev/null 2>&1)
  rm -f "$cache/work/"*.tar.*
  echo "$dir"
}
emcmake_build() { # emcmake_build SRC OPTIONS...
  local src=$1; shift
  emcmake cmake -S "$src" -B "$src/web-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" >"$src/web-build.log" 2>&1 \
    || { tail -30 "$src/web-build.log"; return 1; }
  cmake --build "$src/web-build" -j"$jobs" >>"$src/web-build.log" 2>&1 || { tail -30 "$src/web-build.log"; return 1; }
  cmake --install "$src/web-build" >>"$src/web-build.log" 2>&1 || { tail -30 "$src/web-build.log"; return 1; }
}
write_pc() { # write_pc NAME LIB REQUIRES: a pkg-config file for a static library that installs none
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 (static, for the browser)
Version: 0
Requires: $3
Libs: $prefix/lib/lib$2.a
Cflags: -I$prefix/include -I$prefix/include/SDL2
PC
}
build_lib() { # build_lib NAME: builds it unless its stamp is there
  local name=$1 stamp=$cache/stamps/$1
  [ -f "$stamp" ] && return 0
  say "building $name for the browser (once)"
  local src; src=$(unpack "$name")
  "build_$name" "$src"
  mkdir -p "$cache/stamps" && touch "$stamp"
  rm -rf "$src"
}
build_libsdl2() {
  emcmake_build "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}
build_freetype() {
  emcmake_build "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_harfbuzz() {
  emcmake_build "$1" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_TESTS=OFF
}
build_libsdl2-ttf() {
  emcmake_build "$1" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
  write_pc SDL2_ttf SDL2_ttf "sdl2 harfbuzz freetype2"
}
build_libsdl2-image() {
  emcmake_build "$1" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  write_pc SDL2_image SDL2_image sdl2
}
build_libsdl2-mixer() {
  # WAV and Ogg Vorbis (the bundled decoder); the sounds are shipped as Ogg Vorbis.
  emcmake_build "$1" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  write_pc SDL2_mixer SDL2_mixer sdl2
}
build_gmp() {
  # The Debian tarball leaves out the manual; its Makefile is all configure asks for.
  mkdir -p "$1/doc" && printf 'all:\ninstall:\n.PHONY: all install\n' >"$1/doc/Makefile.in"
  (cd "$1" && emconfigure ./configure --host=none --disable-assembly --enable-cxx --disable-shared \
     --prefix="$prefix" CC_FOR_BUILD=gcc CFLAGS="$flags" CXXFLAGS="$flags" >web-build.log 2>&1 \
   && emmake make -j"$jobs" >>web-build.log 2>&1 && emmake make install >>web-build.log 2>&1) \
    || { tail -30 "$1/web-build.log"; return 1; }
}
build_sqlite3() {
  (cd "$1" && ./configure >web-build.log 2>&1 && make sqlite3.c >>web-build.log 2>&1 \
   && emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c sqlite3.c -o sqlite3.o \
   && emar rcs libsqlite3.a sqlite3.o) || { tail -30 "$1/web-build.log"; return 1; }
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$1/libsqlite3.a" "$prefix/lib/" && cp "$1/sqlite3.h" "$1/sqlite3ext.h" "$prefix/include/"
  write_pc sqlite3 sqlite3 ""
}
for s in "${sources[@]}"; do build_lib "$s"; done
# After a build (TAPFORGE_WEB_SKIP_BUILD=1, below) the libraries and the page were reported already.
[ "${TAPFORGE_WEB_SKIP_BUILD:-}" = 1 ] || say "libraries ready after $(elapsed)"
# The header-only libraries are the machine's Debian packages, copied so that no other system header
# comes along into the browser build.
if [ ! -f "$cache/stamps/headers" ]; then
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -rp /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
  cp -rp /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  touch "$cache/stamps/headers"
fi


# --- the game -------------------------------------------------------------------------------------
# The data as the page reads it: the assets, with the sounds as Ogg Vorbis (the mixer reads either;
# quality 6 keeps them as they sound and is about a tenth of the size).
stage=$gamebuild/data
stage_data() {
  mkdir -p "$stage/sounds"
  find "$stage" -mindepth 1 -maxdepth 1 ! -name sounds -exec rm -rf {} +
  find "$stage/sounds" -type f ! -name '*.ogg' -delete
  (cd "$root/assets" && find . -type f ! -path './sounds/*.wav' -exec cp --parents {} "$stage/" \;)
  for wav in "$root"/assets/sounds/*.wav; do
    local ogg=$stage/sounds/$(basename "${wav%.wav}").ogg
    # Re-encoded only when the sound changed; a fixed serial number keeps the same input the same bytes.
    if [ ! -f "$ogg" ] || [ "$wav" -nt "$ogg" ]; then
      oggenc -Q -q 6 --serial 1 -o "$ogg" "$wav"
    fi
  done
  for ogg in "$stage"/sounds/*.ogg; do
    [ -f "$root/assets/sounds/$(basename "${ogg%.ogg}").wav" ] || rm -f "$ogg"
  done
}
# TAPFORGE_WEB_SKIP_BUILD=1 keeps the page that is there (for --check or --parity after a build).
emcmake cmake -S "$root" -B "$gamebuild" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/WebToolchain.cmake" -DTAPFORGE_WEB_PREFIX="$prefix" \
  -DTAPFORGE_ASSET_DIR=/assets -DTAPFORGE_WEB_DATA="$stage" \
  -DTAPFORGE_TESTS=OFF -DTAPFORGE_BENCH=OFF -DTAPFORGE_FUZZ=OFF >"$cache/game-configure.log" 2>&1 \
  || { tail -30 "$cache/game-configure.log"; exit 1; }
if [ "${TAPFORGE_WEB_SKIP_BUILD:-}" != 1 ]; then
stage_data
# The data is linked into the page's files: link again whenever it is staged.
rm -f "$gamebuild/app/tapforge.js"
cmake --build "$gamebuild" -j"$jobs" --target tapforge
if [ "$node" = 1 ] || [ "$parity" = 1 ]; then cmake --build "$gamebuild" -j"$jobs" --target tapforge_node; fi

# --- the page -------------------------------------------------------------------------------------
assemble_page() {
  rm -rf "$out" && mkdir -p "$out"
  cp "$gamebuild"/app/tapforge.{js,wasm,data} "$out/"
  cp "$root"/platform/web/page/{index.html,manifest.webmanifest} "$out/"
  make_icons
  local files=(./ index.html manifest.webmanifest tapforge.js tapforge.wasm tapforge.data
               icon-192.png icon-512.png icon-maskable-512.png)
  local build
  build=$(cd "$out" && sha256sum "${files[@]:1}" | sha256sum | cut -c1-16)
  local list
  list=$(printf '"%s",' "${files[@]}")
  sed -e "s|@BUILD@|$build|" -e "s|@FILES@|[${list%,}]|" "$root/platform/web/page/sw.js" >"$out/sw.js"
  # Compressed copies for the server (brotli where the browser takes it, gzip everywhere).
  for f in "$out"/*.{html,js,wasm,data,webmanifest}; do
    gzip -9 -k -n -f "$f"
    brotli -q 11 -k -f "$f"
  done
  echo "$build" >"$out/BUILD"
}
make_icons() {
  # The game's anvil on its own colours, drawn by the browser the game is tested in.
  local html=$gamebuild/icon.html
  for spec in "192 0.72 icon-192.png" "512 0.72 icon-512.png" "512 0.56 icon-maskable-512.png"; do
    read -r size part name <<<"$spec"
    cat >"$html" <<HTML
<!doctype html><html><body style="margin:0;background:#16120e">
<div style="width:${size}px;height:${size}px;display:flex;align-items:center;justify-content:center;background:radial-gradient(circle at 50% 40%,#5a3d22,#16120e 75%)">
<img src="file://$root/assets/icons/anvil.svg" style="width:calc(${size}px*${part});height:calc(${size}px*${part});filter:invert(78%) sepia(60%) saturate(700%) hue-rotate(350deg)">
</div></body></html>
HTML
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --force-device-scale-factor=1 \
      --window-size="$size,$size" --screenshot="$out/$name" "file://$html" >/dev/null 2>&1
    [ -s "$out/$name" ] || { say "could not draw the icon $name"; exit 1; }
  done
}
assemble_page
fi
gz=0; br=0
for f in index.html tapforge.js tapforge.wasm tapforge.data; do
  gz=$((gz + $(stat -c %s "$out/$f.gz"))); br=$((br + $(stat -c %s "$out/$f.br")))
done
[ "${TAPFORGE_WEB_SKIP_BUILD:-}" = 1 ] ||
  say "built $out after $(elapsed): first download $(awk "BEGIN{printf \"%.2f\", $gz/1048576}") MB gzip, $(awk "BEGIN{printf \"%.2f\", $br/1048576}") MB brotli"

# --- parity with the native build -----------------------------------------------------------------
if [ "$parity" = 1 ]; then
  seconds=${TAPFORGE_PARITY_SECONDS:-1800}
  # Both runs start from one moment: what the game stamps with the time (a potion offer watched, a
  # daily reward) is then the same in both records.
  start="06/01/2026 12:00:00"
  cmake --build "$gamebuild" -j"$jobs" --target tapforge_node
  native=${TAPFORGE_PARITY_NATIVE:-}
  if [ -z "$native" ]; then
    # The native build finds the machine's own libraries, not the browser's.
    native_build=$root/build/web-native
    env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH cmake -S "$root" -B "$native_build" -DCMAKE_BUILD_TYPE=Release \
      -DTAPFORGE_BENCH=OFF -DTAPFORGE_TESTS=OFF >/dev/null
    env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH cmake --build "$native_build" -j"$jobs" --target tapforge
    native=$native_build/app/tapforge
  fi
  [ -x "$native" ] || { say "parity: no native binary at $native"; exit 1; }
  node_game() { TAPFORGE_HOST_ASSETS=$root/assets node --no-experimental-fetch "$gamebuild/app/tapforge_node.js" "$@"; }
  work=$root/build/web-parity
  rm -rf "$work" && mkdir -p "$work"
  run() { # run NAME COMMAND...: the autoplay of the seed, timed
    local name=$1; shift
    local t0 t1
    t0=$(date +%s.%N)
    "$@" --headless --autoplay --seconds "$seconds" --seed 1 --start "$start" >"$work/$name.log" 2>&1
    t1=$(date +%s.%N)
    awk "BEGIN{printf \"%.1f\", $t1-$t0}" >"$work/$name.seconds"
  }
  run native "$native" --data-dir "$work/native"
  run node node_game --data-dir "/host$work/node"
  "$native" --data-dir "$work/native" save export >"$work/native.json"
  node_game --data-dir "/host$work/node" save export >"$work/node.json"
  # Each build reads the other's save folder.
  "$native" --data-dir "$work/node" save export >"$work/node-read-natively.json"
  node_game --data-dir "/host$work/native" save export >"$work/native-read-by-node.json"
  status=0
  for f in node node-read-natively native-read-by-node; do
    cmp -s "$work/native.json" "$work/$f.json" || { say "parity: $f.json differs from native.json"; status=1; }
  done
  # The lines without the timings and the data folder's name.
  grep -v 'speed\|real time\|x real\|^save data:' "$work/native.log" >"$work/native.lines" || true
  grep -v 'speed\|real time\|x real\|^save data:' "$work/node.log" >"$work/node.lines" || true
  cmp -s "$work/native.lines" "$work/node.lines" || { say "parity: the autoplay lines differ (see $work)"; status=1; }
  say "parity: $seconds s of autoplay, seed 1: native ($native) $(cat "$work/native.seconds") s, node $(cat "$work/node.seconds") s; exports $( [ $status = 0 ] && echo identical || echo DIFFERENT)"
  [ "$status" = 0 ] && say "parity passed after $(elapsed)" || say "parity FAILED"
  parity_status=$status
  [ "$check" = 1 ] || exit "$status"
fi

# --- serving and the check ------------------------------------------------------------------------
if [ "$check" = 1 ]; then
  node_dir=$cache/node
  if [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
    command -v npm >/dev/null || { say "the check needs npm (it installs puppeteer-core from npm)"; exit 1; }
    say "installing puppeteer-core for the check (once)"
    mkdir -p "$node_dir"
    (cd "$node_dir" && { [ -f package.json ] || npm init -y >/dev/null; } && npm install --no-audit --no-fund -s puppeteer-core@24.43.1 >/dev/null)
  fi
  shots=$root/build/web-check
  rm -rf "$shots" && mkdir -p "$shots"
  python3 "$root/scripts/web-serve.py" "$out" 0 >"$shots/address" &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -s "$shots/address" ] && break; sleep 0.1; done
  address=$(head -n1 "$shots/address")
  say "checking $address in headless chromium (screenshots in $shots)"
  status=0
  for l in ${TAPFORGE_WEB_CHECK_LANGS:-en hi}; do
    NODE_PATH=$node_dir/node_modules node "$root/scripts/web-check.cjs" "$address" "$shots" "$l" | tee -a "$shots/figures.jsonl" || status=1
  done
  [ "$status" = 0 ] && say "check passed after $(elapsed)" || say "check FAILED"
  [ "${parity_status:-0}" = 0 ] || status=1
  exit "$status"
fi
if [ "$serve" = 1 ]; then
  say "serving $out (Ctrl-C stops it)"
  exec python3 "$root/scripts/web-serve.py" "$out" "$port"
fi
