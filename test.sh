#!/usr/bin/env bash
# Set up, build a Debug build with ASan+UBSan, run every test. With clang present, every fuzz target
# also runs for a few seconds first (fuzz/run.sh); ctest's summary stays the closing output.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON >/dev/null
cmake --build build-test
fuzz_failed=0
if command -v clang++ >/dev/null; then
  fuzz/run.sh 5 || fuzz_failed=1
fi
# The browser build's tests, when this machine has Chromium and the page was built (./web.sh build);
# the page is brought up to date first.
web_failed=0
if [ -f build-web/dist/index.html ] && command -v emcc >/dev/null && command -v chromium >/dev/null; then
  ./web.sh build >/dev/null && python3 tests/web/browser_test.py build-web/dist || web_failed=1
else
  echo "test.sh: browser tests skipped (they need Chromium, emscripten and the page: ./web.sh build)"
fi
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
if [ "$web_failed" -ne 0 ]; then
  echo "test.sh: the browser tests failed (see the browser lines above)"
  exit 1
fi
if [ "$fuzz_failed" -ne 0 ]; then
  echo "test.sh: the fuzz smoke run failed (see the fuzz lines above)"
  exit 1
fi
