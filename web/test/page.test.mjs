// The page as a phone player meets it: it loads cleanly, draws the menu, answers taps and
// swipes without moving the page, and keeps its frame time.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import {
  canvasColours, canvasDifference, gesture, nativeBinary, nativeScreenshot, nativeTrace, openBrowser, openPage, openTestGame, phone,
  playTouches, step,
} from "./harness.mjs";

let session;
before(async () => {
  session = await openBrowser();
});
after(() => session?.close());

test("the page loads without a console error, draws a menu of many colours and takes quick swipes", async () => {
  const page = await openPage(session.browser);
  await page.goto(session.url, { waitUntil: "load" });
  await page.waitForFunction(() => window.orchardStats.firstFrameMs !== null);
  assert.ok((await canvasColours(page)) > 50, "the menu is (nearly) one colour");
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display), "none");
  // Swipes one after the other with no pause, as an impatient thumb plays (over the title).
  for (let i = 0; i < 8; i++) {
    await page.touchscreen.touchStart(180, 120);
    for (let y = 130; y <= 200; y += 35) await page.touchscreen.touchMove(180 + i, y);
    await page.touchscreen.touchEnd();
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("the page draws each scene as the desktop draws it", async () => {
  const page = await openPage(session.browser);
  // Edges and text antialias a little differently; a picture misplaced, turned or tinted
  // wrong differs by far more (a tenth of the pixels, a mean of tens).
  for (const [scene, frames] of [["Scene0x0", 60], ["Scene6x2", 200], ["Scene2x1", 200], ["Scene10000x2x1", 100]]) {
    await openTestGame(page, session.url, { scene, seed: 3 });
    // A touch screen shows the menu's key help once a key is pressed; an arrow does nothing there.
    if (scene === "Scene0x0") await page.keyboard.press("ArrowUp");
    await step(page, frames);
    const difference = await canvasDifference(page, await nativeScreenshot({ scene, seed: 3, frames }));
    assert.ok(difference.mean < 6 && difference.far < 0.03, `${scene}: ${JSON.stringify(difference)}`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a frame drawn over the last one only where it changed is the frame drawn whole", async () => {
  const page = await openPage(session.browser);
  const pixels = () => page.evaluate(() => {
    const canvas = document.getElementById("game");
    return Array.from(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data);
  });
  // Boards whose pictures turn, grow, pop and fall under swipes, drawn one frame at a time.
  for (const [scene, swipe] of [["Scene6x2", [[360, 640], [560, 640]]], ["Scene2x1", [[360, 640], [360, 340]]]]) {
    await openTestGame(page, session.url, { scene, seed: 8 });
    const swipes = [0, 1, 2, 3].map((n) => gesture(20 + n * 45, n % 2 ? swipe : [...swipe].reverse()));
    await playTouches(page, swipes, 200);
    for (let n = 0; n < 30; n++) await step(page, 1);
    // The same frame again until what came from coarse rasters is drawn exactly.
    for (let n = 0; n < 8; n++) await step(page, 0);
    const drawn = await pixels();
    await page.evaluate(() => window.orchardTest.redraw());
    const whole = await pixels();
    const differing = drawn.filter((value, i) => Math.abs(value - whole[i]) > 2).length;
    assert.equal(differing, 0, `${scene}: ${differing} channels differ from the whole frame`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a phone on its side is asked to turn upright, and the game waits until it is", async () => {
  const page = await openPage(session.browser);
  const sideways = { ...phone, width: phone.height, height: phone.width };
  await page.setViewport(sideways);
  await page.goto(`${session.url}?test&clock&scene=Scene6x1`, { waitUntil: "load" });
  await page.waitForFunction(() => window.orchardStats.firstFrameMs !== null);
  const state = () => page.evaluate(() => ({
    prompt: getComputedStyle(document.getElementById("upright")).display,
    stepped: window.orchardStats.frameMs.length,
  }));
  const asked = await state();
  await new Promise((done) => setTimeout(done, 300));
  assert.deepEqual(await state(), { ...asked, prompt: "grid" }, "the game went on on its side");
  await page.setViewport(phone);
  await page.waitForFunction((before) => window.orchardStats.frameMs.length > before + 5, {}, asked.stepped);
  assert.equal((await state()).prompt, "none");
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a board pauses when the page is hidden, loses the focus or P is pressed, and a tap on Resume goes on", async () => {
  const page = await openPage(session.browser);
  await page.goto(`${session.url}?test&clock&scene=Scene2x1`, { waitUntil: "load" });
  const stepped = () => page.evaluate(() => window.orchardStats.frameMs.length);
  const goesOn = async () => page.waitForFunction((before) => window.orchardStats.frameMs.length > before + 5, {},
    await stepped());
  const holds = async () => {
    // A key or a tap pauses at the next frame: the hold is measured from when its overlay shows.
    await page.waitForFunction(() => window.orchardTest.buttonCentre("Panel/Resume") !== null);
    const before = await stepped();
    await new Promise((done) => setTimeout(done, 300));
    assert.equal(await stepped(), before, "the game went on while paused");
  };
  await goesOn();
  const hide = () => page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
    delete document.visibilityState; // shown again, still paused
  });
  const blur = () => page.evaluate(() => dispatchEvent(new Event("blur")));
  for (const pause of [hide, blur, () => page.keyboard.press("p")]) {
    await pause();
    await holds();
    const resume = await page.evaluate(() => window.orchardTest.buttonCentre("Panel/Resume"));
    assert.ok(resume, "no Resume on the overlay");
    await page.touchscreen.tap(resume.x, resume.y);
    await goesOn();
  }
  const button = await page.evaluate(() => window.orchardTest.buttonCentre("ScoreBoard/Pause"));
  await page.touchscreen.tap(button.x, button.y);
  await holds();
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
    await page.waitForFunction(() => window.orchardTest.inputEvents() >= 2);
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
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement); // the first tap's wish
  // At least a dozen swipes, and on until enough frames ran however slowly a loaded machine draws.
  for (let i = 0; i < 12 || (await page.evaluate(() => window.orchardStats.frameMs.length)) <= 90; i++) {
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

// Presses keys on the frames given, stepping the frames between; each frame's trace.
async function playKeys(page, presses, frames) {
  const traces = [];
  let sent = await page.evaluate(() => window.orchardTest.inputEvents());
  for (const { frame, key, up } of presses) {
    traces.push(...(await step(page, frame - traces.length, sent)));
    if (up) await page.keyboard.up(key);
    else await page.keyboard.down(key);
    sent++;
  }
  traces.push(...(await step(page, frames - traces.length, sent)));
  return traces.map((line) => JSON.parse(line));
}

test("the arrow keys play as on the desktop: the same game as the headless runner's keys", async () => {
  const names = { ArrowUp: "Up", ArrowDown: "Down", ArrowLeft: "Left", ArrowRight: "Right" };
  const cases = [
    // A turn board: each press a quick swipe (down and up before the same frame).
    { scene: "Scene6x1", keys: [[30, "ArrowUp", 0], [120, "ArrowLeft", 0], [210, "ArrowDown", 0], [300, "ArrowRight", 0]] },
    // The drop board: held keys steer until let go.
    { scene: "Scene2x1", keys: [[30, "ArrowLeft", 25], [100, "ArrowRight", 4], [180, "ArrowDown", 30]] },
  ];
  const page = await openPage(session.browser);
  for (const { scene, keys } of cases) {
    await openTestGame(page, session.url, { scene, seed: 21 });
    const presses = [], script = [];
    for (const [frame, key, held] of keys) {
      presses.push({ frame, key }, { frame: frame + held, key, up: true });
      script.push(`at ${frame} keydown ${names[key]}`, `at ${frame + held} keyup ${names[key]}`);
    }
    const web = await playKeys(page, presses, 400);
    const native = await nativeTrace({ scene, seed: 21, frames: 400, script });
    const untouched = await nativeTrace({ scene, seed: 21, frames: 400, script: [] });
    assert.notDeepEqual(native.at(-1), untouched.at(-1), `${scene}: the keys changed nothing`);
    for (let i = 0; i < 400; i++) assert.deepStrictEqual(web[i], native[i], `${scene}: the traces part at frame ${i}`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("once a tap unlocks the sound, every clip the game plays starts in WebAudio", async () => {
  const page = await openPage(session.browser);
  await openTestGame(page, session.url, { seed: 2 });
  await step(page, 5);
  const button = await page.evaluate(() => window.orchardTest.buttonCentre("Menu/Play2x1"));
  await page.touchscreen.tap(button.x, button.y);
  await page.waitForFunction(() => window.orchardTest.audio().state === "running");
  const before = (await page.evaluate(() => window.orchardTest.audio())).clipsStarted;
  const swipes = Array.from({ length: 20 }, (_, i) => gesture(20 + i * 40, [[360, 640], [360, 340]]));
  const { traces } = await playTouches(page, swipes, 900);
  // The trace names the board's own clips; a button's click sounds too, untraced.
  const traced = traces.reduce((sum, frame) => sum + frame.sounds.length, 0);
  const started = (await page.evaluate(() => window.orchardTest.audio())).clipsStarted - before;
  assert.ok(traced > 0, "the game played no sound");
  assert.ok(started >= traced, `${started} clips started for ${traced} traced`);
  // Clip 0 of a board is its merge, which buzzes too.
  assert.ok(traces.some((frame) => frame.sounds.includes(0)), "nothing merged");
  assert.ok((await page.evaluate(() => window.orchardStats.buzzes)) > 0, "a merge did not buzz");
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a daily board's seed and game are the native ones", async () => {
  const page = await openPage(session.browser);
  await openTestGame(page, session.url);
  // The table of tests/app/DailyBoardTest.cpp.
  const dailies = [
    ["2027-01-01", "Scene6x1", "6845307057938450332"],
    ["2027-01-05", "Scene6x1", "14102280252462742904"],
    ["2027-01-05", "Scene2x1", "16706112903386746996"],
    ["2027-01-05", "Scene6x2", "14102283550997627537"],
    ["2028-02-29", "Scene6x2", "14640592863052820957"],
    ["2099-12-31", "Scene2x1", "16961243224865307170"],
  ];
  for (const [day, scene, seed] of dailies)
    assert.equal(await page.evaluate((d, s) => window.orchardTest.dailySeed(d, s), day, scene), seed, `${day}/${scene}`);
  await page.goto(`${session.url}?test&scene=Scene6x2&daily=2027-01-05`, { waitUntil: "load" });
  await page.waitForFunction(() => window.orchardTest !== undefined);
  const web = (await step(page, 30)).map((line) => JSON.parse(line));
  const native = await nativeTrace({ scene: "Scene6x2", daily: "2027-01-05", frames: 30, script: [] });
  assert.deepStrictEqual(web, native);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("a replay link made natively plays in the browser to the same trace, and a damaged one gets the menu", async () => {
  const dir = mkdtempSync(join(tmpdir(), "orchard-link-"));
  try {
    const native = (args) => execFileSync(nativeBinary, [...args, "--data-dir", dir], { maxBuffer: 1 << 30 }).toString();
    native(["--headless", "--scene", "Scene6x1", "--seed", "4", "--frames", "900", "--bot", "--record", join(dir, "game")]);
    const link = native(["--link", join(dir, "game"), "--link-base", session.url]).trim();
    const trace = native(["--headless", "--replay", link, "--trace", "-"]).trim().split("\n").map((line) => JSON.parse(line));
    const page = await openPage(session.browser);
    await page.goto(`${session.url}?test${link.slice(link.indexOf("#"))}`, { waitUntil: "load" });
    await page.waitForFunction(() => window.orchardTest !== undefined);
    const web = (await step(page, trace.length)).map((line) => JSON.parse(line));
    assert.deepStrictEqual(web, trace);
    const status = await page.$eval("#replay-status", (s) => ({ text: s.textContent, verified: s.dataset.verified }));
    assert.match(status.text, /^Verified: the replay reaches the score of \d+ its link claims$/);
    assert.equal(status.verified, "true");
    assert.deepEqual(page.problems, []);
    await page.close();

    const damaged = await openPage(session.browser);
    await damaged.goto(`${session.url}?test${link.slice(link.indexOf("#"), -9)}`, { waitUntil: "load" });
    await damaged.waitForFunction(() => window.orchardTest !== undefined);
    assert.match(await damaged.$eval("#notice", (n) => n.textContent), /the replay link does not decode/);
    assert.equal(JSON.parse((await step(damaged, 2)).at(-1)).scene, "Scene0x0");
    await damaged.close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
