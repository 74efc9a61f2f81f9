#!/usr/bin/env bash
# The seasonal events played by the bot with the clock inside the Dragon Boat festival: a player
# with area 1 open and a rod that reaches the ingredients. The bot fishes the sunny bay until it
# has taken an exchange offer and scraped a word card loose, travels to the jade reef, collects
# dragon scales and fills the first Dragon Gate stage, and stops. The saves hold all of it, and a
# restart of the game reads it back. (The player has played a while: a festival fish caught and
# not yet scraped, a few ingredients, and in the reef a rod that reaches its dragon chests, a hook
# that breaks them and 90 scales kept from before, so the run stays short.)
set -euo pipefail
game="$1"
savetool="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_ADS=complete
clock=2026-12-24T10:00:00
mkdir "$work/data"
# Fields left out keep their fresh values.
cat >"$work/area0.json" <<'JSON'
{"bait":60,"money":300,"maxDepth":150,"rodLevel":14,"matLevel":5,"bagCapacity":2,
 "unscaledFishes":[{"id":11041,"value":0,"h":0}],"duanWu":{"yz":4,"mi":4,"sz":1,"counts":[],"zika":[]}}
JSON
cat >"$work/area1.json" <<'JSON'
{"bait":60,"money":300,"maxDepth":150,"rodLevel":20,"hookLevel":25,"matLevel":5,"bagCapacity":20,
 "longMen":{"cnob":90,"used":0,"cache":0,"progress":0,"finished":false}}
JSON
cat >"$work/union.json" <<'JSON'
{"maps":[{"id":0,"maxDepth":150}],"roles":[0],"ships":[0]}
JSON
"$savetool" encrypt "$work/area0.json" "$work/data/gamedata_local.dt" >/dev/null
"$savetool" encrypt "$work/area1.json" "$work/data/gamedata_local_1.dt" >/dev/null
"$savetool" encrypt "$work/union.json" "$work/data/uniondata_local.dt" >/dev/null
"$game" --headless --autoplay --casts 0 --until-events --seed 6 --clock "$clock" --data-dir "$work/data" --frames 400000 \
  >"$work/out" 2>"$work/log" || { echo "the game failed"; tail -40 "$work/log"; exit 1; }
fail() { echo "$1"; grep -E '^(cast|autoplay)' "$work/out" | tail -60; exit 1; }

grep -q '^autoplay: exchanging ' "$work/out" || fail "the bot took no offer"
grep -q '^autoplay: word card .* unlocked' "$work/out" || fail "the bot unlocked no word card"
grep -q '^autoplay: Dragon Gate stage 1 is full' "$work/out" || fail "the bot filled no Dragon Gate stage"
grep -q 'every event goal is met, stopping' "$work/out" || fail "the bot did not stop at its goals"

# Both areas' records as stored, then what a restarted game reads back.
"$savetool" decrypt "$work/data/gamedata_local.dt" >"$work/area0.saved"
"$savetool" decrypt "$work/data/gamedata_local_1.dt" >"$work/area1.saved"
"$game" --headless --frames 240 --clock "$clock" --data-dir "$work/data" --dump-state >"$work/restart" 2>/dev/null
python3 - "$work/area0.saved" "$work/area1.saved" "$work/restart" <<'PY'
import json, sys
bay = json.load(open(sys.argv[1]))
reef = json.load(open(sys.argv[2]))
assert any(bay["duanWu"]["counts"]), f"no offer taken in the saved bay record: {bay['duanWu']}"
assert bay["duanWu"]["zika"], f"no word card in the saved bay record: {bay['duanWu']}"
assert reef["longMen"]["progress"] >= 1, f"no Dragon Gate stage claimed in the saved reef record: {reef['longMen']}"
# The restart enters the area played last (the reef) and reads its record back.
restart = [json.loads(l) for l in open(sys.argv[3]) if l.startswith("{") and '"longMen"' in l]
assert restart and restart[0]["longMen"] == reef["longMen"], "the restart read another Dragon Gate state"
print("bay: offers", bay["duanWu"]["counts"], "cards", bay["duanWu"]["zika"], "| reef:", reef["longMen"])
PY
grep -E '^autoplay: (exchanging|word card|Dragon Gate|fired)' "$work/out" | head -12
