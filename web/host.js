// The page's side of the game: the canvas and its drawing calls, pointer and
// key events into the module, WebAudio, the lasting store's syncing, and the
// loading, failure and "turn your phone" views. The module calls Module.host.
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const ctx = canvas.getContext("2d", { alpha: false });
  const typing = document.getElementById("typing");
  const loading = document.getElementById("loading");
  const progress = document.getElementById("progress");
  const FONT = "TenlandsSans";
  // DejaVu Sans: ascent and line skip per pixel of size, as the desktop's font library reports them.
  const ASCENT = 0.928, LINE_SKIP = 1.164;
  const CACHE_LIMIT = 4000;

  let redraw = true;
  let storeFs = null;
  const pictures = new Map(); // id -> {image, w, h} once loaded
  let pendingPictures = 0;
  const failedPictures = new Set();
  let skippedPicture = false;
  let drawStarted = 0;
  const wraps = new Map();
  const fits = new Map();  // text size fitted to its box, by text, box and sizes
  const tints = new Map();
  const stats = { lastDrawMs: 0, framesDrawn: 0, firstFrameAt: 0, firstCompleteFrameAt: 0, started: false, failed: "" };

  function colour(r, g, b, a) {
    return "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
  }

  // ---- canvas size: CSS pixels times the device's pixel ratio, for sharp high-density screens
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(window.innerWidth * ratio));
    const h = Math.max(1, Math.round(window.innerHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      wraps.clear();
      tints.clear();
    }
    redraw = true;
  }
  window.addEventListener("resize", fit);
  fit();

  // ---- drawing
  const draw = {
    begin(x, y, w, h, r, g, b) {
      drawStarted = performance.now();
      skippedPicture = false;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.globalCompositeOperation = "source-over";
      if (x > 0 || y > 0 || w < canvas.width || h < canvas.height) {
        ctx.fillStyle = "#000";
        ctx.fillRect(0, 0, canvas.width, canvas.height);
      }
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
      ctx.fillStyle = colour(r, g, b, 1);
      ctx.fillRect(x, y, w, h);
      // Bilinear, as the desktop's textures: measured, "high" doubles the cost of drawing
      // the scaled map, and drawings are rasterised at their shown size anyway.
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = "low";
    },
    end() {
      ctx.restore();
      stats.framesDrawn++;
      const now = performance.now();
      stats.lastDrawMs = now - drawStarted;
      if (!stats.firstFrameAt) stats.firstFrameAt = now;
      // The loading view stays until the pictures are in, so the menu never shows half drawn.
      if (!stats.firstCompleteFrameAt && !skippedPicture && pendingPictures === 0) {
        stats.firstCompleteFrameAt = now;
        loading.hidden = true;
      }
    },
    loadPicture(id, path) {
      const bytes = Module.readAsset(path);
      const type = path.endsWith(".svg") ? "image/svg+xml" : "image/png";
      const url = URL.createObjectURL(new Blob([bytes], { type }));
      const image = new Image();
      pendingPictures++;
      image.onload = () => {
        pictures.set(id, { image, w: image.naturalWidth, h: image.naturalHeight });
        pendingPictures--;
        redraw = true;
      };
      image.onerror = () => {
        pendingPictures--;
        failedPictures.add(id);
        redraw = true;
        console.warn("tenlands: cannot read the picture " + path);
      };
      image.src = url;
    },
    pictureWidth(id) {
      const p = pictures.get(id);
      if (!p && !failedPictures.has(id)) skippedPicture = true;
      return p ? p.w : 0;
    },
    pictureHeight(id) {
      const p = pictures.get(id);
      return p ? p.h : 0;
    },
    image(id, sx, sy, sw, sh, dx, dy, dw, dh, r, g, b, a) {
      const p = pictures.get(id);
      if (!p || a <= 0) return;
      ctx.globalAlpha = Math.min(1, a);
      if (r >= 0.999 && g >= 0.999 && b >= 0.999) {
        ctx.drawImage(p.image, sx, sy, sw, sh, dx, dy, dw, dh);
      } else {
        const tinted = tintedPiece(id, p, sx, sy, sw, sh, dw, dh, r, g, b);
        ctx.drawImage(tinted, dx, dy, dw, dh);
      }
      ctx.globalAlpha = 1;
    },
    rect(x, y, w, h, r, g, b, a) {
      if (a <= 0) return;
      ctx.fillStyle = colour(r, g, b, a);
      ctx.fillRect(x, y, w, h);
    },
    text(text, x, y, w, h, size, least, bold, align, r, g, b, a) {
      if (a <= 0) return;
      size = fitted(text, w, h, size, least, bold);
      const font = (bold ? "bold " : "") + size.toFixed(2) + "px " + FONT;
      ctx.font = font;
      const block = wrapped(text, font, w);
      const skip = size * LINE_SKIP;
      const top = y + h / 2 - (skip * block.lines.length) / 2;
      ctx.fillStyle = colour(r, g, b, a);
      ctx.textBaseline = "alphabetic";
      for (let i = 0; i < block.lines.length; i++) {
        const lineW = block.widths[i];
        let lx = x;
        if (align === 1) lx = x + (w - lineW) / 2;
        if (align === 2) lx = x + w - lineW;
        ctx.fillText(block.lines[i], Math.round(lx), Math.round(top + skip * i + ASCENT * size));
      }
    },
    line(x0, y0, x1, y1, width, r, g, b, a) {
      if (a <= 0) return;
      ctx.strokeStyle = colour(r, g, b, a);
      ctx.lineWidth = width;
      ctx.lineCap = "butt";
      ctx.beginPath();
      ctx.moveTo(x0, y0);
      ctx.lineTo(x1, y1);
      ctx.stroke();
    },
    polygon(points, r, g, b, a, width, or, og, ob, oa) {
      ctx.beginPath();
      ctx.moveTo(points[0], points[1]);
      for (let i = 2; i < points.length; i += 2) ctx.lineTo(points[i], points[i + 1]);
      ctx.closePath();
      if (a > 0) {
        ctx.fillStyle = colour(r, g, b, a);
        ctx.fill();
      }
      if (width > 0 && oa > 0) {
        ctx.strokeStyle = colour(or, og, ob, oa);
        ctx.lineWidth = width;
        ctx.lineJoin = "miter";
        ctx.miterLimit = 2;
        ctx.stroke();
      }
    },
  };

  // Lines of a text wrapped at word gaps to the box's width (0: no wrapping),
  // a word too long for the box broken between letters, as on the desktop.
  function wrapped(text, font, width) {
    const key = font + "\u001f" + Math.round(width) + "\u001f" + text;
    let block = wraps.get(key);
    if (block) return block;
    const measure = (s) => ctx.measureText(s).width;
    const lines = [];
    for (const paragraph of text.split("\n")) {
      if (width <= 0 || measure(paragraph) <= width) {
        lines.push(paragraph);
        continue;
      }
      let line = "";
      for (let word of paragraph.split(" ")) {
        const joined = line ? line + " " + word : word;
        if (measure(joined) <= width) {
          line = joined;
          continue;
        }
        if (line) lines.push(line);
        line = "";
        while (word && measure(word) > width) {
          const letters = Array.from(word);
          let cut = 1;
          while (cut < letters.length && measure(letters.slice(0, cut + 1).join("")) <= width) cut++;
          lines.push(letters.slice(0, cut).join(""));
          word = letters.slice(cut).join("");
        }
        line = word;
      }
      if (line) lines.push(line);
    }
    block = { lines, widths: lines.map(measure) };
    if (wraps.size > CACHE_LIMIT) wraps.clear();
    wraps.set(key, block);
    return block;
  }

  // Text drawn larger than designed grows only as far as its box has room, a
  // caption designed on one line staying on one, as on the desktop.
  function fitted(text, w, h, size, least, bold) {
    if (!(least > 0) || least >= size || w <= 0 || h <= 0) return size;
    const key = [text, Math.round(w), Math.round(h), size.toFixed(2), least.toFixed(2), bold].join("\u001f");
    const known = fits.get(key);
    if (known !== undefined) return known;
    const linesAt = (s) => {
      const font = (bold ? "bold " : "") + s.toFixed(2) + "px " + FONT;
      ctx.font = font;
      return wrapped(text, font, w).lines.length;
    };
    const most = linesAt(least) <= 1 ? 1 : Infinity;
    const fitsAt = (s) => {
      const lines = linesAt(s);
      const wordsFit = text.split(/[ \n]/).every((word) => ctx.measureText(word).width <= w);
      return wordsFit && lines <= most && lines * s * LINE_SKIP <= h;
    };
    let s = size;
    while (s > least && !fitsAt(s)) s = Math.max(least, s * 0.94);
    if (fits.size > CACHE_LIMIT) fits.clear();
    fits.set(key, s);
    return s;
  }

  // A picture piece multiplied by a colour, kept while it is drawn the same way.
  function tintedPiece(id, p, sx, sy, sw, sh, dw, dh, r, g, b) {
    const w = Math.max(1, Math.round(dw)), h = Math.max(1, Math.round(dh));
    const key = [id, sx, sy, sw, sh, w, h, r.toFixed(3), g.toFixed(3), b.toFixed(3)].join(",");
    let piece = tints.get(key);
    if (piece) return piece;
    piece = document.createElement("canvas");
    piece.width = w;
    piece.height = h;
    const c = piece.getContext("2d");
    c.drawImage(p.image, sx, sy, sw, sh, 0, 0, w, h);
    c.globalCompositeOperation = "multiply";
    c.fillStyle = colour(r, g, b, 1);
    c.fillRect(0, 0, w, h);
    c.globalCompositeOperation = "destination-in";
    c.drawImage(p.image, sx, sy, sw, sh, 0, 0, w, h);
    if (tints.size > 256) tints.clear();
    tints.set(key, piece);
    return piece;
  }

  // ---- pointer: mouse, touch and pen alike, only the first finger steers
  function toCanvas(event) {
    const box = canvas.getBoundingClientRect();
    return [(event.clientX - box.left) * (canvas.width / box.width), (event.clientY - box.top) * (canvas.height / box.height)];
  }
  const DOWN = 0, MOVE = 1, UP = 2, LEAVE = 3;
  let held = null;
  function send(type, event) {
    if (!stats.started) return;
    const [x, y] = event ? toCanvas(event) : [0, 0];
    Module._tl_pointer(type, x, y);
  }
  canvas.addEventListener("pointerdown", (event) => {
    unlockAudio();
    if (!event.isPrimary || held !== null || (event.pointerType === "mouse" && event.button !== 0)) return;
    held = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    send(DOWN, event);
    event.preventDefault();
  });
  canvas.addEventListener("pointermove", (event) => {
    if (held !== null ? event.pointerId !== held : !event.isPrimary || event.pointerType !== "mouse") return;
    send(MOVE, event);
  });
  function release(event) {
    if (event.pointerId !== held) return;
    held = null;
    send(UP, event);
    if (event.pointerType !== "mouse") send(LEAVE, null); // a lifted finger hovers over nothing
    // The tap is handled inside this handler, so a tapped name field may open the phone's keyboard.
    if (stats.started) Module._tl_turn_now();
  }
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  canvas.addEventListener("pointerleave", (event) => {
    if (held === null && event.pointerType === "mouse") send(LEAVE, null);
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  // No page zoom or scroll from wheels, pinches or double taps.
  const still = (event) => event.preventDefault();
  document.addEventListener("wheel", (event) => event.ctrlKey && event.preventDefault(), { passive: false });
  document.addEventListener("touchmove", still, { passive: false });
  document.addEventListener("gesturestart", still);
  document.addEventListener("dblclick", still);

  // ---- keys: the game's keys from anywhere; letters through the hidden field while typing
  window.addEventListener("keydown", (event) => {
    unlockAudio();
    if (!stats.started || event.isComposing || event.ctrlKey || event.metaKey || event.altKey) return;
    if (Module.ccall("tl_key", "number", ["string", "number"], [event.code, event.repeat ? 1 : 0])) event.preventDefault();
  });
  typing.addEventListener("beforeinput", (event) => {
    if (!stats.started || event.isComposing || event.inputType === "insertCompositionText") return;
    event.preventDefault();
    if (event.inputType === "deleteContentBackward") Module.ccall("tl_key", "number", ["string", "number"], ["Backspace", 0]);
    else if (event.inputType === "insertLineBreak") Module.ccall("tl_key", "number", ["string", "number"], ["Enter", 0]);
    else if (event.data) Module.ccall("tl_text", null, ["string"], [event.data]);
  });
  typing.addEventListener("compositionend", (event) => {
    if (event.data) Module.ccall("tl_text", null, ["string"], [event.data]);
    typing.value = "";
  });

  // ---- sound: WebAudio, allowed to start only from the player's first gesture
  const sound = { context: null, buffers: new Map(), voices: new Map() };
  function unlockAudio() {
    if (!sound.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      sound.context = new Context();
    }
    if (sound.context.state === "suspended") sound.context.resume().then(startWaiting, () => {});
    else startWaiting();
  }
  function startWaiting() {
    for (const [id, voice] of sound.voices) if (!voice.node) startVoice(id, voice);
  }
  function clipBuffer(clip) {
    let buffer = sound.buffers.get(clip);
    if (!buffer) {
      // A copy: decoding takes the bytes over, and the file stays in the module's memory.
      const bytes = Module.readAsset(clip).slice().buffer;
      buffer = sound.context.decodeAudioData(bytes);
      buffer.catch((error) => console.warn("tenlands: cannot play the sound " + clip + ": " + error));
      sound.buffers.set(clip, buffer);
    }
    return buffer;
  }
  function startVoice(id, voice) {
    if (!sound.context || sound.context.state !== "running") {
      // Before the first tap: a one-off sound is let go, a looping one waits.
      if (!voice.loop) sound.voices.delete(id);
      return;
    }
    voice.node = true;
    clipBuffer(voice.clip).then((buffer) => {
      // Stopped meanwhile, or a one-off sound that came too late to fit what it went with.
      if (sound.voices.get(id) !== voice || (!voice.loop && performance.now() - voice.asked > 500)) {
        if (sound.voices.get(id) === voice) sound.voices.delete(id);
        return;
      }
      const source = sound.context.createBufferSource();
      source.buffer = buffer;
      source.loop = voice.loop;
      voice.gain = sound.context.createGain();
      voice.gain.gain.value = voice.volume;
      source.connect(voice.gain).connect(sound.context.destination);
      source.onended = () => sound.voices.get(id) === voice && sound.voices.delete(id);
      voice.node = source;
      source.start();
    }, () => sound.voices.delete(id));
  }
  const audio = {
    play(id, clip, volume, loop) {
      const voice = { clip, volume, loop, node: null, gain: null, asked: performance.now() };
      sound.voices.set(id, voice);
      startVoice(id, voice);
    },
    stop(id) {
      const voice = sound.voices.get(id);
      sound.voices.delete(id);
      if (voice && voice.node && voice.node !== true) voice.node.stop();
    },
    setVolume(id, volume) {
      const voice = sound.voices.get(id);
      if (!voice) return;
      voice.volume = volume;
      if (voice.gain) voice.gain.gain.value = volume;
    },
    playing(id) {
      return sound.voices.has(id);
    },
  };

  // ---- the lasting store (IndexedDB under /data)
  let syncing = false, syncAgain = false;
  function syncStore() {
    if (!storeFs) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.storeSync((error) => {
      syncing = false;
      if (error) console.warn("tenlands: the settings could not be stored in the browser", error);
      if (syncAgain) {
        syncAgain = false;
        syncStore();
      }
    });
  }
  // A phone may end a hidden page without warning: what is written is stored now.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState !== "hidden") return;
    if (stats.started) Module._tl_hidden(); // saves the game, which syncs the store
    syncStore();
  });
  window.addEventListener("pagehide", syncStore);

  // ---- page texts and views
  let texts = {};
  function say(key) {
    return texts[key] || key;
  }
  let allTexts = {};
  // The page's words in the game's language once it runs, the browser's before.
  function applyTexts(language) {
    texts = allTexts[language] || allTexts.English || {};
    for (const element of document.querySelectorAll("[data-text]")) element.textContent = say(element.dataset.text);
  }
  const languages = { tr: "Turkish", de: "German", es: "Spanish" };
  fetch("texts.json")
    .then((response) => response.json())
    .then((all) => {
      allTexts = all;
      applyTexts(languages[(navigator.language || "en").slice(0, 2).toLowerCase()] || "English");
    }, () => {});

  function showProgress(share) {
    progress.style.width = Math.round(Math.max(0, Math.min(1, share)) * 100) + "%";
  }

  const host = Object.assign({}, draw, audio, {
    canvasWidth: () => canvas.width,
    canvasHeight: () => canvas.height,
    takeRedraw() {
      const was = redraw;
      redraw = false;
      return was;
    },
    /// The next turn draws its frame even if nothing changed (the benchmark draws frame after frame).
    requestRedraw() {
      redraw = true;
    },
    audioState: () => (sound.context ? sound.context.state : "none"),
    voicesPlaying: () => sound.voices.size,
    setTyping(on) {
      if (on) typing.focus({ preventScroll: true });
      else typing.blur();
    },
    syncStore,
    storeMounted(fs) {
      storeFs = fs;
    },
    loadFonts() {
      const faces = [
        new FontFace(FONT, "url(fonts/DejaVuSans.woff2)", { weight: "400" }),
        new FontFace(FONT, "url(fonts/DejaVuSans-Bold.woff2)", { weight: "700" }),
      ];
      return Promise.all(faces.map((face) => face.load().then((loaded) => document.fonts.add(loaded)))).catch((error) =>
        console.warn("tenlands: the game's font did not load; using the browser's", error),
      );
    },
    started() {
      stats.started = true;
      showProgress(1);
    },
    quit() {
      stats.started = false;
      const chosen = /"(\w+)"/.exec(Module.ccall("tl_console", "string", ["string"], ["settings get lang"]));
      if (chosen) applyTexts(chosen[1]);
      document.getElementById("left").hidden = false;
    },
    failed(message) {
      stats.failed = message;
      loading.hidden = false;
      document.getElementById("status").textContent = say("web_failed") + " " + message;
    },
    stats,
  });

  window.Module = {
    host,
    canvas,
    print: (text) => console.log(text),
    // The game's log: its error lines are errors of the page too.
    printErr: (text) => (/^(tenlands: |error: )/.test(text) ? console.error(text) : console.warn(text)),
    setStatus(text) {
      // "Downloading data... (done/total)" while the assets come in.
      const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (counts) showProgress(Number(counts[1]) / Number(counts[2]));
    },
    onAbort: (what) => host.failed(String(what)),
  };

  // Offline play: the service worker keeps every file of the game.
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("service-worker.js").catch((error) => console.warn("tenlands: no offline copy:", error));

  // Full screen from the home screen locks landscape where the browser allows it.
  document.addEventListener("fullscreenchange", () => {
    if (document.fullscreenElement && screen.orientation && screen.orientation.lock)
      screen.orientation.lock("landscape").catch(() => {});
  });
})();
