#!/usr/bin/env bash
# Plays bench/story/story.script (the title, the first room, the map and the car ride) on the
# headless runner with a shot after every wait, in English, Arabic, Japanese and Thai, into
# OUTDIR/runner-shots/LANG/NN.png. The runner is the command given, emulator and all:
#   tools/arm/runner_shots.sh build-arm qemu-aarch64 -L / build-arm/tiaradash
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OUTDIR RUNNER..." >&2; exit 2; }
out=$1; shift
src="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$out/runner-shots"
pids=()
for lang in en ar ja th; do
  dir="$out/runner-shots/$lang"
  mkdir -p "$dir/data"
  awk -v dir="$dir" '{ print } /^wait / { printf "shot %s/%02d.png\n", dir, ++n }' \
    "$src/bench/story/story.script" > "$dir/script.txt"
  "$@" --headless --script "$dir/script.txt" --data-dir "$dir/data" --lang "$lang" \
    > "$dir/out.txt" 2> "$dir/err.txt" &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "the runner failed; see $out/runner-shots/*/err.txt" >&2
    status=1
  fi
done
exit $status
