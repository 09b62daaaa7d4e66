#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh play
build=${TAPFORGE_BUILD_DIR:-build/play}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAPFORGE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target tapforge
if [ $# -eq 0 ]; then
  exec "$build/app/tapforge" --headless --seconds 5
fi
exec "$build/app/tapforge" "$@"
