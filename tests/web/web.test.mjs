// The browser build in Debian's Chromium, over http://127.0.0.1: the menu
// drawn, a game played by clicks and by touch, settings kept across a reload,
// an offline start, and no error on the way.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { appears, consoleLine, find, launch, ready, screenshotRegion, serve, watchErrors } from "./harness.mjs";

let server, browser;
const errors = [];

before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function open(options = { viewport: { width: 1280, height: 720 } }) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  watchErrors(page, errors);
  await page.goto(server.url);
  await ready(page);
  return { context, page };
}

async function gold(page) {
  return Number(await consoleLine(page, "get Economy.main.Gold"));
}

async function startGame(page, tap) {
  const button = await appears(page, "NewGameButton");
  await tap(button);
  await appears(page, "GoldText");
  await page.waitForFunction(() => Module.host.stats.firstCompleteFrameAt > 0);
}

describe("desktop mouse", () => {
  let context, page;
  before(async () => ({ context, page } = await open()));
  after(async () => context.close());

  test("the main menu is drawn on the canvas", async () => {
    const whole = await screenshotRegion(page);
    assert.ok(whole.colours > 500, `a drawn menu has many colours, the screenshot has ${whole.colours}`);
    const button = await find(page, "NewGameButton");
    const [r, g, b] = (await screenshotRegion(page, button)).mean;
    assert.ok(r > 170 && g > 130 && b < 140, `the New game button is yellow, not ${[r, g, b].map(Math.round)}`);
  });

  test("a new game by clicks: a policy bought and taxes collected change the gold shown", async () => {
    const click = (at) => page.mouse.click(at.cx, at.cy);
    assert.equal(await page.evaluate(() => Module.host.audioState()), "none", "no sound before the first gesture");
    await startGame(page, click);
    assert.equal(await page.evaluate(() => Module.host.audioState()), "running", "the first click started the sound");
    const label = await find(page, "GoldText");
    const shownAtStart = (await screenshotRegion(page, label)).signature;
    const atStart = await gold(page);

    await click(await appears(page, "EconomyTab"));
    await click(await appears(page, "AgricultureButton"));
    await click(await appears(page, "DecideBuyButton"));
    await page.waitForTimeout(300);
    assert.equal(await consoleLine(page, "get Economy.main._policy"), '"Agriculture"');
    const afterPolicy = await gold(page);
    assert.ok(afterPolicy < atStart, `the policy cost gold: ${atStart} -> ${afterPolicy}`);
    assert.notEqual((await screenshotRegion(page, label)).signature, shownAtStart, "the gold shown changed");

    // The chest fills over half a minute of play; one long frame fills it at once.
    await consoleLine(page, "frame 1 50");
    await page.waitForTimeout(1500);
    assert.equal(await consoleLine(page, "get TaxChest:TaxManager.canBeCollected"), "true");
    const beforeTaps = await gold(page);
    const shownBeforeTaps = (await screenshotRegion(page, label)).signature;
    for (let i = 0; i < 200 && (await gold(page)) <= beforeTaps; i++) {
      const chest = await find(page, "TaxChest");
      await page.mouse.click(chest.cx, chest.cy - 4);
    }
    assert.ok((await gold(page)) > beforeTaps, "taps on the chest collected taxes");
    await page.waitForTimeout(300);
    assert.notEqual((await screenshotRegion(page, label)).signature, shownBeforeTaps, "the gold shown changed");
  });

  test("the desktop's keys: Space pauses and resumes, 3 is the fastest speed", async () => {
    const speed = () => consoleLine(page, "get Time.timeScale");
    await page.keyboard.press("Space");
    assert.equal(await speed(), "0");
    await page.keyboard.press("Space");
    assert.notEqual(await speed(), "0");
    await page.keyboard.press("Digit3");
    const fastest = Number(await speed());
    await page.keyboard.press("Digit1");
    assert.ok(fastest > Number(await speed()), "3 is faster than 1");
  });
});

describe("phone touch, landscape", () => {
  let context, page;
  before(async () => ({ context, page } = await open({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true })));
  after(async () => context.close());

  test("a tapped name field takes the phone keyboard's letters; the canvas has the screen's density", async () => {
    assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [844 * 2, 390 * 2]);
    const field = await appears(page, "LeaderNameField");
    await page.touchscreen.tap(field.cx, field.cy);
    assert.equal(await page.evaluate(() => document.activeElement.id), "typing", "the keyboard's field has the focus");
    await page.keyboard.press("Backspace");
    await page.keyboard.insertText("ş");
    const name = JSON.parse(await consoleLine(page, "get LeaderNameField:TextField.text"));
    assert.ok(name.endsWith("ş"), `typed into the name field: ${name}`);
    const elsewhere = await find(page, "ChooseLeaderCaption");
    await page.touchscreen.tap(elsewhere.cx, elsewhere.cy);
    assert.notEqual(await page.evaluate(() => document.activeElement.id), "typing", "the keyboard closes after the edit");
  });

  test("dragging moves the map; a tapped rival's panel appears", async () => {
    await startGame(page, (at) => page.touchscreen.tap(at.cx, at.cy));
    const touch = await context.newCDPSession(page);
    const camera = () => consoleLine(page, "get MainCamera.position");
    const before = await camera();
    const points = Array.from({ length: 12 }, (_, i) => ({ x: 500 - i * 15, y: 220 - i * 4 }));
    await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [points[0]] });
    for (const p of points.slice(1)) {
      await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [p] });
      await page.waitForTimeout(20);
    }
    await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await page.waitForTimeout(200);
    assert.notEqual(await camera(), before, "the drag moved the camera");
    assert.equal(await page.evaluate(() => scrollX + scrollY), 0, "the page did not scroll");

    await consoleLine(page, "set MainCamera.position " + before);
    await page.waitForTimeout(200);
    const panel = await find(page, "EnemyPanel");
    const shownBefore = (await screenshotRegion(page, panel)).signature;
    const rival = await find(page, "C");
    await page.touchscreen.tap(rival.cx, rival.cy);
    await page.waitForTimeout(300);
    assert.equal(await consoleLine(page, "get UIManager.main.CurrentId"), '"C"', "the tapped rival is chosen");
    assert.notEqual((await screenshotRegion(page, panel)).signature, shownBefore, "the rival panel appeared");
  });

  test("a fingertip just past a small button's drawn edge still presses it", async () => {
    const close = await find(page, "EnemyPanelClose");
    await page.touchscreen.tap(close.cx, close.cy);
    await page.waitForTimeout(200);
    // 20 CSS px from the centre, past the drawn 26 px button: inside a 44 px fingertip square.
    for (const [button, speed, dx, dy] of [["HudSpeed2", "2", 0, 20], ["HudSpeed3", "3", 20, 0], ["HudSpeed1", "1", -20, 0]]) {
      const at = await find(page, button);
      assert.ok(Math.min(at.w, at.h) < 40, `${button} is drawn smaller than a fingertip (${at.w} x ${at.h})`);
      await page.touchscreen.tap(at.cx + dx, at.cy + dy);
      await page.waitForTimeout(200);
      assert.equal(await consoleLine(page, "get Time.timeScale"), speed, `${button} pressed beside its edge`);
    }
  });
});

test("a phone held upright is asked to turn; turned, the game shows", async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  watchErrors(page, errors);
  await page.goto(server.url);
  await ready(page);
  const turnView = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
  assert.equal(await turnView(), "flex");
  await page.setViewportSize({ width: 844, height: 390 });
  assert.equal(await turnView(), "none");
  await context.close();
});

test("the web menu offers no Quit: a page cannot close its tab", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  watchErrors(page, errors);
  await page.goto(server.url);
  await ready(page);
  await appears(page, "NewGameButton");
  assert.equal(await consoleLine(page, "get QuitButton.active"), "false");
  const quit = await find(page, "QuitButton"); // where it would stand, in page pixels
  const at = [(quit.cx - (1280 - 1920 * 720 / 1080) / 2) * 1080 / 720, quit.cy * 1080 / 720];
  assert.notEqual(await page.evaluate((p) => Module.ccall("tl_target_at", "string", ["number", "number"], p), at), "QuitButton",
    "nothing there presses Quit");
  await context.close();
});

describe("kept and offline", () => {
  let context, page;
  before(async () => ({ context, page } = await open()));
  after(async () => context.close());

  test("the language chosen is kept across a reload", async () => {
    for (const name of ["SettingsButton", "TurkishButton"]) {
      const at = await appears(page, name);
      await page.mouse.click(at.cx, at.cy);
      await page.waitForTimeout(300);
    }
    assert.equal(await consoleLine(page, "settings get lang"), '"Turkish"');
    await page.reload();
    await ready(page);
    assert.equal(await consoleLine(page, "settings get lang"), '"Turkish"');
    assert.equal(await consoleLine(page, "get NewGameCaption:Label.text"), '"Yeni oyun"');
  });

  test("hiding the page saves the game in the browser's store; a killed tab keeps it", async () => {
    await startGame(page, (at) => page.mouse.click(at.cx, at.cy));
    await consoleLine(page, "set Economy.main.Gold 1234");
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.waitForTimeout(1000); // the store's sync is one IndexedDB transaction
    await page.close({ runBeforeUnload: false });
    page = await context.newPage();
    watchErrors(page, errors);
    await page.goto(server.url);
    await ready(page);
    const resume = await appears(page, "ContinueButton");
    await page.mouse.click(resume.cx, resume.cy);
    await appears(page, "GoldText");
    assert.equal(await gold(page), 1234, "Continue took up the saved game");
  });

  test("the page installs: a manifest for landscape full screen with icons of the sizes phones ask for", async () => {
    const manifest = await (await page.request.get(server.url + "manifest.webmanifest")).json();
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "landscape");
    for (const size of ["192x192", "512x512"]) {
      const icon = manifest.icons.find((i) => i.sizes === size);
      assert.ok(icon, `an icon of ${size}`);
      const [w, h] = await page.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return [image.naturalWidth, image.naturalHeight];
      }, icon.src);
      assert.equal(`${w}x${h}`, size);
    }
  });

  test("with no network the game still starts", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload(); // from now on the offline copy answers for the page
    await ready(page);
    await context.setOffline(true);
    await page.reload();
    await ready(page);
    const button = await find(page, "NewGameButton");
    assert.ok((await screenshotRegion(page, button)).colours > 20, "the menu is drawn offline");
    await context.setOffline(false);
  });
});

test("no page error and no console error on the way", () => {
  assert.deepEqual(errors, []);
});
