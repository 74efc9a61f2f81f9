#!/usr/bin/env bash
# The browser build.
#   ./web.sh build         install what is missing, build, write the page to build-web/dist/
#   ./web.sh serve [PORT]  serve build-web/dist/ on 127.0.0.1 (default port 8080)
#   ./web.sh test          the browser tests in headless Chromium (installs Chromium when missing)
#   ./web.sh sizes         sizes of the page's files, plain and gzip-compressed
#   ./web.sh track         lists the pictures the first sea frame draws into web/start-assets.txt
# The native build (./run.sh, ./test.sh) does not use any of this.
set -euo pipefail
cd "$(dirname "$0")"
export NODE_PATH=/usr/share/nodejs CCACHE_BASEDIR="$PWD"

# Debian packages: the compiler, the header-only libraries the game includes, stb_image.
WEB_PACKAGES=(emscripten cmake ninja-build nlohmann-json3-dev libspdlog-dev libfmt-dev
              libbox2d-dev libssl-dev libcurl4-openssl-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
              libsdl2-image-dev libstb-dev python3)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web.sh: installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Box2D 2.4's sources, the same Debian version as the desktop build's libbox2d-dev, through apt's
# own source download (checked against the archive's signed index) with a source list of our own
# under build-web/apt: the machine's apt configuration is left as it is.
BOX2D_DIR=build-web/box2d-src
fetch_box2d() {
  [ -f "$BOX2D_DIR/src/dynamics/b2_world.cpp" ] && return 0
  local version apt=build-web/apt
  version="$(dpkg-query -W -f='${source:Version}' libbox2d-dev)"
  rm -rf "$apt" "$BOX2D_DIR"
  mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/get"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$apt/parts/debian-src.sources"
  fi
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt/parts/debian-src.list"
  fi
  local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$PWD/$apt/parts"
              -o "Dir::State::Lists=$PWD/$apt/lists" -o Debug::NoLocking=1)
  echo "web.sh: fetching the sources of box2d $version"
  apt-get "${opts[@]}" update -qq
  (cd "$apt/get" && apt-get "${opts[@]}" source --download-only -qq "box2d=$version" 2>&1 | grep -v "unsandboxed" || true)
  local orig
  orig="$(ls "$apt"/get/box2d_*.orig.tar.* | head -1)"
  mkdir -p "$BOX2D_DIR"
  tar xf "$orig" -C "$BOX2D_DIR" --strip-components=1
}

# The game's pictures and sounds: the generated ones of a desktop build (made first when there is
# none), with the files under assets/ over them, in two file system images: the start package
# (what the first sea frame needs, web/start-assets.txt, and every table and text) that the page
# loads before main, and later/assets-later.data that it fetches after the first frame.
pack_assets() {
  local dist="$1" generated="" stage=build-web/assets-stage
  for b in build build-test; do
    [ -f "$b/assets/contentgen.stamp" ] && generated="$b/assets" && break
  done
  if [ -z "$generated" ]; then
    ./scripts/setup.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build --target game_assets
    generated=build/assets
  fi
  rm -rf "$stage"
  mkdir -p "$stage"
  cp -r "$generated"/. "$stage"/
  cp -r assets/. "$stage"/
  rm -f "$stage/contentgen.stamp"
  python3 web/split_assets.py "$stage" web/start-assets.txt build-web/assets-start build-web/assets-later
  local packer=/usr/share/emscripten/tools/file_packager.py
  (cd build-web && python3 "$packer" assets.data --preload "assets-start@/assets" \
      --js-output=assets.js --separate-metadata >/dev/null 2>&1 &&
   python3 "$packer" assets-later.data --preload "assets-later@/assets" \
      --js-output=assets-later.js --separate-metadata >/dev/null 2>&1)
  cp build-web/assets.data build-web/assets.js.metadata "$dist/"
  cp build-web/assets-later.data build-web/assets-later.js.metadata "$dist/later/"
}

build() {
  install_missing "${WEB_PACKAGES[@]}"
  # Node.js may come from elsewhere than Debian's package; only its absence needs installing.
  command -v npm >/dev/null || install_missing nodejs npm
  (cd web && npm install --silent --no-package-lock)
  fetch_box2d
  cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=cmake/EmscriptenDebian.cmake -DTARNWICK_BOX2D_SOURCE="$PWD/$BOX2D_DIR" >/dev/null
  cmake --build build-web -j "${WEB_JOBS:-8}"
  local dist=build-web/dist
  rm -rf "$dist"
  mkdir -p "$dist/vendor/noble-ciphers" "$dist/vendor/noble-hashes" "$dist/later"
  cp web/index.html web/loader.js build-web/web/tarnwick.js build-web/web/tarnwick.wasm \
     build-web/web/tarnwick-check.js build-web/web/tarnwick-check.wasm "$dist/"
  pack_assets "$dist"
  cp web/node_modules/@noble/ciphers/*.js "$dist/vendor/noble-ciphers/"
  cp web/node_modules/@noble/hashes/*.js "$dist/vendor/noble-hashes/"
  cp web/node_modules/@noble/ciphers/LICENSE "$dist/vendor/noble-ciphers/"
  cp web/node_modules/@noble/hashes/LICENSE "$dist/vendor/noble-hashes/"
  echo "web.sh: the page is in $dist (./web.sh serve)"
}

sizes() {
  local dist=build-web/dist
  [ -f "$dist/index.html" ] || { echo "web.sh: no page yet (./web.sh build)"; exit 1; }
  python3 - "$dist" <<'PY'
import gzip, os, sys
dist = sys.argv[1]
groups = {"main": 0, "later": 0}
gz = {"main": 0, "later": 0}
for root, _, files in os.walk(dist):
    for f in sorted(files):
        p = os.path.join(root, f)
        data = open(p, "rb").read()
        g = len(gzip.compress(data, 9))
        key = "later" if os.path.relpath(p, dist).startswith("later") else "main"
        groups[key] += len(data); gz[key] += g
        print(f"{os.path.relpath(p, dist):45} {len(data):>10} {g:>10}")
for k in groups:
    print(f"{k + ' package':45} {groups[k]:>10} {gz[k]:>10}  (bytes, gzip -9)")
PY
}

case "${1:-}" in
  build) build ;;
  serve)
    [ -f build-web/dist/index.html ] || build
    port="${2:-8080}"
    echo "web.sh: http://127.0.0.1:$port/"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/dist ;;
  test)
    [ -f build-web/dist/index.html ] || build
    command -v chromium >/dev/null || install_missing chromium
    exec python3 tests/web/browser_test.py build-web/dist ;;
  sizes) sizes ;;
  track)
    [ -f build-web/dist/index.html ] || build
    command -v chromium >/dev/null || install_missing chromium
    python3 web/track_start_assets.py build-web/dist web/start-assets.txt ;;
  *) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
