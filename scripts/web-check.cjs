// Plays the browser build as a player on a phone would, in headless chromium with touch:
// a fresh profile, the language picker, the terms and the consent, the menu, into the battle, taps
// on the enemy until a kill and a level, a reload (the language and the progress are kept), and a
// reload without a network (the service worker's copy). Screenshots of each step go to OUT.
// Usage: node web-check.cjs URL OUT LANG(en|ru|uk|hi)   (puppeteer-core on NODE_PATH)
// Prints one JSON line of figures at the end; exits 1 with the reason when a step fails.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const [url, out, lang = "en"] = process.argv.slice(2);
const LANGS = { ru: 0, en: 1, uk: 2, hi: 3 };
if (!url || !out || !(lang in LANGS)) {
  console.error("usage: node web-check.cjs URL OUT LANG(en|ru|uk|hi)");
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const fail = (why) => { throw new Error(why); };

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tapforge-check-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
  });
  const figures = { lang };
  const logs = [];
  let page = null;
  try {
    page = await browser.newPage();
    page.on("console", (m) => logs.push(m.text()));
    page.on("pageerror", (e) => logs.push("page error: " + e.message));
    await page.emulate({
      userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36",
      viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
    });
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    const bytes = new Map();
    cdp.on("Network.loadingFinished", (e) => bytes.set(e.requestId, e.encodedDataLength));

    const shot = async (name) => page.screenshot({ path: path.join(out, `${lang}-${name}.png`) });
    const started = async () => {
      await page.waitForFunction(() => window.tapforgeFirstFrameMs > 0, { timeout: 60000 });
      return page.evaluate(() => window.tapforgeFirstFrameMs);
    };
    const point = (name) => page.evaluate((n) => {
      const p = Module.ccall("tapforge_object_point", "number", ["string"], [n]);
      return p ? [Module.HEAPF32[p >> 2], Module.HEAPF32[(p >> 2) + 1]] : null;
    }, name);
    const text = (name) => page.evaluate((n) => Module.ccall("tapforge_object_text", "string", ["string"], [n]), name);
    const waitFor = async (name, ms = 15000) => {
      for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
        const p = await point(name);
        if (p) return p;
      }
      fail(`${name} did not come on screen`);
    };
    const tap = async (name, after = 400) => {
      const [x, y] = await waitFor(name);
      await page.touchscreen.tap(x, y);
      await sleep(after);
    };
    const number = (t) => Number(String(t).split("/")[0].replace(/[^0-9]/g, "")) || 0;

    // First visit: a fresh profile.
    const t0 = Date.now();
    await page.goto(url, { waitUntil: "load" });
    figures.firstFrameMs = Math.round(await started());
    figures.loadToFirstFrameMs = Date.now() - t0;
    figures.downloadBytes = [...bytes.values()].reduce((a, b) => a + b, 0);
    await sleep(1500); // the picker fades in
    await shot("1-language");
    // Each tap on a name brings it to the middle; the next one comes into view.
    for (let i = 1; i <= LANGS[lang]; ++i) await tap(`Language${i}`);
    await tap("ConfirmLanguage", 800);
    await shot("2-terms");
    await tap("AcceptTerms", 800);
    await shot("3-consent");
    await tap("ConsentYes", 1200);
    await shot("4-menu");
    // The menu speaks the language picked: its play button carries that language's caption.
    const playCaption = JSON.parse(fs.readFileSync(path.join(__dirname, "../assets/strings/common.json"), "utf8")).play[LANGS[lang]];
    const menuPlay = await text("PlayButton");
    if (menuPlay !== playCaption) fail(`the menu says "${menuPlay}", not "${playCaption}" in ${lang}`);
    await tap("PlayButton", 1200);
    if (await point("GuideNo")) await tap("GuideNo", 1500);
    await waitFor("tag:Enemy", 20000);
    await sleep(1500);
    await shot("5-battle");

    // Tap the enemy, as a keen player does, until the first level is reached.
    const level0 = number(await text("LevelBadge"));
    let level = level0;
    const tapStart = Date.now();
    let taps = 0;
    while (level <= level0 && Date.now() - tapStart < 120000) {
      const p = await point("tag:Enemy");
      if (p) { await page.touchscreen.tap(p[0], p[1]); ++taps; }
      await sleep(110);
      if (taps % 10 === 0) level = number(await text("LevelBadge"));
    }
    if (level <= level0) fail(`no level after ${taps} taps`);
    figures.tapsToLevel = taps;
    figures.levelReached = level;
    figures.kills = await text("Kills");
    await sleep(1500);
    await shot("6-level");

    // The battle's frame time in the page, over 5 s of play.
    figures.battleFrameMs = await page.evaluate(() => new Promise((done) => {
      const times = [];
      let last = performance.now();
      const step = (t) => {
        times.push(t - last);
        last = t;
        if (times.length < 300) requestAnimationFrame(step);
        else { times.sort((a, b) => a - b); done(Number(times[times.length >> 1].toFixed(2))); }
      };
      requestAnimationFrame(step);
    }));
    // And what the game's own frame costs (its work inside each of those frames).
    figures.battleFrameWorkMs = await page.evaluate(() => Number(Module.ccall("tapforge_frame_work_ms", "number", [], []).toFixed(2)));

    // The tab goes into the background (the pause save), then the page is loaded again.
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await sleep(1500); // the browser's storage is written asynchronously
    bytes.clear();
    await page.reload({ waitUntil: "load" });
    figures.reloadFirstFrameMs = Math.round(await started());
    await sleep(2000);
    await shot("7-reloaded");
    if (await point("LanguagePicker")) fail("after the reload the language picker came back: the save was lost");
    await waitFor("PlayButton");
    const reloadedPlay = await text("PlayButton");
    if (reloadedPlay !== playCaption) fail(`after the reload the menu says "${reloadedPlay}", not "${playCaption}": the language was lost`);
    await tap("PlayButton", 1500);
    if (await point("GuideNo")) await tap("GuideNo", 1500);
    await waitFor("tag:Enemy", 20000);
    await sleep(2500);
    const kept = number(await text("LevelBadge"));
    if (kept < level) fail(`after the reload the level is ${kept}, was ${level}`);
    figures.levelAfterReload = kept;
    await shot("8-battle-after-reload");

    // No network: the service worker's copy of this build starts the game.
    const sw = await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready.then((r) => !!r.active));
    if (!sw) fail("no service worker is active");
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: "load" });
    figures.offlineFirstFrameMs = Math.round(await started());
    await sleep(2000);
    await shot("9-offline");
    if (await point("LanguagePicker")) fail("offline the language picker came back");
    if ((await text("PlayButton")) !== playCaption) fail("offline the menu is not in the language picked");
    await page.setOfflineMode(false);
  } catch (e) {
    if (page) await page.screenshot({ path: path.join(out, `${lang}-failed.png`) }).catch(() => {});
    throw e;
  } finally {
    fs.writeFileSync(path.join(out, `${lang}-console.txt`), logs.join("\n") + "\n");
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(JSON.stringify(figures));
}

main().catch((e) => {
  console.error("web check failed: " + e.message);
  process.exit(1);
});
