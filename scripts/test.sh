#!/usr/bin/env bash
# Installs what is missing, builds everything with address and undefined-behaviour sanitizers, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
build=${TAPFORGE_BUILD_DIR:-build/test}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAPFORGE_SANITIZE=ON -DTAPFORGE_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# Compile the reference peer once before the tests call it in parallel.
peer=../shared/tools/nrbf-peer/nrbf-peer
if [ -x "$peer" ]; then "$peer" help >/dev/null; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
# The fuzz targets, briefly, on their seed corpus (clang build in build/fuzz; skipped without libFuzzer).
fuzz_seconds=${TAPFORGE_FUZZ_SECONDS:-45}
if [ "$fuzz_seconds" != 0 ]; then bash scripts/fuzz.sh "$fuzz_seconds"; fi
