#!/usr/bin/env bash
# Builds the game for the browser into OUTDIR (index.html and the files it loads):
#   tools/web/build.sh OUTDIR
# Installs the Debian packages it needs, builds the libraries for WebAssembly from Debian's source
# packages into a cache (TD_WEB_CACHE, default build-web/deps; reused by later runs), generates
# the assets with a build for this machine (or takes TD_WEB_ASSETS), cuts the fonts and ICU's
# data, and links the page's program. TD_WEB_TESTS=ON also builds the engine tests for node.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
out=$(realpath -m "$1")
work=$(realpath -m "${TD_WEB_BUILD:-$repo/build-web}")
cache=$(realpath -m "${TD_WEB_CACHE:-$work/deps}")
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8
export JOBS=$jobs
source "$repo/tools/web/env.sh"
step() { echo "== web: $* ($(date +%T))"; }

step "packages"
"$repo/.ci/install-deps"
"$repo/tools/web/install-deps"
"$repo/tools/web/apt-sources.sh"

step "libraries for WebAssembly into $cache"
"$repo/tools/web/deps.sh" "$cache"

assets=${TD_WEB_ASSETS:-}
if [ -z "$assets" ]; then
  step "assets (a build for this machine)"
  cmake -S "$repo" -B "$work/native" -DCMAKE_BUILD_TYPE=Release -DTD_BUILD_TESTS=OFF -DTD_BUILD_BENCH=OFF >/dev/null
  cmake --build "$work/native" --target assets -j"$jobs" >/dev/null
  assets="$work/native/assets"
fi

step "fonts and ICU data"
/usr/bin/python3 "$repo/tools/web/stage.py" --assets "$assets" --sources "$repo" --prefix "$cache" --out "$work/stage"

step "program"
export PKG_CONFIG_LIBDIR="$cache/lib/pkgconfig:$cache/share/pkgconfig" PKG_CONFIG_PATH=""
# A build made against another library cache keeps that cache's paths: it starts anew.
if [ -f "$work/wasm/CMakeCache.txt" ] && ! grep -qxF "TD_WEB_PREFIX:PATH=$cache" "$work/wasm/CMakeCache.txt"; then
  rm -rf "$work/wasm"
fi
emcmake cmake -S "$repo" -B "$work/wasm" -DCMAKE_BUILD_TYPE=Release -DTD_WEB_PREFIX="$cache" \
  -DTD_WEB_STAGE="$work/stage" -DCMAKE_FIND_ROOT_PATH="$cache" -DCMAKE_PREFIX_PATH="$cache" \
  -DTD_BUILD_TESTS="${TD_WEB_TESTS:-OFF}" -DCMAKE_CROSSCOMPILING_EMULATOR="node;--no-experimental-fetch" >/dev/null
# The packed files are not tracked by the build: link again so that they are packed anew.
rm -f "$work/wasm/tiaradash.js" "$work/wasm/tiaradash.data"
cmake --build "$work/wasm" -j"$jobs" --target tiaradash_web
if [ "${TD_WEB_TESTS:-OFF}" = ON ]; then cmake --build "$work/wasm" -j"$jobs"; fi

step "page into $out"
mkdir -p "$out"
rm -rf "$out/fonts" "$out/voice"
cp "$work/wasm/tiaradash.js" "$work/wasm/tiaradash.worker.js" "$work/wasm/tiaradash.wasm" "$work/wasm/tiaradash.data" "$out/"
cp "$repo/tools/web/page/index.html" "$repo/tools/web/page/page.js" "$out/"
cp -r "$work/stage/lazy" "$out/fonts"
cp -r "$work/stage/voice" "$out/voice"
ls -l "$out"/tiaradash.* | awk '{ printf "  %s %d bytes\n", $NF, $5 }'
