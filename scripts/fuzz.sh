#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (every library instrumented) and runs them, all at
# once, each on its committed seed corpus (fuzz/corpus/<target>) plus what earlier runs found.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   SECONDS  per target (default 45); TARGET defaults to every harness.
# New corpus entries go to OUT/corpus/<target>, crashes to OUT/findings/<target>, the output of each run
# to OUT/logs/<target>.log, where OUT is $TAPFORGE_FUZZ_OUT or build/fuzz. The exit code is 1 when any
# target found something.
# Without clang or libFuzzer it says so and exits 0.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-45}
shift || true
build=${TAPFORGE_FUZZ_BUILD_DIR:-build/fuzz}
out=${TAPFORGE_FUZZ_OUT:-$build}
jobs=${TAPFORGE_FUZZ_BUILD_JOBS:-4}

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! command -v clang++ >/dev/null || ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "fuzz: clang++ with libFuzzer is not available; fuzz targets not run"
  exit 0
fi

# Every harness has a seed folder of its name.
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DTAPFORGE_FUZZ=ON -DTAPFORGE_BENCH=OFF -DTAPFORGE_SDL=OFF >/dev/null
if ! cmake --build "$build" -j"$jobs" --target "${targets[@]}" >"$probe/build.log" 2>&1; then
  cat "$probe/build.log"
  exit 1
fi

# The content harness reads "<path under assets/>\n<text>": the shipped files are its richest seeds.
content_seeds="$out/seeds/content_fuzz"
rm -rf "$content_seeds"
mkdir -p "$content_seeds"
for f in assets/content/*.json assets/strings/*.json assets/ui/*.json assets/achievements.json assets/sounds/sounds.json; do
  [ -f "$f" ] || continue
  rel=${f#assets/}
  { printf '%s\n' "$rel"; cat "$f"; } >"$content_seeds/${rel//\//_}"
done

# The import harness keeps its data folder in memory when it can.
tmp=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/findings/$t" "$out/logs"
  extra=()
  [ "$t" = content_fuzz ] && extra+=("$content_seeds")
  TMPDIR=$tmp nice "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/findings/$t/" \
    "$out/corpus/$t" "fuzz/corpus/$t" "${extra[@]}" >"$out/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    cov=$(grep -o 'cov: [0-9]*' "$out/logs/$t.log" | tail -1 || true)
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$t.log" | grep -o '[0-9]*$' || true)
    echo "fuzz: $t ok (${cov:-cov: ?}, ${runs:-?} runs in ${seconds} s)"
  else
    failed=1
    echo "fuzz: $t FOUND A PROBLEM; input in $out/findings/$t/, log $out/logs/$t.log:"
    grep -A30 -m1 'ERROR\|==[0-9]*==\|deadly signal\|uncaught' "$out/logs/$t.log" | head -40 || true
  fi
done
exit $failed
