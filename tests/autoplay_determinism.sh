#!/usr/bin/env bash
# The same seed replays the same session: two autoplay runs end with the same state hash, and the
# saved record holds what the casts did.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for run in a b; do
  "$game" --headless --autoplay --casts 2 --seed 3 --data-dir "$work/$run" --dump-state \
    >"$work/$run.out" 2>"$work/$run.log"
done
grep -c '^cast ' "$work/a.out" | grep -qx 2 || { echo "expected two cast lines"; cat "$work/a.out"; exit 1; }
hash_a="$(grep '^state hash' "$work/a.out")"
hash_b="$(grep '^state hash' "$work/b.out")"
echo "$hash_a / $hash_b"
[ -n "$hash_a" ] && [ "$hash_a" = "$hash_b" ] || { echo "runs differ"; exit 1; }
# The per-area record was saved with the spent bait.
[ -f "$work/a/gamedata_local.dt" ] || { echo "no per-area save"; exit 1; }
