// The browser build (build/web) played in headless Chromium as on a landscape phone (915 x 412
// CSS pixels, touch; at a pixel ratio of 1, which draws the road in a fraction of a high
// ratio's time: layout.test.mjs looks at the page at a phone's 2.625), served on 127.0.0.1. The whole road of car 1
// from its script, by touch: the scenes in the desktop's order, the host's calls and their
// console lines, the photo saved into browser storage and downloaded (past the grown-ups' gate,
// which the road passes as a grown-up would); the menu, the wash and
// the photo booth drawn as the desktop's headless program draws the same moments. Then a
// reload: the photo is still there, the next one is numbered 2 and goes to the share sheet.
// Then the back keys (Escape, the browser's back button, Backspace), the page held upright
// (the game waits), and a page opened upright (the game starts once turned).
//   node tests/web/road.test.mjs      (after tools/web.sh and a debug build: tools/test.sh)
// GLIMMORA_WEB_PAGE, GLIMMORA_DESKTOP and CHROMIUM name other builds or another browser.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serveFolder } from '../../tools/serve-web.mjs';
import { launchChromium } from './lib/chromium_path.mjs';
import { decodePng, difference, resized } from './lib/images.mjs';
import { animationFrames, audioOutput, gameState, phoneInitScript, storedFiles, traceLines } from './lib/page.mjs';
import {
  canvasRatio, cdpTouch, drawingArea, photoButtonPoint, photoPixels, placePhotoButtons, playScript, readScript,
} from './lib/road.mjs';
import { passParentalGate, touchDriver } from './parental_gate.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageDir = process.env.GLIMMORA_WEB_PAGE ?? join(root, 'build/web');
const desktop = process.env.GLIMMORA_DESKTOP ?? join(root, 'build/debug/app/glimmora');
const phone = { width: 915, height: 412, scale: Number(process.env.GLIMMORA_WEB_SCALE ?? 1) };
// The game draws, and photographs, its own 4:3 area of the phone's screen; the photo holds that
// area's device pixels (the desktop's reference, at the phone's CSS size, its points).
const cssPhotoSize = drawingArea(phone);
let photoSize = null;
const writable = '/glimmora';
// The menu before the first tap, at this game time; the desktop's frame of it.
const kMenuMoment = 0.9;
const kMenuFrame = Math.round(kMenuMoment * 60) - 1;
const comparedShots = ['menu.png', 'car1_00_dirty.png', 'car1_14_photo.png'];
// WebGL and SDL's software blitters round and filter differently, and the bubbles and
// sparkles of a moment drift with the frame clock; a wrong scene, a missing layer or a shifted
// picture is far past these.
const kMeanLimit = 12;
const kFarShareLimit = 0.06;

// The desktop's headless frames of the same road at the phone's visible size.
function desktopFrames(work, scriptFile) {
  const folder = join(work, 'desktop');
  mkdirSync(join(folder, 'writable'), { recursive: true });
  execFileSync(desktop, ['--headless', '--mute', '--size', `${phone.width}x${phone.height}`, '--script', scriptFile,
    '--writable-dir', join(folder, 'writable'), '--screenshot', `${kMenuFrame}:menu.png`],
  { cwd: folder, stdio: ['ignore', 'ignore', 'inherit'] });
  return folder;
}

function step(text) {
  console.log(`web: ${text}`);
}

const figures = {};
const work = mkdtempSync(join(tmpdir(), 'glimmora-web-'));
const server = await serveFolder(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium(chromium);

try {
  const events = placePhotoButtons(readScript(join(root, 'tests/wash/data/wash_car1.script')), phone);
  const scriptFile = join(work, 'road_915x412.script');
  writeFileSync(scriptFile, events.map((e) => (e.kind === 'screenshot' ? `${e.time} screenshot ${e.file}`
    : `${e.time} ${e.kind} ${e.x} ${e.y}`)).join('\n') + '\n');
  step('the desktop draws the reference frames');
  const reference = desktopFrames(work, scriptFile);
  const expected = readFileSync(join(root, 'tests/app/data/road_car1.trace'), 'utf8').split('\n')
    .map((line) => line.slice(line.indexOf(' ') + 1).replaceAll('<writable>', writable));
  const scenesOf = (lines) => lines.filter((l) => l.startsWith('scene '));
  const hostCallsOf = (lines) => lines.filter((l) => l.startsWith('host '));

  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale,
    hasTouch: true, isMobile: true, acceptDownloads: true,
  });
  await context.addInitScript(phoneInitScript);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  let messages = [];
  page.on('console', (message) => {
    messages.push({ type: message.type(), text: message.text() });
    // The scenes as they come, so that a slow or stuck road shows where it is.
    if (/^\d+\.\d{3} scene /.test(message.text())) console.log(`web:   ${message.text()}`);
  });
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  const downloads = [];
  page.on('download', (download) => downloads.push(download));

  // One road from launch to the closed photo, with its frames and its sound checked.
  const playRoad = async (shots) => {
    await page.waitForFunction(() => glimmoraPage.firstFrameAt !== null, null, { timeout: 60000 });
    const withMenu = [...events, { time: kMenuMoment, kind: 'screenshot', file: 'menu.png' }]
      .sort((a, b) => a.time - b.time);
    const firstLift = withMenu.findIndex((e) => e.kind === 'up');
    const before = await audioOutput(page, 100);
    assert.equal(before.state, 'suspended', 'the audio waits for a gesture');
    const onShot = async (file) => {
      // Every moment the script names is kept beside the desktop's for a look after a failure.
      shots[file] = await page.screenshot({ scale: 'css', type: 'png' });
      writeFileSync(join(work, `road${roads + 1}_${file}`), shots[file]);
      if (file === 'car1_04_foam.png') {
        // The frame clock of the wash mid-foam, from the browser's own animation frames.
        figures.foamFrameMs = await page.evaluate(() => new Promise((done) => {
          const stamps = [];
          const next = (t) => (stamps.push(t) < 61 ? requestAnimationFrame(next) : done(stamps.slice(1).map((s, i) => s - stamps[i])));
          requestAnimationFrame(next);
        }));
      }
    };
    await playScript(page, cdpTouch(cdp), withMenu.slice(0, firstLift + 1), phone, onShot);
    // The menu asked for its music before the touch; now it plays.
    const after = await audioOutput(page, 400);
    assert.equal(after.state, 'running', 'the first touch starts the audio');
    assert.ok(after.rms > 0.002, `the menu's music plays after the first touch (loudness ${after.rms})`);
    // The share tap brings up the grown-ups' gate, which a grown-up passes; the road goes on.
    const share = photoButtonPoint('share', phone);
    const shareLift = withMenu.findIndex((e, i) => e.kind === 'up' && i > 0 && withMenu[i - 1].kind === 'down'
      && Math.abs(e.x - share.x) < 0.01 && Math.abs(e.y - share.y) < 0.01);
    assert.ok(shareLift > firstLift, 'the script taps share');
    await playScript(page, cdpTouch(cdp), withMenu.slice(firstLift + 1, shareLift + 1), phone, onShot, withMenu[firstLift].time);
    await passParentalGate(touchDriver(page, cdp));
    await playScript(page, cdpTouch(cdp), withMenu.slice(shareLift + 1), phone, onShot, withMenu[shareLift].time);
    await page.waitForFunction((t) => glimmoraPage.gameTime > t, (await gameState(page)).time + 1.0);
    writeFileSync(join(work, `console_${++roads}.txt`), messages.map((m) => m.text).join('\n') + '\n');
  };
  let roads = 0;

  const compareShots = (shots, label) => {
    for (const file of comparedShots) {
      const got = decodePng(shots[file]);
      const want = decodePng(join(reference, file));
      const d = difference(got, want);
      figures[`${label} ${file}`] = d;
      assert.ok(d.mean < kMeanLimit && d.farShare < kFarShareLimit,
        `${label} ${file} differs from the desktop's: mean ${d.mean.toFixed(2)}, far ${(d.farShare * 100).toFixed(2)}% ` +
        `(kept in ${work})`);
    }
  };

  step('first road: load, play car 1 by touch, photo 1');
  const loadStart = Date.now();
  await page.goto(`${url}?trace`);
  const firstShots = {};
  await playRoad(firstShots);
  photoSize = photoPixels(phone, await canvasRatio(page));
  figures.firstRoadSeconds = (Date.now() - loadStart) / 1000;
  figures.firstMenuFrameMs = await page.evaluate(() => glimmoraPage.firstFrameAt);
  let trace = traceLines(messages);
  assert.deepEqual(scenesOf(trace), scenesOf(expected), 'scenes in the desktop road\'s order');
  assert.deepEqual(hostCallsOf(trace), hostCallsOf(expected), 'host calls as on the desktop road');
  const consoleCount = (text) => messages.filter((m) => m.text === text).length;
  assert.equal(consoleCount('glimmora: no banner ad in the browser'), hostCallsOf(trace).filter((l) => l.startsWith('host ShowBannerAd')).length);
  assert.equal(consoleCount('glimmora: no full-screen ad in the browser'), 2);
  assert.ok(trace.includes(`save ${writable}/screenshot1.png ${photoSize.width}x${photoSize.height} ok`), 'photo 1 saved');
  assert.equal(consoleCount('glimmora: screenshot1.png downloaded'), 1, 'without a share sheet the photo downloads');
  compareShots(firstShots, 'road1');

  await page.waitForFunction(() => glimmoraPage.syncs >= 1, null, { timeout: 10000 });
  let stored = await storedFiles(page, writable);
  const photo1 = stored[`${writable}/screenshot1.png`];
  assert.ok(photo1, `photo 1 is in browser storage (${Object.keys(stored).join(', ')})`);
  assert.equal(downloads.length, 1);
  assert.equal(downloads[0].suggestedFilename(), 'screenshot1.png');
  assert.ok(readFileSync(await downloads[0].path()).equals(photo1), 'the download is the stored photo');
  const saved1 = decodePng(photo1);
  assert.deepEqual([saved1.width, saved1.height], [photoSize.width, photoSize.height], 'photo 1 at the screen\'s pixels');
  const photo = difference(resized(saved1, cssPhotoSize.width, cssPhotoSize.height),
    decodePng(join(reference, 'writable/screenshot1.png')));
  figures.photo1 = photo;
  assert.ok(photo.mean < kMeanLimit && photo.farShare < kFarShareLimit, `photo 1 as the desktop's: ${JSON.stringify(photo)}`);

  step('reload: photo 1 kept, photo 2 to the share sheet');
  await page.evaluate(() => sessionStorage.setItem('glimmora-test-share', 'on'));
  messages = [];
  await page.reload();
  await page.waitForFunction(() => glimmoraPage.started, null, { timeout: 60000 });
  assert.ok((await page.evaluate((dir) => Module.FS.readdir(dir), writable)).includes('screenshot1.png'),
    'the writable folder is loaded from storage before the game starts');
  const secondShots = {};
  await playRoad(secondShots);
  trace = traceLines(messages);
  assert.deepEqual(scenesOf(trace), scenesOf(expected));
  assert.deepEqual(hostCallsOf(trace), hostCallsOf(expected).map((l) => l.replace('screenshot1.png', 'screenshot2.png')));
  assert.ok(trace.includes(`save ${writable}/screenshot2.png ${photoSize.width}x${photoSize.height} ok`), 'photo 2 numbered on');
  await page.waitForFunction(() => glimmoraPage.syncs >= 1, null, { timeout: 10000 });
  stored = await storedFiles(page, writable);
  assert.ok(stored[`${writable}/screenshot1.png`]?.equals(photo1), 'photo 1 still stored');
  const photo2 = stored[`${writable}/screenshot2.png`];
  assert.ok(photo2, 'photo 2 stored');
  const shared = await page.evaluate(() => window.sharedFiles);
  assert.equal(shared.length, 1, 'one photo to the share sheet');
  assert.equal(shared[0].name, 'screenshot2.png');
  assert.equal(shared[0].type, 'image/png');
  assert.equal(shared[0].title, 'Glimmora');
  assert.ok(Buffer.from(shared[0].bytes).equals(photo2), 'the shared file is the stored photo');
  assert.equal(downloads.length, 1, 'with a share sheet nothing downloads');
  compareShots(secondShots, 'road2');

  step('back keys: Escape, the back button, Backspace');
  // Waits for `line` among the trace lines that came after the first `after` of them.
  const waitForTrace = async (line, after) => {
    const deadline = Date.now() + 30000;
    while (!traceLines(messages).slice(after).includes(line)) {
      assert.ok(Date.now() < deadline, `no "${line}" in the trace`);
      await animationFrames(page, 5);
    }
  };
  let seen = traceLines(messages).length;
  await page.keyboard.press('Escape');
  await waitForTrace('scene CarsLevelscreen', seen);
  seen = traceLines(messages).length;
  await page.goBack();
  await waitForTrace('scene HelloWorld', seen);
  await page.keyboard.press('Backspace');
  const exitLine = 'glimmora: exit asked for; a page stays open';
  const deadline = Date.now() + 10000;
  while (!messages.some((m) => m.text === exitLine)) {
    assert.ok(Date.now() < deadline, 'the menu\'s exit only logs');
    await animationFrames(page, 5);
  }
  const afterExit = (await gameState(page)).time;
  await animationFrames(page, 10);
  assert.ok((await gameState(page)).time > afterExit, 'the game plays on after the menu\'s exit');

  step('held upright: the game waits behind the turn picture');
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await page.waitForFunction(() => document.body.classList.contains('portrait'));
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn-device')).display), 'block');
  await animationFrames(page, 3);
  const heldAt = await gameState(page);
  const linesAt = traceLines(messages).length;
  await animationFrames(page, 20);
  assert.equal((await gameState(page)).time, heldAt.time, 'no game time passes while upright');
  assert.equal(traceLines(messages).length, linesAt);
  await page.setViewportSize({ width: phone.width, height: phone.height });
  await page.waitForFunction((t) => glimmoraPage.gameTime > t, heldAt.time, { timeout: 10000 });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn-device')).display), 'none');

  step('opened upright: the game starts once the device is turned');
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await page.reload();
  await page.waitForFunction(() => glimmoraPage.runtimeReady, null, { timeout: 60000 });
  await animationFrames(page, 10);
  assert.equal((await gameState(page)).started, false, 'nothing starts upright');
  await page.setViewportSize({ width: phone.width, height: phone.height });
  await page.waitForFunction(() => glimmoraPage.frames > 5, null, { timeout: 30000 });
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]),
    [Math.floor(phone.width * phone.scale), Math.floor(phone.height * phone.scale)], 'drawn at the pixel ratio');

  assert.deepEqual(pageErrors, [], 'no errors on the page');
  const foam = [...figures.foamFrameMs].sort((a, b) => a - b);
  console.log(`web: figures: first menu frame ${figures.firstMenuFrameMs.toFixed(0)} ms after navigation; ` +
    `wash mid-foam frames median ${foam[foam.length >> 1].toFixed(1)} ms (${foam[0].toFixed(1)}..${foam[foam.length - 1].toFixed(1)}); ` +
    `first road ${figures.firstRoadSeconds.toFixed(0)} s`);
  for (const [name, value] of Object.entries(figures)) {
    if (value && typeof value.mean === 'number') {
      console.log(`web: ${name}: mean ${value.mean.toFixed(2)}, far ${(value.farShare * 100).toFixed(2)}%`);
    }
  }
  console.log('web: passed');
  rmSync(work, { recursive: true, force: true });
} finally {
  await browser.close();
  server.close();
}
