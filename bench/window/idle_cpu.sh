#!/usr/bin/env bash
# CPU used by the game in a window on the still title, as a share of one core: the process's own
# user + system time (all its threads, from /proc) over a stretch of wall time, under a virtual
# X server. The title is left alone for a few seconds first, so the start-up is not counted.
# usage: idle_cpu.sh TIARADASH_BINARY [SECONDS]
set -euo pipefail
bin=$1
secs=${2:-10}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
work=$(mktemp -d)
display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $game $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game=$!
sleep 5
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
t0=$(ticks)
start=$(date +%s.%N)
sleep "$secs"
t1=$(ticks)
end=$(date +%s.%N)
python3 -c "
cpu = ($t1 - $t0) / $(getconf CLK_TCK)
wall = $end - $start
print(f'idle title: {100 * cpu / wall:.1f} % of one core ({cpu:.2f} s CPU in {wall:.2f} s)')"
