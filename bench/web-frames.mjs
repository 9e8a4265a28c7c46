// The browser page's cost as it plays on a phone-shaped page, at the display's frame rate:
// per scene, idle and played with swipes, for SECONDS seconds after the first: the first
// drawn frame, display frames and drawn frames per second, JS + wasm per stepped frame
// (mean and 95th percentile), and in Chromium (headless, the CPU slowed 4x by default,
// standing for a mid-range phone) the main-thread time per second and the tasks over
// 50 ms. Firefox and WebKit (web/test/engines.mjs; WebKit under xvfb-run) run at full speed
// and tell neither.
//
//   node bench/web-frames.mjs [--engine chromium|firefox|webkit] [--slowdown N] [--seconds S] [SCENE...]
//
// Needs ORCHARD_WEB_DIST (default build-web/dist) and web/node_modules.
import { resolve } from "node:path";

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  if (at < 0) return fallback;
  const [value] = process.argv.splice(at, 2).slice(1);
  return value;
};
const engine = option("--engine", "chromium");
const slowdown = Number(option("--slowdown", 4));
const seconds = Number(option("--seconds", 10));
process.env.ORCHARD_WEB_DIST ??= resolve("build-web/dist");
process.env.ORCHARD_BINARY ??= "unused"; // the harness asks for it; nothing here runs it
const { openBrowser, openPage } = await import("../web/test/harness.mjs");
const { openEngine } = await import("../web/test/engines.mjs");
const { serve } = await import("../web/serve.mjs");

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

// A Chromium page slowed down, which also tells its main-thread time and long tasks.
async function chromiumPage(browser) {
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
  return {
    goto: (url) => page.goto(url, { waitUntil: "load" }),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    touchscreen: page.touchscreen,
    taskTime: async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value,
    close: () => page.close(),
  };
}

async function measure(page, url, scene, swipes) {
  await page.goto(`${url}?test&clock&scene=${scene}&seed=5`);
  for (let tries = 0; !(await page.evaluate(() => window.orchardStats?.firstFrameMs != null)); tries++) {
    if (tries > 200) throw new Error(`${scene}: no frame drawn`);
    await new Promise((done) => setTimeout(done, 50));
  }
  const firstFrame = await page.evaluate(() => window.orchardStats.firstFrameMs);
  await new Promise((done) => setTimeout(done, 1000));
  const taskTime = page.taskTime ?? (async () => NaN);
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
  const after = await page.evaluate(() => ({ ...window.orchardStats, now: performance.now(), longTasks: window.longTasks ?? [] }));
  const elapsed = (after.now - before.now) / 1000;
  const task = ((await taskTime()) - before.task) / elapsed;
  const frames = after.frameMs.slice(before.frameMs).sort((a, b) => a - b);
  const mean = frames.reduce((sum, ms) => sum + ms, 0) / Math.max(frames.length, 1);
  const p95 = frames[Math.floor(frames.length * 0.95)] ?? 0;
  const late = after.longTasks.filter(([start]) => start > before.now);
  const chromium = page.taskTime !== undefined;
  return {
    scene: scene + (swipes ? " played" : " idle"),
    firstFrame: firstFrame.toFixed(0),
    displayFps: ((after.displayFrames - before.displayFrames) / elapsed).toFixed(1),
    drawnFps: ((after.drawnFrames - before.drawnFrames) / elapsed).toFixed(1),
    mainThreadMsPerS: chromium ? (task * 1000).toFixed(0) : "-",
    frameMean: mean.toFixed(2),
    frameP95: p95.toFixed(2),
    longTasks: chromium ? late.length : "-",
    longestMs: chromium ? Math.max(0, ...late.map(([, duration]) => duration)).toFixed(0) : "-",
  };
}

// Chromium: a new page per row, on a browser at the display's frame rate; the others: one page.
const session = engine === "chromium" ? await openBrowser({ paced: true }) : { ...(await serve(process.env.ORCHARD_WEB_DIST)) };
const shared = engine === "chromium" ? null : await openEngine[engine]();
try {
  const rows = [];
  for (const [scene, swipes] of scenes) {
    if (chosen.length && !chosen.includes(scene)) continue;
    for (const played of swipes ? [null, swipes] : [null]) {
      const page = shared ?? (await chromiumPage(session.browser));
      rows.push(await measure(page, session.url, scene, played));
      if (!shared) await page.close();
    }
  }
  console.log(`web frames in ${engine}${engine === "chromium" ? ` at ${slowdown}x CPU slowdown` : ""}, ${seconds} s per row`);
  console.table(rows);
} finally {
  await shared?.close();
  if (session.close) await session.close();
  else session.server.close();
}
