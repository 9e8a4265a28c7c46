// The browser plays the same game as the native headless runner: the same seed and the
// same touches give the same trace, frame by frame, on every mode scene and through a
// whole game from the menu to the results scene.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { gesture, nativeTrace, numbers, openBrowser, openPage, openTestGame, playTouches, screen, step } from "./harness.mjs";

const FRAMES = 3000;
const centre = [screen.width / 2, screen.height / 2];

let session;
before(async () => {
  session = await openBrowser();
});
after(() => session?.close());

// Swipes from the screen's centre every `every` frames, 200 pixels in a random direction;
// on a drop board mostly down.
function swipes(seed, { from, every, frames, dropBoard }) {
  const next = numbers(seed);
  const directions = dropBoard ? [[0, -300], [0, -300], [0, -300], [-150, 0], [150, 0]] : [[0, 200], [200, 0], [0, -200], [-200, 0]];
  const list = [];
  for (let frame = from; frame < frames - 3; frame += every) {
    const [dx, dy] = directions[next(directions.length)];
    list.push(gesture(frame, [centre, [centre[0] + dx, centre[1] + dy]]));
  }
  return list;
}

function assertSameFrames(web, native, label) {
  assert.equal(web.length, native.length, `${label}: frame counts`);
  for (let i = 0; i < web.length; i++)
    assert.deepStrictEqual(web[i], native[i], `${label}: the traces part at frame ${i}`);
}

const modes = [
  { scene: "Scene6x1", seed: 11, every: 90 },
  { scene: "Scene6x2", seed: 12, every: 93 },
  { scene: "Scene2x1", seed: 13, every: 61, dropBoard: true },
  { scene: "Scene1x1", seed: 14, every: 67, dropBoard: true },
  { scene: "Scene3x1", seed: 15, every: 71, dropBoard: true },
  { scene: "Scene5x1", seed: 16, every: 200 },
];

describe("the same game in the browser and headless", () => {
for (const mode of modes) {
  test(`${mode.scene}: the browser's trace equals the native one for ${FRAMES} frames of touches`, async () => {
    const page = await openPage(session.browser);
    await openTestGame(page, session.url, mode);
    const gestures = swipes(mode.seed, { from: 20, frames: FRAMES, ...mode });
    const script = gestures.flatMap((g) => g.script);
    const [web, native, untouched] = await Promise.all([
      playTouches(page, gestures, FRAMES),
      nativeTrace({ scene: mode.scene, seed: mode.seed, frames: FRAMES, script }),
      nativeTrace({ scene: mode.scene, seed: mode.seed, frames: FRAMES, script: [] }),
    ]);
    assertSameFrames(web.traces, native, mode.scene);
    if (mode.scene !== "Scene5x1") assert.notDeepEqual(native.at(-1), untouched.at(-1), "the touches changed nothing");
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}

test("a game from the menu to the results scene plays the same in the browser", async () => {
  const page = await openPage(session.browser);
  // Swipes now and then, and in between the board fills up by itself until the game ends.
  const seed = 3, frames = 14000;
  await openTestGame(page, session.url, { seed });
  // A key shows the menu's key help on a touch screen too, as the headless run shows it.
  await page.keyboard.press("ArrowUp");
  await page.waitForFunction(() => window.orchardTest.inputEvents() >= 2);
  const first = (await step(page, 10)).map((line) => JSON.parse(line));
  // The tap lands on whole CSS pixels, which are even game pixels in both games.
  const { x, y } = await page.evaluate(() => window.orchardTest.buttonCentre("Menu/Play2x1"));
  const button = [2 * Math.round(x), screen.height - 2 * Math.round(y)];
  const gestures = [gesture(10, [button]), ...swipes(seed, { from: 40, every: 500, frames, dropBoard: true })];
  const script = gestures.flatMap((g) => g.script);
  const web = await playTouches(page, gestures, frames, first);
  const native = await nativeTrace({ scene: "Scene0x0", seed, frames, script });
  assertSameFrames(web.traces, native, "menu to results");
  const results = native.findIndex((frame) => frame.scene === "Scene10000x2x1");
  assert.ok(results > 0, "the game never reached the results scene");
  assert.equal(native[results].record.sceneName, "Scene2x1");
  assert.deepEqual(page.problems, []);
  await page.close();
});
});
