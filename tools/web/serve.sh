#!/usr/bin/env bash
# Serves a browser build on this machine only: tools/web/serve.sh OUTDIR PORT, then open
# http://127.0.0.1:PORT/ (add ?automation=1 for the automation interface). It sends the
# cross-origin isolation headers the threaded game needs.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OUTDIR PORT [-q]" >&2; exit 2; }
exec /usr/bin/python3 "$(dirname "$0")/serve.py" "$@"
