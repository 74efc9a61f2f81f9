// Starts the game module: a loading bar from the first byte of the WebAssembly, the page's
// cryptography libraries, the canvas sized to its place on the page, and the host simulator.
"use strict";
(() => {
  const fill = document.getElementById("fill");
  const loadText = document.getElementById("loadtext");
  const statusEl = document.getElementById("status");
  const canvas = document.getElementById("game");
  const status = { loadStart: performance.now() };

  function setProgress(f) {
    const pct = Math.round(Math.min(1, f) * 100);
    fill.style.width = pct + "%";
    loadText.textContent = "Loading " + pct + "%";
  }
  function publish() { statusEl.textContent = JSON.stringify(status); }

  // The canvas draws at device pixels of its frame.
  function fitCanvas() {
    const r = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(r.width * dpr));
    canvas.height = Math.max(1, Math.round(r.height * dpr));
  }
  window.addEventListener("resize", fitCanvas);

  // Bytes of a file with progress; the total comes from Content-Length (or the size we expect).
  async function fetchWithProgress(url, onBytes) {
    const res = await fetch(url);
    if (!res.ok) throw new Error(url + ": HTTP " + res.status);
    const total = Number(res.headers.get("Content-Length")) || 0;
    if (!res.body || !total) return new Uint8Array(await res.arrayBuffer());
    const reader = res.body.getReader();
    const out = new Uint8Array(total);
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (got + value.length > out.length) throw new Error(url + ": longer than announced");
      out.set(value, got);
      got += value.length;
      onBytes(got / total);
    }
    return out.subarray(0, got);
  }

  // Host simulator: what a mini-game host would answer the game's calls with.
  const hostLog = document.getElementById("hostlog");
  const host = {
    log(line) { hostLog.textContent += line + "\n"; },
    loginCode() { return document.getElementById("logincode").value; },
    launchQuery() { return document.getElementById("launchquery").value; },
    advertOutcome() { return document.getElementById("adoutcome").value; },
  };
  window.tarnwickHost = host;
  document.getElementById("hosttoggle").onclick = () => document.getElementById("host").classList.toggle("open");
  for (const b of document.querySelectorAll("[data-host]")) {
    b.onclick = () => host.log("host: " + b.dataset.host);
  }

  const params = new URLSearchParams(location.search);
  // ?check runs the backend check instead of the game.
  const check = params.has("check");

  // The game's arguments from the address: ?lang=en, ?scene=NAME, ?seed=N, ?clock=...
  function gameArguments() {
    const args = [];
    for (const key of ["lang", "scene", "seed", "clock"]) {
      if (params.get(key)) args.push("--" + key, params.get(key));
    }
    return args;
  }

  // The persistent folder lives in the browser's storage (IndexedDB): read in before main, written
  // back after saves (at most one write in flight; one more is queued behind it).
  function mountStorage(Module) {
    const FS = Module.FS, dir = "/home/web_user";
    FS.mkdirTree(dir);
    FS.mount(FS.filesystems.IDBFS, {}, dir);
    let busy = false, again = false;
    Module.persist = () => {
      if (busy) { again = true; return; }
      busy = true;
      FS.syncfs(false, (e) => {
        if (e) console.error("storage: " + e);
        busy = false;
        if (again) { again = false; Module.persist(); }
      });
    };
    window.addEventListener("pagehide", () => Module.persist());
    Module.addRunDependency("storage");
    FS.syncfs(true, (e) => {
      if (e) console.error("storage: " + e);
      Module.removeRunDependency("storage");
    });
  }

  // The asset image's files into the module's file system.
  function writeAssets(Module, data, meta) {
    const FS = Module.FS;
    for (const f of meta.files) {
      const at = f.filename.lastIndexOf("/");
      FS.mkdirTree(f.filename.slice(0, at));
      FS.writeFile(f.filename, data.subarray(f.start, f.end), { canOwn: true });
    }
  }

  // ?trackAssets lists the asset files the game opens in status.opened, in order: what a scene
  // needs, for splitting the assets between the first package and the later one.
  function trackOpens(Module) {
    if (!params.has("trackAssets")) return;
    const FS = Module.FS, open = FS.open, seen = new Set();
    status.opened = [];
    FS.open = function (path, flags, mode) {
      const p = typeof path === "string" ? path : "";
      if (p.startsWith("/assets/") && !seen.has(p)) { seen.add(p); status.opened.push(p); publish(); }
      return open.apply(this, arguments);
    };
  }

  async function start() {
    setProgress(0);
    const [aes, legacy, sha2] = await Promise.all([
      import("./vendor/noble-ciphers/aes.js"),
      import("./vendor/noble-hashes/legacy.js"),
      import("./vendor/noble-hashes/sha2.js"),
    ]);
    globalThis.tarnwickCrypto = { ecb: aes.ecb, md5: legacy.md5, sha1: legacy.sha1, sha256: sha2.sha256 };
    const name = check ? "tarnwick-check" : "tarnwick";
    // One bar over everything the first frame needs: the module and, for the game, its assets.
    const parts = check ? [name + ".wasm"] : [name + ".wasm", "assets.data"];
    const fractions = parts.map(() => 0);
    const bar = () => setProgress(0.97 * fractions.reduce((a, b) => a + b, 0) / parts.length);
    const [wasm, data, meta] = await Promise.all([
      ...parts.map((p, i) => fetchWithProgress(p, (f) => { fractions[i] = f; bar(); })),
      check ? null : fetch("assets.js.metadata").then((r) => r.json()),
    ]);
    status.wasmBytes = wasm.length;
    if (data) status.assetBytes = data.length;
    fitCanvas();
    const factory = check ? createTarnwickCheck : createTarnwick;
    const Module = {
      canvas,
      arguments: check ? [] : gameArguments(),
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(wasm, imports).then((r) => done(r.instance, r.module));
        return {};
      },
      preRun: check ? [] : [() => { writeAssets(Module, data, meta); mountStorage(Module); trackOpens(Module); }],
      onStatus(text) {
        Object.assign(status, JSON.parse(text));
        if (status.firstFrame) firstFrame();
        publish();
      },
      print: (t) => { console.log(t); (status.log = status.log || []).push(t); if (status.log.length > 200) status.log.shift(); },
      printErr: (t) => { console.error(t); (status.log = status.log || []).push(t); if (status.log.length > 200) status.log.shift(); },
    };
    // The game's first frame: the first animation frame after main started drawing.
    if (!check) {
      Module.postRun = [() => requestAnimationFrame(() => requestAnimationFrame(() => { status.firstFrame = true; firstFrame(); publish(); }))];
    }
    await factory(Module);
  }

  function firstFrame() {
    if (status.firstFrameMs !== undefined) return;
    status.firstFrameMs = Math.round(performance.now());
    setProgress(1);
    document.getElementById("loading").style.display = "none";
    // What is not needed for the first frame comes now.
    import("./later/later.js").catch(() => {});
  }

  const script = document.createElement("script");
  script.src = new URLSearchParams(location.search).has("check") ? "tarnwick-check.js" : "tarnwick.js";
  script.onload = () => start().catch((e) => { status.error = String(e); publish(); loadText.textContent = "Cannot start: " + e; });
  document.head.appendChild(script);
})();
