"""Browser tests of the page in build-web/dist, in headless Chromium: the page starts and draws,
its save survives a reload, and the stored file is the desktop's encrypted format.

    python3 tests/web/browser_test.py build-web/dist [--shots DIR]

Prints 'N passed, N failed'; exits 0 only when every check passed."""
import argparse
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(__file__))
from cdp import Browser, find_chromium  # noqa: E402


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(dist):
    handler = functools.partial(Quiet, directory=dist)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        print(("ok     " if ok else "FAILED ") + name + (f"  ({detail})" if detail and not ok else ""))
        if ok:
            self.passed += 1
        else:
            self.failed += 1


def status(browser):
    text = browser.wait_for("(() => { const s = document.getElementById('status').textContent;"
                            " return s && JSON.parse(s).firstFrame ? s : null; })()", timeout=60)
    return json.loads(text)


SAVE_NAME = "webcheck_local.dt"
# preferences.json as the page stored it (the browser's storage holds the persistent folder).
PREFERENCES_JS = """new Promise(r => { const q = indexedDB.open('/home/web_user'); q.onsuccess = () => {
  const t = q.result.transaction('FILE_DATA').objectStore('FILE_DATA')
      .get('/home/web_user/.local/share/tarnwick/preferences.json');
  t.onsuccess = () => r(t.result && t.result.contents ? new TextDecoder().decode(t.result.contents) : null); };
  q.onerror = () => r(null); })"""


# The page's status once the condition on it (`s`) holds.
STATUS_WITH = ("(() => { const t = document.getElementById('status').textContent;"
               " const s = t ? JSON.parse(t) : {}; return %s ? t : null; })()")


def find_savetool():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    for build in ("build", "build-test"):
        p = os.path.join(root, build, "savetool")
        if os.access(p, os.X_OK):
            return p
    return None


def near(rgb, want, tol):
    return rgb is not None and all(abs(a - b) <= tol for a, b in zip(rgb, want))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("dist")
    ap.add_argument("--shots", help="folder for the page's screenshots")
    args = ap.parse_args()
    chromium = find_chromium()
    if not chromium:
        print("browser tests skipped: no Chromium (set TARNWICK_CHROMIUM or install chromium)")
        return 0
    server = serve(args.dist)
    url = f"http://127.0.0.1:{server.server_address[1]}/?check"
    c = Checks()
    profile = tempfile.mkdtemp(prefix="tw-profile-")
    browser = Browser(chromium, profile)
    try:
        browser.open(url)
        first = status(browser)
        c.check("the page loads its module and draws a first frame", first.get("webgl") is True,
                json.dumps(first))
        # Sky of the portrait frame, a quarter down the middle: (0.55, 0.78, 0.95) in 8 bits.
        c.check("the WebGL frame shows the sky colour", near(first.get("skyPixel"), (140, 199, 242), 3),
                str(first.get("skyPixel")))
        # Labels drawn through the game's text layout with glyphs from the browser's fonts.
        text = first.get("textPixels", {})
        c.check("English and Chinese labels reach the screen",
                text.get("en", 0) > 200 and text.get("zh", 0) > 200, str(text))
        c.check("the first launch finds no save and writes one",
                first.get("launches") == 1 and first.get("saved") is True, json.dumps(first))
        c.check("the loading bar is gone once the first frame is drawn",
                browser.eval("document.getElementById('loading').style.display") == "none")
        prefs = json.loads(browser.wait_for(PREFERENCES_JS, timeout=20))
        entry = prefs.get("values", {}).get(SAVE_NAME, {}).get("value") if isinstance(prefs, dict) else None
        c.check("the save is in the browser's storage under its file name", isinstance(entry, str), str(prefs))
        savetool = find_savetool()
        if savetool and isinstance(entry, str):
            with tempfile.TemporaryDirectory() as d:
                path = os.path.join(d, SAVE_NAME)
                with open(path, "w") as f:
                    f.write(entry)
                out = subprocess.run([savetool, "decrypt", path], capture_output=True, text=True)
                plain = out.stdout.strip()
                c.check("the desktop's savetool reads the page's save", out.returncode == 0 and
                        json.loads(plain or "null") == {"launches": 1}, out.stdout + out.stderr)
        else:
            print("skipped: the page's save against savetool (no native build with savetool)")
        # A tap and a click at the canvas's middle reach the engine as pointer 0 at the middle of
        # the drawing buffer.
        box = browser.eval("(() => { const c = document.getElementById('game'); const r = c.getBoundingClientRect();"
                           " return [r.left + r.width / 2, r.top + r.height / 2, c.width / 2, c.height / 2,"
                           " r.left + r.width / 4, r.top + r.height / 4]; })()")
        browser.tap(box[0], box[1])
        tapped = json.loads(browser.wait_for(STATUS_WITH % "s.taps >= 1"))
        tap = tapped.get("lastTap") or [0, 0, -1]
        c.check("a tap on the canvas is a pointer down where it touched",
                abs(tap[0] - box[2]) <= 2 and abs(tap[1] - box[3]) <= 2 and tap[2] == 0, str(tapped))
        browser.click(box[4], box[5])
        clicked = json.loads(browser.wait_for(STATUS_WITH % "s.taps >= 2"))
        tap = clicked.get("lastTap") or [0, 0, -1]
        c.check("a mouse click is a pointer down too", clicked.get("taps") == 2 and
                abs(tap[0] - box[2] / 2) <= 2 and abs(tap[1] - box[3] / 2) <= 2, str(clicked))
        timed = json.loads(browser.wait_for(STATUS_WITH % "s.frameWorkMs !== undefined"))
        # Requests through fetch to this server, each ending as the libcurl client's would.
        asked = json.loads(browser.wait_for(STATUS_WITH % "s.requests && Object.keys(s.requests).length == 4"))
        requests = asked["requests"]
        for key, result, code, found in (("file", "ok", 200, True), ("missing", "http status", 404, False),
                                           ("capped", "too large", 200, False), ("notHttp", "refused", 0, False)):
            r = requests.get(key, {})
            c.check(f"a fetch request ({key}) ends as '{result}'",
                    r.get("result") == result and r.get("status") == code and r.get("found") == found, str(r))
        # A quarter-second tone through Web Audio: playing when started, ended 1.5 s later.
        sound = json.loads(browser.wait_for(STATUS_WITH % "s.soundLater !== undefined"))
        c.check("a sound plays through Web Audio and ends",
                sound.get("soundAtStart") == "playing" and sound.get("soundLater") == "ended", str(sound))
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
            browser.screenshot(os.path.join(args.shots, "first-frame.png"))
        browser.reload()
        second = status(browser)
        c.check("a reload keeps the save", second.get("launches") == 2, json.dumps(second))
        print(f"figure: first frame {first.get('firstFrameMs')} ms after navigation start, "
              f"module {first.get('wasmBytes')} bytes; frame work {timed.get('frameWorkMs'):.2f} ms "
              f"(worst {timed.get('frameWorstWorkMs'):.2f}), {timed.get('frameIntervalMs'):.1f} ms between frames")
    finally:
        browser.close()
        server.shutdown()
    print(f"browser: {c.passed} passed, {c.failed} failed")
    return 0 if c.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
