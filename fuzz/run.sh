#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan in build-fuzz/) and runs each one for a while
# over its corpus. One summary line per target; the exit status is 1 when any target crashed,
# leaked, ran out of memory or broke a property.
#
#   fuzz/run.sh [SECONDS] [TARGET...]     default: 5 seconds, every target of fuzz/targets.txt
#   FUZZ_WORK=DIR fuzz/run.sh 600         the grown corpus lives in DIR (default build-fuzz/work,
#                                         kept and reused by every later run)
#   FUZZ_MERGE=1 fuzz/run.sh 600          also merge what the run learnt into the seeds, fuzz/corpus/
#                                         (minimised by libFuzzer; commit them)
#
# Each finding (crash-*, leak-*, oom-*, timeout-*) is kept as a regression input in
# fuzz/regressions/TARGET/, named by its content's hash: the test build replays every one of them
# on each ./test.sh (ctest -R Fuzz.KeptInputsOf_TARGET), so it fails until the fault is mended, and
# stays as a test afterwards. Commit the file with the fix. Replay one by hand with
# build-fuzz/fuzz/fuzz_TARGET FILE.
#
# A new parser of outside input adds its target to fuzz/CMakeLists.txt and fuzz/targets.txt, and its
# seeds under fuzz/corpus/NAME/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-5}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^\([a-z_]*\) [A-Za-z]*\.cpp$/\1/p' fuzz/targets.txt)
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF -DTARNWICK_TOOLS=OFF -DTARNWICK_ASSETS=OFF >/dev/null
cmake --build build-fuzz --target fuzzers

work="${FUZZ_WORK:-build-fuzz/work}"
mkdir -p "$work" build-fuzz/findings

# One target: fuzzes it, prints its summary line(s), exits 1 when it failed.
fuzz_one() {
  local t="$1"
  local seeds="fuzz/corpus/$t"
  local binary="build-fuzz/fuzz/fuzz_$t"
  if [ ! -d "$seeds" ] || [ ! -x "$binary" ]; then
    echo "fuzz $t: no such target"
    return 1
  fi
  local dir="$work/$t"
  rm -rf "$dir/findings" "$dir/tmp"
  mkdir -p "$dir/corpus" "$dir/findings" "$dir/tmp"
  cp -n "$seeds"/* "$dir/corpus/"
  # Kept findings are fuzzed from too: the mutations around an old fault are where the next one hides.
  if [ -d "fuzz/regressions/$t" ]; then cp -n "fuzz/regressions/$t"/* "$dir/corpus/" 2>/dev/null || true; fi
  local before after runs status=0 failed=0
  before=$(find "$dir/corpus" -type f | wc -l)
  local dict=()
  if [ -f "fuzz/dict/$t.dict" ]; then dict=(-dict="fuzz/dict/$t.dict"); fi
  # The targets make their own data folders under TMPDIR; keep those inside the work folder too.
  TMPDIR="$dir/tmp" "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 \
    -artifact_prefix="$dir/findings/" "${dict[@]}" "$dir/corpus" >"$dir/log" 2>&1 || status=$?
  after=$(find "$dir/corpus" -type f | wc -l)
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$dir/log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $t: ok, ${runs:-no runs}, corpus $before -> $after inputs"
  else
    failed=1
    cp "$dir"/findings/* build-fuzz/findings/ 2>/dev/null || true
    cp "$dir/log" "build-fuzz/findings/$t.log"
    echo "fuzz $t: FAILED (exit $status), log build-fuzz/findings/$t.log:"
    grep -E 'ERROR|SUMMARY|runtime error|property broken|Test unit written' "$dir/log" | head -5 | sed 's/^/    /'
    mkdir -p "fuzz/regressions/$t"
    for f in "$dir"/findings/*; do
      [ -f "$f" ] || continue
      kept="fuzz/regressions/$t/$(basename "$f" | cut -d- -f1)-$(sha1sum "$f" | cut -c1-16)"
      cp "$f" "$kept"
      echo "    kept as a regression input: $kept (commit it with the fix)"
    done
  fi
  if [ "${FUZZ_MERGE:-0}" = 1 ]; then
    "$binary" -merge=1 -rss_limit_mb=2048 -timeout=30 "$seeds" "$dir/corpus" >"$dir/merge.log" 2>&1 &&
      echo "fuzz $t: seeds now $(find "$seeds" -type f | wc -l) inputs" ||
      echo "fuzz $t: merging into the seeds failed, see $dir/merge.log"
  fi
  return "$failed"
}

# The targets run side by side, one a core (FUZZ_JOBS to choose): each still fuzzes for its full
# time on a core of its own. The summaries come out in the targets' order.
side_by_side="${FUZZ_JOBS:-$(nproc)}"
summaries="$work/summaries"
rm -rf "$summaries"
mkdir -p "$summaries"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$side_by_side" ]; do wait -n || true; done
  ( if fuzz_one "$t" >"$summaries/$t.out" 2>&1; then echo 0; else echo 1; fi >"$summaries/$t.status" ) &
done
wait
failed=()
for t in "${targets[@]}"; do
  cat "$summaries/$t.out"
  [ "$(cat "$summaries/$t.status" 2>/dev/null)" = 0 ] || failed+=("$t")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} target(s) failed: ${failed[*]}"
  exit 1
fi
