#!/usr/bin/env bash
# Set up, build (Release) and run the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "run.sh: no display, running headless autoplay"
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  exec ./build/tarnwick --headless --autoplay "$@"
fi
exec ./build/tarnwick "$@"
