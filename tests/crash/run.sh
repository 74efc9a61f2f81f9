#!/usr/bin/env bash
# Kills saving children with SIGKILL and checks every store after each kill (see CrashHarness.cpp).
#
#   tests/crash/run.sh [KILLS] [STORE...]     default 1000 kills per store; stores: saves preferences
#   CRASH_SEED=N tests/crash/run.sh 200       repeat the kill moments of an earlier run
#
# Builds the harness in the Release tree (build/; JOBS=N limits the build jobs) and prints one line of counts per store; the exit
# status is 1 when anything was lost, went backwards, could not be read or left a temporary file.
set -euo pipefail
cd "$(dirname "$0")/../.."
kills="${1:-1000}"
shift || true
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target crash_harness ${JOBS:+-j "$JOBS"} >build/.build.log 2>&1 || { tail -30 build/.build.log; exit 1; }
exec build/tests/crash_harness "$kills" "$@"
