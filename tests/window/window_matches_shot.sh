#!/usr/bin/env bash
# Plays the game in a real window under a virtual X server and checks that what the window
# shows is, pixel for pixel, the frame the runner's `shot` writes.
# usage: window_matches_shot.sh TIARADASH_BINARY
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tool in Xvfb xwd convert compare; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done

. "$(dirname "$0")/xvfb.sh"
# The game too: a failed check must not leave it running (it would keep the caller's files open).
trap 'kill ${game:-} ${xvfb_pid:-} 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" 1280x1024

# Let the title come up, take the shot, then send the game to the background so the window keeps
# showing that very frame while it is captured.
cat >"$work/script.txt" <<SCRIPT
wait 1.5
shot $work/shot.png
background
wait 6
SCRIPT
SDL_AUDIODRIVER=dummy "$bin" --script "$work/script.txt" --data-dir "$work/data" \
    >"$work/game.log" 2>&1 &
game=$!
for _ in $(seq 1 240); do
    [ -f "$work/shot.png" ] && break
    sleep 0.25
done
sleep 1.5
xwd -silent -name "Tiara Dash" >"$work/window.xwd"
kill $game 2>/dev/null || true
wait $game 2>/dev/null || true

convert "$work/window.xwd" "$work/window.png"
size=$(convert "$work/window.png" -format '%wx%h' info:)
[ "$size" = "1024x768" ] || { echo "window is $size, expected 1024x768"; exit 1; }
diff=$(compare -metric AE "$work/shot.png" "$work/window.png" null: 2>&1 || true)
echo "pixels that differ between the window and the shot: $diff"
[ "$diff" = "0" ]
