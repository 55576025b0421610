// The browser build's art at the screen's density, in headless Chromium served on 127.0.0.1:
//   - a landscape phone (915 x 412 CSS pixels at 2.625): the game starts on the 1x images
//     alone, fetches the 2x set only after its first frame, and the scene it opens next is
//     drawn sharper than the same scene on a page whose 2x set never comes (which plays on at
//     1x); the canvas is drawn at the phone's own ratio, which the 2x art can fill;
//   - a large window at a ratio of 2 (1600 x 1200): the canvas is drawn no finer than 2 pixels
//     a design point, 2048 x 1536, not the 3200 x 2400 the ratio would give;
//   - a small screen at a ratio of 1 (800 x 600): 1x art, the 2x set never asked for.
//   node tests/web/art.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';

import { chromium } from 'playwright-core';

import { launchChromium } from './lib/chromium_path.mjs';
import { decodePng } from './lib/images.mjs';
import { pageDir, serve } from './lib/installed.mjs';
import { cdpTouch, drawingArea, playScript } from './lib/road.mjs';

const step = (text) => console.log(`art: ${text}`);
const sharpSet = /glimmora-2x\.(data|json)$/;
// The menu's play button, in design points; the loading screen follows it.
const playTap = [{ time: 0, kind: 'down', x: 178, y: 541 }, { time: 0.02, kind: 'up', x: 178, y: 541 }];

// Mean edge energy of the picture in grey (the 3 x 3 kernel of 8 in the middle and -1 round
// it, clipped at 0 and 255): the finer the outlines, the higher.
function edgeEnergy(png) {
  const { width, height, data } = png;
  const grey = new Float32Array(width * height);
  for (let i = 0; i < width * height; i += 1) {
    grey[i] = (data[4 * i] * 299 + data[4 * i + 1] * 587 + data[4 * i + 2] * 114) / 1000;
  }
  let sum = 0;
  for (let y = 1; y < height - 1; y += 1) {
    for (let x = 1; x < width - 1; x += 1) {
      const i = y * width + x;
      let v = 9 * grey[i];
      for (let dy = -1; dy <= 1; dy += 1) {
        for (let dx = -1; dx <= 1; dx += 1) v -= grey[i + dy * width + dx];
      }
      sum += Math.min(255, Math.max(0, v));
    }
  }
  return sum / ((width - 2) * (height - 2));
}

const browser = await launchChromium(chromium);
const { server, url } = await serve(pageDir);

// A page on a screen of `screen` ({ width, height, scale }), its requests (with the time the
// page's clock gave them) and errors, its 2x set blocked when `blockSharp`.
async function open(screen, { blockSharp = false } = {}) {
  const context = await browser.newContext({
    viewport: { width: screen.width, height: screen.height }, deviceScaleFactor: screen.scale,
    hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(error.message));
  if (blockSharp) await page.route(sharpSet, (route) => route.abort());
  await page.goto(url);
  await page.waitForFunction(() => glimmoraPage.firstFrameAt !== null, null, { timeout: 60000 });
  return { context, page, cdp, requests, errors };
}

const canvasSize = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  return { width: canvas.width, height: canvas.height, cssWidth: canvas.clientWidth, cssHeight: canvas.clientHeight };
});

// The loading screen a moment after the play button, as the device's pixels show it.
async function loadingScreen(opened, screen) {
  await playScript(opened.page, cdpTouch(opened.cdp), playTap, screen, () => {});
  await opened.page.waitForFunction(() => glimmoraPage.scene === 'LoadingScreen', null, { timeout: 20000 });
  const start = await opened.page.evaluate(() => glimmoraPage.gameTime);
  await opened.page.waitForFunction((t) => glimmoraPage.gameTime > t + 0.5, start);
  return decodePng(await opened.page.screenshot({ scale: 'device', type: 'png' }));
}

try {
  const phone = { width: 915, height: 412, scale: 2.625 };
  step('a phone: 1x to start, the 2x set after the first frame');
  const sharp = await open(phone);
  const firstFrame = await sharp.page.evaluate(() => ({
    at: glimmoraPage.firstFrameAt, density: glimmoraPage.artDensity, limit: glimmoraPage.pixelRatioLimit,
  }));
  assert.equal(firstFrame.density, 2, 'a design point covers 1.41 of the phone\'s pixels: 2x art');
  await sharp.page.waitForFunction(() => glimmoraPage.sharpArt !== 'loading' && glimmoraPage.sharpArt !== 'none',
    null, { timeout: 60000 });
  assert.equal(await sharp.page.evaluate(() => glimmoraPage.sharpArt), 'loaded');
  const asked = await sharp.page.evaluate(() => performance.getEntriesByType('resource')
    .filter((entry) => /glimmora-2x\./.test(entry.name)).map((entry) => entry.startTime));
  assert.equal(asked.length, 2, 'the 2x set is asked for once');
  for (const at of asked) assert.ok(at >= firstFrame.at, `asked for at ${at} ms, after the first frame at ${firstFrame.at} ms`);
  assert.ok(await sharp.page.evaluate(() => Module.FS.analyzePath('/assets/mainbg@2x.png').exists), 'beside the 1x images');
  const phoneCanvas = await canvasSize(sharp.page);
  assert.equal(phoneCanvas.width, Math.floor(phone.width * phone.scale), 'the phone\'s own pixels: 2x art fills them');
  const area = drawingArea(phone);
  assert.ok(area.height * phone.scale <= 2 * 768, 'the drawing area is within 2x the design');

  step('the next scene is drawn from the 2x images; without them, from the 1x, and the game plays on');
  const blocked = await open(phone, { blockSharp: true });
  await blocked.page.waitForFunction(() => glimmoraPage.sharpArt === 'failed', null, { timeout: 20000 });
  const withSharp = edgeEnergy(await loadingScreen(sharp, phone));
  const withPlain = edgeEnergy(await loadingScreen(blocked, phone));
  step(`  loading screen edge energy: ${withSharp.toFixed(2)} with the 2x set, ${withPlain.toFixed(2)} without`);
  assert.ok(withSharp > 1.1 * withPlain, `sharper with the 2x set (${withSharp.toFixed(2)} against ${withPlain.toFixed(2)})`);
  assert.deepEqual([...sharp.errors, ...blocked.errors], [], 'no page errors');
  await sharp.context.close();
  await blocked.context.close();

  step('a large window at a ratio of 2: no finer than the art');
  const large = { width: 1600, height: 1200, scale: 2 };
  const big = await open(large);
  const bigCanvas = await canvasSize(big.page);
  assert.equal(await big.page.evaluate(() => glimmoraPage.artDensity), 2);
  // A design point covers 1600 / 1024 CSS pixels: at most 2 device pixels is 1.28 a CSS pixel.
  assert.ok(Math.abs(bigCanvas.width - 2048) <= 1 && Math.abs(bigCanvas.height - 1536) <= 1,
    `drawn at ${bigCanvas.width} x ${bigCanvas.height}, not finer than 2048 x 1536`);
  assert.equal(bigCanvas.cssWidth, large.width, 'and shown over the whole window');
  await big.context.close();

  step('a small screen at a ratio of 1: 1x art, no 2x set');
  const small = { width: 800, height: 600, scale: 1 };
  const plain = await open(small);
  await plain.page.waitForFunction((t) => glimmoraPage.gameTime > t + 1, 0);
  assert.equal(await plain.page.evaluate(() => glimmoraPage.artDensity), 1);
  assert.equal(await plain.page.evaluate(() => glimmoraPage.sharpArt), 'none');
  assert.deepEqual(plain.requests.filter((r) => sharpSet.test(r)), [], 'the 2x set is never asked for');
  assert.deepEqual(await canvasSize(plain.page), { width: 800, height: 600, cssWidth: 800, cssHeight: 600 });
  await plain.context.close();
  step('ok');
} finally {
  await browser.close();
  server.close();
}
