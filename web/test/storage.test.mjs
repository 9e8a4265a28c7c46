// What the browser keeps: best records in local storage across reloads, a corrupt stored
// record set aside without stopping the game, and the whole game for offline play.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { serve } from "../serve.mjs";
import { canvasColours, gesture, nativeTrace, openBrowser, openPage, openTestGame, playTouches, step } from "./harness.mjs";

const KEY = "orchard.settings";
const RESULTS = "Scene10000x2x1";

let session;
before(async () => {
  session = await openBrowser();
});
after(() => session?.close());

// Steps an unattended drop game until its results scene has shown for a second; the traces.
async function playToResults(page) {
  const traces = [];
  while (traces.length < 30000) {
    traces.push(...(await step(page, 1000)).map((line) => JSON.parse(line)));
    const shown = traces.findIndex((frame) => frame.scene === RESULTS);
    if (shown >= 0 && traces.length - shown > 60) return traces;
  }
  throw new Error("the game never reached the results scene");
}

const bestShown = (traces) =>
  traces.at(-1).texts.find(([path]) => path.endsWith("Settlement/Score/Scene2x1/Best"))?.[1];

test("a best record survives a reload", async () => {
  const context = await session.browser.createBrowserContext();
  const page = await openPage(session.browser, context);
  // Seed 1 ends with 264 points, seed 2 with 40: after the reload the second game's
  // results show the first game's best.
  await openTestGame(page, session.url, { scene: "Scene2x1", seed: 1 });
  const first = await playToResults(page);
  const record = first.find((frame) => frame.scene === RESULTS).record;
  assert.equal(record.score, 264);
  assert.equal(JSON.parse(await page.evaluate((key) => localStorage.getItem(key), KEY)).Scene2x1score, 264);

  await openTestGame(page, session.url, { scene: "Scene2x1", seed: 2 });
  const second = await playToResults(page);
  assert.equal(second.find((frame) => frame.scene === RESULTS).record.score, 40);
  assert.equal(bestShown(second), "264");
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("a game left by a reload goes on from its journal where it was", async () => {
  const context = await session.browser.createBrowserContext();
  const page = await openPage(session.browser, context);
  const game = { scene: "Scene6x1", seed: 7 };
  const url = `${session.url}?test&journal&scene=${game.scene}&seed=${game.seed}`;
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.orchardTest !== undefined);
  const swipes = [[0, 200], [200, 0], [0, -200], [-200, 0], [0, 200]].map(([dx, dy], i) =>
    gesture(40 + i * 70, [[360, 640], [360 + dx, 640 + dy]]),
  );
  const played = await playTouches(page, swipes, 400);
  await page.reload({ waitUntil: "load" }); // the page's hiding writes the journal out
  await page.waitForFunction(() => window.orchardTest !== undefined);
  const after = (await step(page, 100)).map((line) => JSON.parse(line));
  const native = await nativeTrace({ ...game, frames: 500, script: swipes.flatMap((g) => g.script) });
  assert.deepStrictEqual(played.traces, native.slice(0, 400));
  assert.deepStrictEqual(after, native.slice(400));
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("a game left for the menu is kept, and continues from the menu after a reload as it would have gone on", async () => {
  const context = await session.browser.createBrowserContext();
  const page = await openPage(session.browser, context);
  const game = { scene: "Scene6x1", seed: 7 };
  await page.goto(`${session.url}?test&journal&scene=${game.scene}&seed=${game.seed}`, { waitUntil: "load" });
  await page.waitForFunction(() => window.orchardTest !== undefined);
  const swipes = [[0, 200], [200, 0], [0, -200], [-200, 0]].map(([dx, dy], i) =>
    gesture(40 + i * 70, [[360, 640], [360 + dx, 640 + dy]]),
  );
  await playTouches(page, swipes, 400);
  const sent = await page.evaluate(() => window.orchardTest.inputEvents());
  await page.keyboard.press("Escape"); // home: the game's frame 400 is its last before the menu
  const left = (await step(page, 2, sent + 2)).map((line) => JSON.parse(line));
  assert.equal(left.at(-1).scene, "Scene0x0");
  const stored = await page.evaluate(() => [localStorage.getItem("orchard.journal"), localStorage.getItem("orchard.journal.Scene6x1")]);
  assert.equal(stored[0], null);
  assert.match(stored[1], /\n# played 401\n# left with score \d+\n$/);

  await page.goto(`${session.url}?test&journal`, { waitUntil: "load" }); // a new start, at the menu
  await page.waitForFunction(() => window.orchardTest !== undefined);
  const native = await nativeTrace({ ...game, frames: 500, script: swipes.flatMap((g) => g.script) });
  const menu = (await step(page, 2)).map((line) => JSON.parse(line));
  const shown = menu.at(-1).texts.find(([path]) => path.endsWith("Menu/Play6x1/Continue/Score"))?.[1];
  assert.equal(shown, `Turn board \u00b7 ${native[400].score}`);
  const centre = await page.evaluate(() => window.orchardTest.buttonCentre("Menu/Play6x1"));
  await page.touchscreen.tap(centre.x, centre.y);
  const after = (await step(page, 100, 2)).map((line) => JSON.parse(line));
  const withoutClock = ({ frame, time, ...rest }) => rest;
  assert.deepStrictEqual(after.slice(1).map(withoutClock), native.slice(401).map(withoutClock));
  assert.equal(await page.evaluate(() => localStorage.getItem("orchard.journal.Scene6x1")), null);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("a corrupt stored record is kept aside and the game starts", async () => {
  const context = await session.browser.createBrowserContext();
  const page = await openPage(session.browser, context);
  await page.goto(session.url, { waitUntil: "load" });
  const corrupt = '{"Scene2x1score": 12, "Scene6x1score": tw';
  await page.evaluate((key, text) => localStorage.setItem(key, text), KEY, corrupt);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.orchardStats.firstFrameMs !== null);
  const stored = await page.evaluate((key) => ({ kept: localStorage.getItem(`${key}.corrupt`), live: localStorage.getItem(key) }), KEY);
  assert.deepEqual(stored, { kept: corrupt, live: null });
  assert.ok((await canvasColours(page)) > 50, "the menu is not drawn");
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("with the network cut after the first visit, a reload still plays", async () => {
  // A server of its own, closed for the reload: nothing but the service worker can answer.
  const { server, url } = await serve(process.env.ORCHARD_WEB_DIST);
  const context = await session.browser.createBrowserContext();
  const page = await openPage(session.browser, context);
  await page.goto(url, { waitUntil: "load" });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.orchardStats.frameMs.length > 30);
  assert.ok((await canvasColours(page)) > 50, "the menu is not drawn offline");
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("two tabs saving at the same instant keep the better record, and each tab takes it", async () => {
  const context = await session.browser.createBrowserContext();
  const first = await openPage(session.browser, context);
  const second = await openPage(session.browser, context);
  await openTestGame(first, session.url, { scene: "Scene2x1", seed: 1 }); // ends with 264 points
  await openTestGame(second, session.url, { scene: "Scene2x1", seed: 2 }); // ends with 40
  // Neither tab sees the other's save until both have saved: the second writes over the first's better record.
  for (const page of [first, second]) await page.evaluate(() => window.orchardTest.fallBehind());
  await playToResults(first);
  await playToResults(second);
  const stored = () => first.evaluate((key) => JSON.parse(localStorage.getItem(key)).Scene2x1score, KEY);
  assert.equal(await stored(), 40);
  // Told of each other's writes, as a browser tells the storage event, the tabs mend it.
  const told = [];
  for (const page of [first, second]) told.push(await page.evaluate(() => window.orchardTest.catchUp()));
  assert.ok(told.every((writes) => writes >= 1), `writes told: ${told}`);
  // Polled by time: the first tab is in the background now, where animation frames stop.
  await first.waitForFunction((key) => JSON.parse(localStorage.getItem(key)).Scene2x1score === 264, { polling: 50 }, KEY);
  assert.deepEqual([...first.problems, ...second.problems], []);
  await context.close();
});

test("a second tab plays without the journal and leaves the first tab's game alone", async () => {
  const context = await session.browser.createBrowserContext();
  const first = await openPage(session.browser, context);
  const second = await openPage(session.browser, context);
  const open = async (page, seed) => {
    await page.goto(`${session.url}?test&journal&scene=Scene6x1&seed=${seed}`, { waitUntil: "load" });
    await page.waitForFunction(() => window.orchardTest !== undefined);
  };
  await open(first, 7);
  await step(first, 400);
  await first.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
  const journal = () => first.evaluate(() => localStorage.getItem("orchard.journal"));
  const kept = await journal();
  assert.match(kept, / seed 7 /);
  await open(second, 8);
  assert.equal(await second.evaluate(() => window.orchardTest.keepsJournal()), false);
  assert.match(await second.evaluate(() => window.orchardTest.notice()), /open in another tab/);
  const secondFrames = (await step(second, 400)).map((line) => JSON.parse(line));
  assert.equal(secondFrames[0].frame, 0); // its own game from its start, not the first tab's resumed
  await second.reload({ waitUntil: "load" }); // its hiding flushes nothing of its own
  await second.waitForFunction(() => window.orchardTest !== undefined);
  assert.equal(await journal(), kept);
  assert.equal(await first.evaluate(() => window.orchardTest.keepsJournal()), true);
  assert.deepEqual([...first.problems, ...second.problems], []);
  await context.close();
});

test("a full storage is said on screen once and the record is stored once there is room", async () => {
  const context = await session.browser.createBrowserContext();
  const page = await openPage(session.browser, context);
  await openTestGame(page, session.url, { scene: "Scene2x1", seed: 1 });
  // Filled to the last byte: blocks ever smaller until not even one more character fits.
  const filled = await page.evaluate(() => {
    let n = 0;
    for (const size of [65536, 4096, 256, 16, 1])
      for (;;) {
        try {
          localStorage.setItem(`filler.${n++}`, "x".repeat(size));
        } catch {
          break;
        }
      }
    return n;
  });
  assert.ok(filled > 0);
  await playToResults(page);
  assert.match(await page.evaluate(() => window.orchardTest.notice()), /storage is full/);
  assert.equal(await page.evaluate((key) => localStorage.getItem(key), KEY), null);
  await page.evaluate(() => {
    for (const key of Object.keys(localStorage)) if (key.startsWith("filler.")) localStorage.removeItem(key);
  });
  await page.waitForFunction((key) => JSON.parse(localStorage.getItem(key) ?? "{}").Scene2x1score === 264, { polling: 100 }, KEY);
  await context.close();
});
