#!/usr/bin/env bash
# What the game holds when it quits is what is on disk: after a bot session from a fresh save, the
# decrypted area file equals the area record printed at the end (--dump-state), for several seeds;
# and a run stopped by SIGTERM mid-session saves the same way and exits cleanly.
set -euo pipefail
game="$1"
savetool="$2"
casts="${3:-12}"
work="$(mktemp -d)"
# Sessions still running when the script stops early are ended with it.
trap 'for p in $(jobs -p); do kill "$p" 2>/dev/null || true; done; wait || true; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_ADS=complete

# The area line of a dump (the record with "unscaledFishes") against the area file of that folder.
same_as_disk() {
  local out="$1" dir="$2"
  local memory disk
  memory="$(grep '^{"gameId".*"unscaledFishes"' "$out" | tail -1)"
  disk="$("$savetool" decrypt "$dir/gamedata_local.dt")"
  [ -n "$memory" ] || { echo "no area record in the dump"; return 1; }
  [ "$memory" = "$disk" ] || { printf 'memory: %s\ndisk:   %s\n' "$memory" "$disk"; return 1; }
}

# The sessions run side by side; each is checked once it has ended.
seeds=(1 2)
pids=()
for seed in "${seeds[@]}"; do
  mkdir "$work/seed$seed"
  "$game" --headless --autoplay --casts "$casts" --seed "$seed" --data-dir "$work/seed$seed" --dump-state \
    >"$work/$seed.out" 2>"$work/$seed.log" &
  pids+=($!)
done

# SIGTERM after the first cast: the run stops at the end of its frame, saves and exits with 0.
dir="$work/signal"
mkdir "$dir"
"$game" --headless --autoplay --casts 0 --seed 4 --data-dir "$dir" --dump-state >"$work/signal.out" 2>"$work/signal.log" &
pid=$!
for _ in $(seq 1200); do
  grep -q '^cast 1:' "$work/signal.out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -q '^cast 1:' "$work/signal.out" || { echo "no cast before the signal"; exit 1; }
kill -TERM "$pid"
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || { echo "SIGTERM: exit code $code"; tail -20 "$work/signal.log"; exit 1; }
grep -q 'asked to quit, saving' "$work/signal.log" || { echo "SIGTERM: no clean exit"; exit 1; }
same_as_disk "$work/signal.out" "$dir" || { echo "SIGTERM: the area file is not the record at quit"; exit 1; }
echo "SIGTERM: saved and exited cleanly"

for i in "${!seeds[@]}"; do
  seed="${seeds[$i]}"
  wait "${pids[$i]}" || { echo "seed $seed: the game failed"; tail -20 "$work/$seed.log"; exit 1; }
  grep -c '^cast ' "$work/$seed.out" | grep -qx "$casts" || { echo "seed $seed: expected $casts casts"; exit 1; }
  same_as_disk "$work/$seed.out" "$work/seed$seed" || { echo "seed $seed: the area file is not the record at quit"; exit 1; }
  echo "seed $seed: $(grep '^state hash' "$work/$seed.out")"
done
