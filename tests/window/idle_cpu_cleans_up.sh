#!/usr/bin/env bash
# The idle benchmark, run for a second, reports the title's share of a core and leaves nothing
# of its temporary folder behind (the game it stops writes its store while closing); a game
# that cannot start is reported, not measured as costing nothing.
# usage: idle_cpu_cleans_up.sh TIARADASH_BINARY IDLE_CPU_SCRIPT
set -uo pipefail
bin=$1
bench=$2
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb not installed"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$tmp/runs"
figure=$(TMPDIR=$tmp/runs "$bench" "$bin" 1 2>&1) || fail "the benchmark failed: $figure"
echo "$figure" | grep -Eq '^idle title: [0-9.]+ % of one core' || fail "no figure: $figure"
[ -z "$(ls -A "$tmp/runs")" ] || fail "left behind: $(ls -A "$tmp/runs")"

# A binary that exits at once.
printf '#!/bin/sh\nexit 3\n' >"$tmp/quits"
chmod +x "$tmp/quits"
mkdir "$tmp/runs2"
out=$(TMPDIR=$tmp/runs2 "$bench" "$tmp/quits" 1 2>&1) && fail "a game that quit was measured: $out"
echo "$out" | grep -q "not running" || fail "no word of the game not running: $out"
[ -z "$(ls -A "$tmp/runs2")" ] || fail "left behind after a failed start: $(ls -A "$tmp/runs2")"
echo "ok: $figure; nothing left behind, and a game that quits at once is reported"
