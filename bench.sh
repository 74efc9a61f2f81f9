#!/usr/bin/env bash
# Builds Release, runs the benchmarks and the whole-process figures (start-up, frame times, memory)
# and prints each budget of DESIGN.md §8 beside its median and p99 as measured now. Ratios come
# from benchmarks that run both sides in one process, so machine noise cancels.
#
#   ./bench.sh                 everything (a few minutes)
#   BENCH_REPETITIONS=N        repetitions of each benchmark (default 3); medians are taken over them
#   JOBS=N                     build jobs
#
# The table goes to stdout; the raw figures stay in build/bench-results/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target tarnwick tarnwick_bench servers ${JOBS:+-j "$JOBS"} >build/.build.log 2>&1 || { tail -30 build/.build.log; exit 1; }
out=build/bench-results
mkdir -p "$out"
reps="${BENCH_REPETITIONS:-3}"

filter='BM_SeaCastStep|BM_ScrapeStageStep|BM_RenderBuildDrawList|BM_RenderBuildTilemap|BM_StartupToFirstSeaFrame'
filter+='|BM_SaveBothRecords_FullWithJson|BM_SaveOverhead|BM_SeaSceneMemory|BM_DrawWidgetsSample'
filter+='|BM_ScrapeStageDrawList|BM_WebPoll50InFlight'
echo "bench: running the benchmarks ($reps repetitions)..." >&2
build/bench/tarnwick_bench --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
  --benchmark_format=json --benchmark_out="$out/bench.json" --benchmark_out_format=json >/dev/null 2>"$out/bench.log"

echo "bench: a scripted headless session drawn in software (--bench)..." >&2
build/tarnwick --bench >"$out/frames.txt" 2>"$out/frames.log"

# Resident memory of the window build in the sea scene (a real window under Xvfb when present).
if command -v xvfb-run >/dev/null; then
  echo "bench: the window build's memory under Xvfb..." >&2
  env -u SDL_VIDEODRIVER xvfb-run -a build/tarnwick --frames 900 --memory --data-dir "$out/window-data" \
    >"$out/memory.txt" 2>"$out/memory.log" || true
fi

python3 - "$out" <<'PY'
import json, os, re, statistics, subprocess, sys
out = sys.argv[1]
runs = {}
for b in json.load(open(f"{out}/bench.json"))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    runs.setdefault(b["run_name"], []).append(b)

def med(values):
    return statistics.median(values) if values else None

def counter(name, key, scale=1.0):
    vals = [r[key] * scale for r in runs.get(name, []) if key in r]
    return med(vals)

def time_us(name):
    vals = []
    for r in runs.get(name, []):
        unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[r["time_unit"]]
        vals.append(r["real_time"] * unit)
    return med(vals)

def pick(prefix):
    for n in runs:
        if n.startswith(prefix):
            return n
    return prefix

frames = open(f"{out}/frames.txt").read()
m = re.search(r"p50 ([\d.]+) ms .*p99 ([\d.]+) ms", frames)
frame_p50, frame_p99 = (float(m.group(1)), float(m.group(2))) if m else (None, None)
window_mb = None
try:
    text = open(f"{out}/memory.txt").read()
    found = re.findall(r"memory in FishingBoats_0[^\n]*resident ([\d.]+) MB", text)
    if found:
        window_mb = float(found[-1])
except FileNotFoundError:
    pass
headless_mb = counter(pick("BM_SeaSceneMemory"), "resident_MB")

sea = pick("BM_SeaCastStep/rawEveryFishDynamic:0")  # raw Box2D with the engine's own layout of bodies
rows = [
    ("sea step during a cast (ms)", "median <= 0.1, p99 <= 0.25",
     counter(sea, "median_us", 1e-3), counter(sea, "p99_us", 1e-3), [(0.1, 0), (0.25, 1)]),
    ("sea step / raw Box2D, same bodies (ratio)", "<= 2", counter(sea, "ratio"), None, [(2, 0)]),
    ("scraping stage step, 10,000 tiles (ms)", "median <= 0.25",
     counter(pick("BM_ScrapeStageStep"), "median_us", 1e-3), counter(pick("BM_ScrapeStageStep"), "p99_us", 1e-3),
     [(0.25, 0)]),
    ("draw list, sea scene (ms)", "<= 0.2", counter(pick("BM_RenderBuildDrawList"), "median_us", 1e-3), None,
     [(0.2, 0)]),
    ("draw list, scraping stage with ~10,000 tiles (ms)", "<= 0.2",
     counter(pick("BM_ScrapeStageDrawList"), "median_us", 1e-3), None, [(0.2, 0)]),
    ("draw list, 10,000-tile map (ms)", "<= 0.2", (time_us(pick("BM_RenderBuildTilemap")) or 0) * 1e-3, None,
     [(0.2, 0)]),
    ("software frame of the sea during a cast, --bench (ms)", "p50 <= 8", frame_p50, frame_p99, [(8, 0)]),
    ("start-up CPU to the first sea frame, headless (ms)", "<= 50",
     (time_us(pick("BM_StartupToFirstSeaFrame")) or 0) * 1e-3, None, [(50, 0)]),
    ("save of both records, no fsync (ms)", "<= 2",
     (time_us(pick("BM_SaveBothRecords_FullWithJson")) or 0) * 1e-3, None, [(2, 0)]),
    ("the same / raw OpenSSL + one write (ratio)", "<= 3", counter(pick("BM_SaveOverhead"), "ratio"), None, [(3, 0)]),
    ("resident memory, window build, sea scene (MB)", "<= 64", window_mb if window_mb else headless_mb, None,
     [(64, 0)]),
    ("a frame with 50 web transfers in flight (ms)", "<= 0.2",
     (time_us(pick("BM_WebPoll50InFlight")) or 0) * 1e-3, None, [(0.2, 0)]),
]

def fmt(v):
    return "—" if v is None else (f"{v:.3f}" if v < 10 else f"{v:.1f}")

print(f"{'budget (DESIGN.md §8)':58} {'limit':28} {'median':>9} {'p99':>9}  verdict")
worst = 0
for name, limit, median, p99, checks in rows:
    values = [median, p99]
    ok = all(values[i] is not None and values[i] <= bound for bound, i in checks)
    verdict = "ok" if ok else "OVER"
    if not ok:
        worst = 1
    print(f"{name:58} {limit:28} {fmt(median):>9} {fmt(p99):>9}  {verdict}")
def browser_row():
    # The start package's gzip size from ./web.sh sizes and the first frame of the last browser test run.
    name, limit = "browser build: start package (MB gzip) / first frame (s)", "<= 4 / <= 3"
    if not os.path.exists("build-web/dist/index.html"):
        return f"{name:58} {limit:28} {'—':>9} {'—':>9}  no browser build (./web.sh build)"
    sizes = subprocess.run(["./web.sh", "sizes"], capture_output=True, text=True).stdout
    main = [l.split() for l in sizes.splitlines() if l.startswith("main package")]
    mb = int(main[0][3]) / 1e6 if main else None
    try:
        with open("build-web/figures.json") as f:
            ms = json.load(f).get("firstFrameMs")
    except (OSError, ValueError):
        ms = None
    seconds = ms / 1000 if ms is not None else None
    if mb is None:
        verdict = "no size (./web.sh sizes failed)"
    elif seconds is None:
        verdict = ("ok" if mb <= 4 else "OVER") + ", first frame not measured (./web.sh test)"
    else:
        verdict = "ok" if mb <= 4 and seconds <= 3 else "OVER"
    return f"{name:58} {limit:28} {fmt(mb):>9} {fmt(seconds):>9}  {verdict}"


print(browser_row())
print()
print("medians over the repetitions; p99 where the benchmark samples each step or frame; memory:",
      "window under Xvfb" if window_mb else "headless (no Xvfb)")
sys.exit(0)
PY
