#!/usr/bin/env bash
# CPU used by the game in a window on the still title, as a share of one core: the process's own
# user + system time (all its threads, from /proc) over a stretch of wall time, under a virtual
# X server, split into the game's main thread (stepping, drawing, copying the frame out) and the
# other threads (a software GL driver's workers, the sound mixer). The title is left alone for a
# few seconds first, so the start-up is not counted.
# usage: idle_cpu.sh TIARADASH_BINARY [SECONDS]
set -euo pipefail
bin=$1
secs=${2:-10}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
work=$(mktemp -d)
# The server picks a free display number itself and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
game=
# The folder goes once the game and the server have exited: a game still closing writes its store.
cleanup() {
    kill $game $xvfb 2>/dev/null || true
    wait $game $xvfb 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 1 120); do
    grep -q '^[0-9]' "$work/display" && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
    sleep 0.25
done
grep -q '^[0-9]' "$work/display" || { echo "Xvfb gave no display number within 30 s"; exit 1; }
display=:$(head -n 1 "$work/display" | tr -dc '0-9')
DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game=$!
sleep 5
# A game that did not come up (or went) would read as an idle title costing nothing.
running() { kill -0 "$game" 2>/dev/null || { echo "the game is not running:"; cat "$work/game.log"; exit 1; }; }
running
# "main other" clock ticks so far; the main thread's id is the process's.
ticks() {
    local main=0 other=0 t
    for t in /proc/"$game"/task/*; do
        local n
        n=$(awk '{print $14 + $15}' "$t/stat" 2>/dev/null || echo 0)
        if [ "${t##*/}" = "$game" ]; then main=$((main + n)); else other=$((other + n)); fi
    done
    echo "$main $other"
}
read -r m0 o0 < <(ticks)
start=$(date +%s.%N)
sleep "$secs"
read -r m1 o1 < <(ticks)
end=$(date +%s.%N)
running
python3 -c "
hz, wall = $(getconf CLK_TCK), $end - $start
main, other = ($m1 - $m0) / hz, ($o1 - $o0) / hz
pc = lambda s: f'{100 * s / wall:.1f} %'
print(f'idle title: {pc(main + other)} of one core ({main + other:.2f} s CPU in {wall:.2f} s): '
      f'main thread {pc(main)}, other threads {pc(other)}')"
