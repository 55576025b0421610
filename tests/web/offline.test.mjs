// The browser build with no network: loaded once on a landscape phone (headless Chromium,
// touch), then the network goes (the browser offline through the DevTools protocol, and the
// server stopped as well), the page reloads from the service worker's cache (the 2x images
// the phone's screen fetched after the first load included), and a child plays
// car 1 from the menu through the wash to the photo booth by touch and takes a photo, which is
// saved into browser storage. The screen is kept awake through the wash only.
//   node tests/web/offline.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { storedFiles, traceLines, waitForStoredFile } from './lib/page.mjs';
import { decodePng } from './lib/images.mjs';
import { canvasRatio, cdpTouch, photoPixels, placePhotoButtons, playScript, readScript } from './lib/road.mjs';
import {
  controllingVersion, deployedCopy, firstFrame, goOffline, kWashScene, openPhone, pageLines, phone, root, serve,
} from './lib/installed.mjs';

const step = (text) => console.log(`offline: ${text}`);
const writable = '/glimmora';
const camera = { x: 970, y: 620 };

const site = deployedCopy();
const { server, url } = await serve(site);
const { page, cdp, messages, errors, close } = await openPhone();
try {
  await cdp.send('Browser.grantPermissions', { permissions: ['wakeLockScreen'], origin: new URL(url).origin });

  step('the first load, with the network');
  await page.goto(`${url}?trace`);
  await firstFrame(page);
  const version = await controllingVersion(page);
  // The phone gets 2x art: the worker keeps the 2x images once the page has fetched them.
  await page.waitForFunction(() => glimmoraApp.sharpArtKept, null, { timeout: 60000 });

  step('no network: the browser offline and the server gone; the page reloads');
  await goOffline(cdp);
  await new Promise((done) => server.close(done));
  server.closeAllConnections?.();
  messages.length = 0;
  const failed = [];
  page.on('requestfailed', (request) => failed.push(request.url()));
  await page.reload();
  await firstFrame(page);
  assert.equal(await controllingVersion(page), version, 'the same build, from the cache');
  assert.deepEqual(failed, [], 'no request went unanswered');
  await page.waitForFunction(() => ['loaded', 'failed'].includes(glimmoraPage.sharpArt), null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => glimmoraPage.sharpArt), 'loaded', 'the 2x images come from the cache');

  step('car 1 from the menu to the photo booth by touch, and a photo');
  // The photo at the phone's own pixels: its drawing area at 2.62 device pixels a point.
  const photoSize = photoPixels(phone, await canvasRatio(page));
  assert.ok(photoSize.width >= 1024 && photoSize.height >= 768, `a photo of ${photoSize.width}x${photoSize.height}`);
  step(`the photo is to be ${photoSize.width}x${photoSize.height}`);
  const events = placePhotoButtons(readScript(join(root, 'tests/wash/data/wash_car1.script')), phone);
  const lift = events.findIndex((e, i) => e.kind === 'up' && e.x === camera.x && e.y === camera.y
    && events[i - 1].kind === 'down');
  assert.ok(lift > 0, 'the script taps the camera');
  let awakeAtWash = null;
  // The page's animation frames through the road, to see what the capture costs the frames
  // around it (a figure, not a check: it depends on the machine).
  await page.evaluate(() => {
    window.frameStamps = [];
    const next = (t) => {
      if (window.frameStamps.push(t) < 60000) requestAnimationFrame(next);
    };
    requestAnimationFrame(next);
  });
  await playScript(page, cdpTouch(cdp), events.slice(0, lift + 1), phone, async (file) => {
    if (file === 'car1_04_foam.png') awakeAtWash = await page.evaluate(() => glimmoraApp.wakeLockHeld);
  });
  const liftAt = await page.evaluate(() => performance.now());
  // The photo kept in browser storage (the sticker book is written there too, at the wash's end,
  // so a finished save alone does not say the photo's is done).
  await waitForStoredFile(page, writable, `${writable}/screenshot1.png`, 60).catch(async (error) => {
    const file = join(tmpdir(), 'glimmora-offline-trace.txt');
    writeFileSync(file, `${traceLines(messages).join('\n')}\n`);
    await page.screenshot({ path: join(tmpdir(), 'glimmora-offline-failed.png') });
    throw new Error(`${error.message} (the trace is in ${file}, the page in glimmora-offline-failed.png)`);
  });
  const frames = await page.evaluate((from) => {
    const after = window.frameStamps.filter((t) => t >= from - 50 && t <= from + 3000);
    return after.slice(1).map((t, i) => t - after[i]);
  }, liftAt);
  const sorted = [...frames].sort((a, b) => a - b);
  if (sorted.length > 0) {
    step(`figures: the 3 s from the camera tap: ${frames.length} frames, median ${sorted[sorted.length >> 1].toFixed(1)} ms, ` +
      `longest ${sorted[sorted.length - 1].toFixed(1)} ms, next longest ${sorted[Math.max(0, sorted.length - 2)].toFixed(1)} ms`);
  }
  const trace = traceLines(messages);
  const scenes = trace.filter((line) => line.startsWith('scene ')).map((line) => line.slice(6));
  assert.deepEqual(scenes, ['HelloWorld', 'LoadingScreen', 'CarsLevelscreen', 'LoadingScreen', kWashScene,
    'LoadingScreen', 'CameraView']);
  assert.ok(trace.includes(`save ${writable}/screenshot1.png ${photoSize.width}x${photoSize.height} ok`),
    `the photo is saved (${trace.filter((l) => l.startsWith('save')).join('; ')})`);
  const stored = await storedFiles(page, writable);
  const photo = stored[`${writable}/screenshot1.png`];
  assert.ok(photo, `the photo is in browser storage (${Object.keys(stored).join(', ')})`);
  assert.equal(photo.subarray(1, 4).toString('latin1'), 'PNG');
  const saved = decodePng(photo);
  assert.deepEqual([saved.width, saved.height], [photoSize.width, photoSize.height], 'the stored photo\'s pixels');

  step('the screen kept awake through the wash, and let go after it');
  assert.equal(awakeAtWash, true, 'awake mid-wash');
  assert.equal(await page.evaluate(() => glimmoraApp.wakeLockHeld), false, 'not in the photo booth');
  const lines = pageLines(messages);
  const awake = lines.indexOf('screen kept awake for the wash');
  assert.ok(awake >= 0 && lines.indexOf('screen may sleep again') > awake, lines.join('\n'));
  assert.deepEqual(errors, [], 'no page errors');
  step('ok');
} finally {
  await close();
  server.close();
  rmSync(site, { recursive: true, force: true });
}
