// Screenshots of every screen of the browser build, at a phone's landscape
// size and at a desktop size, into build-web/screens/ to be looked at; and
// the controls smaller than a finger (44 CSS pixels, about 9 mm) on each.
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
const MENU = ["NewGameButton", "StoryButton", "SettingsButton", "QuitButton", "Portrait1", "TankIncrease", "TankDecrease", "SecretCharactersToggle"];
const GAME = ["EconomyTab", "SocietyTab", "MilitaryTab", "PoliticiansTab", "MapTab", "PauseButton", "TaxButton"];
const SCREENS = [
  { name: "menu", controls: MENU },
  { name: "settings", go: ["SettingsButton"], controls: ["EnglishButton", "TurkishButton", "BackButton"] },
  { name: "story", go: ["BackButton", "StoryButton"], controls: [] },
  { name: "game", go: [{ console: "scene Sandbox" }], wait: "GoldText", controls: GAME },
  { name: "economy", go: ["EconomyTab"], controls: ["AgricultureButton", "IndustryButton", "TechnologyButton"] },
  { name: "policy", go: ["AgricultureButton"], controls: ["DecideBuyButton", "DecideCloseButton"] },
  { name: "society", go: ["DecideCloseButton", "SocietyTab"], controls: GAME },
  { name: "military", go: ["MilitaryTab"], controls: ["MilitaryBuildsButton", "MilitaryEngineerButton", "OrderTankButton", "OrderShipButton", "OrderPlaneButton"] },
  { name: "politicians", go: ["PoliticiansTab"], controls: GAME },
  { name: "map-rival", go: ["MapTab", "C"], controls: ["EnemyAttackButton", "EnemyTradeButton", "EnemyPanelClose", "WarInfoButton"] },
  { name: "pause", go: ["EnemyPanelClose", "PauseButton"], controls: ["PauseResumeButton", "PauseMainMenuButton"] },
];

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
        const at = await find(page, name);
        if (at && at.w > 0 && Math.min(at.w, at.h) < FINGER)
          small.push(`${size} ${screen.name}: ${name} ${at.w.toFixed(0)} x ${at.h.toFixed(0)} px`);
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
console.log(small.length ? `controls under ${FINGER} CSS px:\n  ` + [...new Set(small)].join("\n  ") : "every control is at least a finger wide");
