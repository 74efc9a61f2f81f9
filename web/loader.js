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

  // Host simulator: a tester answers the host calls the game makes (login code, advert outcome,
  // share, sidebar). Each call waits in the panel with its answers as buttons until one is chosen.
  const hostLog = document.getElementById("hostlog");
  const hostAsks = document.getElementById("hostasks");
  const hostPanel = document.getElementById("host");
  // The buttons a call offers: [label, answer]; the login's answer is the code in its field.
  const answersOf = {
    login: () => [["Send code", () => document.getElementById("logincode").value], ["Fail", () => ""]],
    advert: () => [["complete", () => "complete"], ["cancel", () => "cancel"], ["unavailable", () => "unavailable"]],
    share: () => [["Share done", () => "done"]],
    sidebar: () => [["Enter from sidebar", () => "enter"], ["Stay", () => "stay"]],
  };
  const host = {
    module: null,
    asked: [],
    log(line) { hostLog.textContent += line + "\n"; status.hostLog = hostLog.textContent; publish(); },
    launchQuery() { return document.getElementById("launchquery").value; },
    // From the game: call `id` is waiting.
    ask(id, call, detail) {
      host.log(`game asks: ${call}${detail ? " (" + detail + ")" : ""}`);
      host.asked.push({ id, call, detail });
      status.hostAsked = host.asked.filter((a) => !a.answered).map((a) => a.call);
      publish();
      const row = document.createElement("div");
      row.className = "ask";
      row.dataset.call = call;
      row.append(call + " ");
      for (const [label, value] of (answersOf[call] || (() => [["OK", () => ""]]))()) {
        const b = document.createElement("button");
        b.textContent = label;
        b.dataset.answer = label;
        b.onclick = () => host.answer(id, value(), row);
        row.appendChild(b);
      }
      hostAsks.appendChild(row);
      hostPanel.classList.add("open");
    },
    answer(id, value, row) {
      const a = host.asked.find((x) => x.id === id);
      if (!a || a.answered) return;
      a.answered = true;
      row.remove();
      status.hostAsked = host.asked.filter((x) => !x.answered).map((x) => x.call);
      host.log(`host answers ${a.call}: ${value === "" ? "(failure)" : value}`);
      host.module.ccall("tw_host_answer", "number", ["number", "string"], [id, value]);
    },
  };
  window.tarnwickHost = host;
  document.getElementById("hosttoggle").onclick = () => hostPanel.classList.toggle("open");

  const params = new URLSearchParams(location.search);
  // ?check runs the backend check instead of the game.
  const check = params.has("check");
  const tracking = params.has("trackAssets");

  // The game's arguments from the address: ?lang=en, ?scene=NAME, ?seed=N, ?clock=...
  function gameArguments() {
    const args = [];
    for (const key of ["lang", "scene", "seed", "clock", "host", "variant"]) {
      if (params.get(key)) args.push("--" + key, params.get(key));
    }
    // A hosted run (?host= or a mini-game ?variant=) starts with the panel's launch query.
    if (params.get("launch") !== null) document.getElementById("launchquery").value = params.get("launch");
    if ((params.get("host") || params.get("variant")) && host.launchQuery()) args.push("--launch-query", host.launchQuery());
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

  // ?trackAssets loads every asset before main and lists, in order, the pictures the game decodes
  // (status.decoded) and the other asset files it opens (status.opened): what the first sea frame
  // needs, for web/start-assets.txt (./web.sh track).
  function trackOpens(Module) {
    if (!tracking) return;
    const FS = Module.FS, open = FS.open, seen = new Set();
    status.opened = [];
    status.decoded = [];
    Module.onDecode = (p) => { status.decoded.push(p); publish(); };
    FS.open = function (path, flags, mode) {
      const p = typeof path === "string" ? path : "";
      if (p.startsWith("/assets/") && !p.endsWith(".png") && !seen.has(p)) { seen.add(p); status.opened.push(p); publish(); }
      return open.apply(this, arguments);
    };
  }

  // ?settings=PATH: the game's settings file (server addresses, switches) from the page's own
  // server. Only a path of this origin is taken: a link cannot send the game's requests (saves,
  // logins) to someone else's server.
  async function fetchSettings() {
    const path = params.get("settings");
    if (!path) return null;
    const url = new URL(path, location.href);
    if (url.origin !== location.origin) throw new Error("settings must come from this page's server, not " + url.origin);
    const res = await fetch(url);
    if (!res.ok) throw new Error("settings " + url.pathname + ": HTTP " + res.status);
    const text = await res.text();
    JSON.parse(text);  // a file that is not JSON stops here, with its reason
    return text;
  }

  // The later package: fetched after the first frame, written into the file system, then the
  // game's waiting pictures and sounds take their files.
  async function fetchPackage(dir) {
    const [data, meta] = await Promise.all([
      fetchWithProgress(dir + "assets-later.data", () => {}),
      fetch(dir + "assets-later.js.metadata").then((r) => { if (!r.ok) throw new Error("later package: HTTP " + r.status); return r.json(); }),
    ]);
    return { data, meta };
  }
  function loadLater(Module) {
    if (status.laterStarted) return;
    status.laterStarted = Math.round(performance.now());
    fetchPackage("later/").then(({ data, meta }) => {
      writeAssets(Module, data, meta);
      status.laterBytes = data.length;
      status.laterArrived = Module.ccall("tw_assets_arrived", "number", [], []);
      status.allLoadedMs = Math.round(performance.now());
      publish();
    }).catch((e) => {
      // The game goes on with what it has; pictures that never came stay empty.
      status.laterError = String(e);
      console.error("later package: " + e);
      publish();
    });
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
    const settings = check ? null : await fetchSettings();
    const [wasm, data, meta, later] = await Promise.all([
      ...parts.map((p, i) => fetchWithProgress(p, (f) => { fractions[i] = f; bar(); })),
      check ? null : fetch("assets.js.metadata").then((r) => r.json()),
      tracking ? fetchPackage("later/") : null,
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
      preRun: check ? [] : [() => {
        writeAssets(Module, data, meta);
        // Tracking runs with every file there from the start.
        if (later) writeAssets(Module, later.data, later.meta);
        if (settings) {
          Module.FS.writeFile("/settings.json", settings);
          Module.ENV.TARNWICK_SETTINGS_FILE = "/settings.json";
        }
        mountStorage(Module);
        trackOpens(Module);
      }],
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
    host.module = Module;
    game = Module;
    await factory(Module);
  }
  let game = null;

  function firstFrame() {
    if (status.firstFrameMs !== undefined) return;
    status.firstFrameMs = Math.round(performance.now());
    setProgress(1);
    document.getElementById("loading").style.display = "none";
    // What is not needed for the first frame comes now.
    if (game && !check && !tracking) loadLater(game);
  }

  const script = document.createElement("script");
  script.src = new URLSearchParams(location.search).has("check") ? "tarnwick-check.js" : "tarnwick.js";
  script.onload = () => start().catch((e) => { status.error = String(e); publish(); loadText.textContent = "Cannot start: " + e; });
  document.head.appendChild(script);
})();
