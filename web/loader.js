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

  async function start() {
    setProgress(0);
    const [aes, legacy, sha2] = await Promise.all([
      import("./vendor/noble-ciphers/aes.js"),
      import("./vendor/noble-hashes/legacy.js"),
      import("./vendor/noble-hashes/sha2.js"),
    ]);
    globalThis.tarnwickCrypto = { ecb: aes.ecb, md5: legacy.md5, sha1: legacy.sha1, sha256: sha2.sha256 };
    const wasm = await fetchWithProgress("tarnwick.wasm", (f) => setProgress(f * 0.95));
    status.wasmBytes = wasm.length;
    fitCanvas();
    const params = new URLSearchParams(location.search);
    await createTarnwick({
      canvas,
      lang: params.get("lang") || "",
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(wasm, imports).then((r) => done(r.instance, r.module));
        return {};
      },
      onStatus(text) {
        Object.assign(status, JSON.parse(text));
        if (status.firstFrame && status.firstFrameMs === undefined) {
          status.firstFrameMs = Math.round(performance.now());
          setProgress(1);
          document.getElementById("loading").style.display = "none";
          // What is not needed for the first frame comes now.
          import("./later/later.js").catch(() => {});
        }
        publish();
      },
      print: (t) => console.log(t),
      printErr: (t) => console.error(t),
    });
  }

  const script = document.createElement("script");
  script.src = "tarnwick.js";
  script.onload = () => start().catch((e) => { status.error = String(e); publish(); loadText.textContent = "Cannot start: " + e; });
  document.head.appendChild(script);
})();
