// The browser page's cost as it plays on a phone-shaped page in Debian's headless Chromium,
// at its display's frame rate, with the CPU slowed (4x by default, standing for a
// mid-range phone): per scene, idle and played with swipes, for SECONDS seconds after the
// first: display frames and drawn frames per second, main-thread time per second, JS +
// wasm per stepped frame (mean and 95th percentile), and tasks over 50 ms.
//
//   node bench/web-frames.mjs [--slowdown N] [--seconds S] [SCENE...]
//
// Needs ORCHARD_WEB_DIST (default build-web/dist) and web/node_modules.
import { resolve } from "node:path";

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  if (at < 0) return fallback;
  const [value] = process.argv.splice(at, 2).slice(1);
  return Number(value);
};
const slowdown = option("--slowdown", 4);
const seconds = option("--seconds", 10);
process.env.ORCHARD_WEB_DIST ??= resolve("build-web/dist");
process.env.ORCHARD_BINARY ??= "unused"; // the harness asks for it; nothing here runs it
const { openBrowser, openPage } = await import("../web/test/harness.mjs");

// How each board is played: turn boards swipe one way at a time, drop boards mostly drop.
const TURN = [[0, -80], [80, 0], [0, 80], [-80, 0]];
const DROP = [[0, 120], [-60, 0], [0, 120], [60, 0]];
const scenes = [
  ["Scene0x0", null],
  ["Scene6x1", TURN],
  ["Scene6x2", TURN],
  ["Scene2x1", DROP],
  ["Scene1x1", DROP],
  ["Scene3x1", DROP],
  ["Scene5x1", TURN],
  ["Scene10000x2x1", null],
];
const chosen = process.argv.slice(2);

async function measure(browser, url, scene, swipes) {
  const page = await openPage(browser);
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  await cdp.send("Performance.enable");
  await page.evaluateOnNewDocument(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longTasks.push([entry.startTime, entry.duration]);
    }).observe({ type: "longtask", buffered: true });
  });
  await page.goto(`${url}?test&clock&scene=${scene}&seed=5`, { waitUntil: "load" });
  await page.waitForFunction(() => window.orchardStats.firstFrameMs !== null);
  const firstFrame = await page.evaluate(() => window.orchardStats.firstFrameMs);
  await new Promise((done) => setTimeout(done, 1000));
  const taskTime = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = { task: await taskTime(), ...(await page.evaluate(() => ({ ...window.orchardStats, frameMs: window.orchardStats.frameMs.length, now: performance.now() }))) };
  const end = Date.now() + seconds * 1000;
  for (let n = 0; Date.now() < end; n++) {
    if (swipes) {
      const [dx, dy] = swipes[n % swipes.length];
      await page.touchscreen.touchStart(180, 400);
      await page.touchscreen.touchMove(180 + dx / 2, 400 + dy / 2);
      await page.touchscreen.touchMove(180 + dx, 400 + dy);
      await page.touchscreen.touchEnd();
    }
    await new Promise((done) => setTimeout(done, 700));
  }
  const after = await page.evaluate(() => ({ ...window.orchardStats, now: performance.now(), longTasks: window.longTasks }));
  const elapsed = (after.now - before.now) / 1000;
  const task = ((await taskTime()) - before.task) / elapsed;
  const frames = after.frameMs.slice(before.frameMs).sort((a, b) => a - b);
  const mean = frames.reduce((sum, ms) => sum + ms, 0) / Math.max(frames.length, 1);
  const p95 = frames[Math.floor(frames.length * 0.95)] ?? 0;
  const late = after.longTasks.filter(([start]) => start > before.now);
  await page.close();
  return {
    scene: scene + (swipes ? " played" : " idle"),
    firstFrame: firstFrame.toFixed(0),
    displayFps: ((after.displayFrames - before.displayFrames) / elapsed).toFixed(1),
    drawnFps: ((after.drawnFrames - before.drawnFrames) / elapsed).toFixed(1),
    mainThreadMsPerS: (task * 1000).toFixed(0),
    frameMean: mean.toFixed(2),
    frameP95: p95.toFixed(2),
    longTasks: late.length,
    longestMs: Math.max(0, ...late.map(([, duration]) => duration)).toFixed(0),
  };
}

const session = await openBrowser({ paced: true });
try {
  const rows = [];
  for (const [scene, swipes] of scenes) {
    if (chosen.length && !chosen.includes(scene)) continue;
    rows.push(await measure(session.browser, session.url, scene, null));
    if (swipes) rows.push(await measure(session.browser, session.url, scene, swipes));
  }
  console.log(`web frames at ${slowdown}x CPU slowdown, ${seconds} s per row`);
  console.table(rows);
} finally {
  await session.close();
}
