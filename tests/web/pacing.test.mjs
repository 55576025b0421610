// The browser build's pace on displays of other rates, in headless Chromium: the page's clock
// and its animation frames are the test's own (lib/virtual_display.mjs), so that a 120 Hz
// display comes exactly 120 times a virtual second, whatever the machine's speed. The game
// steps at most 60 times a second at any rate, each step as long as the time since the last,
// and draws nothing in the display's frames between its steps; a frame whose picture is the
// last one's draws and presents nothing, and the canvas keeps what it shows.
//   node tests/web/pacing.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serveFolder } from '../../tools/serve-web.mjs';
import { launchChromium } from './lib/chromium_path.mjs';
import { drawingArea, toCanvas } from './lib/road.mjs';
import { displayFrames, virtualDisplay } from './lib/virtual_display.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageDir = process.env.GLIMMORA_WEB_PAGE ?? join(root, 'build/web');
const phone = { width: 915, height: 412 };

function step(text) {
  console.log(`web pacing: ${text}`);
}

const server = await serveFolder(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium(chromium);
try {
  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await context.addInitScript(virtualDisplay);
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(`${url}?mute`);
  await page.waitForFunction(() => glimmoraPage.started, null, { timeout: 60000, polling: 50 });
  // Up to the menu's first frame, then past the cars' drive in.
  await displayFrames(page, 60, 120);
  assert.ok(await page.evaluate(() => glimmoraPage.firstFrameAt !== null), 'the menu draws on the virtual display');
  assert.equal(await page.evaluate(() => {
    const gl = canvas.getContext('webgl2') ?? canvas.getContext('webgl');
    return gl.getContextAttributes().preserveDrawingBuffer;
  }), true, 'the canvas keeps its drawing');

  step('displays of 30 to 144 Hz: the game at 60 steps a second at most, its clock at the display\'s');
  // A slow display gets a step in each of its frames, each as long as the frame.
  const rates = [
    { hz: 30, steps: 30 }, { hz: 60, steps: 60 }, { hz: 90, steps: 60 }, { hz: 120, steps: 60 }, { hz: 144, steps: 60 },
  ];
  for (const { hz, steps } of rates) {
    // Two virtual seconds, the first to settle on the rate.
    await displayFrames(page, hz, hz);
    const frames = await displayFrames(page, hz, hz);
    const stepped = frames.filter((f) => f.steps > 0);
    assert.ok(Math.abs(stepped.length - steps) <= 1, `${hz} Hz: ${stepped.length} steps in a second, not ${steps}`);
    assert.ok(frames.every((f) => f.steps <= 1), `${hz} Hz: never two steps in one display frame`);
    const gameSeconds = frames[frames.length - 1].gameTime - frames[0].gameTime + frames[0].stepSeconds;
    assert.ok(Math.abs(gameSeconds - 1) < 0.02, `${hz} Hz: ${gameSeconds.toFixed(3)} s of game time in a second`);
    // The menu's title breathes: every step draws; the display's frames between draw nothing.
    assert.ok(stepped.every((f) => f.drawCalls > 0), `${hz} Hz: each step of the menu draws`);
    assert.deepEqual(frames.filter((f) => f.steps === 0 && f.drawCalls > 0), [], `${hz} Hz: nothing drawn between steps`);
    console.log(`web pacing: ${hz} Hz: ${stepped.length} steps, ${gameSeconds.toFixed(3)} s of game time, ` +
      `${frames.length - stepped.length} display frames left as they were`);
  }

  step('an idle menu: the game waiting (the page upright) draws nothing at any rate');
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await page.waitForFunction(() => document.body.classList.contains('portrait'), null, { polling: 50 });
  await displayFrames(page, 120, 4);
  const idle = await displayFrames(page, 120, 240);
  assert.deepEqual(idle.filter((f) => f.drawCalls > 0 || f.stepSeconds > 0 || f.scene !== 'HelloWorld'), [],
    'no drawing and no game time while the game waits on the menu');
  await page.setViewportSize(phone);
  await page.waitForFunction(() => !document.body.classList.contains('portrait'), null, { polling: 50 });
  const back = await displayFrames(page, 120, 120);
  assert.ok(Math.abs(back.filter((f) => f.steps > 0).length - 60) <= 2, 'turned back, 60 steps a second again');

  step('a still picture: the steps of the loading screen that change nothing draw nothing, the canvas as it was');
  // Every scene moves most of the time (the menu's title breathes, the street's clouds drift);
  // the loading screen between the menu and the street holds still now and then.
  const cdp = await context.newCDPSession(page);
  const play = toCanvas({ x: 178, y: 541 }, phone);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: play.x, y: play.y, id: 1 }] });
  await displayFrames(page, 60, 3);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const loading = [];
  for (let batch = 0; batch < 40 && !loading.some((f) => f.scene === 'CarsLevelscreen'); ++batch) {
    loading.push(...await displayFrames(page, 60, 30, true));
  }
  const stills = loading.map((f, i) => ({ f, i })).filter(({ f, i }) => i > 0 && f.steps > 0 && f.drawCalls === 0);
  assert.ok(stills.length > 0, 'the loading screen has still steps');
  for (const { f, i } of stills) {
    assert.equal(f.scene, 'LoadingScreen');
    assert.ok(f.picture.lit > 0.2, `a still step keeps the picture on the canvas (${(f.picture.lit * 100).toFixed(0)}% lit)`);
    assert.equal(f.picture.hash, loading[i - 1].picture.hash, 'a still step leaves the canvas as the step before drew it');
  }
  // Each changed picture is drawn: the steps that draw show something new.
  const drawn = loading.filter((f, i) => i > 0 && f.steps > 0 && f.drawCalls > 0 && f.picture.hash !== loading[i - 1].picture.hash);
  assert.ok(drawn.length > stills.length, 'the loading screen moves between its still steps');
  console.log(`web pacing: loading screen: ${stills.length} still steps drew nothing of ` +
    `${loading.filter((f) => f.steps > 0 && f.scene === 'LoadingScreen').length}`);

  assert.deepEqual(pageErrors, [], 'no errors on the page');
  console.log('web pacing: passed');
} finally {
  await browser.close();
  server.close();
}
