// How a release reaches a player: what a first visit downloads before the menu
// shows and that it fetches nothing twice, and a second release served at the
// same address, on a host that sends no Cache-Control, taking over within two
// restarts with the saved game kept and no file of the first left behind.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import { join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { DIST, appears, consoleLine, launch, ready, serve, watchErrors } from "./harness.mjs";

const OFFLINE_FILES = fileURLToPath(new URL("../../web/offline_files.py", import.meta.url));
const WORKER_TEMPLATE = fileURLToPath(new URL("../../web/service-worker.js", import.meta.url));
const MOST_BEFORE_MENU = 1.5e6; // bytes on the wire before the first menu frame

let browser;
const errors = [];
before(async () => (browser = await launch()));
after(async () => browser?.close());

function filesOf(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesOf(path) : [path];
  });
}
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

/// Waits until the offline copy is installed and every sound is in.
async function offlineCopyReady(page) {
  await page.evaluate(() => Module.host.stats.laterFilesFetched);
  await page.evaluate(() => navigator.serviceWorker.ready);
}

describe("a first visit on a host that answers no-cache", () => {
  let server, context, page;
  before(async () => {
    server = await serve(DIST, { caching: "no-cache" });
    context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    page = await context.newPage();
    watchErrors(page, errors);
    await page.goto(server.url);
    await ready(page);
  });
  after(async () => {
    await context.close();
    await server.close();
  });

  test("the first menu frame comes after at most 1.5 MB, with no sound among them", async () => {
    const shownAt = await page.evaluate(() => performance.timeOrigin + Module.host.stats.firstCompleteFrameAt);
    const before = server.requests.filter((r) => r.at <= shownAt);
    const bytes = before.reduce((sum, r) => sum + r.bytes, 0);
    assert.ok(bytes <= MOST_BEFORE_MENU, `${bytes} bytes before the first menu frame: ${before.map((r) => r.path + " " + r.bytes).join(", ")}`);
    assert.deepEqual(before.filter((r) => r.path.startsWith("/sounds/")), [], "no sound before the menu");
  });

  test("the sounds come after it and the offline copy fetches no file a second time", async () => {
    await offlineCopyReady(page);
    assert.ok(server.requests.some((r) => r.path.startsWith("/sounds/")), "the sounds were fetched");
    const counts = new Map();
    for (const r of server.requests) counts.set(r.path, (counts.get(r.path) || 0) + 1);
    // The tab's icon is fetched apart from the page's picture of it, both by the browser itself.
    const byBrowser = (path) => server.requests.every((r) => r.path !== path || r.dest === "image");
    const twice = [...counts].filter(([path, n]) => n > 1 && path !== "/service-worker.js" && !byBrowser(path));
    assert.deepEqual(twice, [], "every file fetched once");
    const kept = await page.evaluate(async () => (await caches.keys()).length);
    assert.equal(kept, 1, "one offline copy");
  });

  test("a sound played before its file is in waits for it, then plays", async () => {
    // A page whose sound fetches are held back (and no offline copy answering for them):
    // the clip is asked for while its file is still empty.
    const fresh = await browser.newContext({ serviceWorkers: "block" });
    const slow = await fresh.newPage();
    watchErrors(slow, errors);
    await slow.route("**/sounds/coin.mp3", async (route) => {
      await new Promise((done) => setTimeout(done, 1500));
      await route.continue();
    });
    await slow.goto(server.url);
    await ready(slow);
    await slow.mouse.click(5, 5); // the first gesture lets sound start
    const empty = await slow.evaluate(() => Module.readAsset("/assets/sounds/coin.mp3").length);
    await consoleLine(slow, 'call AudioManager.main.Play("Coin")');
    await slow.waitForFunction(() => Module.readAsset("/assets/sounds/coin.mp3").length > 0, null, { timeout: 10000 });
    assert.equal(empty, 0, "the file was still empty when the sound was asked for");
    await fresh.close();
  });
});

describe("a second release at the same address", () => {
  let server, context, page, first, second;
  const dayAgo = new Date(Date.now() - 24 * 3600 * 1000);

  before(async () => {
    first = mkdtempSync(join(tmpdir(), "tenlands-release-1-"));
    second = mkdtempSync(join(tmpdir(), "tenlands-release-2-"));
    cpSync(DIST, first, { recursive: true });
    cpSync(DIST, second, { recursive: true });
    // The second release: a changed page, page texts and module script, listed anew.
    const page2 = readFileSync(join(second, "index.html"), "utf8").replace("<head>", '<head>\n<meta name="release" content="2">');
    writeFileSync(join(second, "index.html"), page2);
    const texts = JSON.parse(readFileSync(join(second, "texts.json"), "utf8"));
    for (const words of Object.values(texts)) words.web_loading += " (2)";
    writeFileSync(join(second, "texts.json"), JSON.stringify(texts));
    writeFileSync(join(second, "tenlands.js"), readFileSync(join(second, "tenlands.js"), "utf8") + "\n// release 2\n");
    execFileSync("python3", [OFFLINE_FILES, second, WORKER_TEMPLATE]);
    // As many hosts do: no Cache-Control, a Last-Modified a day old, which browsers keep a while.
    server = await serve(first, { caching: "last-modified", lastModified: dayAgo });
    context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    page = await context.newPage();
    watchErrors(page, errors);
    await page.goto(server.url);
    await ready(page);
    await offlineCopyReady(page);
  });
  after(async () => {
    await context.close();
    await server.close();
    rmSync(first, { recursive: true, force: true });
    rmSync(second, { recursive: true, force: true });
  });

  test("reaches the page within two restarts, the game kept and no file of the first release left", async () => {
    const button = await appears(page, "NewGameButton");
    await page.mouse.click(button.cx, button.cy);
    await appears(page, "GoldText");
    await consoleLine(page, "set Economy.main.Gold 4321");
    await page.evaluate(() => new Promise((done) => { Module._tl_save(); Module.host.syncStore(done); }));

    server.setRoot(second, new Date());
    await page.reload(); // the first restart: the first release still runs, the second installs and waits
    await ready(page);
    await page.waitForSelector("#update:not([hidden])", { timeout: 20000 });
    assert.equal(await page.locator('meta[name="release"]').count(), 0, "the running game's files stay as they were");
    assert.equal(await page.locator("#restart").textContent(), "Restart");

    await page.click("#restart"); // the second: saved, then the new release takes over
    await page.waitForFunction(() => document.querySelector('meta[name="release"]'), null, { timeout: 20000 });
    await ready(page);
    assert.equal(await page.evaluate(async () => (await (await fetch("texts.json")).json()).English.web_loading), "Loading… (2)");

    const expected = Object.fromEntries(filesOf(second).map((file) => [relative(second, file).split("\\").join("/"), sha256(readFileSync(file))]));
    expected["./"] = expected["index.html"];
    delete expected["service-worker.js"];
    const kept = await page.evaluate(async () => {
      const names = await caches.keys();
      const files = {};
      for (const name of names) {
        const cache = await caches.open(name);
        for (const request of await cache.keys()) {
          const bytes = await (await cache.match(request)).arrayBuffer();
          const hash = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
          const path = new URL(request.url).pathname.slice(1) || "./";
          files[path] = Array.from(hash, (b) => b.toString(16).padStart(2, "0")).join("");
        }
      }
      return { names, files };
    });
    assert.equal(kept.names.length, 1, `one offline copy, not ${kept.names}`);
    assert.deepEqual(kept.files, expected, "the offline copy holds exactly the second release's files");

    const resume = await appears(page, "ContinueButton");
    await page.mouse.click(resume.cx, resume.cy);
    await appears(page, "GoldText");
    assert.equal(Number(await consoleLine(page, "get Economy.main.Gold")), 4321, "the saved game came through the update");
  });
});

test("no page error and no console error on the way", () => {
  assert.deepEqual(errors, []);
});
