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
