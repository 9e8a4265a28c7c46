// The page as a phone player meets it: it loads cleanly, draws the menu, answers taps and
// swipes without moving the page, and keeps its frame time.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { canvasColours, gesture, nativeTrace, openBrowser, openPage, openTestGame, playTouches, step } from "./harness.mjs";

let session;
before(async () => {
  session = await openBrowser();
});
after(() => session?.close());

test("the page loads without a console error and draws a menu of many colours", async () => {
  const page = await openPage(session.browser);
  await page.goto(session.url, { waitUntil: "load" });
  await page.waitForFunction(() => window.orchardStats.firstFrameMs !== null);
  assert.ok((await canvasColours(page)) > 50, "the menu is (nearly) one colour");
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a tap on a menu button opens that board", async () => {
  const page = await openPage(session.browser);
  for (const [button, scene] of [["Menu/Play6x1", "Scene6x1"], ["Menu/Play2x1", "Scene2x1"]]) {
    await openTestGame(page, session.url);
    await step(page, 5);
    const centre = await page.evaluate((path) => window.orchardTest.buttonCentre(path), button);
    assert.ok(centre, `no button ${button}`);
    await page.touchscreen.tap(centre.x, centre.y);
    await page.waitForFunction(() => window.orchardTest.pointerEvents() >= 2);
    const traces = (await step(page, 3)).map((line) => JSON.parse(line));
    assert.equal(traces.at(-1).scene, scene, `${button} did not open ${scene}`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a swipe turns a block and leaves the page where it was", async () => {
  const page = await openPage(session.browser);
  await openTestGame(page, session.url, { scene: "Scene6x1", seed: 4 });
  const swipe = gesture(30, [[360, 640], [360, 840]]);
  const { traces } = await playTouches(page, [swipe], 120);
  const untouched = await nativeTrace({ scene: "Scene6x1", seed: 4, frames: 120, script: [] });
  assert.ok(traces.slice(30).some((frame) => frame.turn.isMove), "the board never moved");
  assert.notDeepEqual(traces.at(-1).turn.map, untouched.at(-1).turn.map, "the swipe changed nothing");
  const moved = await page.evaluate(() => ({
    scrollX, scrollY, top: document.scrollingElement.scrollTop, zoom: visualViewport.scale,
    offset: visualViewport.offsetTop, selected: String(getSelection()),
  }));
  assert.deepEqual(moved, { scrollX: 0, scrollY: 0, top: 0, zoom: 1, offset: 0, selected: "" });
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("frame time in the browser: navigation to the first frame, and JS + wasm per frame", async (t) => {
  const page = await openPage(session.browser);
  await openTestGame(page, session.url);
  await step(page, 1);
  const button = await page.evaluate(() => window.orchardTest.buttonCentre("Menu/Play2x1"));
  await page.goto(session.url, { waitUntil: "load" });
  await page.waitForFunction(() => window.orchardStats.firstFrameMs !== null);
  // Into the drop board, then a few seconds of fast drops: the busiest drawing the game has.
  await page.touchscreen.tap(button.x, button.y);
  for (let i = 0; i < 12; i++) {
    await new Promise((done) => setTimeout(done, 250));
    await page.touchscreen.touchStart(180, 320);
    await page.touchscreen.touchMove(180, 470);
    await page.touchscreen.touchEnd();
  }
  const stats = await page.evaluate(() => window.orchardStats);
  const frames = stats.frameMs.slice(30).sort((a, b) => a - b);
  assert.ok(frames.length > 60, `only ${frames.length} frames ran`);
  const mean = frames.reduce((sum, ms) => sum + ms, 0) / frames.length;
  const p95 = frames[Math.floor(frames.length * 0.95)];
  const report = `web timing: first frame drawn ${stats.firstFrameMs.toFixed(0)} ms after navigation; ` +
    `JS + wasm per frame ${mean.toFixed(2)} ms mean, ${p95.toFixed(2)} ms 95th percentile over ${frames.length} frames`;
  t.diagnostic(report);
  assert.deepEqual(page.problems, []);
  await page.close();
});
