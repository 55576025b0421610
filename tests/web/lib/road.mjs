// The road of one car as a script (tests/wash/data/wash_car<N>.script) played on a page by
// touch: design points of the 1024 x 768 space (y up) mapped to the canvas's CSS pixels.
import { readFileSync } from 'node:fs';

export const kDesignWidth = 1024;
export const kDesignHeight = 768;
// The size the scripts' photo buttons are placed for (glimmora --size 512x384).
export const kScriptSize = { width: 512, height: 384 };

// One event a line: "<seconds> down|move|up|cancel <x> <y>", "<seconds> back",
// "<seconds> screenshot <file>"; # starts a comment.
export function readScript(path) {
  const events = [];
  for (const raw of readFileSync(path, 'utf8').split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [time, kind, a, b] = line.split(/\s+/);
    const event = { time: Number(time), kind };
    if (kind === 'screenshot') event.file = a;
    else if (kind !== 'back') Object.assign(event, { x: Number(a), y: Number(b) });
    events.push(event);
  }
  return events;
}

// The share and close buttons ride on the snapshot on show, which pops down to 0.7 of its own
// size (not the screen's): their design points depend on the visible size, as the photo
// scene's tables place them.
function onShownPhoto(visible, local) {
  const sx = visible.width / kDesignWidth;
  const sy = visible.height / kDesignHeight;
  const size = { width: Math.trunc(kDesignWidth * sx), height: Math.trunc(kDesignHeight * sy) };
  const worldX = 512 * sx + (local.x(size) - size.width / 2) * 0.7;
  const worldY = 384 * sy + (local.y(size) - size.height / 2) * 0.7;
  return { x: worldX / sx, y: worldY / sy };
}
const kPhotoButtons = {
  share: { x: (size) => size.width / 2, y: () => 30 },
  close: { x: (size) => size.width - 40, y: (size) => size.height - 40 },
};

// The design point of the shown photo's `name` button ('share' or 'close') on a `screen`.
export function photoButtonPoint(name, screen) {
  return onShownPhoto(drawingArea(screen), kPhotoButtons[name]);
}

// The script with its share and close taps moved to where those buttons sit on a `screen`.
// Throws when the script has no taps at their places for the script's own size.
export function placePhotoButtons(events, screen) {
  const visible = drawingArea(screen);
  const near = (event, point) => Math.abs(event.x - point.x) < 0.01 && Math.abs(event.y - point.y) < 0.01;
  const moved = events.map((event) => ({ ...event }));
  for (const [name, local] of Object.entries(kPhotoButtons)) {
    const from = onShownPhoto(kScriptSize, local);
    const to = onShownPhoto(visible, local);
    const taps = moved.filter((event) => (event.kind === 'down' || event.kind === 'up') && near(event, from));
    if (taps.length === 0) throw new Error(`the script has no tap on the photo's ${name} button`);
    for (const event of taps) Object.assign(event, to);
  }
  return moved;
}

// The game's drawing area on a screen of `size`: the design's 4:3 shape that fits, in whole
// points, centred, with bars where the screen's shape differs (as the program computes it).
export function drawingArea(size) {
  const scale = Math.min(size.width / kDesignWidth, size.height / kDesignHeight);
  return { width: Math.round(kDesignWidth * scale), height: Math.round(kDesignHeight * scale) };
}

// The pixels of the photo the game saves on `size` (CSS pixels) drawn at `ratio` device pixels
// a CSS pixel: the drawing area at the screen's pixels, no finer than twice the design, never
// fewer pixels than points.
export function photoPixels(size, ratio) {
  const area = drawingArea(size);
  const scale = Math.max(1, Math.min(ratio, (2 * kDesignWidth) / area.width, (2 * kDesignHeight) / area.height));
  return { width: Math.round(area.width * scale), height: Math.round(area.height * scale) };
}

// The canvas's device pixels a CSS pixel, as the page draws it.
export const canvasRatio = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  return canvas.height / canvas.clientHeight;
});

// CSS pixels of the canvas for a design point, inside the drawing area.
export function toCanvas(event, canvas) {
  const area = drawingArea(canvas);
  const left = (canvas.width - area.width) / 2;
  const top = (canvas.height - area.height) / 2;
  return { x: left + (event.x * area.width) / kDesignWidth, y: top + area.height - (event.y * area.height) / kDesignHeight };
}

// Plays `events` on `page` (anything with evaluate(fn, arg), as a Playwright or Puppeteer page,
// or an engine tab of lib/engines.mjs) through `input(kind, point)`, a finger (or a mouse
// button) going down, moving, up or cancelled at a CSS point of the page, as a finger would, each when the game's own clock reaches its time (shifted by however late the game was
// for the events before, as a player keeps the rhythm). A frame that lasts long takes in all
// the events it has reached, as the desktop's replay does; the browser never has two events to
// fold into one, since each is sent only once the page has taken the one before.
// The script was planned on the desktop's exact frames, a touch tapping each button as soon as
// it takes taps; the browser's frames come when they come, so a touch after a pause waits a
// little longer, as a player waits for the button to show.
// `onScreenshot(file, state)` is awaited at each screenshot line. `since` is the script time of
// the event played before these (0 from the start). Returns the game's state
// ({ time, frames }) after the last event. With `framesApart`, each touch waits also for a
// frame of the game after the one before reached the page, however late: a slow browser's
// frames then take one touch each, as a phone's take a finger's moves.
const kPause = 0.25;
const kTapSlack = Number(process.env.GLIMMORA_WEB_TAP_SLACK ?? 0.25);

export async function playScript(page, input, events, canvas, onScreenshot, since = 0, { framesApart = false } = {}) {
  let state = await page.evaluate(() => ({ time: glimmoraPage.gameTime, frames: glimmoraPage.frames }));
  let due = since === 0 ? 0 : state.time;
  let previous = since;
  let last = null;
  let wiggle = 0.5;
  let sentAt = -1;  // the game's frame count once the last touch reached the page
  for (const event of events) {
    const gap = event.time - previous;
    due = Math.max(due + gap + (event.kind === 'down' && gap >= kPause ? kTapSlack : 0), 0);
    previous = event.time;
    state = await page.evaluate(async ([dueTime, after]) => {
      while (glimmoraPage.gameTime < dueTime - 1e-9 || glimmoraPage.frames <= after) {
        await new Promise((next) => requestAnimationFrame(next));
      }
      return { time: glimmoraPage.gameTime, frames: glimmoraPage.frames };
    }, [due, sentAt]);
    // Late: the rest of the road keeps its spacing from here.
    if (state.time - due > 0.1) due = state.time;
    if (event.kind === 'screenshot') {
      await onScreenshot(event.file, state);
      continue;
    }
    if (event.kind === 'back') throw new Error('a script back line has no touch to play');
    const point = toCanvas(event, canvas);
    // A browser sends no touchmove for a finger that has not moved, and the script holds still
    // on a patch while it rubs: the finger wiggles by half a CSS pixel, as a real one would.
    if (event.kind === 'move' && last && point.x === last.x && point.y === last.y) {
      point.x += wiggle;
      wiggle = -wiggle;
    }
    last = toCanvas(event, canvas);
    await input(event.kind, point);
    if (framesApart) sentAt = await page.evaluate(() => glimmoraPage.frames);
  }
  return state;
}

// The input of playScript through the DevTools protocol's touch events (Chromium).
export function cdpTouch(cdp) {
  return (kind, point) => {
    const type = { down: 'touchStart', move: 'touchMove', up: 'touchEnd', cancel: 'touchCancel' }[kind];
    const touchPoints = kind === 'up' || kind === 'cancel' ? [] : [{ x: point.x, y: point.y, id: 1 }];
    return cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
}
