#!/usr/bin/env bash
# A player who never gets an advert: from a fresh save the bot (TARNWICK_ADS=unavailable) asks for
# an advert, sees none come and plays on with coins alone: its first coin upgrade comes within two
# loops (cast, scrape, feed), its record depth opens area 1 within one day's 35 bait, and it
# travels there and back. No advert is counted, no dialog is left open and it says why it stopped.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_ADS=unavailable
"$game" --headless --autoplay --casts 35 --until-trip --report --seed 10 --data-dir "$work/data" \
  >"$work/out" 2>"$work/log" || { echo "the game failed"; tail -40 "$work/log"; exit 1; }
fail() { echo "$1"; grep -E '^(cast|autoplay|pace)' "$work/out" | tail -40; exit 1; }

grep -q '^autoplay: back from the trip, stopping' "$work/out" || fail "the bot never came back from area 1"
grep -q '^autoplay: arrived in area 1 ' "$work/out" || fail "no arrival in area 1"
[ "$(grep -c '^pace: cast ' "$work/out")" = "$(grep -c '^cast ' "$work/out")" ] || fail "a cast without its pacing line"
summary="$(grep '^autoplay summary' "$work/out")" || fail "no summary"
python3 - "$summary" <<'PY'
import re, sys
m = re.search(r"first coin upgrade at cast (\d+) \(loop (\d+)\), next area's depth at cast (\d+), "
              r"coins earned (\d+), spent (\d+), adverts (\d+)", sys.argv[1])
assert m, sys.argv[1]
loop, area_cast, earned, spent, adverts = int(m[2]), int(m[3]), int(m[4]), int(m[5]), int(m[6])
assert loop <= 2, f"first coin upgrade in loop {loop}"
assert area_cast <= 35, f"area 1's depth at cast {area_cast}"
assert adverts == 0, f"{adverts} adverts without any advert on offer"
assert 0 < spent <= earned, f"spent {spent} of {earned}"
print(sys.argv[1])
PY
grep -q 'buying Rod level [0-9]* with coins' "$work/out" || fail "no rod level bought with coins"
