#!/usr/bin/env bash
# A player's first click in the real window: under a virtual X server, a mouse click on the title's
# play button (in a window twice the design size, so view pixels and design points differ) opens
# the first room; Escape there, once the back key is on, returns to the title.
# usage: window_mouse_plays.sh TIARADASH_BINARY
set -euo pipefail
bin=$1
work=$(mktemp -d)
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done
. "$(dirname "$0")/xvfb.sh"
# The game too: a failed check must not leave it running (it would keep the caller's files open).
trap 'kill ${game:-} ${xvfb_pid:-} 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" 2100x1600

# The script only waits and dumps; the clicks and keys come from the X server.
cat >"$work/script.txt" <<SCRIPT
wait 4
dump $work/title.json
wait 5
dump $work/room.json
wait 6
dump $work/back.json
SCRIPT
SDL_AUDIODRIVER=dummy "$bin" --script "$work/script.txt" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game=$!
for _ in $(seq 1 240); do
    win=$(xdotool search --name "Tiara Dash" 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.25
done
[ -n "$win" ] || { echo "no window"; cat "$work/game.log"; exit 1; }
xdotool windowsize --sync "$win" 2048 1536
# The dumps come at game times; a slow machine (or a sanitizer build) takes longer to get there.
for _ in $(seq 1 600); do [ -f "$work/title.json" ] && break; sleep 0.1; done
# The play button's centre in design points, read from the dump, doubled for the window.
read -r px py < <(python3 -c "
import json,sys
d=json.load(open('$work/title.json'))
b=[n for n in d['nodes'] if n['name']=='playButton'][0]['box']
print(int((b[0]+b[2]/2)*2), int((768-(b[1]+b[3]/2))*2))")
xdotool mousemove --window "$win" "$px" "$py" click 1
for _ in $(seq 1 600); do [ -f "$work/room.json" ] && break; sleep 0.1; done
xdotool key --window "$win" Escape
for _ in $(seq 1 600); do [ -f "$work/back.json" ] && break; sleep 0.1; done
kill $game 2>/dev/null || true
wait $game 2>/dev/null || true
scene() { python3 -c "import json; print(json.load(open('$1'))['scene'])"; }
echo "title: $(scene "$work/title.json"), after the click: $(scene "$work/room.json"), after Escape: $(scene "$work/back.json")"
[ "$(scene "$work/title.json")" = MainScreen ]
[ "$(scene "$work/room.json")" = HiddenView1 ]
[ "$(scene "$work/back.json")" = MainScreen ]
