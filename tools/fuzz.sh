#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang and runs each for a given time.
#
#   tools/fuzz.sh [-t SECONDS] [-p] [TARGET...]
#
#   -t SECONDS  time per target (default 60)
#   -p          run the targets in parallel (niced) instead of one after the other
#   TARGET      fuzz_plist fuzz_json fuzz_atlas fuzz_skeleton fuzz_particles fuzz_image
#               fuzz_sampler (default: all)
#
# The build goes to build-fuzz/ (FUZZ_BUILD to change). Each target's corpus lives in
# build-fuzz/corpus/<target>, seeded from the generated assets (ASSETS, default build/assets)
# and the test fixtures, and grows from run to run. A crash, sanitizer report, leak or timeout
# stops that target, leaves its input in build-fuzz/findings/<target>/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60
parallel=0
while getopts "t:p" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    p) parallel=1 ;;
    *) sed -n '2,15p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
all=(fuzz_plist fuzz_json fuzz_atlas fuzz_skeleton fuzz_particles fuzz_image fuzz_sampler)
targets=("${@:-${all[@]}}")
bdir=${FUZZ_BUILD:-build-fuzz}
assets=${ASSETS:-build/assets}
cc=${FUZZ_CC:-$(command -v clang-14 || command -v clang)}
cxx=${FUZZ_CXX:-$(command -v clang++-14 || command -v clang++)}

cmake -S . -B "$bdir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DTD_FUZZ=ON -DTD_BUILD_TESTS=OFF -DTD_BUILD_BENCH=OFF -DTD_BUILD_ASSETS=OFF >/dev/null
cmake --build "$bdir" -j"${FUZZ_JOBS:-6}" --target "${targets[@]}" >/dev/null

[ -d "$assets" ] || echo "fuzz: no assets in $assets; seeding from the test fixtures only" >&2
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
python3 tools/fuzz/make_seeds.py "$assets" tests/engine/anim/fixtures "$seeds"

run_one() {
  local t=$1 corpus=$bdir/corpus/$1 findings=$bdir/findings/$1/
  mkdir -p "$corpus" "$findings" "$bdir/logs"
  [ -d "$seeds/$t" ] && cp -n "$seeds/$t"/* "$corpus"/ 2>/dev/null || true
  # Leaks are checked at exit; rss and per-input time limits catch runaway allocations and hangs.
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
      nice "$bdir/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
      -artifact_prefix="$findings" -print_final_stats=1 "$corpus" >"$bdir/logs/$t.log" 2>&1; then
    echo "$t: ok, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$bdir/logs/$t.log" | grep -o '[0-9]*$') runs" \
      "in ${seconds}s, corpus $(ls "$corpus" | wc -l), $(grep -o 'cov: [0-9]*' "$bdir/logs/$t.log" | tail -1)"
  else
    echo "$t: FAILED (see $bdir/logs/$t.log, input in $findings)"
    grep -m5 -E 'ERROR|runtime error|SUMMARY' "$bdir/logs/$t.log" || true
    return 1
  fi
}

status=0
if [ "$parallel" = 1 ]; then
  pids=()
  for t in "${targets[@]}"; do run_one "$t" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
else
  for t in "${targets[@]}"; do run_one "$t" || status=1; done
fi
exit $status
