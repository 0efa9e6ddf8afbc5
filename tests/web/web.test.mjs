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
    // The edit ends with the tap; the page hears of it at the next frame.
    await page.waitForFunction(() => document.activeElement.id !== "typing", null, { timeout: 2000 }).catch(() => {});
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

  test("the page installs: a manifest with its id, description, screenshots and icons of the sizes phones ask for", async () => {
    const manifest = await (await page.request.get(server.url + "manifest.webmanifest")).json();
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "landscape");
    assert.ok(manifest.id && manifest.description, "an id and a description");
    assert.ok(manifest.screenshots.some((s) => s.form_factor === "wide"), "a wide screenshot");
    const sizeOf = (src) => page.evaluate(async (s) => {
      const image = new Image();
      image.src = s;
      await image.decode();
      return `${image.naturalWidth}x${image.naturalHeight}`;
    }, src);
    for (const shot of manifest.screenshots) assert.equal(await sizeOf(shot.src), shot.sizes, shot.src);
    for (const size of ["192x192", "512x512"]) {
      const icon = manifest.icons.find((i) => i.sizes === size && i.purpose === "any");
      assert.ok(icon, `an icon of ${size}`);
      assert.equal(await sizeOf(icon.src), size);
    }
    // A maskable icon of its own, its drawing inside the middle that every mask keeps: the corners are background.
    const maskable = manifest.icons.filter((i) => i.purpose.split(" ").includes("maskable"));
    assert.equal(maskable.length, 1);
    assert.equal(maskable[0].purpose, "maskable");
    const corners = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const c = new OffscreenCanvas(image.naturalWidth, image.naturalHeight).getContext("2d");
      c.drawImage(image, 0, 0);
      const at = (x, y) => Array.from(c.getImageData(x, y, 1, 1).data).join(",");
      const w = image.naturalWidth - 1;
      return [at(4, 4), at(w - 4, 4), at(4, w - 4), at(w - 4, w - 4), at(w * 0.12, w / 2)];
    }, maskable[0].src);
    assert.deepEqual(new Set(corners).size, 1, `the padding is one colour: ${corners}`);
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

const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

/// A fresh frame drawn now; its smallest text (CSS px) and the texts that ran out of their boxes.
async function drawnTexts(page) {
  return page.evaluate(() => {
    Module.host.requestRedraw();
    Module._tl_turn_now();
    const { smallestText, smallestTextSays, overflowing } = Module.host.stats;
    return { smallestText, smallestTextSays, overflowing };
  });
}

describe("a phone, 844 x 390 at 3x, tapping only", () => {
  let context, page;
  before(async () => ({ context, page } = await open(PHONE)));
  after(async () => context.close());
  const tap = async (name) => {
    const at = await appears(page, name);
    await page.touchscreen.tap(at.cx, at.cy);
    await page.waitForTimeout(300);
  };
  const readable = async (where) => {
    const drawn = await drawnTexts(page);
    assert.ok(drawn.smallestText >= 11 - 1e-3, `${where}: "${drawn.smallestTextSays}" drawn at ${drawn.smallestText.toFixed(1)} CSS px`);
    assert.deepEqual(drawn.overflowing, [], `${where}: texts out of their boxes`);
  };

  test("draws at most twice its CSS pixels, whatever the screen's density", async () => {
    assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [844 * 2, 390 * 2]);
  });

  test("every text is at least 11 CSS px and inside its box on every screen, in each language", async () => {
    const shown = (name) => page.waitForFunction(
      (n) => Module.ccall("tl_console", "string", ["string"], [`get ${n}.active`]).trim() === "true", name);
    const forecastDrawn = (text) => page.waitForFunction(
      (n) => Module.ccall("tl_console", "string", ["string"], [`get ${n}:Label.text`]).trim() !== '""', text,
      { timeout: 20000 });
    // Each screen from the one before: console lines, then what shows it is there.
    const screens = [
      ["the menu", ["scene MainMenu"], "NewGameButton"],
      ["the settings", ["tap SettingsButton"], "BackButton"],
      ["the map", ["tap BackButton", "scene Sandbox"], "GoldText"],
      ["the economy", ["tap EconomyTab"], "AgricultureButton"],
      ["a policy's forecast", ["tap AgricultureButton"], "PolicyForecastPanel", "PolicyForecastGoldText"],
      ["the society", ["tap DecideCloseButton", "tap SocietyTab"], "SocietyTitle"],
      ["the military", ["tap MilitaryTab"], "MilitaryTitle"],
      ["the politicians", ["tap PoliticiansTab"], "PoliticiansTitle"],
      ["the politicians' second page", ["tap PoliticiansNextPage"], "PoliticiansPrevPage"],
      // A war marked on the chart: the mark's words stay on one line, as the tabs' names do.
      ["the history with a war marked", ["tap MapTab", "tap C", "call CombatManager.main.DeclareWar()", "run 2",
        "tap EnemyPanelClose", "tap SocietyTab", "tap SocietyHistoryButton", "tap SocietyHistoryFigure2"],
        "SocietyHistoryChart"],
      ["an event's forecast", ["tap MapTab", "set @GameEventManager.goldOrMilitaryTime 0.5", "run 1",
        "call @EventSlot[0].OpenUpPanel()"], "EventForecastPanel", "EventForecastGoldText"],
      ["the pause panel", ["tap EventsPanelClose", "tap PauseButton"], "PauseResumeButton"],
      ["the end", ["tap PauseResumeButton", "call UIManager.main.OpenEndGamePanel(\"The land is yours\")"],
        "EndGamePanelCard"],
    ];
    for (const language of ["English", "Turkish", "German", "Spanish"]) {
      await consoleLine(page, `settings set lang "${language}"`);
      for (const [where, lines, sign, forecast] of screens) {
        for (const line of lines) await consoleLine(page, line);
        await shown(sign);
        if (forecast) await forecastDrawn(forecast);
        await page.waitForTimeout(400); // panels and tabs fade in
        await readable(`${where} in ${language}`);
      }
    }
    // A new game from the menu, as the tests after this one begin from.
    await consoleLine(page, 'settings set lang "English"');
    await consoleLine(page, "scene MainMenu");
    await tap("NewGameButton");
    if ((await consoleLine(page, "get ReplaceShade.active")) === "true") await tap("ReplaceYesButton");
    await appears(page, "GoldText");
  });

  test("the guide's words stay inside its strip on the map and on every tab, in each language", async () => {
    for (const language of ["English", "Turkish", "German", "Spanish"]) {
      await consoleLine(page, `settings set lang "${language}"`);
      for (let step = 0; step < 6; step++) {
        await consoleLine(page, `set Guide:FirstGameGuide.step ${step}`);
        for (const tab of ["MapTab", "EconomyTab", "SocietyTab", "MilitaryTab", "PoliticiansTab"]) {
          await tap(tab);
          await page.waitForTimeout(350); // the tabs fade
          assert.equal(await consoleLine(page, "get GuideCard.active"), "true", `the guide shows on ${tab}`);
          const says = JSON.parse(await consoleLine(page, "get GuideStepText:Label.text"));
          const drawn = await drawnTexts(page);
          const out = drawn.overflowing.filter((o) => o.text === says);
          assert.deepEqual(out, [], `${language}, step ${step + 1}, ${tab}: "${says}" leaves the strip`);
        }
      }
    }
    await consoleLine(page, 'settings set lang "English"');
  });

  test("a two-finger pinch neither pans the map nor opens a territory", async () => {
    await tap("MapTab");
    const touch = await context.newCDPSession(page);
    const camera = () => consoleLine(page, "get MainCamera.position");
    const chosen = () => consoleLine(page, "get UIManager.main.CurrentId");
    const before = [await camera(), await chosen()];
    const rival = await find(page, "C");
    const a = { x: rival.cx, y: rival.cy }, b = { x: rival.cx + 60, y: rival.cy + 20 };
    await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...a, id: 1 }] });
    await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...a, id: 1 }, { ...b, id: 2 }] });
    for (let i = 1; i <= 8; i++) {
      await touch.send("Input.dispatchTouchEvent", { type: "touchMove",
        touchPoints: [{ x: a.x - i * 6, y: a.y, id: 1 }, { x: b.x + i * 6, y: b.y, id: 2 }] });
      await page.waitForTimeout(20);
    }
    await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [{ x: b.x + 48, y: b.y, id: 2 }] });
    await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await page.waitForTimeout(300);
    const moved = JSON.parse(await camera()).map((v, i) => Math.abs(v - JSON.parse(before[0])[i]));
    assert.ok(Math.max(...moved) < 0.01, `the camera stayed: ${before[0]} -> ${await camera()}`);
    assert.equal(await chosen(), before[1], "no territory chosen by the fingers' lift");
    await page.touchscreen.tap(rival.cx, rival.cy);
    await page.waitForTimeout(300);
    assert.equal(await chosen(), '"C"', "a plain tap after it still chooses");
    const close = await find(page, "EnemyPanelClose");
    await page.touchscreen.tap(close.cx, close.cy);
  });

  test("hidden, the page draws nothing and the game pauses; back, it says so", async () => {
    await consoleLine(page, "set Time.timeScale 1");
    const setVisibility = (state) => page.evaluate((s) => {
      Object.defineProperty(document, "visibilityState", { value: s, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, state);
    await setVisibility("hidden");
    const drawn = await page.evaluate(() => Module.host.stats.framesDrawn);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => Module.host.stats.framesDrawn), drawn, "no frame drawn while hidden");
    assert.equal(await consoleLine(page, "get Time.timeScale"), "0", "paused");
    await setVisibility("visible");
    await page.waitForSelector("#notice:not([hidden])", { timeout: 2000 });
    assert.equal(await page.locator("#notice").textContent(), "The game was paused while you were away.");
    await page.waitForTimeout(300);
    assert.ok((await page.evaluate(() => Module.host.stats.framesDrawn)) > drawn, "frames again once seen");
    assert.equal(await consoleLine(page, "get Time.timeScale"), "0", "still paused until the player resumes");
  });

  test("the battery saver holds the game to 30 frames a second", async () => {
    await consoleLine(page, "set Time.timeScale 1");
    const rate = async () => {
      const start = await page.evaluate(() => [Module.host.stats.framesDrawn, performance.now()]);
      await page.waitForTimeout(2000);
      const end = await page.evaluate(() => [Module.host.stats.framesDrawn, performance.now()]);
      return ((end[0] - start[0]) * 1000) / (end[1] - start[1]);
    };
    await consoleLine(page, 'settings set battery_saver "on"');
    const saving = await rate();
    await consoleLine(page, 'settings set battery_saver "off"');
    const full = await rate();
    assert.ok(saving <= 32 && saving >= 15, `${saving.toFixed(1)} frames a second with the saver`);
    assert.ok(full > saving + 10, `${full.toFixed(1)} frames a second without it`);
  });
});

describe("the page around the game", () => {
  test("the page's lang follows the game's language, also after a reload", async () => {
    const { context, page } = await open();
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    for (const name of ["SettingsButton", "TurkishButton"]) {
      const at = await appears(page, name);
      await page.mouse.click(at.cx, at.cy);
      await page.waitForTimeout(300);
    }
    assert.equal(await page.evaluate(() => document.documentElement.lang), "tr");
    await page.reload();
    await ready(page);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "tr");
    await context.close();
  });

  test("persistent storage is asked for once the first game is saved, not before", async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    await context.addInitScript(() => {
      window.persistAsked = 0;
      navigator.storage.persisted = () => Promise.resolve(false);
      navigator.storage.persist = () => (window.persistAsked++, Promise.resolve(true));
    });
    const page = await context.newPage();
    watchErrors(page, errors);
    await page.goto(server.url);
    await ready(page);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.persistAsked), 0, "the menu saves no game");
    await startGame(page, (at) => page.mouse.click(at.cx, at.cy)); // a game begun is saved at once
    await page.waitForFunction(() => window.persistAsked > 0, null, { timeout: 5000 });
    for (let i = 0; i < 4; i++) await page.keyboard.press("Space"); // each pause saves again
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.persistAsked), 1, "asked once");
    await context.close();
  });

  test("Export downloads the game and Import of that file brings the same game back", async () => {
    const { context, page } = await open();
    await startGame(page, (at) => page.mouse.click(at.cx, at.cy));
    await consoleLine(page, "set Economy.main.Gold 2468");
    await consoleLine(page, "set Population.main.TotalPopulation 13579");
    const press = async (name) => {
      const at = await appears(page, name);
      await page.mouse.click(at.cx, at.cy);
    };
    await press("PauseButton");
    const [download] = await Promise.all([page.waitForEvent("download"), press("PauseExportButton")]);
    assert.match(download.suggestedFilename(), /\.tlsave$/);
    const file = await download.path();
    await consoleLine(page, "set Economy.main.Gold 1");
    await consoleLine(page, "set Population.main.TotalPopulation 2");
    const [chooser] = await Promise.all([page.waitForEvent("filechooser"), press("PauseImportButton")]);
    await chooser.setFiles(file);
    await page.waitForFunction(() => Module.ccall("tl_console", "string", ["string"], ["get Economy.main.Gold"]).trim() === "2468",
      null, { timeout: 10000 });
    assert.equal(Math.round(Number(await consoleLine(page, "get Population.main.TotalPopulation"))), 13579);
    await context.close();
  });

  test("asked for less motion, the turn-your-phone drawing stands still", async () => {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, reducedMotion: "reduce" });
    const page = await context.newPage();
    await page.goto(server.url);
    await ready(page);
    assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector("#turn .phone")).animationName), "none");
    await context.close();
  });
});

test("no page error and no console error on the way", () => {
  assert.deepEqual(errors, []);
});
