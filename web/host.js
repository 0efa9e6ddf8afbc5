// The page's side of the game: the canvas and its drawing calls, pointer and
// key events into the module, WebAudio, the lasting store's syncing, and the
// loading, failure and "turn your phone" views. The module calls Module.host.
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const screenCtx = canvas.getContext("2d", { alpha: false });
  let ctx = screenCtx; // where the drawing calls go: the screen, or the still layer while it is made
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
  // Text on a touch screen never drawn under 11 CSS pixels, whatever its design size.
  const SMALLEST_TOUCH_TEXT = 11;
  const touchScreen = window.matchMedia("(pointer: coarse)");
  function smallestText() {
    return touchScreen.matches ? SMALLEST_TOUCH_TEXT * (canvas.width / Math.max(1, window.innerWidth)) : 0;
  }
  const stats = {
    lastDrawMs: 0, framesDrawn: 0, firstFrameAt: 0, firstCompleteFrameAt: 0, started: false, failed: "",
    // The last drawn frame's smallest text in CSS pixels, and the texts that ran out of their boxes.
    smallestText: Infinity, smallestTextSays: "", overflowing: [],
  };

  function colour(r, g, b, a) {
    return "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
  }

  // ---- canvas size: CSS pixels times the device's pixel ratio, for sharp high-density screens,
  // up to what the eye can use: twice the CSS pixels, and no more pixels than a 1440p
  // screen's, since every pixel is painted again on every frame that changes.
  const MOST_RATIO = 2, PIXEL_BUDGET = 2560 * 1440;
  function drawingRatio() {
    const css = Math.max(1, window.innerWidth * window.innerHeight);
    return Math.max(1, Math.min(window.devicePixelRatio || 1, MOST_RATIO, Math.sqrt(PIXEL_BUDGET / css)));
  }
  function fit() {
    const ratio = drawingRatio();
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
  /// A frame's start on `c`: drawing clipped to the letterboxed screen, filled with its colour.
  function prepare(c, x, y, w, h, r, g, b) {
    c.save();
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
    c.fillStyle = colour(r, g, b, 1);
    c.fillRect(x, y, w, h);
    // Bilinear, as the desktop's textures: measured, "high" doubles the cost of drawing
    // the scaled map, and drawings are rasterised at their shown size anyway.
    c.imageSmoothingEnabled = true;
    c.imageSmoothingQuality = "low";
  }
  const draw = {
    begin(x, y, w, h, r, g, b) {
      drawStarted = performance.now();
      skippedPicture = false;
      stats.smallestText = Infinity;
      stats.overflowing = [];
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.globalCompositeOperation = "source-over";
      if (x > 0 || y > 0 || w < canvas.width || h < canvas.height) {
        ctx.fillStyle = "#000";
        ctx.fillRect(0, 0, canvas.width, canvas.height);
      }
      prepare(ctx, x, y, w, h, r, g, b);
      stillLayer.begin([x, y, w, h, r, g, b]);
    },
    end() {
      stillLayer.end();
      ctx.restore();
      stats.framesDrawn++;
      const now = performance.now();
      stats.lastDrawMs = now - drawStarted;
      if (!stats.firstFrameAt) stats.firstFrameAt = now;
      // The loading view stays until the pictures are in, so the menu never shows half drawn.
      if (!stats.firstCompleteFrameAt && !skippedPicture && pendingPictures === 0) {
        stats.firstCompleteFrameAt = now;
        loading.hidden = true;
        setTimeout(afterFirstFrame);
      }
    },
    loadPicture(id, path) {
      pendingPictures++;
      const failed = () => {
        pendingPictures--;
        failedPictures.add(id);
        redraw = true;
        console.warn("tenlands: cannot read the picture " + path);
      };
      arrived(path).then(() => decodePicture(id, path, failed), failed);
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
    text(text, x, y, w, h, size, least, bold, align, r, g, b, a, singleLine = false) {
      if (a <= 0) return;
      const floor = smallestText();
      size = fitted(text, singleLine ? 0 : w, h, Math.max(size, floor), Math.max(least, floor), bold);
      let font = fontOf(size, bold);
      ctx.font = font;
      if (singleLine && w > 0) {
        // Too wide for its box: smaller letters, still on one line, as on the desktop.
        const wide = ctx.measureText(text).width;
        if (wide > w) {
          size *= w / wide;
          font = fontOf(size, bold);
          ctx.font = font;
        }
      }
      const block = wrapped(text, font, singleLine ? 0 : w);
      const skip = size * LINE_SKIP;
      noteText(text, size, block, w, h);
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

  function noteText(text, size, block, w, h) {
    const css = size / (canvas.width / Math.max(1, window.innerWidth));
    if (css < stats.smallestText) {
      stats.smallestText = css;
      stats.smallestTextSays = text;
    }
    const tall = block.lines.length * size * LINE_SKIP, wide = Math.max(0, ...block.widths);
    if (h > 0 && tall > h + size * 0.25) stats.overflowing.push({ text, by: "height", css });
    else if (w > 0 && wide > w + 1) stats.overflowing.push({ text, by: "width", css });
  }

  // ---- the still layer: the run of drawing calls a frame begins with that the frame before began
  // with too (the sea, the land, the territories under a camera at rest) is drawn once into a
  // canvas of its own, and a later frame beginning with the same calls copies that canvas in
  // instead of drawing them again. What moves on the map, and the interface, are drawn on top.
  const stillLayer = (() => {
    const SHORTEST = 4; // calls; fewer are not worth a layer
    const REMAKE_AFTER = 30; // frames: a layer that only grows is made again at most this often
    let layer = null; // {canvas, keys, begin}
    let keys = [], calls = [], lastKeys = [], begun = null;
    let matched = 0; // calls matching the layer and not drawn yet; -1 once the frame left it, -2 once it was copied in
    let sinceMade = 0;
    function replay(from, to) {
      for (let i = from; i < to; i++) calls[i][0].apply(null, calls[i][1]);
    }
    function leave() {
      if (matched > 0) replay(0, matched);
      matched = -1;
    }
    function make(count) {
      const picture = layer && layer.canvas.width === canvas.width && layer.canvas.height === canvas.height
        ? layer.canvas : document.createElement("canvas");
      picture.width = canvas.width;
      picture.height = canvas.height;
      const onScreen = ctx;
      ctx = picture.getContext("2d", { alpha: false });
      ctx.fillStyle = "#000";
      ctx.fillRect(0, 0, picture.width, picture.height);
      prepare(ctx, ...begun);
      // The layer's texts, counted again in each frame that copies it in (this frame drew them itself).
      const seen = [stats.smallestText, stats.smallestTextSays, stats.overflowing];
      stats.smallestText = Infinity;
      stats.overflowing = [];
      replay(0, count);
      const notes = [stats.smallestText, stats.smallestTextSays, stats.overflowing];
      [stats.smallestText, stats.smallestTextSays, stats.overflowing] = seen;
      ctx.restore();
      ctx = onScreen;
      layer = { canvas: picture, keys: keys.slice(0, count), begin: begun.join(","), notes };
      sinceMade = 0;
    }
    return {
      /// The drawing call `name` of `paint`, kept back while the frame still matches the layer.
      wrap(name, paint) {
        return function (...args) {
          const key = name + args.join(",");
          keys.push(key);
          calls.push([paint, name === "polygon" ? [Array.from(args[0]), ...args.slice(1)] : args]);
          if (matched >= 0) {
            if (matched < layer.keys.length && layer.keys[matched] === key) {
              if (++matched < layer.keys.length) return;
              ctx.drawImage(layer.canvas, 0, 0);
              matched = -2;
              const [smallest, says, over] = layer.notes;
              if (smallest < stats.smallestText) [stats.smallestText, stats.smallestTextSays] = [smallest, says];
              stats.overflowing.push(...over);
              return;
            }
            leave();
          }
          paint.apply(null, calls[calls.length - 1][1]);
        };
      },
      begin(frame) {
        lastKeys = keys;
        keys = [];
        calls = [];
        begun = frame;
        matched = layer && layer.begin === frame.join(",") ? 0 : -1;
      },
      end() {
        if (matched >= 0) leave();
        sinceMade++;
        // A picture still loading would be missing from the layer for good.
        if (skippedPicture || pendingPictures > 0) return;
        let shared = 0;
        while (shared < keys.length && shared < lastKeys.length && keys[shared] === lastKeys[shared]) shared++;
        const used = matched === -2;
        if (shared >= SHORTEST && (!used || (shared > layer.keys.length && sinceMade >= REMAKE_AFTER))) make(shared);
      },
      stats: () => ({ calls: layer ? layer.keys.length : 0, copied: matched === -2 }),
    };
  })();

  // The game's face first; letters it lacks (a name in another script) from the browser's.
  function fontOf(size, bold) {
    return (bold ? "bold " : "") + size.toFixed(2) + "px " + FONT + ", sans-serif";
  }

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
      const font = fontOf(s, bold);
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
  const DOWN = 0, MOVE = 1, UP = 2, LEAVE = 3, CANCEL = 4;
  let held = null;
  // A second finger makes the touch a pinch: no more panning, and no tap when the fingers lift.
  let pinched = false;
  function send(type, event) {
    if (!stats.started) return;
    const [x, y] = event ? toCanvas(event) : [0, 0];
    Module._tl_pointer(type, x, y);
  }
  canvas.addEventListener("pointerdown", (event) => {
    unlockAudio();
    if (held !== null && event.pointerId !== held && event.pointerType !== "mouse") {
      if (!pinched) send(CANCEL, null);
      pinched = true;
      return;
    }
    if (!event.isPrimary || held !== null || (event.pointerType === "mouse" && event.button !== 0)) return;
    pinched = false;
    held = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    send(DOWN, event);
    event.preventDefault();
  });
  canvas.addEventListener("pointermove", (event) => {
    if (held !== null ? event.pointerId !== held || pinched : !event.isPrimary || event.pointerType !== "mouse") return;
    send(MOVE, event);
  });
  function release(event) {
    if (event.pointerId !== held) return;
    held = null;
    // A cancelled touch (the browser took it over, or a pinch) lets go without a tap.
    if (pinched || event.type === "pointercancel") send(CANCEL, null);
    else send(UP, event);
    pinched = false;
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
    else if (event.inputType === "insertFromPaste" && event.dataTransfer)
      Module.ccall("tl_text", null, ["string"], [event.dataTransfer.getData("text/plain")]);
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
      buffer = arrived(clip).then(() => sound.context.decodeAudioData(Module.readAsset(clip).slice().buffer));
      buffer.catch((error) => {
        console.warn("tenlands: cannot play the sound " + clip + ": " + error);
        sound.buffers.delete(clip); // tried again the next time it plays
      });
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

  // ---- files the player picks (Import): written into the module's memory, then named to the game
  const picker = document.createElement("input");
  picker.type = "file";
  picker.hidden = true;
  document.body.appendChild(picker);
  let picked = 0;
  picker.addEventListener("change", () => {
    const file = picker.files && picker.files[0];
    if (!file || !stats.started) return;
    file.arrayBuffer().then((bytes) => {
      const path = "/tmp/picked-" + ++picked;
      Module.writeFile(path, new Uint8Array(bytes));
      Module.ccall("tl_file_given", null, ["string", "string"], [file.name, path]);
      redraw = true;
    }, (error) => console.warn("tenlands: cannot read " + file.name, error));
  });

  function decodePicture(id, path, failed) {
    const bytes = Module.readAsset(path);
    const type = path.endsWith(".svg") ? "image/svg+xml" : path.endsWith(".webp") ? "image/webp" : "image/png";
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const image = new Image();
    image.onload = () => {
      pictures.set(id, { image, w: image.naturalWidth, h: image.naturalHeight });
      pendingPictures--;
      redraw = true;
    };
    image.onerror = failed;
    image.src = url;
  }

  // ---- files fetched after the first menu frame, which needs none of them: the sounds and the
  // game's own pictures. The package holds an empty file for each, so the game knows their
  // names; one asked for sooner waits for its own fetch.
  const laterFetches = new Map(); // path in the module -> promise of the file written there
  function arrived(path) {
    let arrival = laterFetches.get(path);
    if (arrival) return arrival;
    if (!Module.laterFiles().has(path)) return Promise.resolve();
    const address = path.replace(/^\/assets\//, "");
    arrival = fetch(address)
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(address + ": " + response.status))))
      .then((bytes) => Module.writeFile(path, new Uint8Array(bytes)));
    arrival.catch(() => laterFetches.delete(path)); // asked again, it is fetched again
    laterFetches.set(path, arrival);
    return arrival;
  }
  function fetchLaterFiles() {
    return Promise.allSettled([...Module.laterFiles()].map(arrived));
  }

  // ---- the lasting store (IndexedDB under /data)
  let syncing = false, syncAgain = false;
  const synced = []; // called once what is written now is in the store
  function syncStore(done) {
    if (done) synced.push(done);
    if (!storeFs) return synced.splice(0).forEach((call) => call());
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    const waiting = synced.splice(0);
    Module.storeSync((error) => {
      syncing = false;
      if (error) console.warn("tenlands: the settings could not be stored in the browser", error);
      waiting.forEach((call) => call());
      if (syncAgain || synced.length) {
        syncAgain = false;
        syncStore();
      }
    });
  }
  // The browser may clear a site's storage under pressure (or after a week unused): once
  // there is a game worth keeping, the page asks for it to be kept. Asked once a visit.
  let persistAsked = false;
  function askToKeep() {
    if (persistAsked || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist()).catch(() => {});
  }
  function written(savedGame) {
    if (savedGame) askToKeep();
    followLanguage();
    syncStore();
  }

  // ---- a hidden page: no frames, the game paused and saved; on return it says so
  let pausedAway = false;
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      // A phone may end a hidden page without warning: what is written is stored now.
      if (stats.started) {
        pausedAway = Module._tl_hidden() !== 0; // pauses, saves and stops the frames
      }
      syncStore();
      return;
    }
    if (stats.started) {
      Module._tl_shown();
      redraw = true;
      if (pausedAway) showNotice("web_paused_away", 5000);
    }
    pausedAway = false;
    checkForUpdate();
  });
  // Leaving or reloading the page: the game as it is now, stored as far as the browser lets the sync run.
  window.addEventListener("pagehide", () => {
    if (stats.started) Module._tl_save();
    syncStore();
  });

  // ---- page texts and views
  let texts = {};
  function say(key) {
    return texts[key] || key;
  }
  let allTexts = {};
  let language = "";
  const LANGUAGE_CODES = { English: "en", Turkish: "tr", German: "de", Spanish: "es" };
  // The page's words and its lang attribute in the game's language once it runs, the browser's before.
  function applyTexts(name) {
    language = name;
    texts = allTexts[name] || allTexts.English || {};
    document.documentElement.lang = LANGUAGE_CODES[name] || "en";
    for (const element of document.querySelectorAll("[data-text]")) element.textContent = say(element.dataset.text);
  }
  // The game stores its language when the player picks one; the page follows.
  function followLanguage() {
    if (!stats.started) return;
    const chosen = /"(\w+)"/.exec(Module.ccall("tl_console", "string", ["string"], ["settings get lang"]));
    if (chosen && chosen[1] !== language) applyTexts(chosen[1]);
  }
  const languages = { tr: "Turkish", de: "German", es: "Spanish" };
  fetch("texts.json")
    .then((response) => response.json())
    .then((all) => {
      allTexts = all;
      applyTexts(language || languages[(navigator.language || "en").slice(0, 2).toLowerCase()] || "English");
      followLanguage();
    }, () => {});

  // A short line over the game in the page's words, gone after `ms`.
  const notice = document.getElementById("notice");
  let noticeTimer = 0;
  function showNotice(key, ms) {
    notice.querySelector("span").dataset.text = key;
    notice.querySelector("span").textContent = say(key);
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => (notice.hidden = true), ms);
  }

  function showProgress(share) {
    progress.style.width = Math.round(Math.max(0, Math.min(1, share)) * 100) + "%";
  }

  for (const name of ["image", "rect", "text", "line", "polygon"]) draw[name] = stillLayer.wrap(name, draw[name]);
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
    written,
    // A saved game handed to the player as a download.
    offerFile(name, bytes) {
      try {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        return true;
      } catch (error) {
        console.warn("tenlands: cannot download " + name, error);
        return false;
      }
    },
    // The browser's file picker; the file chosen is written into the module and named to the game.
    askForFile(extension) {
      picker.accept = extension;
      picker.value = "";
      picker.click();
      return true;
    },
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
      followLanguage();
    },
    quit() {
      followLanguage();
      stats.started = false;
      document.getElementById("left").hidden = false;
    },
    failed(message) {
      stats.failed = message;
      loading.hidden = false;
      document.getElementById("status").textContent = say("web_failed") + " " + message;
    },
    stats,
    stillLayer: () => stillLayer.stats(),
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

  // ---- after the first menu frame: the sounds and the game's pictures, then the offline copy. Registered only now,
  // the service worker finds every file of a first visit in the browser's cache and fetches none twice.
  function afterFirstFrame() {
    stats.laterFilesFetched = fetchLaterFiles().then(() => registerOfflineCopy());
  }
  let registration = null;
  function registerOfflineCopy() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    return navigator.serviceWorker.register("service-worker.js").then(
      (found) => {
        if (!found) return; // a browser that keeps no workers for the page
        registration = found;
        watchForRelease(found);
        checkForUpdate();
      },
      (error) => console.warn("tenlands: no offline copy:", error),
    );
  }
  // A new release installs beside the one running and waits for the player's restart.
  function watchForRelease(found) {
    const offer = () => {
      if (found.waiting && navigator.serviceWorker.controller) document.getElementById("update").hidden = false;
    };
    offer();
    found.addEventListener("updatefound", () => {
      const worker = found.installing;
      if (worker) worker.addEventListener("statechange", () => worker.state === "installed" && offer());
    });
  }
  function checkForUpdate() {
    if (registration) registration.update().catch(() => {}); // offline, or the host is away: later
  }
  // Restart: the game saved and in the store first, then the new release takes over and the page reloads.
  function restart() {
    document.getElementById("restart").disabled = true;
    const waiting = registration && registration.waiting;
    if (stats.started) Module._tl_save();
    syncStore(() => {
      if (!waiting) return location.reload();
      navigator.serviceWorker.addEventListener("controllerchange", () => location.reload());
      waiting.postMessage("take-over");
    });
  }
  document.getElementById("restart").addEventListener("click", restart);

  // Full screen from the home screen locks landscape where the browser allows it.
  document.addEventListener("fullscreenchange", () => {
    if (document.fullscreenElement && screen.orientation && screen.orientation.lock)
      screen.orientation.lock("landscape").catch(() => {});
  });
})();
