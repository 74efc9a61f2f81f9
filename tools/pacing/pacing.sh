#!/usr/bin/env bash
# The pacing table: the bot plays a fresh save for CASTS casts on each seed, with adverts and
# without (TARNWICK_ADS=unavailable), and one row per run is printed from its summary line.
#   tools/pacing/pacing.sh [GAME] [SEEDS] [CASTS]     (defaults: build/tarnwick, 10, 35)
set -euo pipefail
game="${1:-build/tarnwick}"
seeds="${2:-10}"
casts="${3:-35}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run() {  # mode seed
  local ads=complete
  [ "$1" = without ] && ads=unavailable
  TARNWICK_ADS=$ads "$game" --headless --autoplay --casts "$casts" --seed "$2" --data-dir "$work/$1-$2" \
    >"$work/$1-$2.out" 2>/dev/null || true
}
for mode in with without; do
  for s in $(seq 1 "$seeds"); do run "$mode" "$s" & done
  wait
done
printf '| adverts | seed | casts to first coin upgrade (loop) | casts to area 1 | coins earned | adverts watched | record depth |\n'
printf '|---|---|---|---|---|---|---|\n'
for mode in with without; do
  for s in $(seq 1 "$seeds"); do
    line="$(grep '^autoplay summary' "$work/$mode-$s.out" || echo)"
    depth="$(grep '^cast ' "$work/$mode-$s.out" | grep ': area 0,' | tail -1 | sed 's/.*record depth \([0-9]*\) m.*/\1/')"
    python3 - "$mode" "$s" "$line" "$depth" <<'PY'
import re, sys
mode, seed, line, depth = sys.argv[1:]
m = re.search(r"first coin upgrade at cast (\S+) \(loop (\S+)\), next area's depth at cast (\S+), "
              r"coins earned (\d+), spent \d+, adverts (\d+)", line)
if not m:
    print(f"| {mode} | {seed} | no summary | | | | {depth} |")
else:
    print(f"| {mode} | {seed} | {m[1]} ({m[2]}) | {m[3]} | {m[4]} | {m[5]} | {depth} m |")
PY
  done
done
