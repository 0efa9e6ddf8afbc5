// Figures of the browser build in headless Chromium (not a test: it prints
// them): what a first visit downloads, plain and compressed; the time from
// navigation to the first main-menu frame with all its pictures; the cost of
// a drawn frame of the game scene; the wasm module's size.
//   tests/web/run.sh --bench   (after ./tools/web.sh --build-only)
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { DIST, appears, launch, ready, serve } from "./harness.mjs";

const RUNS = Number(process.env.RUNS || 5);
const FRAMES = Number(process.env.FRAMES || 300);

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}
const kb = (bytes) => (bytes / 1024).toFixed(0) + " KB";
const mb = (bytes) => (bytes / 1024 / 1024).toFixed(2) + " MB";
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * share))];

// A first visit fetches every file: the page, then the offline copy takes the rest.
let raw = 0, gzip = 0, brotli = 0;
const rows = [];
for (const path of files(DIST)) {
  const body = readFileSync(path);
  const g = gzipSync(body, { level: 9 }).length;
  const b = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  raw += body.length; gzip += g; brotli += b;
  rows.push([relative(DIST, path), body.length, g]);
}
rows.sort((a, b) => b[2] - a[2]);
console.log(`download of a first visit: ${mb(raw)} plain, ${mb(gzip)} gzip, ${mb(brotli)} brotli (${rows.length} files)`);
for (const [name, plain, g] of rows.slice(0, 6)) console.log(`  ${name}: ${kb(plain)} plain, ${kb(g)} gzip`);
const wasm = readFileSync(join(DIST, "tenlands.wasm"));
console.log(`wasm module: ${kb(wasm.length)} plain, ${kb(gzipSync(wasm, { level: 9 }).length)} gzip`);

const server = await serve();
const browser = await launch();
try {
  const cold = [], warm = [], firstPaint = [];
  for (let i = 0; i < RUNS; i++) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.goto(server.url);
    await ready(page);
    const stats = await page.evaluate(() => Module.host.stats);
    cold.push(stats.firstCompleteFrameAt);
    firstPaint.push(stats.firstFrameAt);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await ready(page);
    await page.reload(); // now answered by the offline copy
    await ready(page);
    warm.push(await page.evaluate(() => Module.host.stats.firstCompleteFrameAt));
    await context.close();
  }
  // A first visit on a phone network: 10 Mbit/s down, 40 ms away, the host compressing as hosts do.
  const slow = [], before = [];
  for (let i = 0; i < RUNS; i++) {
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const network = await context.newCDPSession(page);
    await network.send("Network.enable");
    await network.send("Network.emulateNetworkConditions",
      { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 });
    const from = server.requests.length;
    await page.goto(server.url);
    await ready(page, 60000);
    const shownAt = await page.evaluate(() => performance.timeOrigin + Module.host.stats.firstCompleteFrameAt);
    slow.push(await page.evaluate(() => Module.host.stats.firstCompleteFrameAt));
    before.push(server.requests.slice(from).filter((r) => r.at <= shownAt).reduce((sum, r) => sum + r.bytes, 0));
    await context.close();
  }
  console.log(`first visit at 10 Mbit/s (40 ms away, gzip from the host): ${median(before)} bytes on the wire before the ` +
    `first menu frame, shown after ${median(slow).toFixed(0)} ms (median of ${RUNS})`);

  console.log(`navigation to the first main-menu frame with its pictures: ${median(cold).toFixed(0)} ms first visit ` +
    `(first frame of any kind ${median(firstPaint).toFixed(0)} ms), ${median(warm).toFixed(0)} ms from the offline copy ` +
    `(median of ${RUNS}, from 127.0.0.1)`);

  for (const [label, options] of [
    ["1280 x 720", { viewport: { width: 1280, height: 720 } }],
    ["phone 844 x 390 at 3x", { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }],
  ]) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    await page.goto(server.url);
    await ready(page);
    const button = await appears(page, "NewGameButton");
    await page.mouse.click(button.cx, button.cy);
    await appears(page, "GoldText");
    await page.waitForTimeout(1000);
    const costs = await page.evaluate((frames) => {
      const turn = [], draw = [], flushed = [], readback = [];
      const probe = document.getElementById("screen").getContext("2d");
      for (let i = 0; i < frames; i++) {
        Module.host.requestRedraw();
        const start = performance.now();
        Module._tl_turn_now();
        const end = performance.now();
        probe.getImageData(0, 0, 1, 1); // waits for the canvas to finish drawing
        const drawn = performance.now();
        probe.getImageData(0, 0, 1, 1); // the read alone, with nothing new to draw
        readback.push(performance.now() - drawn);
        flushed.push(drawn - start);
        turn.push(end - start);
        draw.push(Module.host.stats.lastDrawMs);
      }
      return { turn, draw, flushed, readback };
    }, FRAMES);
    console.log(`drawn frame of the game scene, ${label}: ${median(costs.turn).toFixed(2)} ms a turn ` +
      `(p95 ${percentile(costs.turn, 0.95).toFixed(2)}; of it drawing ${median(costs.draw).toFixed(2)}), ` +
      `${median(costs.flushed).toFixed(2)} ms with the canvas finished, of which ${median(costs.readback).toFixed(2)} ms ` +
      `is reading a pixel back (median of ${FRAMES})`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
