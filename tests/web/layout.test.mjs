// The page at a phone's high pixel ratio (915 x 412 CSS pixels at 2.625, as the road tests
// play at 1): the canvas drawn at the device's pixels and filling the page, the game's 4:3
// drawing area centred with the scene's world going on beside it, the turn picture away; held upright the turn
// picture shows and the game waits. In headless Chromium.
//   node tests/web/layout.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serveFolder } from '../../tools/serve-web.mjs';
import { launchChromium } from './lib/chromium_path.mjs';
import { decodePng } from './lib/images.mjs';
import { animationFrames, gameState } from './lib/page.mjs';
import { drawingArea } from './lib/road.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageDir = process.env.GLIMMORA_WEB_PAGE ?? join(root, 'build/web');
const phone = { width: 915, height: 412, scale: 2.625 };

const server = await serveFolder(pageDir, 0);
const browser = await launchChromium(chromium);
try {
  const context = await browser.newContext({ viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.scale, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`http://127.0.0.1:${server.address().port}/?mute`);
  // Past the cars' drive in.
  await page.waitForFunction(() => glimmoraPage.gameTime > 2, null, { timeout: 120000 });
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]),
    [Math.floor(phone.width * phone.scale), Math.floor(phone.height * phone.scale), phone.width, phone.height],
    'the canvas drawn at the pixel ratio, filling the page');
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn-device')).display), 'none');
  // The drawing area lit and the menu's world going on beside it as bright, at the device's own
  // pixels.
  const shot = decodePng(await page.screenshot({ type: 'png' }));
  assert.ok(Math.abs(shot.width - phone.width * phone.scale) < 1, 'the screenshot at the device pixels');
  const area = drawingArea(phone);
  const left = Math.floor(((phone.width - area.width) / 2) * phone.scale);
  const brightness = (x, y) => {
    const i = (y * shot.width + x) * 4;
    return shot.data[i] + shot.data[i + 1] + shot.data[i + 2];
  };
  const middle = Math.floor(shot.height / 2);
  assert.ok(brightness(Math.floor(shot.width / 2), middle) > 60, 'the menu shows in the middle');
  const meanBrightness = (x0, x1) => {
    let sum = 0;
    let count = 0;
    for (let y = 0; y < shot.height; y += 4) {
      for (let x = x0; x < x1; x += 4) {
        sum += brightness(x, y);
        count += 1;
      }
    }
    return sum / count;
  };
  const beside = meanBrightness(0, left);
  const inside = meanBrightness(left, shot.width - left);
  assert.ok(beside >= 0.75 * inside, `the world beside the picture as bright as it (${beside.toFixed(0)} against ${inside.toFixed(0)})`);
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await page.waitForFunction(() => document.body.classList.contains('portrait'));
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn-device')).display), 'block');
  await animationFrames(page, 3);
  const held = await gameState(page);
  await animationFrames(page, 10);
  assert.equal((await gameState(page)).time, held.time, 'no game time passes while upright');
  assert.deepEqual(errors, [], 'no errors on the page');
  console.log('web layout: passed');
} finally {
  await browser.close();
  server.close();
}
