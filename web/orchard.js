// The browser front end: it loads orchard.wasm (the game host), feeds it the page's
// pointer events and keys, steps it at the fixed frame time, and draws each frame's draw
// list on a canvas, sounds its clips through WebAudio and keeps its records in local
// storage. It holds no rule of the game.
//
// Query flags (for tests and developers): `?test` stops the clock and exposes
// window.orchardTest to step frames and read each frame's trace; with it, `seed=N` and
// `scene=NAME` choose the game (`daily=YYYY-MM-DD`: that day's daily board of the scene),
// and the game keeps no journal unless `journal` is given;
// `clock` keeps the page's own clock running (and the trace off), for timing it.

const FRAMES_PER_CALL = 3; // a stalled page slows the game down rather than jumping
const MAX_PIXEL_RATIO = 2; // device pixels per CSS pixel: software fill keeps its frame rate
const KEEP_FRAMES = 120; // rasters unused this long are dropped
// Rasterising an SVG picture is the page's slowest step: a frame makes new rasters of at
// most this many pixels (and always one), and scales cached ones for the rest.
const NEW_RASTER_PIXELS_PER_FRAME = 256 * 1024;
// A picture in motion is drawn from a cached raster this close to its size, scaled; one
// whose size was asked for this many frames running is still, and drawn exactly.
const NEAR_ENOUGH = Math.log(1.25);
const STILL_FRAMES = 6;
const MAX_VOICES = 32; // clips that sound at once
// A short buzz where the device has one, for the clips a player should feel (ms on, off, on...).
const HAPTICS = { merge: [12], gameover: [40, 60, 40, 60, 90] };
const ITEM_FLOATS = 19; // web/DrawBuffer.h
const KEYS = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Escape: 4, m: 5, M: 5, p: 7, P: 7, " ": 7 };
const FONT = "OrchardFace";

const query = new URLSearchParams(location.search);
const testing = query.has("test");
const clocked = !testing || query.has("clock");
const stats = { firstFrameMs: null, frameMs: [], displayFrames: 0, drawnFrames: 0, clipsStarted: 0, buzzes: 0 };
window.orchardStats = stats;

// ---- The module and the little of WASI it uses (stderr lines go to the console) ----

let wasm = null;
const lineBuffers = { 1: "", 2: "" };

// Views of the module's memory: made after the call that gave the pointer, since a call
// that allocates may grow the memory and leave older views empty.
function bytes(pointer, length) {
  return new Uint8Array(wasm.memory.buffer, pointer, length);
}
const floats = (pointer, length) => new Float32Array(wasm.memory.buffer, pointer, length);
function readText(pointer, length) {
  return new TextDecoder().decode(bytes(pointer, length));
}

function wasi() {
  const view = () => new DataView(wasm.memory.buffer);
  return {
    fd_write(fd, iovs, count, written) {
      let total = 0;
      for (let i = 0; i < count; i++) {
        const pointer = view().getUint32(iovs + i * 8, true);
        const length = view().getUint32(iovs + i * 8 + 4, true);
        lineBuffers[fd] = (lineBuffers[fd] ?? "") + readText(pointer, length);
        total += length;
      }
      const lines = lineBuffers[fd].split("\n");
      lineBuffers[fd] = lines.pop();
      for (const line of lines) (fd === 2 ? console.warn : console.log)(line);
      view().setUint32(written, total, true);
      return 0;
    },
    fd_close: () => 0,
    fd_seek: () => 70, // not seekable
    clock_time_get(id, precision, out) {
      view().setBigUint64(out, BigInt(Math.round(Date.now())) * 1000000n, true);
      return 0;
    },
    proc_exit(code) {
      throw new Error(`orchard stopped (${code})`);
    },
    // An empty environment: the game reads none of it in the browser.
    environ_sizes_get(count, size) {
      view().setUint32(count, 0, true);
      view().setUint32(size, 0, true);
      return 0;
    },
    environ_get: () => 0,
  };
}

// ---- Storage: the records and the journal in local storage, shared with the game's other
// tabs. A tab sees another's write a moment late (its own copy of the storage), so a save
// can read an older text and write over the other's record: each write of the other tab
// (the storage event) makes the store take the stored text again and store any record of
// its own it lost (engine/SettingsStore.h), one tab at a time under a Web Lock. ----

const SETTINGS_KEY = "orchard.settings"; // web/LocalStorage.h
const JOURNAL_LOCK = "orchard.journal"; // held by the one tab that keeps the game's journal
const RETRY_MS = 5000; // a save the full storage refused is tried again this often
const NOTICE_MS = 8000;

// The test hook's stand-in for a tab whose copy of the storage is late: while `on`, reads of
// the settings see what they saw when it began (and this tab's own writes), and the other
// tabs' writes wait to be told.
const late = { on: false, copy: new Map(), told: [] };
let retrying = null;
let keepingJournal = false;

function withLock(name, step) {
  if (navigator.locks?.request) navigator.locks.request(name, step);
  else step();
}

function takeStoredSettings() {
  withLock(SETTINGS_KEY, () => wasm.orchard_settings_changed());
}

function onStorage(event) {
  if (event.key !== SETTINGS_KEY && event.key !== null) return;
  if (late.on) late.told.push(event);
  else if (wasm) takeStoredSettings();
}

function notice(text) {
  const shown = document.getElementById("notice");
  shown.textContent = text;
  shown.classList.add("shown");
  setTimeout(() => shown.classList.remove("shown"), NOTICE_MS);
}

// ---- A shared game played back from the page's own link, `#replay=…` (app/ReplayLink.h):
// at the journal's screen size, no input taken, with pause, 1x/2x/4x and restart, the
// fingers shown (the game host draws them), and at the end whether it reached the score
// the link claims ----

const replay = { on: false, width: 0, height: 0, frames: 0, speed: 1, paused: false, said: false };

// The text the module left in its text buffer.
const moduleText = () => readText(wasm.orchard_text_read(), wasm.orchard_text_length());

// Starts the link's game; false, with its message said, when the link cannot be played.
function startReplay() {
  writeText(location.hash);
  if (!wasm.orchard_replay(clocked ? 0 : 1)) {
    notice(`${moduleText()}.`);
    history.replaceState(null, "", location.pathname + location.search); // the menu, not the link
    return false;
  }
  const [width, height, frames] = new Float64Array(wasm.memory.buffer, wasm.orchard_replay_size(), 3);
  Object.assign(replay, { on: true, width, height, frames });
  document.body.classList.add("replaying");
  document.getElementById("replay-pause").addEventListener("click", (event) => {
    replay.paused = !replay.paused;
    event.target.setAttribute("aria-pressed", String(replay.paused));
    event.target.textContent = replay.paused ? "Play" : "Pause";
  });
  for (const button of document.querySelectorAll(".replay-speed"))
    button.addEventListener("click", () => {
      replay.speed = Number(button.dataset.speed);
      for (const other of document.querySelectorAll(".replay-speed"))
        other.setAttribute("aria-pressed", String(other === button));
    });
  document.getElementById("replay-restart").addEventListener("click", () => location.reload());
  return true;
}

// The replay's canvas is the journal's screen, scaled to fit the window whole.
function layOutReplay() {
  canvas.width = replay.width;
  canvas.height = replay.height;
  const scale = Math.min(innerWidth / replay.width, innerHeight / replay.height);
  Object.assign(canvas.style, {
    width: `${replay.width * scale}px`,
    height: `${replay.height * scale}px`,
    left: `${(innerWidth - replay.width * scale) / 2}px`,
    top: `${(innerHeight - replay.height * scale) / 2}px`,
  });
  Object.assign(area, { x: 0, y: 0, width: replay.width, height: replay.height });
  shown = null;
}

// Once the game has played out, what it proves.
function showReplay() {
  if (replay.said || wasm.orchard_frame_count() < replay.frames) return;
  replay.said = true;
  const verified = wasm.orchard_replay_verdict();
  const status = document.getElementById("replay-status");
  status.textContent = moduleText();
  status.dataset.verified = String(verified === 1);
}

// The result the player asked to share: the system's share sheet on a phone, else the clipboard.
function share() {
  const length = wasm.orchard_take_share();
  if (!length) return;
  const text = readText(wasm.orchard_text_read(), length);
  const phone = navigator.maxTouchPoints > 0 && matchMedia("(pointer: coarse)").matches;
  if (phone && navigator.share) {
    navigator.share({ text }).catch(() => {});
  } else if (navigator.clipboard) {
    navigator.clipboard.writeText(text).then(
      () => notice("Copied to the clipboard: your result and a link that replays the game."),
      () => notice("The browser did not let the page copy your result to the clipboard."),
    );
  } else {
    notice("This browser lets the page neither share nor copy.");
  }
}

// Said once; the store keeps what it could not save, and it is tried again until there is room.
function storageRefused() {
  if (retrying) return;
  notice("The browser's storage is full: your records are kept while this page is open and saved once there is room.");
  retrying = setInterval(() => {
    if (wasm.orchard_save_settings()) {
      clearInterval(retrying);
      retrying = null;
    }
  }, RETRY_MS);
}

function storage() {
  const encoder = new TextEncoder();
  const key = (pointer, length) => readText(pointer, length);
  return {
    storage_read(keyPointer, keyLength, out, capacity) {
      let text = null;
      const name = key(keyPointer, keyLength);
      try {
        text = late.on && late.copy.has(name) ? late.copy.get(name) : localStorage.getItem(name);
      } catch {
        return -1; // storage switched off: no records yet
      }
      if (text === null) return -1;
      const encoded = encoder.encode(text);
      if (out && capacity >= encoded.length) bytes(out, encoded.length).set(encoded);
      return encoded.length;
    },
    storage_write(keyPointer, keyLength, text, textLength) {
      const name = key(keyPointer, keyLength);
      const value = readText(text, textLength);
      try {
        localStorage.setItem(name, value);
        if (late.on && late.copy.has(name)) late.copy.set(name, value);
        return 1;
      } catch {
        storageRefused();
        return 0;
      }
    },
    storage_remove(keyPointer, keyLength) {
      try {
        localStorage.removeItem(key(keyPointer, keyLength));
      } catch {
        // nothing to remove from a storage that is switched off
      }
    },
  };
}

// Whether this tab may keep the game's journal: the first tab takes the lock and holds it
// while it lives; another one plays without a journal, so it never resumes the first one's
// game nor writes over it. A browser without Web Locks keeps the journal in every tab.
function keepsTheJournal() {
  if (!navigator.locks?.request) return Promise.resolve(true);
  return new Promise((granted) => {
    navigator.locks
      .request(JOURNAL_LOCK, { ifAvailable: true }, (lock) => {
        granted(lock !== null);
        return lock ? new Promise(() => {}) : undefined;
      })
      .catch(() => granted(true));
  });
}

async function loadModule() {
  const imports = { wasi_snapshot_preview1: wasi(), orchard: storage() };
  const response = fetch("orchard.wasm");
  let instance;
  try {
    ({ instance } = await WebAssembly.instantiateStreaming(response, imports));
  } catch {
    // a host that serves the module without its MIME type
    ({ instance } = await WebAssembly.instantiate(await (await fetch("orchard.wasm")).arrayBuffer(), imports));
  }
  wasm = instance.exports;
  wasm._initialize();
}

function writeText(text) {
  const encoded = new TextEncoder().encode(text);
  bytes(wasm.orchard_text(encoded.length), encoded.length).set(encoded);
}

// ---- Screen: a full-window canvas, all of it the game's screen; the safe area's insets
// keep the score and buttons clear of a notch while the background covers everything ----

const canvas = document.getElementById("game");
const context = canvas.getContext("2d", { alpha: false });
const safeProbe = document.getElementById("safe-area");
const area = { x: 0, y: 0, width: 0, height: 0 };
const insets = { left: 0, bottom: 0, right: 0, top: 0 };
let pixelRatio = 1;

function layOut() {
  if (replay.on) return layOutReplay();
  pixelRatio = Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO);
  const width = Math.round(canvas.clientWidth * pixelRatio);
  const height = Math.round(canvas.clientHeight * pixelRatio);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    shown = null; // a resized canvas is blank
  }
  const inset = getComputedStyle(safeProbe);
  const px = (side) => Math.round(parseFloat(inset[side]) * pixelRatio) || 0;
  Object.assign(insets, { left: px("paddingLeft"), bottom: px("paddingBottom"), right: px("paddingRight"), top: px("paddingTop") });
  // The game keeps its 9:16 play area whole on a screen of any shape (app/ScreenArea.h).
  Object.assign(area, { x: 0, y: 0, width, height });
  if (wasm && area.width > 0) {
    wasm.orchard_resize(area.width, area.height);
    wasm.orchard_safe_area(insets.left, insets.bottom, insets.right, insets.top);
    wasm.orchard_pixel_density(pixelRatio);
  }
}

// A page point to game pixels: origin at the canvas's bottom-left, y upward.
function toGame(event) {
  const bounds = canvas.getBoundingClientRect();
  const x = (event.clientX - bounds.left) * pixelRatio;
  const y = (event.clientY - bounds.top) * pixelRatio;
  return [x - area.x, area.y + area.height - y];
}

// ---- Input: Pointer Events (mouse, touch, pen) and the desktop's keys ----

const PHASE = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 2 };
let firstTouch = true;
let inputEvents = 0; // pointer events and keys handled so far, for the tests to wait on

// Only a cancelable event is cancelled: a browser scrolling on its own would say so in the
// console, and touch-action (index.html) already keeps the page still.
function cancel(event) {
  if (event.cancelable) event.preventDefault();
}

function onPointer(event) {
  cancel(event);
  if (replay.on) return; // a replay plays its journal's input only
  const phase = PHASE[event.type];
  const mouse = event.pointerType === "mouse";
  if (mouse && event.button > 0) return; // the left button only; moves report button -1
  if (phase === 0) canvas.setPointerCapture?.(event.pointerId);
  if (phase !== 1) unlockAudio(); // some phones let sound start only as a finger lifts
  if (phase === 2 && !mouse && firstTouch) {
    firstTouch = false;
    if (!testing) document.documentElement.requestFullscreen?.({ navigationUI: "hide" }).catch(() => {});
  }
  const [x, y] = toGame(event);
  wasm.orchard_pointer(mouse ? 0 : 1, phase, event.pointerId, x, y);
  inputEvents++;
}

function onKey(event) {
  if (replay.on) return;
  const key = KEYS[event.key];
  if (key === undefined || event.ctrlKey || event.metaKey || event.altKey) return;
  event.preventDefault();
  if (event.type === "keydown") {
    unlockAudio();
    if (!event.repeat) wasm.orchard_key(key, 1); // held keys repeat by the game's own rules
  } else {
    wasm.orchard_key(key, 0);
  }
  inputEvents++;
}

function listen() {
  for (const type of Object.keys(PHASE)) canvas.addEventListener(type, onPointer, { passive: false });
  for (const type of ["touchstart", "touchmove", "gesturestart", "contextmenu", "selectstart", "dblclick"])
    document.addEventListener(type, cancel, { passive: false });
  addEventListener("keydown", onKey);
  addEventListener("keyup", onKey);
  addEventListener("resize", layOut);
  canvas.addEventListener("contextrestored", () => (shown = null)); // a lost canvas comes back blank
  screen.orientation?.addEventListener?.("change", layOut);
}

// ---- Sound: the game's clips through WebAudio, unlocked by the first tap or key ----

let audio = null;
let master = null;
const buffers = [];
let voices = 0;

function unlockAudio() {
  if (!audio) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    master = audio.createGain();
    // Merges a frame apart add up: a hard, quick limiter keeps their sum from clipping.
    const limiter = audio.createDynamicsCompressor();
    limiter.threshold.value = -3;
    limiter.knee.value = 0;
    limiter.ratio.value = 20;
    limiter.attack.value = 0.001;
    limiter.release.value = 0.1;
    master.connect(limiter);
    limiter.connect(audio.destination);
  }
  if (audio.state === "suspended") audio.resume().catch(() => {});
}

function clipBuffer(number) {
  if (!buffers[number]) {
    const length = wasm.orchard_clip_length(number);
    const samples = floats(wasm.orchard_clip_samples(number), length);
    const buffer = audio.createBuffer(1, Math.max(length, 1), wasm.orchard_clip_rate(number));
    buffer.copyToChannel(samples, 0);
    buffers[number] = buffer;
  }
  return buffers[number];
}

const clipNames = [];

// The strongest buzz of the clips played: the sound button switches it with the sound.
function buzz(clips) {
  let pattern = null;
  for (const clip of clips) {
    clipNames[clip] ??= readText(wasm.orchard_clip_name(clip), wasm.orchard_clip_name_length(clip));
    const felt = HAPTICS[clipNames[clip]];
    if (felt && (!pattern || felt.length > pattern.length)) pattern = felt;
  }
  if (!pattern || !navigator.vibrate) return;
  try {
    if (navigator.vibrate(pattern)) stats.buzzes++;
  } catch {
    // a browser that refuses before the first tap
  }
}

function playSounds() {
  const pointer = wasm.orchard_sounds();
  const list = new Int32Array(wasm.memory.buffer, pointer);
  const clips = Array.from(list.subarray(1, 1 + list[0]));
  const muted = wasm.orchard_muted();
  if (!muted) buzz(clips);
  if (!audio || audio.state !== "running") return; // silent until the first tap
  master.gain.value = muted ? 0 : 1;
  for (const clip of clips) {
    if (voices >= MAX_VOICES) break;
    const source = audio.createBufferSource();
    source.buffer = clipBuffer(clip);
    source.connect(master);
    voices++;
    source.onended = () => voices--;
    source.start();
    stats.clipsStarted++;
  }
}

// ---- Pictures: the SVG art rasterised at the size drawn, cached per size and tint ----

const art = new Map(); // name -> decoded image
const rasters = new Map(); // "name|w|h|tint" -> { bitmap, used, name, tint }
const rastered = new Set(); // names drawn at some size already
// How many drawn frames running each size was asked for, up to the previous frame and
// with this one.
let askedBefore = new Map();
let askedNow = new Map();
let frameNumber = 0;
let drawnCoarse = false; // the picture drawn last came from a coarse or stand-in raster
let newRasterPixels = 0; // made in this frame

async function loadArt() {
  const pictures = await (await fetch("art.json")).json();
  await Promise.all(
    Object.entries(pictures).map(async ([name, svg]) => {
      const image = new Image();
      image.src = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));
      try {
        await image.decode();
        art.set(name, image);
      } catch {
        console.warn(`orchard: picture "${name}" cannot be drawn`);
      }
    }),
  );
}

// The next coarse raster size at or above `pixels`, a quarter octave apart (app/sdl/Pictures.cpp).
function coarse(pixels) {
  if (pixels <= 16) return Math.max(1, Math.ceil(pixels / 4) * 4);
  const step = 2 ** Math.floor(Math.log2(pixels)) / 4;
  return Math.ceil(pixels / step) * step;
}

// A surface to rasterise on, off the page where the browser has one.
function makeSurface(width, height) {
  if (typeof OffscreenCanvas === "function") return new OffscreenCanvas(width, height);
  return Object.assign(document.createElement("canvas"), { width, height });
}

const sizesOf = new Map(); // "name|tint" -> the cached rasters of that picture and tint

// The cached raster of a picture and tint whose size is nearest `width` x `height`, with
// how far it is (the larger of the two sides' log ratios); null when there is none.
function nearestRaster(name, tint, width, height) {
  let best = null;
  for (const entry of sizesOf.get(`${name}|${tint}`) ?? []) {
    const distance = Math.max(Math.abs(Math.log(entry.bitmap.width / width)), Math.abs(Math.log(entry.bitmap.height / height)));
    if (!best || distance < best.distance) best = { entry, distance };
  }
  return best;
}

function forgetRaster(key) {
  const entry = rasters.get(key);
  rasters.delete(key);
  entry.bitmap.close?.();
  const sizes = sizesOf.get(`${entry.name}|${entry.tint}`);
  sizes.delete(entry);
  if (sizes.size === 0) sizesOf.delete(`${entry.name}|${entry.tint}`);
}

function raster(name, width, height, tint) {
  const image = art.get(name);
  if (!image) return null;
  // A size asked for STILL_FRAMES frames running, or the first of a picture, is drawn
  // exactly; one that keeps changing (a growing or spinning picture) comes from a cached
  // raster near its size, else from a coarse one.
  const size = `${name}|${width}|${height}`;
  askedNow.set(size, (askedBefore.get(size) ?? 0) + 1);
  let key = `${size}|${tint}`;
  let entry = rasters.get(key);
  const moving = !entry && (askedBefore.get(size) ?? 0) < STILL_FRAMES && rastered.has(name);
  const near = entry ? null : nearestRaster(name, tint, width, height);
  if (moving && near && near.distance <= NEAR_ENOUGH) {
    entry = near.entry;
    drawnCoarse = true;
  } else if (moving) {
    drawnCoarse = true;
    width = coarse(width);
    height = coarse(height);
    key = `${name}|${width}|${height}|${tint}`;
    entry = rasters.get(key);
  }
  if (!entry && near && newRasterPixels > 0 && newRasterPixels + width * height > NEW_RASTER_PIXELS_PER_FRAME) {
    // Enough new rasters this frame: the nearest size made already stands in, scaled.
    entry = near.entry;
    drawnCoarse = true;
  }
  if (!entry) {
    newRasterPixels += width * height;
    const surface = makeSurface(width, height);
    const draw = surface.getContext("2d");
    draw.drawImage(image, 0, 0, width, height);
    if (tint !== "255,255,255") {
      // The tint multiplies each colour channel; the picture keeps its own alpha.
      draw.globalCompositeOperation = "multiply";
      draw.fillStyle = `rgb(${tint})`;
      draw.fillRect(0, 0, width, height);
      draw.globalCompositeOperation = "destination-in";
      draw.drawImage(image, 0, 0, width, height);
    }
    // Kept as a bitmap, plain pixels: drawing from a canvas costs a snapshot of it each time.
    entry = { bitmap: surface.transferToImageBitmap?.() ?? surface, used: frameNumber, name, tint };
    rasters.set(key, entry);
    if (!sizesOf.has(`${name}|${tint}`)) sizesOf.set(`${name}|${tint}`, new Set());
    sizesOf.get(`${name}|${tint}`).add(entry);
    rastered.add(name);
  }
  entry.used = frameNumber;
  return entry.bitmap;
}

function endFrame() {
  for (const [key, entry] of rasters) if (frameNumber - entry.used >= KEEP_FRAMES) forgetRaster(key);
  [askedBefore, askedNow] = [askedNow, askedBefore];
  askedNow.clear();
  frameNumber++;
}

// ---- Drawing the draw list (web/DrawBuffer.h) ----

const strings = [];

function stringAt(number) {
  while (strings.length < wasm.orchard_string_count()) {
    const n = strings.length;
    strings.push(readText(wasm.orchard_string(n), wasm.orchard_string_length(n)));
  }
  return strings[number];
}

const byte = (channel) => Math.round(Math.min(Math.max(channel, 0), 1) * 255);

// The item's local units to canvas pixels: the game's y runs up, the canvas's down.
function setItemTransform(f, i) {
  const top = area.y + area.height;
  context.setTransform(f[i + 1], -f[i + 2], f[i + 3], -f[i + 4], area.x + f[i + 5], top - f[i + 6]);
}

const tintOf = (f, i) => `${byte(f[i + 11])},${byte(f[i + 12])},${byte(f[i + 13])}`;

// The raster of a picture item at the size it has on the screen; null for one too small.
function pictureRaster(f, i, name) {
  const a = f[i + 1], b = f[i + 2], c = f[i + 3], d = f[i + 4];
  const pixelsX = Math.hypot(a * f[i + 9], b * f[i + 9]), pixelsY = Math.hypot(c * f[i + 10], d * f[i + 10]);
  if (pixelsX < 0.5 || pixelsY < 0.5) return null;
  const side = (pixels) => Math.ceil(pixels - 0.01);
  return raster(name, side(pixelsX), side(pixelsY), tintOf(f, i));
}

function drawPicture(f, i, name, alpha) {
  const w = f[i + 9], h = f[i + 10];
  if (!name) {
    setItemTransform(f, i);
    context.globalAlpha = alpha;
    context.fillStyle = `rgb(${tintOf(f, i)})`;
    context.fillRect(f[i + 7], f[i + 8], w, h);
    return;
  }
  const picture = pictureRaster(f, i, name);
  if (!picture) return;
  setItemTransform(f, i);
  context.globalAlpha = alpha;
  // Picture rows run top down: the rect's top edge (min y + height) takes row 0.
  context.transform(1, 0, 0, -1, f[i + 7], f[i + 8] + h);
  context.drawImage(picture, 0, 0, w, h);
}

// Breaks a text into lines at spaces so each fits `width` pixels where it can; a word
// longer than the width keeps a line of its own (app/sdl/Fonts.cpp).
function breakLines(text, width) {
  const lines = [];
  for (const paragraph of text.split("\n")) {
    let line = "";
    for (const word of paragraph.split(" ")) {
      const candidate = line ? `${line} ${word}` : word;
      if (!line || context.measureText(candidate).width <= width) {
        line = candidate;
      } else {
        lines.push(line);
        line = word;
      }
    }
    lines.push(line);
  }
  return lines;
}

function drawText(f, i, text, alpha) {
  const a = f[i + 1], b = f[i + 2], c = f[i + 3], d = f[i + 4];
  const scale = Math.sqrt(Math.abs(a * d - b * c));
  const pixelSize = Math.round(f[i + 16] * scale);
  if (pixelSize < 1 || !text) return;
  const align = f[i + 17];
  context.font = `${f[i + 18] ? 700 : 400} ${pixelSize}px ${FONT}, sans-serif`;
  const lines = breakLines(text, Math.max(Math.floor(f[i + 9] * scale), 1));
  const metrics = context.measureText("Hg");
  const ascent = metrics.fontBoundingBoxAscent, lineHeight = ascent + metrics.fontBoundingBoxDescent;
  const widths = lines.map((line) => context.measureText(line).width);
  const blockWidth = Math.ceil(Math.max(...widths)), blockHeight = lines.length * lineHeight;
  // Laid out in the label's own units, then turned and stretched by the label's matrix.
  const sizeX = blockWidth / scale, sizeY = blockHeight / scale;
  let x = f[i + 7];
  if (align === 1) x += (f[i + 9] - sizeX) * 0.5;
  if (align === 2) x += f[i + 9] - sizeX;
  const y = f[i + 8] + (f[i + 10] - sizeY) * 0.5;
  setItemTransform(f, i);
  context.transform(1 / scale, 0, 0, -1 / scale, x, y + sizeY);
  context.globalAlpha = alpha;
  context.fillStyle = `rgb(${byte(f[i + 11])},${byte(f[i + 12])},${byte(f[i + 13])})`;
  context.textBaseline = "alphabetic";
  lines.forEach((line, n) => {
    const offset = align === 1 ? (blockWidth - widths[n]) / 2 : align === 2 ? blockWidth - widths[n] : 0;
    context.fillText(line, offset, ascent + n * lineHeight);
  });
}

// What the canvas shows: the draw list last drawn, each item's box, and the items drawn
// from a coarse raster (drawn again, exactly, the next frame they are still asked for).
// A canvas that was resized or lost shows nothing of it.
let shown = null;

const MARGIN = 2; // pixels past an item's edges that smoothing may touch
const REDRAW_ALL = 0.6; // changed boxes covering this share of the canvas: all is drawn

// The canvas pixels an item may touch, [left, top, right, bottom], whole pixels.
function itemBox(f, i) {
  let x = f[i + 7], y = f[i + 8], w = f[i + 9], h = f[i + 10];
  if (f[i] === 1) {
    // A text may run past its rect: a long word sideways, more lines than fit up and down.
    x -= w / 2;
    w *= 2;
    y -= h;
    h *= 3;
  }
  const a = f[i + 1], b = f[i + 2], c = f[i + 3], d = f[i + 4];
  const tx = area.x + f[i + 5], ty = area.y + area.height - f[i + 6];
  const xs = [x, x + w, x, x + w], ys = [y, y, y + h, y + h];
  const across = xs.map((px, k) => a * px + c * ys[k] + tx), down = xs.map((px, k) => ty - b * px - d * ys[k]);
  return [Math.floor(Math.min(...across)) - MARGIN, Math.floor(Math.min(...down)) - MARGIN,
    Math.ceil(Math.max(...across)) + MARGIN, Math.ceil(Math.max(...down)) + MARGIN];
}

const overlap = (p, q) => p[0] < q[2] && q[0] < p[2] && p[1] < q[3] && q[1] < p[3];

function sameItem(a, b, i) {
  for (let k = i; k < i + ITEM_FLOATS; k++) if (a[k] !== b[k]) return false;
  return true;
}

// Overlapping boxes joined into one; null when they cover most of the canvas anyway.
function joined(boxes) {
  const out = [];
  for (let box of boxes) {
    for (let k = 0; k < out.length; ) {
      if (!overlap(out[k], box)) {
        k++;
        continue;
      }
      const [other] = out.splice(k, 1);
      box = [Math.min(box[0], other[0]), Math.min(box[1], other[1]), Math.max(box[2], other[2]), Math.max(box[3], other[3])];
      k = 0;
    }
    out.push(box);
  }
  const covered = out.reduce((sum, [left, top, right, bottom]) => sum + (right - left) * (bottom - top), 0);
  return covered > REDRAW_ALL * canvas.width * canvas.height ? null : out;
}

// Where the canvas must change to show `list` (whose items' boxes are `boxes`): the boxes
// of every item that is new, gone or changed, before and after; null for all of it.
function changedBoxes(list, boxes) {
  if (!shown || [0, 1, 2].some((k) => list[k] !== shown.list[k])) return null;
  const old = shown.list, count = list[4], oldCount = old[4];
  const changed = [];
  for (let n = 0; n < Math.max(count, oldCount); n++) {
    const i = 5 + n * ITEM_FLOATS;
    if (n < count && n < oldCount && !shown.coarse.has(n) && sameItem(list, old, i)) continue;
    if (n < oldCount) changed.push(shown.boxes[n]);
    if (n < count) changed.push(boxes[n]);
  }
  return joined(changed);
}

// Draws the current frame's draw list where it differs from what the canvas shows: a
// still picture costs the comparison, a small change its own boxes.
function draw() {
  // A copy: the module's memory may move while drawing.
  const f = floats(wasm.orchard_draw());
  const list = f.slice(0, 5 + f[4] * ITEM_FLOATS);
  const boxes = Array.from({ length: list[4] }, (_, n) => itemBox(list, 5 + n * ITEM_FLOATS));
  const changed = changedBoxes(list, boxes);
  if (changed && changed.length === 0) return;
  context.save();
  context.setTransform(1, 0, 0, 1, 0, 0);
  if (changed) {
    context.beginPath();
    for (const [left, top, right, bottom] of changed) context.rect(left, top, right - left, bottom - top);
    context.clip();
  }
  context.globalAlpha = 1;
  context.fillStyle = `rgb(${byte(list[0])},${byte(list[1])},${byte(list[2])})`;
  context.fillRect(0, 0, canvas.width, canvas.height);
  const coarse = new Set();
  newRasterPixels = 0;
  for (let n = 0; n < list[4]; n++) {
    const i = 5 + n * ITEM_FLOATS;
    const text = stringAt(list[i + 15]);
    if (changed && !changed.some((box) => overlap(box, boxes[n]))) {
      if (list[i] === 0 && text) pictureRaster(list, i, text); // its raster is still in use
      continue;
    }
    drawnCoarse = false;
    const alpha = Math.min(Math.max(list[i + 14], 0), 1);
    if (list[i] === 0) drawPicture(list, i, text, alpha);
    else drawText(list, i, text, alpha);
    if (drawnCoarse) coarse.add(n);
  }
  context.restore();
  shown = { list, boxes, coarse };
  endFrame();
  stats.drawnFrames++;
}

// ---- The frame loop: fixed frames from real time, one draw per display frame ----

let last = null;
// index.html covers a phone on its side with a request to turn it upright: the game is
// paused meanwhile, not owed the time it waited.
const sideways = matchMedia("(orientation: landscape) and (max-height: 500px) and (pointer: coarse)");

function frame(now) {
  requestAnimationFrame(frame);
  if (sideways.matches && stats.firstFrameMs !== null) {
    last = null;
    return;
  }
  const started = performance.now();
  stats.displayFrames++;
  const elapsed = last === null ? 0 : (now - last) / 1000;
  last = now;
  const speed = replay.on ? (replay.paused ? 0 : replay.speed) : 1;
  const frames = wasm.orchard_advance(elapsed * speed, FRAMES_PER_CALL * speed);
  playSounds();
  if (replay.on) showReplay();
  share();
  // A held game steps no frame, but its overlay answers taps.
  if (frames > 0 || !shown || wasm.orchard_paused()) draw();
  if (stats.firstFrameMs === null) firstFrameDrawn();
  else if (frames > 0 && stats.frameMs.length < 10000) stats.frameMs.push(performance.now() - started);
}

function firstFrameDrawn() {
  stats.firstFrameMs = performance.now();
  document.body.classList.add("started");
}

// The test hooks: frames stepped by the caller, each frame's trace kept.
function exposeTestHooks() {
  window.orchardTest = {
    // This tab's copy of the storage falls behind: the other tabs' writes of the records are
    // not seen until catchUp, which tells the page of them as the browser would have; the
    // number told.
    fallBehind() {
      late.on = true;
      late.copy = new Map([[SETTINGS_KEY, localStorage.getItem(SETTINGS_KEY)]]);
    },
    catchUp() {
      late.on = false;
      const told = late.told.splice(0);
      if (told.length) takeStoredSettings();
      return told.length;
    },
    keepsJournal: () => keepingJournal,
    notice: () => document.getElementById("notice").textContent,
    // Steps `frames` frames once `inputsBefore` input events have been handled (else null),
    // and draws the last; each frame's trace.
    step(frames, inputsBefore = 0) {
      if (inputEvents < inputsBefore) return null;
      const traces = [];
      for (let n = 0; n < frames; n++) {
        wasm.orchard_step();
        traces.push(readText(wasm.orchard_trace(), wasm.orchard_trace_length()));
        playSounds();
      }
      draw();
      if (replay.on) showReplay();
      return traces;
    },
    area: () => ({ ...area, pixelRatio }),
    // The daily seed of a day ("YYYY-MM-DD") and a scene, as decimal text.
    dailySeed(day, scene) {
      writeText(scene);
      const pointer = wasm.orchard_daily_seed(...day.split("-").map(Number));
      return readText(pointer, wasm.orchard_text_length());
    },
    inputEvents: () => inputEvents,
    // Draws the whole frame again, as on a new canvas.
    redraw() {
      shown = null;
      draw();
    },
    audio: () => ({ state: audio?.state ?? "none", clipsStarted: stats.clipsStarted }),
    // The centre of the active button whose path ends with `path`, in CSS pixels; null without one.
    buttonCentre(path) {
      writeText(path);
      const [found, x, y] = floats(wasm.orchard_button_centre(), 3);
      if (!found) return null;
      const bounds = canvas.getBoundingClientRect();
      return { x: bounds.left + (x + area.x) / pixelRatio, y: bounds.top + (area.y + area.height - y) / pixelRatio };
    },
  };
}

// The page's own loading bar (index.html) fills as each part arrives.
function loadingAll(parts) {
  const bar = document.getElementById("loading");
  let done = 0;
  const arrived = () => bar.style.setProperty("--done", `${Math.round((100 * ++done) / (parts.length + 1))}%`);
  return Promise.all(parts.map((part) => part.then(arrived)));
}

function registerServiceWorker() {
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
}

// The player's own game: the menu, or the unfinished game the journal keeps.
async function startGame() {
  // Sharing, as a journal, draws each game's seed afresh: a test's game would part from the native one.
  if (!testing) {
    writeText(location.href.split("#")[0]);
    wasm.orchard_share_base();
  }
  writeText(testing && query.get("scene") ? query.get("scene") : "Scene0x0");
  const seed = testing && query.has("seed") ? Number(query.get("seed")) : Math.floor(Math.random() * 2 ** 52);
  if (testing && query.has("daily")) wasm.orchard_daily(...query.get("daily").split("-").map(Number));
  keepingJournal = !testing || query.has("journal");
  if (keepingJournal && !(await keepsTheJournal())) {
    keepingJournal = false;
    notice("Orchard is open in another tab, which keeps the unfinished game: this tab's game is not kept when it closes.");
  }
  addEventListener("storage", onStorage);
  const touchScreen = navigator.maxTouchPoints > 0 || matchMedia("(any-pointer: coarse)").matches;
  if (!wasm.orchard_start(seed, area.width || 1080, area.height || 1920, 60, clocked ? 0 : 1, keepingJournal ? 1 : 0,
    touchScreen ? 1 : 0))
    throw new Error(`orchard: there is no scene "${query.get("scene")}"`);
  layOut(); // a game resumed from its journal starts at the size it was played at
}

async function start() {
  const fonts = ["400", "700"].map((weight) =>
    new FontFace(FONT, `url(fonts/${FONT}-${weight}.woff2)`, { weight }).load().then((face) => document.fonts.add(face)),
  );
  await loadingAll([loadModule(), loadArt(), ...fonts]);
  listen();
  layOut();
  if (location.hash.startsWith("#replay=") && startReplay()) layOut();
  else await startGame();
  // Phones discard hidden tabs without a word: the journal is written out first.
  addEventListener("pagehide", () => {
    wasm.orchard_flush_journal();
    wasm.orchard_save_settings();
  });
  registerServiceWorker();
  if (testing) exposeTestHooks();
  if (clocked) {
    requestAnimationFrame(frame);
  } else {
    draw();
    firstFrameDrawn();
  }
  document.addEventListener("visibilitychange", () => {
    last = null; // a hidden page is paused, not owed the time it was away
    shown = null; // and its canvas may have been let go
    if (document.visibilityState !== "hidden") return;
    // A board left alone pauses, as a phone's game does (a page stepped by its tests keeps to them).
    if (clocked) wasm.orchard_interrupt(0);
    wasm.orchard_flush_journal();
  });
  if (clocked) addEventListener("blur", () => wasm.orchard_interrupt(1));
}

start().catch((error) => {
  document.body.classList.add("failed");
  document.getElementById("message").textContent = "Orchard could not start in this browser.";
  throw error;
});
