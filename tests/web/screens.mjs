// Screenshots of every screen of the browser build, at a phone's landscape
// size and at a desktop size, into build-web/screens/ to be looked at; and
// the controls that take taps over less than a finger (44 CSS pixels, about
// 9 mm) around their centre on each.
//   tests/web/run.sh --screens   (after ./tools/web.sh --build-only)
import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { appears, consoleLine, find, launch, ready, serve } from "./harness.mjs";

const OUT = fileURLToPath(new URL("../../build-web/screens/", import.meta.url));
const FINGER = 44;
const SIZES = {
  phone: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  desktop: { viewport: { width: 1280, height: 720 } },
};
// Each screen: how to get there from the one before, and the controls it shows.
const MENU = ["NewGameButton", "StoryButton", "SettingsButton", "QuitButton", "AchievementsButton", "DailyButton", "PlaySeedButton", "Portrait1", "TankIncrease", "TankDecrease", "SecretCharactersToggle"];
const GAME = ["EconomyTab", "SocietyTab", "MilitaryTab", "PoliticiansTab", "MapTab", "PauseButton", "TaxButton"];
const SCREENS = [
  { name: "menu", controls: MENU },
  { name: "achievements", go: ["AchievementsButton"], controls: ["AchievementsBackButton"] },
  { name: "seed", go: ["AchievementsBackButton", "PlaySeedButton"], controls: ["SeedField", "SeedPlayButton", "SeedBackButton"] },
  { name: "settings", go: ["SeedBackButton", "SettingsButton"], controls: ["EnglishButton", "TurkishButton", "BackButton"] },
  { name: "story", go: ["BackButton", "StoryButton"], controls: [] },
  { name: "game", go: [{ console: "scene Sandbox" }], wait: "GoldText", controls: GAME },
  { name: "economy", go: ["EconomyTab"], controls: ["AgricultureButton", "IndustryButton", "TechnologyButton"] },
  { name: "policy", go: ["AgricultureButton"], controls: ["DecideBuyButton", "DecideCloseButton"] },
  { name: "society", go: ["DecideCloseButton", "SocietyTab"], controls: GAME },
  { name: "military", go: ["MilitaryTab"], controls: ["MilitaryBuildsButton", "MilitaryEngineerButton", "OrderTankButton", "OrderShipButton", "OrderPlaneButton"] },
  { name: "politicians", go: ["PoliticiansTab"], controls: GAME },
  { name: "map-rival", go: ["MapTab", "C"], controls: ["EnemyAttackButton", "EnemyTradeButton", "EnemyPanelClose", "WarInfoButton"] },
  { name: "pause", go: ["EnemyPanelClose", "PauseButton"], controls: ["PauseResumeButton", "PauseMainMenuButton"] },
  { name: "chest-full", go: ["PauseResumeButton", { console: "set TaxChest:TaxManager.timer 0" }], controls: ["TaxButton"] },
  { name: "chest-tapped", go: ["TaxButton", "TaxButton"], controls: ["TaxButton"] },
  { name: "guide-ending", go: [{ console: "set Stability.main.doctorCount 5" }], controls: [] },
  {
    name: "turkish-chest-full",
    go: [{ console: 'settings set lang "Turkish"' }, { console: "scene Sandbox" }, { console: "set TaxChest:TaxManager.timer 0" }],
    wait: "GoldText",
    controls: ["TaxButton"],
  },
  { name: "turkish-map-rival", go: ["C"], controls: ["EnemyAttackButton", "EnemyTradeButton", "EnemyPanelClose", "TaxButton"] },
];

/// How far around its centre a control takes a tap (it may reach past what is drawn of it), in
/// whole CSS pixels up to a finger's width each way: the widest centred box whose edge points it takes.
async function reachOf(page, name) {
  return page.evaluate(
    ({ n, finger }) => {
      const at = Module.ccall("tl_find", "number", ["string"], [n]) >> 2;
      const [x, y, w, h] = Module.HEAPF32.subarray(at, at + 4);
      if (!w || !h) return null;
      const scale = Math.min(innerWidth / 1920, innerHeight / 1080);
      const cx = x + w / 2, cy = y + h / 2;
      const takes = (dx, dy) => Module.ccall("tl_target_at", "string", ["number", "number"], [cx + dx / scale, cy + dy / scale]) === n;
      if (!takes(0, 0)) return null;  // not on this screen, or under an open panel
      // n pixels across are taken when the pixel centres n / 2 - 0.5 either side are.
      let across = 1, down = 1;
      while (across < finger && takes(-across / 2, 0) && takes(across / 2, 0)) across++;
      while (down < finger && takes(0, -down / 2) && takes(0, down / 2)) down++;
      return { w: across, h: down };
    },
    { n: name, finger: FINGER },
  );
}

mkdirSync(OUT, { recursive: true });
const server = await serve();
const browser = await launch();
const small = [];
try {
  for (const [size, options] of Object.entries(SIZES)) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    await page.goto(server.url);
    await ready(page);
    await page.evaluate(() => (document.getElementById("loading").hidden = false));
    await page.screenshot({ path: `${OUT}${size}-00-loading.png` });
    await page.evaluate(() => (document.getElementById("loading").hidden = true));
    let n = 1;
    for (const screen of SCREENS) {
      for (const step of screen.go || []) {
        if (step.console) {
          await consoleLine(page, step.console);
          continue;
        }
        const at = await appears(page, step);
        if (options.hasTouch) await page.touchscreen.tap(at.cx, at.cy);
        else await page.mouse.click(at.cx, at.cy);
        await page.waitForTimeout(400);
      }
      if (screen.wait) await appears(page, screen.wait);
      await page.waitForTimeout(600);
      await page.screenshot({ path: `${OUT}${size}-${String(n++).padStart(2, "0")}-${screen.name}.png` });
      for (const name of screen.controls) {
        const reach = await reachOf(page, name);
        if (reach && Math.min(reach.w, reach.h) < FINGER)
          small.push(`${size} ${screen.name}: ${name} takes taps over ${reach.w} x ${reach.h} px around its centre`);
      }
    }
    await context.close();
  }
  const upright = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const page = await upright.newPage();
  await page.goto(server.url);
  await ready(page);
  await page.screenshot({ path: `${OUT}phone-upright.png` });
  await upright.close();
} finally {
  await browser.close();
  await server.close();
}
console.log(`screenshots in ${OUT}`);
console.log(small.length ? `controls reaching less than ${FINGER} CSS px:\n  ` + [...new Set(small)].join("\n  ") : "every control takes taps over at least a finger's width");
