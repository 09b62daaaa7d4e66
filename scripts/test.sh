#!/usr/bin/env bash
# Installs what is missing, builds everything with address and undefined-behaviour sanitizers, runs every
# test; beside that, builds the game for the browser and runs its tests (scripts/web.sh --parity --check:
# the node build against the native one, and the page in headless chromium).
# TAPFORGE_WEB=0 leaves the browser build out; TAPFORGE_FUZZ_SECONDS=0 the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
web=${TAPFORGE_WEB:-1}
if [ "$web" != 0 ]; then bash scripts/install-deps.sh test web; else bash scripts/install-deps.sh test; fi
build=${TAPFORGE_BUILD_DIR:-build/test}
started=$SECONDS
took() { echo "$(((SECONDS - $1) / 60)) min $(((SECONDS - $1) % 60)) s"; }

# The browser build has its own build folders; it runs in its own process group, so that a failure here
# stops all of it, and writes to its own log, so that the two outputs stay apart.
web_pid=""
web_log=build/web-test.log
stop_web() { if [ -n "$web_pid" ]; then kill -- -"$web_pid" 2>/dev/null || true; web_pid=""; fi; }
trap stop_web EXIT
trap 'stop_web; exit 130' INT TERM
if [ "$web" != 0 ]; then
  mkdir -p build
  echo "web: building the browser build and running its parity and browser tests beside the native build (log: $web_log)"
  setsid bash scripts/web.sh --parity --check >"$web_log" 2>&1 &
  web_pid=$!
else
  echo "web: left out (TAPFORGE_WEB=0)"
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAPFORGE_SANITIZE=ON -DTAPFORGE_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
echo "native: sanitizer build done after $(took "$started")"
# Compile the reference peer once before the tests call it in parallel.
peer=../shared/tools/nrbf-peer/nrbf-peer
if [ -x "$peer" ]; then "$peer" help >/dev/null; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
tests_started=$SECONDS
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
echo "native: tests passed in $(took "$tests_started")"
# The fuzz targets, briefly, on their seed corpus (clang build in build/fuzz; skipped without libFuzzer).
fuzz_seconds=${TAPFORGE_FUZZ_SECONDS:-45}
if [ "$fuzz_seconds" != 0 ]; then
  fuzz_started=$SECONDS
  bash scripts/fuzz.sh "$fuzz_seconds"
  echo "fuzz: done in $(took "$fuzz_started")"
fi

if [ -n "$web_pid" ]; then
  kill -0 "$web_pid" 2>/dev/null && echo "web: waiting for the browser build and its tests (log: $web_log)"
  if wait "$web_pid"; then web_status=0; else web_status=$?; fi
  web_pid=""
  if [ "$web_status" != 0 ]; then
    echo "web: the browser build or its tests FAILED (exit $web_status); the end of $web_log:"
    tail -n 60 "$web_log" | sed 's/^/  | /'
    exit 1
  fi
  # The sizes, the parity run's times, and each language's figures from the browser test.
  grep -E '^web\.sh: (libraries|built|parity|check)|^\{"lang"' "$web_log" | sed 's/^/web: /'
  echo "web: passed"
fi
echo "all tests passed in $(took "$started")"
