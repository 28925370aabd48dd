// The page around the game: loading, drawing the frames on the canvas (letterboxed, at the
// screen's density), fingers,
// keys, background/foreground, sound, lasting progress, and the
// automation interface (window.tiaraDash) when opened with ?automation=1.
"use strict";
(function () {
  const DESIGN_W = 1024, DESIGN_H = 768;
  const params = new URLSearchParams(location.search);
  const automation = params.get("automation") === "1";
  // A player's page fetches a language's fonts when it is in use; automation has them all from
  // the start, as native runs do, unless asked to fetch as a player's page (fonts=chosen).
  const fontsWhenChosen = !automation || params.get("fonts") === "chosen";
  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d", { alpha: false });
  const loading = document.getElementById("loading");

  // --- options: URL parameters of the command line's names -------------------------------------
  const args = ["--resources", "/assets", "--data-dir", "/data/"];
  if (automation) args.push("--headless");
  let lang = params.get("lang");
  if (!lang && !automation) lang = (navigator.language || "").slice(0, 2).toLowerCase();
  if (lang) args.push("--lang", lang);
  if (params.get("seed")) args.push("--seed", params.get("seed"));
  for (const v of params.getAll("set")) args.push("--set", v);
  for (const v of params.getAll("option")) args.push("--option", v);

  let fontManifest = null;
  let fontsArriving = null;  // a Promise while a chosen language's fonts are on their way
  let FSref = null;
  let api = null;  // the program's functions, once it runs
  let started = false;
  let firstFrameAt = 0;
  let filesInAt = 0;

  // --- loading progress ----------------------------------------------------------------------
  function showProgress(fraction, text) {
    loading.querySelector(".fill").style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
    if (text) loading.querySelector(".text").textContent = text;
  }
  function failed(text) {
    loading.style.display = "";
    loading.classList.add("failed");
    loading.querySelector(".text").textContent = text;
  }

  // --- lasting progress: /data in IndexedDB ----------------------------------------------------
  let syncing = null, syncAgain = false, vanishedRetries = 0;
  function persist() {
    if (!FSref) return Promise.resolve();
    if (syncing) { syncAgain = true; return syncing; }
    syncing = new Promise((resolve) => {
      FSref.syncfs(false, (err) => {
        // A file that went while it was being saved (a temporary file renamed by the
        // picture-saving thread) makes the whole save fail: it is done again.
        if (err && err.errno === 44 && vanishedRetries < 3) { ++vanishedRetries; syncAgain = true; }
        else if (err) console.warn("tiaradash: cannot save the progress:", err);
        else vanishedRetries = 0;
        resolve();
      });
    }).then(() => {
      syncing = null;
      if (syncAgain) { syncAgain = false; return persist(); }
    });
    return syncing;
  }
  function persisted() { return syncing ? syncing.then(persisted) : Promise.resolve(); }
  // The store and the saved picture are written to a temporary file that then replaces the old
  // one; any file completed under /data is saved to IndexedDB straight after.
  function watchDataFolder(FS) {
    const rename = FS.rename, close = FS.close;
    FS.rename = function (from, to) {
      const r = rename.apply(this, arguments);
      if (String(to).startsWith("/data/")) queueMicrotask(persist);
      return r;
    };
    FS.close = function (stream) {
      const writing = stream && stream.path && (stream.flags & 3) !== 0;
      const r = close.apply(this, arguments);
      if (writing && String(stream.path).startsWith("/data/")) queueMicrotask(persist);
      return r;
    };
  }

  // --- fonts fetched apart from the main package ------------------------------------------------
  function storedLanguage(FS) {
    try {
      const text = FS.readFile("/data/UserDefault.plist", { encoding: "utf8" });
      if (!/<key>IsLocalAppLanguage<\/key>\s*<true\/>/.test(text)) return null;
      const m = /<key>MyMultiLanguageID<\/key>\s*<integer>(\d+)<\/integer>/.exec(text);
      return m && fontManifest ? fontManifest.codes[Number(m[1])] : null;
    } catch (e) {
      return null;
    }
  }
  // Fetches the font files not fetched yet; resolves with the paths of those that arrived. A
  // face packed cut to the language names is replaced: the old file is unlinked first, so a
  // face the game has open keeps reading the bytes it opened.
  const fontsFetched = new Set();
  function fetchFontFiles(files) {
    const fresh = files.filter((f) => !fontsFetched.has(f));
    for (const f of fresh) fontsFetched.add(f);
    return Promise.all(fresh.map((f) => fetch("fonts/" + f).then((r) => {
      if (!r.ok) throw new Error("fonts/" + f + ": " + r.status);
      return r.arrayBuffer();
    }).then((buf) => ({ path: "/" + f, bytes: new Uint8Array(buf) })).catch((e) => {
      console.warn("tiaradash: font:", e);
      fontsFetched.delete(f);
      return null;
    }))).then((fonts) => fonts.filter(Boolean));
  }
  function writeFontFiles(FS, fonts) {
    for (const { path, bytes } of fonts) {
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      if (FS.analyzePath(path).exists) FS.unlink(path);
      FS.writeFile(path, bytes);
    }
    return fonts.map((f) => f.path);
  }
  function fetchFonts(FS, files) { return fetchFontFiles(files).then((fonts) => writeFontFiles(FS, fonts)); }
  let fontsBeforeStart = [];
  function fontsFor(code) { return (fontManifest && fontManifest.byLanguage[code]) || []; }

  // A language's voice lines (the game plays the English ones where a language's are missing).
  let voiceManifest = null;
  const voicesFetched = new Set();
  function fetchVoice(FS, code) {
    if (!code || !voiceManifest || !voiceManifest[code] || voicesFetched.has(code)) return Promise.resolve();
    voicesFetched.add(code);
    const dir = "/assets/voice/" + code;
    FS.mkdirTree(dir);
    return Promise.all(voiceManifest[code].map((f) => fetch("voice/" + code + "/" + encodeURIComponent(f))
      .then((r) => { if (!r.ok) throw new Error("voice/" + code + "/" + f + ": " + r.status); return r.arrayBuffer(); })
      .then((buf) => FS.writeFile(dir + "/" + f, new Uint8Array(buf)))));
  }
  function languagesInUse(FS) { return [...new Set([lang || "en", storedLanguage(FS)].filter(Boolean))]; }

  const page = {
    // Called in the program's preRun: main() waits for every dependency added here.
    beforeStart(FS, IDBFS, addDep, removeDep) {
      FSref = FS;
      filesInAt = performance.now();
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      addDep("td-page");
      const manifest = fetch("fonts/fonts.json").then((r) => r.ok ? r.json() : null).catch(() => null);
      const voices = fetch("voice/voice.json").then((r) => r.ok ? r.json() : null).catch(() => null);
      const data = new Promise((resolve) => FS.syncfs(true, (err) => {
        if (err) console.warn("tiaradash: cannot read the saved progress:", err);
        resolve();
      }));
      Promise.all([manifest, voices, data]).then(([m, v]) => {
        fontManifest = m;
        voiceManifest = v;
        watchDataFolder(FS);
        // Automation runs see every font and their languages' voices from the start, as native
        // runs do; a player's page fetches the fonts of the languages it starts in, the other
        // fonts and the voices after the title.
        const wanted = new Set(fontsWhenChosen ? [...fontsFor(lang), ...fontsFor(storedLanguage(FS))] : (m ? m.all : []));
        const voice = automation ? languagesInUse(FS).map((code) => fetchVoice(FS, code)) : [];
        return Promise.all([fetchFontFiles([...wanted]).then((f) => { fontsBeforeStart = f; }), ...voice]);
      }).catch((e) => console.warn("tiaradash: fonts:", e)).then(() => {
        filesInAt = performance.now();
        removeDep("td-page");
      });
    },
    // The game speaks language `index` (its column in the texts) from now on: its voice lines
    // and fonts are fetched. True when fonts are on their way: the game waits for them, and is
    // handed them (fontsAdded) whatever arrives.
    languageInUse(index) {
      const code = fontManifest && fontManifest.codes[Number(index)];
      if (!code || !FSref) return false;
      if (!automation) fetchVoice(FSref, code).catch((e) => console.warn("tiaradash: voice:", e));
      if (!fontsWhenChosen || !fontsFor(code).some((f) => !fontsFetched.has(f))) return false;
      const arriving = fetchFonts(FSref, fontsFor(code)).then((paths) => {
        api.fontsAdded(paths.join("\n"));
      }).finally(() => { if (fontsArriving === arriving) fontsArriving = null; });
      fontsArriving = arriving;
      return true;
    },
    // Called by main(), once the packed files are in place: the fonts fetched before start go
    // over the packed faces cut to the language names.
    beforeMain() {
      writeFontFiles(FSref, fontsBeforeStart);
      fontsBeforeStart = [];
    },
    offerDownload(path, name) {
      const bytes = FSref.readFile(path);
      const url = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
      const a = document.createElement("a");
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
    },
  };

  // After the title's first frame a player's page fetches the voice lines of its languages.
  function fetchVoicesInUse() {
    if (automation) return;
    for (const code of languagesInUse(FSref)) fetchVoice(FSref, code).catch((e) => console.warn("tiaradash: voice:", e));
  }

  // --- sound: Web Audio, started by the first touch ------------------------------------------
  const audio = (function () {
    let ac = null, musicGain = null, effectsGain = null;
    const buffers = new Map();
    let music = null;  // {path, loop, source, startedAt, offset, paused, ended}
    const effects = new Map();  // id -> {path, loop, source, startedAt, offset, paused}
    function buffer(path) {
      if (!buffers.has(path)) {
        const bytes = FSref.readFile(path);
        buffers.set(path, ac.decodeAudioData(bytes.slice().buffer).catch((e) => {
          console.warn("tiaradash: cannot decode", path, e);
          return null;
        }));
      }
      return buffers.get(path);
    }
    function start(item, gain, onEnd) {
      if (!ac || item.paused || item.source) return;
      const token = {};
      item.token = token;
      buffer(item.path).then((buf) => {
        if (!buf || item.token !== token || item.paused || item.stopped) return;
        const src = ac.createBufferSource();
        src.buffer = buf;
        src.loop = item.loop;
        src.connect(gain);
        src.onended = () => { if (item.source === src && !item.paused) { item.source = null; onEnd(); } };
        const offset = item.loop ? item.offset % buf.duration : item.offset;
        if (!item.loop && offset >= buf.duration) { onEnd(); return; }
        src.start(0, offset);
        item.source = src;
        item.startedAt = ac.currentTime - offset;
      });
    }
    function halt(item) {
      item.token = null;
      if (item.source) {
        if (ac) item.offset = ac.currentTime - item.startedAt;
        const s = item.source;
        item.source = null;
        try { s.stop(); } catch (e) { /* already ended */ }
      }
    }
    return {
      unlock() {
        if (!ac) {
          const AC = window.AudioContext || window.webkitAudioContext;
          if (!AC) return;
          ac = new AC();
          musicGain = ac.createGain(); musicGain.connect(ac.destination);
          effectsGain = ac.createGain(); effectsGain.connect(ac.destination);
          musicGain.gain.value = this.musicVolume; effectsGain.gain.value = this.effectsVolume;
          // Music asked for before the first touch starts now; effects that loop too.
          if (music) start(music, musicGain, () => { music.ended = true; });
          for (const [id, e] of effects) if (e.loop) start(e, effectsGain, () => effects.delete(id));
        }
        if (ac.state === "suspended") ac.resume();
      },
      suspend() { if (ac) ac.suspend(); },
      resume() { if (ac) ac.resume(); },
      musicVolume: 1, effectsVolume: 1,
      playMusic(path, loop) {
        if (music) { music.stopped = true; halt(music); }
        music = { path, loop: !!loop, offset: 0, paused: false, ended: false };
        start(music, musicGain, () => { music.ended = true; });
      },
      pauseMusic() { if (music) { halt(music); music.paused = true; } },
      resumeMusic() { if (music && music.paused) { music.paused = false; start(music, musicGain, () => { music.ended = true; }); } },
      stopMusic() { if (music) { music.stopped = true; halt(music); music = null; } },
      musicActive() { return !!music && !music.ended; },
      setMusicVolume(v) { this.musicVolume = v; if (musicGain) musicGain.gain.value = v; },
      playEffect(path, id, loop) {
        const e = { path, loop: !!loop, offset: 0, paused: false };
        effects.set(id, e);
        if (ac) start(e, effectsGain, () => effects.delete(id));
        else if (!e.loop) effects.delete(id);  // a short sound before the first touch is not kept
      },
      stopEffect(path, id) { const e = effects.get(id); if (e) { e.stopped = true; halt(e); effects.delete(id); } },
      stopAllEffects() { for (const e of effects.values()) { e.stopped = true; halt(e); } effects.clear(); },
      pauseAllEffects() { for (const e of effects.values()) { halt(e); e.paused = true; } },
      resumeAllEffects() { for (const [id, e] of effects) if (e.paused) { e.paused = false; start(e, effectsGain, () => effects.delete(id)); } },
      setEffectsVolume(v) { this.effectsVolume = v; if (effectsGain) effectsGain.gain.value = v; },
      preloadEffect(path) { if (ac) buffer(path); },
    };
  })();

  // --- drawing -------------------------------------------------------------------------------
  // Only the part of the frame drawn since the last present is copied to the canvas.
  let imageData = null, imageFresh = true;
  // The program's memory as it is now: a worker thread may have grown it, and Module.HEAPU8 is
  // renewed only when the main thread's own glue notices.
  function heapBytes(at, length) {
    const memory = Module.wasmMemory;
    return memory ? new Uint8Array(memory.buffer, at, length) : Module.HEAPU8.subarray(at, at + length);
  }
  function present() {
    const w = api.width(), h = api.height();
    if (w <= 0 || h <= 0) return;
    const resized = canvas.width !== w || canvas.height !== h;
    if (resized) { canvas.width = w; canvas.height = h; }
    if (!imageData || imageData.width !== w || imageData.height !== h) {
      imageData = ctx.createImageData(w, h);
      imageFresh = true;
    }
    const p = api.changedPixels();
    const changed = heapBytes(api.changed(), 16);
    let [x, y, bw, bh] = new Int32Array(changed.buffer, changed.byteOffset, 4);
    // A new canvas or image holds nothing yet: all of the frame goes in.
    if (resized || imageFresh) { x = 0; y = 0; bw = w; bh = h; imageFresh = false; }
    if (bw > 0 && bh > 0) {
      const data = imageData.data;
      if (bw === w) {
        data.set(heapBytes(p + y * w * 4, bh * w * 4), y * w * 4);
      } else {
        for (let row = y; row < y + bh; ++row) data.set(heapBytes(p + (row * w + x) * 4, bw * 4), (row * w + x) * 4);
      }
      ctx.putImageData(imageData, 0, 0, x, y, bw, bh);
    }
    if (!firstFrameAt) {
      firstFrameAt = performance.now();
      loading.style.display = "none";
      window.tiaraDash.firstFrameMs = firstFrameAt - filesInAt;
      setTimeout(fetchVoicesInUse, 0);
    }
  }

  // The frame keeps 4:3 inside the window (letterboxed), scaled to its whole size. A player's
  // page has the engine draw it at the screen's own pixels (devicePixelRatio times its CSS
  // size), so that text is set sharp; at most kMaxScale times the design, and less while frames
  // run long (frameCost). Automation draws the design frame, as the native shots are.
  // An automation page may ask for a player's drawing (scale=device) or a scale of its own
  // (scale=N, 1 to 4) to look at or time; its shots are then of the frame's own size.
  // A page starts at no more than kStartScale (2.25 times the design's pixels) and goes up to
  // kMaxScale only where frames are cheap.
  const kMaxScale = 2, kStartScale = 1.5;
  const scaleParam = params.get("scale");
  const fixedScale = automation && scaleParam !== "device";
  let renderScale = 1;
  let scaleCeiling = kStartScale;  // moved by the frames' cost (frameCost)
  function wantedScale(cssW) {
    if (scaleParam && scaleParam !== "device") {
      const n = Number(scaleParam);
      return n >= 1 && n <= 4 ? n : 1;
    }
    if (fixedScale) return 1;
    return Math.min(scaleCeiling, Math.max(1, Math.round(cssW * (window.devicePixelRatio || 1)) / DESIGN_W));
  }

  // Drawing costs about the square of the scale. Where two half seconds' frames in a row take
  // more than kSlowFrameMs (their median; a slow device, a busy scene) the scale steps down to what should
  // cost kAimFrameMs, never below the design's; after two seconds of frames (medians) under
  // kCheapFrameMs it steps up. The half second after a change is not counted: it repaints every
  // label and the whole frame.
  const kSlowFrameMs = 10, kAimFrameMs = 7, kCheapFrameMs = 5, kScaleStep = 0.85;
  let costs = [], costsSince = 0, cheapHalves = 0, slowHalves = 0;
  function frameCost(ms, now) {
    if (fixedScale) return;
    if (!costsSince) costsSince = now;
    costs.push(ms);
    if (now - costsSince < 500) return;
    // The median: a scene's arrival (its pictures decoded) is not what its frames cost.
    const median = costs.sort((a, b) => a - b)[costs.length >> 1], counted = costs.length;
    costs = [];
    costsSince = now;
    const before = renderScale;
    if (median > kSlowFrameMs && renderScale > 1) {
      // Two half seconds in a row: a moment's work (a scene arriving) passes by itself.
      if (++slowHalves < 2) return;
      slowHalves = 0;
      const step = Math.min(kScaleStep, Math.max(0.6, Math.sqrt(kAimFrameMs / median)));
      scaleCeiling = Math.max(1, renderScale * step);
      cheapHalves = 0;
    } else if (median < kCheapFrameMs && scaleCeiling < kMaxScale) {
      slowHalves = 0;
      if (++cheapHalves >= 4) {  // half seconds
        scaleCeiling = Math.min(kMaxScale, scaleCeiling / kScaleStep);
        cheapHalves = 0;
      }
    } else {
      cheapHalves = slowHalves = 0;
    }
    layout();
    if (renderScale !== before) {
      costsSince = now + 500;
      window.tiaraDash.scaleChanges.push({ frame: frameTimes.length, frames: counted, ms: +median.toFixed(2), scale: renderScale });
    }
  }
  function layout() {
    const W = window.innerWidth, H = window.innerHeight;
    const fit = Math.min(W / DESIGN_W, H / DESIGN_H);
    const cssW = Math.max(1, Math.floor(DESIGN_W * fit)), cssH = Math.max(1, Math.floor(DESIGN_H * fit));
    canvas.style.width = cssW + "px";
    canvas.style.height = cssH + "px";
    if (!started) return;
    const wanted = wantedScale(cssW);
    if (wanted !== renderScale) {
      renderScale = wanted;
      api.setScale(renderScale);
      window.tiaraDash.renderScale = renderScale;
    }
  }
  window.addEventListener("resize", layout);
  // A change of density (the page moved to another screen, zoom) fires no resize everywhere.
  (function watchDensity() {
    if (!window.matchMedia) return;
    const q = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    const again = () => { layout(); watchDensity(); };
    if (q.addEventListener) q.addEventListener("change", again, { once: true });
  })();
  layout();

  // --- input: pointers as fingers ------------------------------------------------------------
  const fingers = new Map();  // pointerId -> touch id
  function touchId() {
    for (let i = 0; ; ++i) if (![...fingers.values()].includes(i)) return i;
  }
  // In pixels of the engine's frame (the canvas takes its size at the next present).
  function framePoint(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * api.width() / r.width, (e.clientY - r.top) * api.height() / r.height];
  }
  function pointer(phase) {
    return (e) => {
      if (!started || automation) return;
      e.preventDefault();
      if (phase === 0) {
        audio.unlock();
        if (fingers.has(e.pointerId)) return;
        fingers.set(e.pointerId, touchId());
        try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* not capturable */ }
      }
      const id = fingers.get(e.pointerId);
      if (id === undefined) return;
      const [x, y] = framePoint(e);
      api.touch(phase, id, x, y);
      if (phase >= 2) fingers.delete(e.pointerId);
    };
  }
  canvas.addEventListener("pointerdown", pointer(0));
  canvas.addEventListener("pointermove", pointer(1));
  canvas.addEventListener("pointerup", pointer(2));
  canvas.addEventListener("pointercancel", pointer(3));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  const ARROWS = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3 };
  window.addEventListener("keydown", (e) => {
    if (!started || automation) return;
    audio.unlock();
    if (e.key === "Escape" || e.key === "Backspace" || e.key === "GoBack" || e.key === "BrowserBack") {
      e.preventDefault();
      if (!e.repeat) api.back();
    } else if (e.key in ARROWS) {
      e.preventDefault();
      if (!e.repeat) api.key(ARROWS[e.key], 1);
    }
  });
  window.addEventListener("keyup", (e) => {
    if (started && !automation && e.key in ARROWS) api.key(ARROWS[e.key], 0);
  });
  window.addEventListener("blur", () => {
    if (started && !automation) for (const k of Object.values(ARROWS)) api.key(k, 0);
  });
  // The browser's back gesture: the page keeps one history entry of its own and takes a step
  // back to it as the game's back key.
  if (!automation) {
    history.pushState({ tiaradash: true }, "");
    window.addEventListener("popstate", () => {
      if (started) api.back();
      history.pushState({ tiaradash: true }, "");
    });
  }

  // --- background / foreground ---------------------------------------------------------------
  let hidden = false;
  function setHidden(h) {
    if (!started || automation || h === hidden) return;
    hidden = h;
    if (h) { api.background(); audio.suspend(); persist(); }
    else { api.foreground(); audio.resume(); lastTime = performance.now(); }
  }
  document.addEventListener("visibilitychange", () => setHidden(document.visibilityState === "hidden"));
  window.addEventListener("pagehide", () => { setHidden(true); persist(); });
  window.addEventListener("pageshow", () => setHidden(document.visibilityState === "hidden"));

  // --- a player's frames: 1/60 s steps kept to the display's clock ---------------------------
  let lastTime = 0, owed = 0;
  function playFrame(now) {
    requestAnimationFrame(playFrame);
    if (hidden) return;
    if (!lastTime) lastTime = now;
    owed += Math.min(0.25, (now - lastTime) / 1000);
    lastTime = now;
    let steps = 0;
    const t0 = performance.now();
    while (owed >= 1 / 60 - 0.002 && steps < 4) { api.frame(1 / 60); owed -= 1 / 60; ++steps; }
    if (owed > 1 / 30) owed = 0;  // fell far behind: start over from now
    if (steps) {
      present();
      const t1 = performance.now();
      frameCost((t1 - t0) / steps, t1);
    }
  }

  // --- automation: scripts of the headless commands on the fixed clock -------------------------
  let output = null;
  const frameTimes = [], presentTimes = [];
  let queue = Promise.resolve();
  const yieldNow = (function () {
    const ch = new MessageChannel(), waiting = [];
    ch.port1.onmessage = () => waiting.shift()();
    return () => new Promise((r) => { waiting.push(r); ch.port2.postMessage(0); });
  })();
  const paced = params.get("pace") === "raf";
  function runScript(script) {
    return new Promise((resolve, reject) => {
      output = [];
      api.scriptLoad(String(script));
      const step = async () => {
        let sliceStart = performance.now();
        for (;;) {
          let t0 = performance.now();
          let r = api.scriptFrame();
          if (r === 2) {
            // The game waits for a chosen language's fonts: the clock stands still until they
            // are in, then the frame runs.
            if (fontsArriving) await fontsArriving; else api.fontsAdded("");
            t0 = sliceStart = performance.now();
            api.scriptStep();
            r = 1;
          }
          if (r !== 1) {
            const text = output.join("");
            output = null;
            await persisted();
            if (r < 0) reject(new Error(lastError || "script failed")); else resolve(text);
            return;
          }
          const t1 = performance.now();
          present();
          const t2 = performance.now();
          frameTimes.push(t2 - t0);
          presentTimes.push(t2 - t1);
          frameCost(t2 - t0, t2);
          if (paced) { await new Promise((r2) => requestAnimationFrame(r2)); sliceStart = performance.now(); }
          else if (performance.now() - sliceStart > 12) { await yieldNow(); sliceStart = performance.now(); }
        }
      };
      step().catch(reject);
    });
  }
  let lastError = "";

  let readyResolve, readyReject;
  const ready = new Promise((res, rej) => { readyResolve = res; readyReject = rej; });
  window.tiaraDash = {
    automation,
    ready,
    run(script) {
      if (!automation) return Promise.reject(new Error("open the page with ?automation=1 to run scripts"));
      const job = queue.then(() => ready).then(() => runScript(script));
      queue = job.catch(() => {});
      return job;
    },
    // Every frame's time in milliseconds (running and drawing it), for measurements.
    frameTimes,
    // Of which copying the frame to the canvas.
    presentTimes,
    // A file of the page's file system (a shot, the store), as bytes.
    readFile(path) { return FSref.readFile(path); },
    // The font files fetched apart so far (fonts/fonts.json names them).
    fontsFetched() { return [...fontsFetched]; },
    firstFrameMs: null,
    // Frame pixels per design point (1 in automation), and its changes by frame cost.
    renderScale: 1,
    scaleChanges: [],
  };

  // --- the program -----------------------------------------------------------------------------
  // Its threads share memory, which the browser gives only to a cross-origin isolated page
  // (served with Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy:
  // require-corp, as tools/web/serve.sh does).
  if (!window.crossOriginIsolated || typeof SharedArrayBuffer === "undefined") {
    const why = "This page must be served with cross-origin isolation (the headers Cross-Origin-Opener-Policy: " +
      "same-origin and Cross-Origin-Embedder-Policy: require-corp; tools/web/serve.sh sends them).";
    failed(why);
    readyReject(new Error(why));
    ready.catch(() => {});
    return;
  }
  window.Module = {
    arguments: args,
    canvas,
    tdPage: page,
    tdAudio: audio,
    print(text) {
      if (output) output.push(text + "\n");
      else console.log(text);
    },
    printErr(text) {
      if (output && /^script line /.test(text)) lastError = text;
      console.warn(text);
    },
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) showProgress(Number(m[1]) / Number(m[2]), "Loading…");
    },
    locateFile(path) { return path; },
    onAbort(what) { failed("The game stopped: " + what); readyReject(new Error(String(what))); },
    postRun: [function () {
      const m = window.Module;
      api = {
        frame: m.cwrap("td_web_frame", null, ["number"]),
        pixels: m._td_web_pixels, width: m._td_web_width, height: m._td_web_height,
        changedPixels: m._td_web_changed_pixels, changed: m._td_web_changed,
        setScale: m.cwrap("td_web_set_scale", null, ["number"]),
        touch: m.cwrap("td_web_touch", null, ["number", "number", "number", "number"]),
        back: m._td_web_back, background: m._td_web_background, foreground: m._td_web_foreground,
        key: m.cwrap("td_web_key", null, ["number", "number"]),
        scriptLoad: m.cwrap("td_web_script_load", null, ["string"]),
        scriptFrame: m._td_web_script_frame,
        scriptStep: m._td_web_script_step,
        fontsAdded: m.cwrap("td_web_fonts_added", null, ["string"]),
        started: m._td_web_started,
        prepare: m._td_web_prepare,
      };
      if (!api.started()) {
        failed("The game could not start (see the console).");
        readyReject(new Error("the game could not start"));
        return;
      }
      started = true;
      layout();
      showProgress(1, "Starting…");
      // What the first screens do slowly the first time is done ahead: before an automation
      // page is ready, or right after a player's first frame (the splash).
      if (automation) {
        present();
        api.prepare();
        readyResolve();
      } else {
        readyResolve();
        api.frame(1 / 60);
        present();
        setTimeout(() => api.prepare(), 0);
        requestAnimationFrame(playFrame);
      }
    }],
  };
  const program = document.createElement("script");
  program.src = "tiaradash.js";
  program.async = true;
  program.onerror = () => { failed("The game's program could not be loaded."); readyReject(new Error("tiaradash.js did not load")); };
  document.body.appendChild(program);
})();
