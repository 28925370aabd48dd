#!/usr/bin/env bash
# The story benchmark over a short stretch of the walk, and a scene benchmark, leave nothing of
# their data folders behind in TMPDIR.
# usage: bench_cleans_up.sh BENCH_STORY BENCH_RIVERSIDE
set -uo pipefail
story=$1
scene=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$(TMPDIR=$tmp "$story" --walk --from ride1 --to spa --unpaced 2>&1) || fail "bench_story failed: $out"
echo "$out" | grep -q "peak resident" || fail "bench_story gave no report: $out"
[ -z "$(ls -A "$tmp")" ] || fail "bench_story left behind: $(ls -A "$tmp")"

out=$(TMPDIR=$tmp "$scene" --benchmark_filter=BM_RiversideBuild --benchmark_min_time=0.01 2>&1) ||
    fail "the scene benchmark failed: $out"
[ -z "$(ls -A "$tmp")" ] || fail "the scene benchmark left behind: $(ls -A "$tmp")"
echo "ok: nothing left behind"
