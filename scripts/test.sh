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
# A full run writes about 3 GB at its peak (sanitizer build, fuzz build, browser libraries and game); a
# fuller disk fails half-way with the linker's "No space left on device", so say it first.
mkdir -p build
free_kb=$(df -Pk build | awk 'NR == 2 { print $4 }')
if [ "${free_kb:-0}" -lt $((4 * 1024 * 1024)) ]; then
  echo "disk: only $((free_kb / 1024)) MB free beside build/; a full run needs about 3 GB and may fail for want of space"
fi
took() { echo "$(((SECONDS - $1) / 60)) min $(((SECONDS - $1) % 60)) s"; }

# The browser build and the fuzz targets run in process groups of their own, so that a failure
# elsewhere stops all of them; the browser part writes to its own log, so that the outputs stay apart.
web_pid="" fuzz_pid=""
web_log=build/web-test.log
stop() { for p in $web_pid $fuzz_pid; do kill -- -"$p" 2>/dev/null || true; done; }
trap stop EXIT
trap 'stop; exit 130' INT TERM
web_failed() { # web_failed STATUS WHAT
  echo "web: $2 FAILED (exit $1); the end of $web_log:"
  tail -n 60 "$web_log" | sed 's/^/  | /'
  exit 1
}
if [ "$web" != 0 ]; then
  mkdir -p build
  echo "web: building the game for the browser and for node beside the native build (log: $web_log)"
  setsid bash scripts/web.sh --node >"$web_log" 2>&1 &
  web_pid=$!
else
  echo "web: left out (TAPFORGE_WEB=0)"
fi

# Line tables only (-g1): the sanitizers' reports keep their files and lines, and the build needs half
# the disk (2.3 GB in place of 5 GB) on machines whose disk is shared.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DTAPFORGE_SANITIZE=ON -DTAPFORGE_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
echo "native: sanitizer build done after $(took "$started")"
# Compile the reference peer once before the tests call it in parallel.
peer=../shared/tools/nrbf-peer/nrbf-peer
if [ -x "$peer" ]; then "$peer" help >/dev/null; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
tests_started=$SECONDS
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
echo "native: tests passed after $(took "$started") (the tests took $(took "$tests_started"))"
# The fuzz targets, briefly, on their seed corpus (clang build in build/fuzz; skipped without libFuzzer),
# beside the browser tests.
fuzz_seconds=${TAPFORGE_FUZZ_SECONDS:-45}
if [ "$fuzz_seconds" != 0 ]; then
  setsid bash scripts/fuzz.sh "$fuzz_seconds" &
  fuzz_pid=$!
fi

if [ -n "$web_pid" ]; then
  kill -0 "$web_pid" 2>/dev/null && echo "web: waiting for the browser build (log: $web_log)"
  if wait "$web_pid"; then web_status=0; else web_status=$?; fi
  web_pid=""
  [ "$web_status" = 0 ] || web_failed "$web_status" "the browser build"
  echo "web: built after $(took "$started"); the parity test against the sanitizer build and the browser test"
  # The parity test plays the native side on the binary the tests just passed.
  web_status=0
  TAPFORGE_WEB_SKIP_BUILD=1 TAPFORGE_PARITY_NATIVE=$(cd "$build" && pwd)/app/tapforge \
    bash scripts/web.sh --parity --check >>"$web_log" 2>&1 || web_status=$?
  [ "$web_status" = 0 ] || web_failed "$web_status" "the parity or the browser test"
  # The sizes, the parity run's times, and each language's figures from the browser test.
  grep -E '^web\.sh: (libraries|built|parity|check)|^\{"lang"' "$web_log" | sed 's/^/web: /'
  echo "web: passed after $(took "$started")"
fi
if [ -n "$fuzz_pid" ]; then
  if wait "$fuzz_pid"; then fuzz_status=0; else fuzz_status=$?; fi
  fuzz_pid=""
  [ "$fuzz_status" = 0 ] || { echo "fuzz: FAILED (exit $fuzz_status)"; exit 1; }
  echo "fuzz: passed after $(took "$started")"
fi
echo "all tests passed in $(took "$started")"
