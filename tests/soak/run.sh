#!/usr/bin/env bash
# Soak: the bot plays for MINUTES of wall time while resident memory, open files and the data
# folder are sampled. After the warm-up (the first two minutes) resident memory may grow by at most
# 1 %, open files not at all, and the data folder never holds a set-aside file nor a temporary
# file that outlives a save (one seen in two samples running; new saves and backups come with new
# areas, so the file count may grow).
#
#   tests/soak/run.sh MINUTES [GAME]       default GAME: the Release build (built into build/)
#   SOAK_WARMUP=SECONDS SOAK_EVERY=SECONDS SOAK_MAX_GROWTH=PERCENT   (defaults 120, 10, 1)
#
# Prints one line per sample and a closing line with the figures; exit status 1 when a limit broke.
set -euo pipefail
cd "$(dirname "$0")/../.."
minutes="${1:?usage: tests/soak/run.sh MINUTES [GAME]}"
game="${2:-}"
if [ -z "$game" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build --target tarnwick ${JOBS:+-j "$JOBS"} >build/.build.log 2>&1 || { tail -30 build/.build.log; exit 1; }
  game=build/tarnwick
fi
warmup="${SOAK_WARMUP:-120}"
every="${SOAK_EVERY:-10}"
max_growth="${SOAK_MAX_GROWTH:-1}"
total=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
[ "$total" -gt "$warmup" ] || { echo "soak: $minutes minutes do not reach past the ${warmup} s warm-up"; exit 2; }

work="$(mktemp -d)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_ADS=complete
"$game" --headless --autoplay --casts 0 --frames 2000000000 --seed 7 --data-dir "$work/data" \
  >"$work/out" 2>"$work/log" &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

sample() {  # rss_kb fds files bytes leftovers
  local rss fds files bytes leftovers
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
  fds=$(ls "/proc/$pid/fd" 2>/dev/null | wc -l)
  files=$(find "$work/data" -type f 2>/dev/null | wc -l)
  # A save in flight has its temporary file for a moment; one still there a sample later is left over.
  find "$work/data" -name '*.tmp-*' -printf '%f\n' 2>/dev/null | sort >"$work/temps.now"
  leftovers=$(( $(find "$work/data" -name '*.corrupt-*' 2>/dev/null | wc -l) +
                $(comm -12 "$work/temps.before" "$work/temps.now" | wc -l) ))
  mv "$work/temps.now" "$work/temps.before"
  bytes=$(du -sb "$work/data" 2>/dev/null | cut -f1)
  echo "$rss $fds $files ${bytes:-0} $leftovers"
}

: >"$work/temps.before"
start=$(date +%s)
base=""
peak_rss=0
worst_leftovers=0
while :; do
  sleep "$every"
  kill -0 "$pid" 2>/dev/null || { echo "soak: the game stopped"; tail -20 "$work/log"; exit 1; }
  now=$(( $(date +%s) - start ))
  read -r rss fds files bytes leftovers < <(sample)
  [ "$leftovers" -gt "$worst_leftovers" ] && worst_leftovers=$leftovers
  casts=$(grep -c '^cast ' "$work/out" || true)
  echo "soak: ${now}s resident ${rss} kB, ${fds} open files, data folder ${files} files ${bytes} bytes, ${casts} casts"
  if [ "$now" -ge "$warmup" ] && [ -z "$base" ]; then base="$rss $fds $files"; fi
  [ -n "$base" ] && [ "$rss" -gt "$peak_rss" ] && peak_rss=$rss
  [ "$now" -ge "$total" ] && break
done

read -r base_rss base_fds base_files <<<"$base"
growth=$(awk -v a="$base_rss" -v b="$peak_rss" 'BEGIN { printf "%.3f", (b - a) * 100.0 / a }')
echo "soak: ${minutes} min, ${casts} casts; after the warm-up resident ${base_rss} -> peak ${peak_rss} kB (${growth} %), open files ${base_fds} -> ${fds}, data folder files ${base_files} -> ${files} (${bytes} bytes), ${worst_leftovers} set-aside or left-over temporary files"
ok=1
awk -v g="$growth" -v m="$max_growth" 'BEGIN { exit !(g <= m) }' || { echo "soak: resident memory grew more than ${max_growth} %"; ok=0; }
[ "$fds" -le "$base_fds" ] || { echo "soak: open files grew"; ok=0; }
[ "$worst_leftovers" -eq 0 ] || { echo "soak: set-aside or left-over temporary files in the data folder"; ls -la "$work/data"; ok=0; }
[ "$casts" -gt 0 ] || { echo "soak: no cast was played"; ok=0; }
[ "$ok" -eq 1 ]
