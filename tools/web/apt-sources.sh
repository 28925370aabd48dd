#!/usr/bin/env bash
# Makes `apt-get source` work: adds deb-src entries for the mirrors the machine already uses
# (same addresses, suites and components, only the type changed), unless some are there already.
# Needs root (uses sudo otherwise).
set -euo pipefail
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
have_src() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}
if have_src; then exit 0; fi
out=/etc/apt/sources.list.d/tiaradash-web-src
tmp=$(mktemp)
# deb822 files: every stanza of type deb becomes a deb-src stanza.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk 'BEGIN { RS=""; ORS="\n\n" } /(^|\n)Types:[^\n]*deb/ && !/Enabled: *no/ {
         sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >> "$tmp"
done
if [ -s "$tmp" ]; then
  $SUDO install -m 644 "$tmp" "$out.sources"
fi
# One-line format.
if [ -f /etc/apt/sources.list ] && grep -qE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list; then
  sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' /etc/apt/sources.list > "$tmp"
  $SUDO install -m 644 "$tmp" "$out.list"
fi
rm -f "$tmp"
$SUDO apt-get update -qq
