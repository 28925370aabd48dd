#!/usr/bin/env bash
# The keyboard in the real window, under a virtual X server: on the car ride the right arrow key,
# held, holds the forward arrow (the car moves forward, the arrow shows pressed) and letting it go
# releases it; Escape there returns to the title, and Escape on the title closes the window.
# usage: window_keys_drive.sh TIARADASH_BINARY SCRIPT_PREFIX
set -euo pipefail
bin=$1
prefix=$2
work=$(mktemp -d)
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done
. "$(dirname "$0")/xvfb.sh"
# The game too: a failed check must not leave it running (it would keep the caller's files open).
trap 'kill ${game:-} ${xvfb_pid:-} 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x1024

# The script plays to the car ride and then only waits and dumps; the keys come from the X server.
{
    cat "$prefix"
    cat <<SCRIPT
wait 14
dump $work/run.json
wait 3
dump $work/held.json
wait 2
dump $work/released.json
wait 5
dump $work/title.json
wait 30
SCRIPT
} >"$work/script.txt"
# The window's system libraries (D-Bus, the GL driver) keep a few allocations to the end; under
# LeakSanitizer they would turn the clean exit checked here into a failure. Leaks are the headless
# runs' to find.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_AUDIODRIVER=dummy \
    "$bin" --script "$work/script.txt" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game=$!
for _ in $(seq 1 240); do
    win=$(xdotool search --name "Tiara Dash" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.25
done
[ -n "$win" ] || { echo "no window"; cat "$work/game.log"; exit 1; }
waitfor() { for _ in $(seq 1 1200); do [ -f "$1" ] && return 0; sleep 0.05; done; echo "no $1"; exit 1; }

waitfor "$work/run.json"
xdotool keydown --window "$win" Right
waitfor "$work/held.json"
xdotool keyup --window "$win" Right
waitfor "$work/released.json"
xdotool key --window "$win" Escape
waitfor "$work/title.json"
xdotool key --window "$win" Escape
# The window closes by itself, with a clean exit.
for _ in $(seq 1 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
if kill -0 $game 2>/dev/null; then
    echo "Escape on the title did not close the window"
    kill $game
    exit 1
fi
wait $game && code=0 || code=$?

python3 - "$work" "$code" <<'PY'
import json, sys
work, code = sys.argv[1], int(sys.argv[2])
def load(name):
    return json.load(open(f"{work}/{name}.json"))
def node(d, name):
    return [n for n in d["nodes"] if n["name"] == name][0]
run, held, released, title = (load(n) for n in ("run", "held", "released", "title"))
print("scenes:", run["scene"], held["scene"], released["scene"], title["scene"], "exit code:", code)
assert run["scene"] == held["scene"] == released["scene"] == "CarRideView"
assert title["scene"] == "MainScreen"
car = [node(d, "lyrCar")["x"] for d in (run, held, released)]
arrow = [node(d, "imgArrow_1")["scale_x"] for d in (run, held, released)]
print("car x at the run's start, held, released:", car, "forward arrow scale:", arrow)
assert car[1] > car[0] + 200, "the right arrow key drives the car forward"
assert car[2] < car[1], "let go, the car drifts back"
assert abs(arrow[1] - 0.85) < 0.01 and abs(arrow[2] - 1) < 0.01, "the arrow shows pressed while the key is held"
assert code == 0, f"the window closes cleanly (exit code {code})"
PY
