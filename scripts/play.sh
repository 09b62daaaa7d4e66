#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh play
build=${TAPFORGE_BUILD_DIR:-build/play}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAPFORGE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target tapforge
if [ $# -eq 0 ]; then
  # The game in its window; without a display it says so and how to play anyway.
  status=0
  "$build/app/tapforge" || status=$?
  if [ "$status" -eq 3 ]; then
    echo "play.sh: no display here. Try: xvfb-run -a bash scripts/play.sh   or   bash scripts/play.sh --headless --seconds 5" >&2
  fi
  exit "$status"
fi
exec "$build/app/tapforge" "$@"
