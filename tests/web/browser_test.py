"""Browser tests of the page in build-web/dist, in headless Chromium. The backend check (?check):
drawing, text, input, sound, requests, a save that survives a reload in the desktop's encrypted
format. The game: the sea scene as the desktop draws it, both languages, a cast by a tap to its
result, a reload that keeps the save, the first sea frame before the later package has come and
its pictures once it has, and a host variant whose host calls the host simulator panel answers.

    python3 tests/web/browser_test.py build-web/dist [--shots DIR]

Prints 'N passed, N failed'; exits 0 only when every check passed."""
import argparse
import functools
import http.client
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(__file__))
from cdp import Browser, find_chromium  # noqa: E402
from png import grid_means, read_png  # noqa: E402


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Page(Quiet):
    """The page's files; /orva/... goes to the loopback publisher API the tests started (the page
    reaches it on its own origin), and /tw-settings.json names that address for the game."""
    upstream = None  # (host, port) of the loopback publisher API, once started
    HOP = {"host", "connection", "keep-alive", "transfer-encoding", "content-length", "origin", "referer"}

    def _proxied(self):
        if not self.path.startswith("/orva/") or not Page.upstream:
            return False
        body = self.rfile.read(int(self.headers.get("Content-Length") or 0))
        conn = http.client.HTTPConnection(*Page.upstream, timeout=30)
        headers = {k: v for k, v in self.headers.items() if k.lower() not in self.HOP}
        conn.request(self.command, self.path[len("/orva"):], body=body or None, headers=headers)
        answer = conn.getresponse()
        data = answer.read()
        conn.close()
        self.send_response(answer.status)
        for k, v in answer.getheaders():
            if k.lower() not in self.HOP:
                self.send_header(k, v)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
        return True

    def do_GET(self):
        if self.path.split("?")[0] == "/tw-settings.json":
            origin = f"http://127.0.0.1:{self.server.server_address[1]}"
            data = json.dumps({"orvaBaseUrl": origin + "/orva/", "orvaCollectBaseUrl": origin + "/orva"}).encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        elif not self._proxied():
            super().do_GET()

    def do_POST(self):
        if not self._proxied():
            self.send_error(405)


def serve(dist):
    handler = functools.partial(Page, directory=dist)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_orva(servers):
    """The loopback publisher API (build/servers orva) on a free port of 127.0.0.1."""
    state = tempfile.mkdtemp(prefix="tw-orva-")
    proc = subprocess.Popen([servers, "orva", state], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = proc.stdout.readline().split()
    if len(line) != 2 or line[0] != "port":
        proc.kill()
        proc.wait()
        raise RuntimeError("servers orva did not start")
    return proc, int(line[1])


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


def find_native(name):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    for build in ("build", "build-test"):
        p = os.path.join(root, build, name)
        if os.access(p, os.X_OK):
            return p
    return None


GRID = (8, 14)
# Mean colours of a grid over the game's canvas, and counts of light pixels in boxes (fractions
# of the canvas), read back from the WebGL canvas.
CANVAS_JS = """(() => { const c = document.getElementById('game'); const o = document.createElement('canvas');
 o.width = c.width; o.height = c.height; const g = o.getContext('2d'); g.drawImage(c, 0, 0);
 const d = g.getImageData(0, 0, c.width, c.height).data; const cols = %d, lines = %d, cells = [];
 for (let gy = 0; gy < lines; ++gy) for (let gx = 0; gx < cols; ++gx) {
  const x0 = Math.floor(gx * c.width / cols), x1 = Math.floor((gx + 1) * c.width / cols);
  const y0 = Math.floor(gy * c.height / lines), y1 = Math.floor((gy + 1) * c.height / lines);
  const s = [0, 0, 0]; let n = 0;
  for (let y = y0; y < y1; y += 2) for (let x = x0; x < x1; x += 2) {
   const i = (y * c.width + x) * 4; s[0] += d[i]; s[1] += d[i + 1]; s[2] += d[i + 2]; ++n; }
  cells.push(s.map(v => v / Math.max(1, n))); }
 const box = (fx0, fy0, fx1, fy1) => { let light = 0, n = 0, mask = '';
  for (let y = Math.floor(fy0 * c.height); y < fy1 * c.height; ++y)
   for (let x = Math.floor(fx0 * c.width); x < fx1 * c.width; ++x) {
    const i = (y * c.width + x) * 4; const on = d[i] > 230 && d[i + 1] > 230 && d[i + 2] > 230;
    light += on; ++n; mask += on ? '1' : '0'; }
  return {light, n, mask}; };
 return JSON.stringify({w: c.width, h: c.height, cells, castLabel: box(0.42, 0.86, 0.78, 0.915),
  panel: box(0.18, 0.33, 0.34, 0.45)}); })()""" % GRID


def canvas(browser):
    return json.loads(browser.eval(CANVAS_JS))


def stored_record(browser, savetool, name):
    """The page's save `name` as JSON (through the desktop's savetool), or None."""
    prefs = json.loads(browser.eval(PREFERENCES_JS) or "null")
    entry = prefs.get("values", {}).get(name, {}).get("value") if isinstance(prefs, dict) else None
    if not isinstance(entry, str):
        return None
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, name)
        with open(path, "w") as f:
            f.write(entry)
        out = subprocess.run([savetool, "decrypt", path], capture_output=True, text=True)
    return json.loads(out.stdout) if out.returncode == 0 and out.stdout.strip() else None


def wait_until(probe, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        v = probe()
        if v:
            return v
        time.sleep(0.5)
    return None


# rAF intervals over `seconds`, measured in the page: mean and 95th percentile, ms.
FRAME_TIMES_JS = """new Promise(r => { const t = []; let last = performance.now(); const end = last + %d;
 const f = (now) => { t.push(now - last); last = now; if (now < end) requestAnimationFrame(f);
  else { t.sort((a, b) => a - b); r(JSON.stringify({mean: t.reduce((a, b) => a + b, 0) / t.length,
   p95: t[Math.floor(t.length * 0.95)], frames: t.length})); } }; requestAnimationFrame(f); })"""


def game_checks(c, chromium, base, shots):
    """The game in the page: the sea scene as the desktop draws it, both languages, a cast by a
    tap to its result, and a reload that keeps the save."""
    savetool, native = find_native("savetool"), find_native("tarnwick")
    fresh = None
    boot = "(() => { const t = document.getElementById('status').textContent; return t && JSON.parse(t).firstFrame ? t : null; })()"
    profile = tempfile.mkdtemp(prefix="tw-game-")
    browser = Browser(chromium, profile)
    try:
        browser.open(base + "?lang=en")
        first = json.loads(browser.wait_for(boot, timeout=60))
        time.sleep(4)  # the boot scene hands over to the sea scene
        en = canvas(browser)
        if shots:
            browser.screenshot(os.path.join(shots, "game-sea-en.png"))
        if native:
            with tempfile.TemporaryDirectory() as d:
                shot = os.path.join(d, "sea.png")
                env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
                subprocess.run([native, "--headless", "--frames", "240", "--size", f"{en['w']}x{en['h']}", "--lang", "en",
                                "--data-dir", os.path.join(d, "data"), "--screenshot", shot],
                               env=env, capture_output=True, timeout=120)
                w, h, rows = read_png(shot)
                # The desktop's fresh record, written when its run ended: what a first launch has.
                out = subprocess.run([savetool, "decrypt", os.path.join(d, "data", "gamedata_local.dt")],
                                     capture_output=True, text=True) if savetool else None
                fresh = json.loads(out.stdout) if out and out.returncode == 0 else None
            want = grid_means(w, h, rows, *GRID)
            diffs = [max(abs(a - b) for a, b in zip(p, q)) for p, q in zip(en["cells"], want)]
            close = sum(d < 30 for d in diffs) / len(diffs)
            c.check("the page's sea scene matches the desktop's picture (90% of the grid within 30 levels)",
                    close >= 0.9, f"{close:.2f} of the cells; worst {max(diffs):.0f}")
        else:
            print("skipped: the sea scene against the desktop's picture (no native build)")
        c.check("the Cast button has its English label", en["castLabel"]["light"] > 80, str(en["castLabel"]["light"]))

        # A tap on Cast: the hook goes down, comes back, and the result shows; the record saves it.
        # A first launch has stored no record yet: it starts as the desktop's fresh one.
        before = (stored_record(browser, savetool, "gamedata_local.dt") if savetool else None) or fresh
        bait = before.get("bait") if before else None
        browser.tap(*browser.eval("(() => { const r = document.getElementById('game').getBoundingClientRect();"
                                  " return [r.left + r.width * 0.5, r.top + r.height * 0.887]; })()"))
        during = json.loads(browser.eval(FRAME_TIMES_JS % 3000))
        if savetool:
            after = wait_until(lambda: (lambda r: r if r and r.get("maxDepth", 0) > 0 else None)(
                stored_record(browser, savetool, "gamedata_local.dt")), 120)
            c.check("a cast started by a tap ends and its result is saved (one bait spent, a depth reached)",
                    after is not None and bait is not None and after.get("bait") == bait - 1,
                    f"before {bait}, after {after and (after.get('bait'), after.get('maxDepth'))}")
        else:
            time.sleep(70)
            after = None
            print("skipped: the cast's saved result (no native savetool)")
        time.sleep(1)
        result = canvas(browser)
        if shots:
            browser.screenshot(os.path.join(shots, "game-cast-result.png"))
        c.check("the result window shows over the sea", result["panel"]["light"] > 0.3 * result["panel"]["n"] or
                sum(result["cells"][GRID[0] * 5 + 2]) / 3 > 200, str(result["panel"]["light"]))
        print(f"figure: game first frame {first.get('firstFrameMs')} ms after navigation start "
              f"(module {first.get('wasmBytes')} bytes, assets {first.get('assetBytes')} bytes); "
              f"during a cast {during['mean']:.1f} ms between frames on average, 95th percentile {during['p95']:.1f} ms")

        browser.reload()
        json.loads(browser.wait_for(boot, timeout=60))
        time.sleep(4)
        if savetool and after:
            kept = stored_record(browser, savetool, "gamedata_local.dt")
            c.check("a reload keeps the game's save", kept is not None and kept.get("bait") == after.get("bait")
                    and kept.get("maxDepth") == after.get("maxDepth"), str(kept and (kept.get("bait"), kept.get("maxDepth"))))
    finally:
        browser.close()

    browser = Browser(chromium, tempfile.mkdtemp(prefix="tw-game-zh-"))
    try:
        browser.open(base + "?lang=zh")
        browser.wait_for(boot, timeout=60)
        time.sleep(4)
        zh = canvas(browser)
        if shots:
            browser.screenshot(os.path.join(shots, "game-sea-zh.png"))
        differ = sum(a != b for a, b in zip(zh["castLabel"]["mask"], en["castLabel"]["mask"])) / zh["castLabel"]["n"]
        c.check("the Cast button has its Chinese label, drawn unlike the English one",
                zh["castLabel"]["light"] > 80 and differ > 0.03, f"{zh['castLabel']['light']} light, {differ:.3f} differ")
    finally:
        browser.close()


# A tap at a point of the game's canvas given as fractions of it.
# Figures measured by this run (the first game frame with the start package only).
FIGURES = {}


def tap_canvas(browser, fx, fy):
    browser.tap(*browser.eval("(() => { const r = document.getElementById('game').getBoundingClientRect();"
                              f" return [r.left + r.width * {fx}, r.top + r.height * {fy}]; }})()"))


def cells_changed(a, b, levels=30):
    """Fraction of the grid's cells whose mean colour moved by more than `levels`."""
    return sum(max(abs(x - y) for x, y in zip(p, q)) > levels for p, q in zip(a["cells"], b["cells"])) / len(a["cells"])


SEA_MAP_BUTTON = (0.90, 0.52)


def later_checks(c, chromium, base, shots):
    """The start package alone draws the first sea scene: the later package is held back in the
    browser until the sea is up; the sea map's picture, which only the later package has, shows
    once the package is let through."""
    browser = Browser(chromium, tempfile.mkdtemp(prefix="tw-later-"))
    try:
        browser.open(base + "?lang=en", hold="*later/assets-later.data*")
        first = json.loads(browser.wait_for(STATUS_WITH % "s.firstFrame", timeout=60))
        time.sleep(4)  # the boot scene hands over to the sea scene
        sea = canvas(browser)
        waiting = json.loads(browser.eval("document.getElementById('status').textContent"))
        c.check("the first sea frame is drawn while the later package is still held back",
                len(browser.held()) == 1 and "allLoadedMs" not in waiting and sea["castLabel"]["light"] > 80,
                f"held {browser.held()}, status {sorted(waiting)}, cast label {sea['castLabel']['light']}")
        tap_canvas(browser, *SEA_MAP_BUTTON)
        time.sleep(2)
        blank = canvas(browser)
        if shots:
            browser.screenshot(os.path.join(shots, "later-held-map.png"))
        browser.release()
        done = json.loads(browser.wait_for(STATUS_WITH % "s.allLoadedMs", timeout=60))
        time.sleep(1.5)
        shown = canvas(browser)
        if shots:
            browser.screenshot(os.path.join(shots, "later-arrived-map.png"))
        changed = cells_changed(blank, shown)
        c.check("pictures that waited for the later package show once it arrives (the sea map's picture)",
                done.get("laterArrived", 0) > 0 and changed > 0.3,
                f"{done.get('laterArrived')} arrived, {changed:.2f} of the grid changed")
        FIGURES["firstFrameMs"] = first.get("firstFrameMs")
        print(f"figure: first frame {first.get('firstFrameMs')} ms after navigation start with the start package "
              f"({first.get('assetBytes')} bytes of assets); later package {done.get('laterBytes')} bytes")
    finally:
        browser.close()


BIGGER_BAG_BUTTON = (0.892, 0.149)
HOST_ASKED = STATUS_WITH % "(s.hostAsked || []).includes('%s')"


def answer_host(browser, call, answer):
    """Chooses `answer` for the waiting `call` in the page's host simulator."""
    browser.wait_for(HOST_ASKED % call, timeout=30)
    browser.eval(f"document.querySelector('#hostasks .ask[data-call=\"{call}\"] button[data-answer=\"{answer}\"]').click()")


def host_checks(c, chromium, base, shots):
    """A publisher-SDK host variant in the page: its host calls wait in the host simulator panel
    for a tester's answer; the SDK logs in at the loopback publisher API with the code given
    there; an advert the tester cancels grants nothing, one the tester completes doubles the bag."""
    servers, savetool = find_native("servers"), find_native("savetool")
    if not servers or not savetool:
        print("skipped: the host simulator against the loopback publisher API (no native servers and savetool)")
        return
    orva, port = start_orva(servers)
    Page.upstream = ("127.0.0.1", port)
    # Wide enough for the panel beside the game's frame.
    browser = Browser(chromium, tempfile.mkdtemp(prefix="tw-host-"), width=1100)
    try:
        browser.open(base + "?variant=pftt&lang=en&settings=tw-settings.json")
        browser.wait_for(HOST_ASKED % "login", timeout=60)
        browser.eval("document.getElementById('logincode').value = 'tester-7'")
        answer_host(browser, "login", "Send code")
        state = wait_until(lambda: (lambda t: t if "tester-7" in t else None)(
            urllib.request.urlopen(f"http://127.0.0.1:{port}/debug/state", timeout=10).read().decode()), 60)
        c.check("the host simulator's login code reaches the loopback publisher API", state is not None)
        browser.wait_for(STATUS_WITH % "s.allLoadedMs", timeout=60)
        time.sleep(5)  # into the sea scene
        before = stored_record(browser, savetool, "gamedata_local.dt") or {}
        bag = before.get("bagCapacity", 10)
        tap_canvas(browser, *BIGGER_BAG_BUTTON)
        answer_host(browser, "advert", "cancel")
        time.sleep(2)
        if shots:
            browser.screenshot(os.path.join(shots, "host-advert-cancelled.png"))
        tap_canvas(browser, *BIGGER_BAG_BUTTON)
        answer_host(browser, "advert", "complete")
        after = wait_until(lambda: (lambda r: r if r and r.get("bagCapacity", 0) > bag else None)(
            stored_record(browser, savetool, "gamedata_local.dt")), 30)
        if shots:
            browser.screenshot(os.path.join(shots, "host-advert-completed.png"))
        c.check("an advert cancelled in the host simulator grants nothing; a completed one doubles the bag once",
                after is not None and after.get("bagCapacity") == 2 * bag,
                f"bag {bag} before, {after and after.get('bagCapacity')} after")
    finally:
        browser.close()
        Page.upstream = None
        orva.terminate()
        orva.wait()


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
    try:
        base = f"http://127.0.0.1:{server.server_address[1]}/"
        game_checks(c, chromium, base, args.shots)
        later_checks(c, chromium, base, args.shots)
        host_checks(c, chromium, base, args.shots)
    finally:
        server.shutdown()
    print(f"browser: {c.passed} passed, {c.failed} failed")
    # ./bench.sh reads the last run's figures beside the page for its budget table.
    with open(os.path.join(args.dist, os.pardir, "figures.json"), "w") as f:
        json.dump(FIGURES, f)
    return 0 if c.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
