#!/usr/bin/env bash
# A recorded session replays to the same end state: the bot plays through the screens (casts and
# their results, scraping, feeding and the coin reward, the shop, the sea map) while --record writes
# the session down; --replay plays it back headless into a fresh folder from the recorded start
# saves and must print the same state hash. With Xvfb present a short windowed session, stepped by
# real frame times, is recorded and replayed the same way.
set -euo pipefail
game="$1"
savetool="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy TARNWICK_ADS=complete

check() {  # name, recording's output, replay's output
  local a b
  a="$(grep '^state hash' "$2" || true)"
  b="$(grep '^state hash' "$3" || true)"
  echo "$1: recorded '$a', replayed '$b'"
  [ -n "$a" ] && [ "$a" = "$b" ] || { echo "$1: the replay differs"; tail -20 "$3"; exit 1; }
}

# Start from some progress, so the start saves travel in the record: a full bag to scrape and
# enough depth that the bot goes shopping.
mkdir "$work/start"
cat >"$work/area0.json" <<'JSON'
{"gameId":"tarnwick","openId":"local","bait":20,"money":40,"maxDepth":30,"bagCapacity":10,
 "unscaledFishes":[{"id":11001,"value":0,"h":0},{"id":11003,"value":0,"h":0},{"id":11002,"value":0,"h":0}]}
JSON
"$savetool" encrypt "$work/area0.json" "$work/start/gamedata_local.dt" >/dev/null

SDL_VIDEODRIVER=offscreen "$game" --headless --autoplay --casts 3 --seed 9 --data-dir "$work/start" \
  --record "$work/headless.rec" >"$work/rec.out" 2>"$work/rec.log"
grep -q "^cast 3" "$work/rec.out" || { echo "the bot did not play 3 casts"; tail -20 "$work/rec.out"; exit 1; }
SDL_VIDEODRIVER=offscreen "$game" --replay "$work/headless.rec" --data-dir "$work/replay1" >"$work/rep.out" 2>"$work/rep.log"
check headless "$work/rec.out" "$work/rep.out"

if command -v xvfb-run >/dev/null; then
  mkdir "$work/win"
  # The window build leaves a small leak inside the system D-Bus library: not ours to check.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" env -u SDL_VIDEODRIVER xvfb-run -a "$game" --autoplay --casts 1 --seed 4 --data-dir "$work/win" \
    --record "$work/window.rec" >"$work/wrec.out" 2>"$work/wrec.log"
  SDL_VIDEODRIVER=offscreen "$game" --replay "$work/window.rec" --data-dir "$work/replay2" >"$work/wrep.out" 2>"$work/wrep.log"
  check window "$work/wrec.out" "$work/wrep.out"
fi
