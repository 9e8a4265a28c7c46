// The two other engines a phone's browser may run, driven the way the Chromium tests drive
// theirs: each opens a page with the few calls the checks use (goto, evaluate, touches and
// keys in CSS pixels, the problems the page reported) on a browser of its own.
//   firefox: Debian's Firefox ESR, headless, through puppeteer-core over WebDriver BiDi.
//   webkit:  WebKit's MiniBrowser through WebKitWebDriver (webkit2gtk-driver), the
//            WebDriver protocol over HTTP; it needs a display (the test runs under xvfb-run).
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

import puppeteer from "puppeteer-core";

import { patience, phone } from "./harness.mjs";

// Records console errors and uncaught exceptions from here on, where the driver cannot
// listen itself (WebDriver has no console): a startup failure shows as the page's message.
function recordProblems() {
  window.orchardProblems = [];
  const error = console.error;
  console.error = (...parts) => {
    window.orchardProblems.push(`console: ${parts.join(" ")}`);
    error(...parts);
  };
  addEventListener("error", (event) => window.orchardProblems.push(`page: ${event.message}`));
  if (document.body.classList.contains("failed")) window.orchardProblems.push("page: the game did not start");
}

async function openFirefox() {
  const profile = mkdtempSync(join(tmpdir(), "orchard-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true, userDataDir: profile, timeout: patience,
  });
  const page = await browser.newPage();
  page.setDefaultTimeout(patience);
  await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: phone.deviceScaleFactor });
  const problems = [];
  page.on("console", (message) => message.type() === "error" && problems.push(`console: ${message.text()}`));
  page.on("pageerror", (error) => problems.push(`page: ${error.message}`));
  // One finger as a WebDriver touch pointer: puppeteer's own touches give Firefox a contact
  // size it refuses.
  const finger = (actions) =>
    page.mainFrame().browsingContext.performActions([{ type: "pointer", id: "finger", parameters: { pointerType: "touch" }, actions }]);
  return {
    name: "firefox",
    goto: (url) => page.goto(url, { waitUntil: "load" }),
    reload: () => page.reload({ waitUntil: "load" }),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    touchscreen: {
      touchStart: (x, y) => finger([{ type: "pointerMove", x: Math.round(x), y: Math.round(y) }, { type: "pointerDown", button: 0 }]),
      touchMove: (x, y) => finger([{ type: "pointerMove", x: Math.round(x), y: Math.round(y) }]),
      touchEnd: () => finger([{ type: "pointerUp", button: 0 }]),
    },
    keyboard: { down: (key) => page.keyboard.down(key), up: (key) => page.keyboard.up(key) },
    problems: async () => problems,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

const freePort = () =>
  new Promise((done) => {
    const probe = createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });

const WEBDRIVER_KEYS = { ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014", ArrowDown: "\uE015", Escape: "\uE00C" };

async function openWebKit() {
  let driver, base;
  // The free port may be taken by another process before the driver listens on it: the
  // driver then ends, and starts again on another.
  const startDriver = async () => {
    const port = await freePort();
    driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
    base = `http://127.0.0.1:${port}`;
  };
  await startDriver();
  async function call(method, path, body) {
    const response = await fetch(base + path, {
      method, headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value?.error) throw new Error(`WebKitWebDriver ${path}: ${value.error}: ${value.message}`);
    return value;
  }
  let session = null;
  for (const giveUp = performance.now() + patience; !session;) {
    if (driver.exitCode !== null || driver.signalCode !== null) await startDriver();
    try {
      session = await call("POST", "/session", {
        capabilities: { alwaysMatch: { browserName: "MiniBrowser", "webkitgtk:browserOptions": {
          binary: "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", args: ["--automation"] } } },
      });
    } catch (error) {
      if (performance.now() > giveUp) throw error;
      await new Promise((done) => setTimeout(done, 100)); // the driver is still starting
    }
  }
  const at = (path) => `/session/${session.sessionId}${path}`;
  const evaluate = (fn, ...args) => call("POST", at("/execute/sync"), { script: `return (${fn}).apply(null, arguments)`, args });
  const afterLoad = async () => evaluate(recordProblems);
  const finger = (actions) => call("POST", at("/actions"), { actions: [{ type: "pointer", id: "finger", parameters: { pointerType: "touch" }, actions }] });
  const key = (type, name) => call("POST", at("/actions"), { actions: [{ type: "key", id: "keys", actions: [{ type, value: WEBDRIVER_KEYS[name] }] }] });
  await call("POST", at("/window/rect"), { width: phone.width, height: phone.height + 100 });
  return {
    name: "webkit",
    async goto(url) {
      await call("POST", at("/url"), { url });
      await afterLoad();
    },
    async reload() {
      await call("POST", at("/refresh"), {});
      await afterLoad();
    },
    evaluate,
    touchscreen: {
      touchStart: (x, y) => finger([{ type: "pointerMove", x: Math.round(x), y: Math.round(y), duration: 0 }, { type: "pointerDown", button: 0 }]),
      touchMove: (x, y) => finger([{ type: "pointerMove", x: Math.round(x), y: Math.round(y), duration: 0 }]),
      touchEnd: () => finger([{ type: "pointerUp", button: 0 }]),
    },
    keyboard: { down: (name) => key("keyDown", name), up: (name) => key("keyUp", name) },
    problems: () => evaluate(() => window.orchardProblems ?? []),
    async close() {
      await call("DELETE", at(""));
      driver.kill();
    },
  };
}

export const openEngine = { firefox: openFirefox, webkit: openWebKit };
