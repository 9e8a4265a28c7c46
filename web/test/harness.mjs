// What the browser tests share: the build served on 127.0.0.1, Debian's Chromium driven
// headless by puppeteer-core, a phone-shaped page, and the native game for comparison.
import { execFile } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";

import puppeteer from "puppeteer-core";

import { serve } from "../serve.mjs";

const run = promisify(execFile);

// The browsers keep caches, settings and downloads in the home directory: a home of this
// test's own, removed when it ends, so that nothing is written outside its temporary folder.
const home = mkdtempSync(join(tmpdir(), "orchard-home-"));
for (const [name, path] of [["HOME", ""], ["XDG_CACHE_HOME", ".cache"], ["XDG_CONFIG_HOME", ".config"], ["XDG_DATA_HOME", ".local/share"]])
  process.env[name] = join(home, path);
process.on("exit", () => rmSync(home, { recursive: true, force: true }));

export const dist = process.env.ORCHARD_WEB_DIST;
export const nativeBinary = process.env.ORCHARD_BINARY;
if (!dist || !nativeBinary) throw new Error("set ORCHARD_WEB_DIST (build-web/dist) and ORCHARD_BINARY (the native orchard)");

// 360 x 640 CSS pixels at 2 device pixels each: the game's screen is 720 x 1280, filling
// the page, so an even game pixel is a whole CSS pixel.
export const phone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const screen = { width: 720, height: 1280 };

async function findChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return (await run("sh", ["-c", `command -v ${name}`])).stdout.trim();
    } catch {
      // try the next name
    }
  }
  throw new Error("no chromium on PATH (Debian's package chromium)");
}

// How long a test waits for what the page or the browser will do: puppeteer's 30 s is too
// short on a loaded two-core machine running several browsers at once; a real hang still
// ends the test.
export const patience = 180000;

// One browser and one server for a test file; `close` ends both and removes the profile.
// `paced` keeps the display's frame rate, for measuring the page as it plays.
export async function openBrowser({ paced = false } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "orchard-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    // pages that play at once are all in the foreground as far as their input and timers go
    "--disable-renderer-backgrounding",
    "--disable-background-timer-throttling",
    "--disable-backgrounding-occluded-windows",
    `--user-data-dir=${profile}`,
  ];
  if (!paced) args.push("--disable-gpu-vsync", "--disable-frame-rate-limit");
  if (process.getuid?.() === 0) args.push("--no-sandbox"); // Chromium's sandbox refuses to run as root
  const browser = await puppeteer.launch({ executablePath: await findChromium(), headless: true, args, pipe: true, timeout: patience });
  const { server, url } = await serve(dist);
  return {
    browser,
    url,
    server,
    async close() {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new page that records console errors and uncaught exceptions in `problems`.
export async function openPage(browser, context = browser.defaultBrowserContext()) {
  const page = await context.newPage();
  page.setDefaultTimeout(patience);
  // Waits poll by time, not by animation frame: a tab the browser puts in the background (a
  // second tab opened, full screen left) gets no animation frames, and such a wait never ended.
  const waitForFunction = page.waitForFunction.bind(page);
  page.waitForFunction = (fn, options = {}, ...args) => waitForFunction(fn, { polling: 50, ...options }, ...args);
  await page.setViewport(phone);
  page.problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") page.problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => page.problems.push(`page: ${error.message}`));
  return page;
}

// Opens the game in test mode (frames stepped by the test, a trace per frame).
export async function openTestGame(page, url, { scene = "Scene0x0", seed = 1 } = {}) {
  await page.goto(`${url}?test&scene=${scene}&seed=${seed}`, { waitUntil: "load" });
  await page.waitForFunction(() => window.orchardTest !== undefined);
}

// Steps frames once the page has handled `inputEvents` input events; their traces.
export async function step(page, frames, inputEvents = 0) {
  for (;;) {
    const traces = await page.evaluate((n, e) => window.orchardTest.step(n, e), frames, inputEvents);
    if (traces) return traces;
    await new Promise((done) => setTimeout(done, 2));
  }
}

// How many distinct colours the canvas shows (sampled on a grid).
export function canvasColours(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("game");
    const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = new Set();
    for (let y = 0; y < canvas.height; y += 7)
      for (let x = 0; x < canvas.width; x += 7) seen.add(pixels.slice((y * canvas.width + x) * 4, (y * canvas.width + x) * 4 + 3).join());
    return seen.size;
  });
}

// Game pixels (y upward) to the page's CSS pixels, on the phone page or another `view`
// (its game screen's height and pixels per CSS pixel).
const phoneView = { height: screen.height, ratio: phone.deviceScaleFactor };
export const toPage = ([x, y], view = phoneView) => [x / view.ratio, (view.height - y) / view.ratio];

// A touch gesture in game pixels: one point per frame from `frame` on (down, moves, up at
// the last point). `script` lines are the native input script's for the same touches.
export function gesture(frame, points) {
  const lines = points.map(([x, y], i) => `at ${frame + i} ${i === 0 ? "down" : "drag"} ${x} ${y} 1`);
  const [x, y] = points.at(-1);
  lines.push(`at ${frame + points.length} up ${x} ${y} 1`);
  return { frame, points, script: lines };
}

// Plays `gestures` with real touches on the page, stepping the frames between them, after
// the frames already played (their traces in `played`); every frame's trace, parsed.
export async function playTouches(page, gestures, frames, played = [], view = phoneView) {
  const events = [];
  for (const g of gestures) {
    g.points.forEach((point, i) => events.push({ frame: g.frame + i, kind: i === 0 ? "start" : "move", point }));
    events.push({ frame: g.frame + g.points.length, kind: "end" });
  }
  events.sort((a, b) => a.frame - b.frame);
  const traces = [...played];
  let sent = await page.evaluate(() => window.orchardTest.inputEvents());
  const stepTo = async (frame) => {
    for (const line of await step(page, frame - traces.length, sent)) traces.push(JSON.parse(line));
  };
  for (const event of events) {
    if (event.frame >= frames) break;
    await stepTo(event.frame);
    if (event.kind === "start") await page.touchscreen.touchStart(...toPage(event.point, view));
    if (event.kind === "move") await page.touchscreen.touchMove(...toPage(event.point, view));
    if (event.kind === "end") await page.touchscreen.touchEnd();
    sent++; // each touch is one pointer event
  }
  await stepTo(frames);
  return { traces };
}

// The native game's trace for the same start and input script, parsed.
// With `daily` ("YYYY-MM-DD"), that day's daily board of the scene instead of the seed.
// The page tells the game its pixels per CSS pixel, which sizes buttons and texts on a small
// screen: the native game is told the same before its first frame.
export async function nativeTrace({ scene, seed, daily, frames, script, size = screen, density = phone.deviceScaleFactor }) {
  const dir = mkdtempSync(join(tmpdir(), "orchard-native-"));
  try {
    writeFileSync(join(dir, "input.txt"), [`at 0 density ${density}`, ...script].join("\n") + "\n");
    const { stdout } = await run(
      nativeBinary,
      ["--headless", "--frames", String(frames), "--scene", scene, ...(daily ? ["--daily", daily] : ["--seed", String(seed)]), "--size",
        `${size.width}x${size.height}`, "--input", join(dir, "input.txt"), "--trace", "-", "--data-dir", dir],
      { maxBuffer: 1 << 30 },
    );
    return stdout.trim().split("\n").map((line) => JSON.parse(line));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The native game's headless screenshot of the last of `frames` frames, as base64 PNG.
export async function nativeScreenshot({ scene, seed, frames }) {
  const dir = mkdtempSync(join(tmpdir(), "orchard-native-"));
  try {
    const shot = join(dir, "shot.png");
    writeFileSync(join(dir, "input.txt"), `at 0 density ${phone.deviceScaleFactor}\n`);
    await run(nativeBinary, ["--headless", "--frames", String(frames), "--scene", scene, "--seed", String(seed), "--size",
      `${screen.width}x${screen.height}`, "--input", join(dir, "input.txt"), "--screenshot", shot, "--data-dir", dir]);
    return readFileSync(shot).toString("base64");
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// How far the page's canvas is from a PNG of the same size: the mean of each pixel's largest
// channel difference (0 to 255), and the share of pixels that differ by more than a quarter.
export function canvasDifference(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const game = document.getElementById("game");
    const other = document.createElement("canvas");
    other.width = game.width;
    other.height = game.height;
    other.getContext("2d").drawImage(image, 0, 0);
    const a = game.getContext("2d").getImageData(0, 0, game.width, game.height).data;
    const b = other.getContext("2d").getImageData(0, 0, game.width, game.height).data;
    let sum = 0, far = 0;
    for (let i = 0; i < a.length; i += 4) {
      const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
      sum += d;
      if (d > 64) far++;
    }
    return { mean: sum / (a.length / 4), far: far / (a.length / 4) };
  }, png);
}

// A small deterministic generator, so a failing touch script can be played again.
export function numbers(seed) {
  let state = seed >>> 0;
  return (below) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % below;
  };
}
