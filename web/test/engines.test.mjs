// The same game in Firefox and WebKit (ORCHARD_ENGINE=firefox or webkit), one browser for
// all the checks: the page loads and draws with no error, every mode scene's trace under
// touches equals the native one, the arrow keys play as the headless runner's, a replay link
// made natively plays to the native trace, a game goes on from its journal after a reload,
// and with the server gone a reload still plays.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { serve } from "../serve.mjs";
import { openEngine } from "./engines.mjs";
import { canvasColours, gesture, nativeBinary, nativeTrace, numbers, patience, playTouches, step } from "./harness.mjs";

const engine = process.env.ORCHARD_ENGINE;
if (!openEngine[engine]) throw new Error(`set ORCHARD_ENGINE to one of: ${Object.keys(openEngine).join(", ")}`);
const FRAMES = 900;

let page, served;
before(async () => {
  served = await serve(process.env.ORCHARD_WEB_DIST);
  page = await openEngine[engine]();
});
after(async () => {
  await page?.close();
  served?.server.close();
});

async function waitFor(fn, what) {
  for (const giveUp = performance.now() + patience; performance.now() < giveUp;) {
    if (await page.evaluate(fn)) return;
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error(`${engine}: waited in vain for ${what}`);
}

// Opens a test game; the game screen's size and the page's pixels per CSS pixel.
async function openTestGame(query) {
  await page.goto(`${served.url}?test&${query}`);
  await waitFor(() => window.orchardTest !== undefined, "the test hooks");
  const area = await page.evaluate(() => window.orchardTest.area());
  return { size: { width: area.width, height: area.height }, view: { height: area.height, ratio: area.pixelRatio } };
}

test(`${engine}: the page loads, draws the menu and keeps its frame time with no error`, async (t) => {
  await page.goto(served.url);
  await waitFor(() => window.orchardStats?.frameMs.length > 60, "a second of frames");
  assert.ok((await canvasColours(page)) > 50, "the menu is (nearly) one colour");
  const stats = await page.evaluate(() => ({ first: window.orchardStats.firstFrameMs, frames: window.orchardStats.frameMs }));
  const frames = stats.frames.slice(10).sort((a, b) => a - b);
  const mean = frames.reduce((sum, ms) => sum + ms, 0) / frames.length;
  t.diagnostic(`${engine} timing: first frame drawn ${stats.first.toFixed(0)} ms after navigation; JS + wasm per ` +
    `frame on the menu ${mean.toFixed(2)} ms mean, ${frames[Math.floor(frames.length * 0.95)].toFixed(2)} ms 95th percentile`);
  assert.deepEqual(await page.problems(), []);
});

test(`${engine}: every mode scene plays the native game's trace under touches`, async () => {
  const modes = [["Scene6x1", 90], ["Scene6x2", 93], ["Scene2x1", 61], ["Scene1x1", 67], ["Scene3x1", 71], ["Scene5x1", 200]];
  for (const [scene, every] of modes) {
    const seed = scene.length + every;
    const { size, view } = await openTestGame(`scene=${scene}&seed=${seed}`);
    const centre = [Math.round(size.width / 2), Math.round(size.height / 2)];
    const next = numbers(seed);
    const gestures = [];
    for (let frame = 20; frame < FRAMES - 3; frame += every) {
      const [dx, dy] = [[0, 150], [150, 0], [0, -150], [-150, 0]][next(4)];
      gestures.push(gesture(frame, [centre, [centre[0] + dx, centre[1] + dy]]));
    }
    const { traces } = await playTouches(page, gestures, FRAMES, [], view);
    const native = await nativeTrace({ scene, seed, frames: FRAMES, script: gestures.flatMap((g) => g.script), size, density: view.ratio });
    for (let i = 0; i < FRAMES; i++) assert.deepStrictEqual(traces[i], native[i], `${scene}: the traces part at frame ${i}`);
  }
  assert.deepEqual(await page.problems(), []);
});

test(`${engine}: the arrow keys play as the headless runner's keys`, async () => {
  const { size, view } = await openTestGame("scene=Scene6x1&seed=21");
  const names = { ArrowUp: "Up", ArrowLeft: "Left", ArrowDown: "Down" };
  const traces = [], script = [];
  let sent = await page.evaluate(() => window.orchardTest.inputEvents());
  for (const [frame, key] of [[30, "ArrowUp"], [120, "ArrowLeft"], [210, "ArrowDown"]]) {
    traces.push(...(await step(page, frame - traces.length, sent)));
    await page.keyboard.down(key);
    await page.keyboard.up(key);
    sent += 2;
    script.push(`at ${frame} keydown ${names[key]}`, `at ${frame} keyup ${names[key]}`);
  }
  traces.push(...(await step(page, 300 - traces.length, sent)));
  const native = await nativeTrace({ scene: "Scene6x1", seed: 21, frames: 300, script, size, density: view.ratio });
  assert.deepStrictEqual(traces.map((line) => JSON.parse(line)), native);
});

test(`${engine}: a replay link made natively plays to the native trace and is verified`, async () => {
  const dir = mkdtempSync(join(tmpdir(), "orchard-link-"));
  try {
    const native = (args) => execFileSync(nativeBinary, [...args, "--data-dir", dir], { maxBuffer: 1 << 30 }).toString();
    native(["--headless", "--scene", "Scene6x1", "--seed", "4", "--frames", "900", "--bot", "--record", join(dir, "game")]);
    const link = native(["--link", join(dir, "game"), "--link-base", served.url]).trim();
    const trace = native(["--headless", "--replay", link, "--trace", "-"]).trim().split("\n").map((line) => JSON.parse(line));
    await page.goto(`${served.url}?test${link.slice(link.indexOf("#"))}`);
    await waitFor(() => window.orchardTest !== undefined, "the test hooks");
    const web = (await step(page, trace.length)).map((line) => JSON.parse(line));
    for (let i = 0; i < trace.length; i++) assert.deepStrictEqual(web[i], trace[i], `the replay parts from the native one at frame ${i}`);
    const status = await page.evaluate(() => document.getElementById("replay-status").dataset.verified);
    assert.equal(status, "true", "the replay is not verified");
    assert.deepEqual(await page.problems(), []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test(`${engine}: a game left by a reload goes on from its journal in local storage`, async () => {
  const { size, view } = await openTestGame("journal&scene=Scene6x1&seed=7");
  const [x, y] = [Math.round(size.width / 2), Math.round(size.height / 2)];
  const swipes = [[0, 150], [150, 0], [0, -150]].map(([dx, dy], i) => gesture(40 + i * 70, [[x, y], [x + dx, y + dy]]));
  const played = await playTouches(page, swipes, 300, [], view);
  await page.reload(); // the page's hiding writes the journal out
  await waitFor(() => window.orchardTest !== undefined, "the test hooks after the reload");
  const resumed = (await step(page, 100)).map((line) => JSON.parse(line));
  const native = await nativeTrace({ scene: "Scene6x1", seed: 7, frames: 400, script: swipes.flatMap((g) => g.script), size, density: view.ratio });
  assert.deepStrictEqual([...played.traces, ...resumed], native);
  await page.evaluate(() => localStorage.clear());
});

test(`${engine}: with the server gone after the first visit, a reload still plays`, async () => {
  const own = await serve(process.env.ORCHARD_WEB_DIST); // closed for the reload
  await page.goto(own.url);
  await waitFor(() => navigator.serviceWorker?.controller != null, "the service worker to take the page");
  own.server.closeAllConnections();
  await new Promise((done) => own.server.close(done));
  await page.reload();
  await waitFor(() => window.orchardStats?.frameMs.length > 30, "frames offline");
  assert.ok((await canvasColours(page)) > 50, "the menu is not drawn offline");
  assert.deepEqual(await page.problems(), []);
});
