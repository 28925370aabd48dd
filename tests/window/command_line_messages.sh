#!/usr/bin/env bash
# What a person starting the program from a terminal sees: --help prints the usage and exits 0,
# an unknown option is reported with the usage, and without a display the window build says so,
# suggests --headless and exits non-zero instead of running invisibly.
# usage: command_line_messages.sh TIARADASH_BINARY
set -uo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --help >"$work/out" 2>"$work/err"; code=$?
[ $code -eq 0 ] || fail "--help exits $code"
grep -q "^usage: tiaradash" "$work/out" || fail "--help prints no usage: $(cat "$work/out" "$work/err")"
grep -q -- "--headless" "$work/out" || fail "the usage names no --headless"

"$bin" --no-such-option >"$work/out" 2>"$work/err"; code=$?
[ $code -ne 0 ] || fail "an unknown option exits 0"
grep -q "unknown option: --no-such-option" "$work/err" || fail "unknown option not reported: $(cat "$work/err")"
grep -q "^usage: tiaradash" "$work/err" || fail "no usage after an unknown option"

timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    "$bin" --data-dir "$work/data" >"$work/out" 2>"$work/err"; code=$?
[ $code -ne 124 ] || fail "without a display the game kept running"
[ $code -ne 0 ] || fail "without a display the game exits 0"
grep -qi "no display" "$work/err" || fail "no message about the display: $(cat "$work/err")"
grep -q -- "--headless" "$work/err" || fail "no --headless hint: $(cat "$work/err")"
echo "ok: --help, unknown option and no display (exit $code): $(head -n1 "$work/err")"
