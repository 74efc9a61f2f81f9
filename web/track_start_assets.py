"""Writes the start package's list of pictures (web/start-assets.txt): the pictures the page
decodes from its first frame until the first sea scene has settled, in English and in Chinese,
on a first launch (no save). Sounds are not listed: the first frame plays none, and they wait
for the later package as pending clips.

    python3 web/track_start_assets.py build-web/dist web/start-assets.txt

The page runs with ?trackAssets (every file loaded up front, decodes listed in its status),
served on 127.0.0.1 on a free port, in headless Chromium."""
import functools
import http.server
import json
import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from cdp import Browser, find_chromium  # noqa: E402

STATUS = "document.getElementById('status').textContent"
# The decode list settles once the sea scene has drawn its pictures: no new decode for this long.
QUIET_SECONDS = 3
AFTER_FIRST_FRAME = 6


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def decoded_in(chromium, base, lang):
    browser = Browser(chromium, tempfile.mkdtemp(prefix="tw-track-"))
    try:
        browser.open(f"{base}?trackAssets&lang={lang}")
        browser.wait_for(f"(() => {{ const t = {STATUS}; return t && JSON.parse(t).firstFrame; }})()", timeout=90)
        start = time.monotonic()
        last, changed = -1, time.monotonic()
        while True:
            s = json.loads(browser.eval(STATUS))
            n = len(s.get("decoded", []))
            if n != last:
                last, changed = n, time.monotonic()
            if time.monotonic() - start > AFTER_FIRST_FRAME and time.monotonic() - changed > QUIET_SECONDS:
                return s.get("decoded", [])
            time.sleep(0.5)
    finally:
        browser.close()


def main():
    dist, out = sys.argv[1], sys.argv[2]
    chromium = find_chromium()
    if not chromium:
        print("track_start_assets: no Chromium (set TARNWICK_CHROMIUM or install chromium)")
        return 1
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=dist))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        base = f"http://127.0.0.1:{server.server_address[1]}/"
        paths = set()
        for lang in ("en", "zh"):
            paths.update(p[len("/assets/"):] for p in decoded_in(chromium, base, lang) if p.startswith("/assets/"))
    finally:
        server.shutdown()
    with open(out, "w") as f:
        f.write("# Pictures of the browser build's start package: what a first launch decodes up to its\n"
                "# first sea scene (./web.sh track writes this list; everything else comes later).\n")
        for p in sorted(paths):
            f.write(p + "\n")
    print(f"track_start_assets: {len(paths)} pictures in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
