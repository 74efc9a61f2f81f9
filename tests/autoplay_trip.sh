#!/usr/bin/env bash
# A player some way into area 0 (rod level 8, 50 m record, a few fish in the bag): the bot buys
# rod levels until the record depth opens area 1 on the sea map, travels there, casts, and
# travels back. Area 0's bag, meat, coins and gear are what they were when it left, and the
# shared record holds both areas with their record depths. (From a fresh save the same takes
# about 18 casts: `tarnwick --headless --autoplay --casts 0 --until-trip`.)
set -euo pipefail
game="$1"
savetool="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_ADS=complete
mkdir "$work/data"
# Fields left out keep their fresh values; the identifying fields make it a save of ours.
cat >"$work/area0.json" <<'JSON'
{"gameId":"tarnwick","openId":"local","bait":20,"money":12,"maxDepth":50,"rodLevel":8,"bagCapacity":20,
 "unscaledFishes":[{"id":11001,"value":0,"h":0},{"id":11003,"value":0,"h":0},{"id":11002,"value":0,"h":0}]}
JSON
"$savetool" encrypt "$work/area0.json" "$work/data/gamedata_local.dt" >/dev/null
"$game" --headless --autoplay --casts 0 --until-trip --seed 5 --data-dir "$work/data" --dump-state \
  >"$work/out" 2>"$work/log" || { echo "the game failed"; tail -40 "$work/log"; exit 1; }
fail() { echo "$1"; grep -v '^{' "$work/out" | tail -60; exit 1; }

grep -qi 'rod level' "$work/out" || fail "the bot bought no rod level"
left="$(grep -o 'area 1 can be opened; leaving area 0 with .*' "$work/out" | sed 's/.* with //')"
[ -n "$left" ] || fail "area 1 never opened"
grep -q '^autoplay: arrived in area 1 ' "$work/out" || fail "no arrival in area 1"
grep -q '^cast [0-9]*: area 1,' "$work/out" || fail "no cast in area 1"
back="$(grep -o '^autoplay: arrived in area 0 with .*' "$work/out" | sed 's/.* with //')"
[ -n "$back" ] || fail "never came back to area 0"
[ "$left" = "$back" ] || fail "area 0 changed during the trip: left with '$left', came back with '$back'"
grep -q 'back from the trip, stopping' "$work/out" || fail "the bot did not stop after the trip"

union="$(grep '^{"gameId".*"maps"' "$work/out")"
python3 - "$union" <<'PY'
import json, sys
maps = {m["id"]: m["maxDepth"] for m in json.loads(sys.argv[1])["maps"]}
assert maps.get(0, 0) >= 120, f"area 0 record depth {maps.get(0)} below 120 m: {maps}"
assert maps.get(1, 0) > 0, f"no record depth for area 1: {maps}"
print("shared record:", maps)
PY
grep -E '^(cast|autoplay)' "$work/out" | tail -8
