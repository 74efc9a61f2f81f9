#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan in build-fuzz/) and runs each one for a while
# over a copy of its seed corpus, so the repository stays clean. One summary line per target; the
# exit status is 1 when any target crashed, leaked, ran out of memory or broke a property.
#
#   fuzz/run.sh [SECONDS] [TARGET...]     default: 5 seconds, every target
#   FUZZ_WORK=DIR fuzz/run.sh 600 save_json   keep the grown corpus and findings in DIR (reused next time)
#
# Targets: config_table local_table save_file save_json preferences number settings protocol. Findings
# (crash-*, leak-*, oom-*, timeout-*) are copied to build-fuzz/findings/; replay one with
# build-fuzz/fuzz/fuzz_TARGET FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-5}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(config_table local_table save_file save_json preferences number settings protocol)
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF -DTARNWICK_TOOLS=OFF -DTARNWICK_ASSETS=OFF >/dev/null
cmake --build build-fuzz --target fuzzers

work="${FUZZ_WORK:-}"
if [ -z "$work" ]; then
  work="$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-fuzz-XXXXXX")"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work" build-fuzz/findings

failed=()
for t in "${targets[@]}"; do
  seeds="fuzz/corpus/$t"
  binary="build-fuzz/fuzz/fuzz_$t"
  if [ ! -d "$seeds" ] || [ ! -x "$binary" ]; then
    echo "fuzz $t: no such target"
    failed+=("$t")
    continue
  fi
  dir="$work/$t"
  mkdir -p "$dir/corpus" "$dir/findings" "$dir/tmp"
  cp -n "$seeds"/* "$dir/corpus/"
  before=$(find "$dir/corpus" -type f | wc -l)
  dict=()
  if [ -f "fuzz/dict/$t.dict" ]; then dict=(-dict="fuzz/dict/$t.dict"); fi
  status=0
  # The targets make their own data folders under TMPDIR; keep those inside the work folder too.
  TMPDIR="$dir/tmp" "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 \
    -artifact_prefix="$dir/findings/" "${dict[@]}" "$dir/corpus" >"$dir/log" 2>&1 || status=$?
  after=$(find "$dir/corpus" -type f | wc -l)
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$dir/log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $t: ok, ${runs:-no runs}, corpus $before -> $after inputs"
  else
    cp "$dir"/findings/* build-fuzz/findings/ 2>/dev/null || true
    cp "$dir/log" "build-fuzz/findings/$t.log"
    echo "fuzz $t: FAILED (exit $status), log build-fuzz/findings/$t.log:"
    grep -E 'ERROR|SUMMARY|runtime error|property broken|Test unit written' "$dir/log" | head -5 | sed 's/^/    /'
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} target(s) failed: ${failed[*]}"
  exit 1
fi
