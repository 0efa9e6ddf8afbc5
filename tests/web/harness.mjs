// Shared by the browser test and the benchmark: a static server for
// build-web/dist on 127.0.0.1, Debian's Chromium started headless, and ways
// to reach the game inside a page (where an object is drawn, a console line,
// the colours of a screenshot).
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import { extname, join, normalize, sep } from "node:path";
import { execFileSync } from "node:child_process";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const DIST = fileURLToPath(new URL("../../build-web/dist/", import.meta.url));

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript", ".json": "application/json",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".svg": "image/svg+xml", ".png": "image/png",
  ".woff2": "font/woff2", ".webmanifest": "application/manifest+json",
};

// Sent compressed when the browser takes gzip, as hosts do; pictures, fonts and sounds are compressed already.
const COMPRESSED = new Set([".png", ".webp", ".woff2", ".mp3"]);
const zipped = new Map(); // file -> {bytes, gzip}, for files that do not change while served

/// Serves `root` as a static host would; resolves to {url, bytesSent(), requests, setRoot(), close()}.
/// `caching`: "no-cache" (every answer revalidated, with no validator: a full answer each time) or
/// "last-modified" (no Cache-Control, a Last-Modified date: the browser guesses how long to keep it).
export function serve(root = DIST, { caching = "no-cache", lastModified = null } = {}) {
  let sent = 0;
  const requests = []; // {path, bytes, at, dest}: each answer, in order; dest "empty" for a script's fetch
  let modified = lastModified;
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(normalize(root + sep)) && file !== normalize(root)) return response.writeHead(403).end();
    try {
      let body = await readFile(file);
      const headers = { "Content-Type": TYPES[extname(file)] || "application/octet-stream" };
      if (caching === "no-cache") headers["Cache-Control"] = "no-cache";
      else headers["Last-Modified"] = (modified || new Date()).toUTCString();
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "") && !COMPRESSED.has(extname(file))) {
        const key = file + "\u001f" + body.length;
        let known = zipped.get(key);
        if (!known || !known.bytes.equals(body)) zipped.set(key, (known = { bytes: body, gzip: gzipSync(body, { level: 6 }) }));
        body = known.gzip;
        headers["Content-Encoding"] = "gzip";
      }
      sent += body.length;
      requests.push({ path, bytes: body.length, at: Date.now(), dest: request.headers["sec-fetch-dest"] || "" });
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end("not found");
    }
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () =>
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        bytesSent: () => sent,
        requests,
        /// Serves another folder from now on (a new release at the same address), dated `date`.
        setRoot(folder, date = null) {
          root = folder;
          modified = date;
        },
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
      }),
    ),
  );
}

/// Chromium from $CHROMIUM or the PATH, headless, with no calls home.
export function launch() {
  let executablePath = process.env.CHROMIUM;
  if (!executablePath) {
    for (const name of ["chromium", "chromium-browser"]) {
      try {
        executablePath = execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
        if (executablePath) break;
      } catch {}
    }
  }
  if (!executablePath || !existsSync(executablePath)) throw new Error("no chromium on the PATH (Debian: apt-get install chromium), or set CHROMIUM");
  return chromium.launch({
    executablePath,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
  });
}

/// Page errors and console errors, gathered for the end of a test.
export function watchErrors(page, into) {
  page.on("pageerror", (error) => into.push("page error: " + error.message + (process.env.STACKS ? error.stack : "")));
  page.on("console", (message) => message.type() === "error" && into.push("console error: " + message.text()));
  return into;
}

/// Waits for the first frame with every picture in it.
export async function ready(page, timeout = 30000) {
  await page.waitForFunction(() => window.Module && Module.host.stats.firstCompleteFrameAt > 0, null, { timeout });
}

/// One console line run on the live game; its printed output, trimmed.
export async function consoleLine(page, line) {
  return (await page.evaluate((l) => Module.ccall("tl_console", "string", ["string"], [l]), line)).trim();
}

/// Where the named object is drawn, in page (CSS) pixels: {x, y, w, h, cx, cy}; null when absent.
export async function find(page, name) {
  return page.evaluate((n) => {
    const at = Module.ccall("tl_find", "number", ["string"], [n]) >> 2;
    const [x, y, w, h] = Module.HEAPF32.subarray(at, at + 4);
    if (!x && !y && !w && !h) return null;
    // The 1920 x 1080 screen letterboxed in the page, as the module draws it.
    const scale = Math.min(innerWidth / 1920, innerHeight / 1080);
    const left = (innerWidth - 1920 * scale) / 2, top = (innerHeight - 1080 * scale) / 2;
    const r = { x: left + x * scale, y: top + y * scale, w: w * scale, h: h * scale };
    return { ...r, cx: r.x + r.w / 2, cy: r.y + r.h / 2 };
  }, name);
}

/// The mean colour and the number of distinct colours of a region (page
/// pixels) of a real screenshot of the page, decoded by the browser itself.
export async function screenshotRegion(page, region) {
  const png = (await page.screenshot()).toString("base64");
  return page.evaluate(async ({ png, region }) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const ratio = bitmap.width / innerWidth;
    const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    c.drawImage(bitmap, 0, 0);
    const r = region || { x: 0, y: 0, w: innerWidth, h: innerHeight };
    const x = Math.max(0, Math.floor(r.x * ratio)), y = Math.max(0, Math.floor(r.y * ratio));
    const w = Math.max(1, Math.floor(r.w * ratio)), h = Math.max(1, Math.floor(r.h * ratio));
    const data = c.getImageData(x, y, w, h).data;
    const sum = [0, 0, 0];
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) {
      sum[0] += data[i]; sum[1] += data[i + 1]; sum[2] += data[i + 2];
      colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    }
    const n = data.length / 4;
    return { mean: sum.map((s) => s / n), colours: colours.size, signature: Array.from(data.filter((_, i) => i % 16 === 0)).join(",") };
  }, { png, region });
}

/// Waits until the named object is on the screen (a scene change is done).
export async function appears(page, name, timeout = 20000) {
  const start = Date.now();
  for (;;) {
    const at = await find(page, name);
    if (at) return at;
    if (Date.now() - start > timeout) throw new Error(name + " never appeared");
    await page.waitForTimeout(100);
  }
}
