#!/usr/bin/env bash
# Headless shots of the title in each of the 55 languages (as a stored choice) and of the open
# language chooser at the top, the middle (while dragging, with its bar) and the end of its list,
# plus contact sheets of the titles. Not part of the test suite: run it by hand and look.
#   tests/game/language/shots/make_shots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=${1:?build dir}; out=${2:?output dir}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
game() { "$build/tiaradash" --headless --resources "$build/assets" "$@" >/dev/null 2>&1; }

for i in $(seq 0 54); do
  printf 'wait 3.6\nshot %s/title_%02d.png\n' "$out" "$i" > "$out/title_$i.txt"
  game --script "$out/title_$i.txt" --data-dir "$out/data_$i" --set IsLocalAppLanguage=true --set MyMultiLanguageID="$i" &
  if (( i % 8 == 7 )); then wait; fi
done
wait

# Drags that stop dead before lifting, so the list lands where they put it.
drag() { printf 'down 512 110\nmove 512 %s\nmove 512 %s\nup 512 %s\n' "$((110 + $1))" "$((110 + $1))" "$((110 + $1))"; }
{
  printf 'wait 3\ntap 57 540\nwait 1\nshot %s/chooser_top.png\n' "$out"
  for _ in 1 2 3 4; do drag 500; done
  printf 'down 512 110\nmove 512 301\nmove 512 301\nframes 1\nshot %s/chooser_middle.png\nup 512 301\nwait 1.5\n' "$out"
  for _ in 1 2 3 4 5; do drag 500; done
  printf 'wait 2\nshot %s/chooser_end.png\n' "$out"
} > "$out/chooser.txt"
game --script "$out/chooser.txt" --data-dir "$out/data_chooser"

/usr/bin/python3 "$here/title_sheet.py" "$out"
rm -rf "$out"/data_* "$out"/*.txt
echo "shots in $out"
