// The browser build as a phone installs it, in headless Chromium (a landscape phone, touch),
// served on 127.0.0.1: on a slow network the splash shows the download's progress before the
// game's first frame, the wasm compiles while it streams, the splash goes at the first frame;
// Chromium finds the page installable (no installability errors, a manifest without errors:
// full screen, landscape, the sky's colours, icons of the sizes it names, a maskable one, the
// touch icon); the service worker keeps every file of the build under its version; the first
// touch asks for full screen and play goes on whatever the answer.
//   node tests/web/install.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';
import { readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';

import {
  builtList, cacheNames, controllingVersion, deployedCopy, firstFrame, openPhone, pageLines, phone,
  serve, servedDigests,
} from './lib/installed.mjs';

const step = (text) => console.log(`install: ${text}`);

// Width and height from a PNG's header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG', 'a PNG file');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

function filesUnder(folder) {
  return readdirSync(folder, { recursive: true, withFileTypes: true }).filter((entry) => entry.isFile())
    .map((entry) => relative(folder, join(entry.parentPath ?? entry.path, entry.name))).sort();
}

const site = deployedCopy();
const { server, url } = await serve(site);
const { page, cdp, messages, errors, close } = await openPhone();
try {

  step('a slow first load: the splash and its progress bar before the first frame');
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 20, downloadThroughput: 1_500_000, uploadThroughput: -1,
  });
  await page.goto(url);
  await page.waitForFunction(() => glimmoraApp.progress > 0.25, null, { timeout: 60000 });
  const midway = await page.evaluate(() => {
    const splash = document.getElementById('splash');
    const style = getComputedStyle(splash);
    return {
      firstFrameAt: glimmoraPage.firstFrameAt, progress: glimmoraApp.progress,
      shown: style.display !== 'none' && style.visibility === 'visible' && Number(style.opacity) === 1,
      fill: document.getElementById('splash-fill').getBoundingClientRect().width,
      bar: document.getElementById('splash-bar').getBoundingClientRect().width,
      title: document.getElementById('splash-title').naturalWidth,
    };
  });
  assert.equal(midway.firstFrameAt, null, 'no game frame before the downloads are in');
  assert.ok(midway.shown, 'the splash covers the page');
  assert.ok(midway.title > 0, "the splash shows the game's title");
  assert.ok(midway.progress < 1, `the download is under way (${midway.progress})`);
  assert.ok(Math.abs(midway.fill - midway.bar * midway.progress) < 2,
    `the bar is filled to the progress (${midway.fill} of ${midway.bar} at ${midway.progress})`);
  await page.screenshot({ path: join(tmpdir(), 'glimmora-splash.png') });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
  });
  await firstFrame(page);
  await page.waitForFunction(() => document.getElementById('splash') === null, null, { timeout: 5000 });
  const loaded = await page.evaluate(() => ({ progress: glimmoraApp.progress, streamed: glimmoraApp.wasmStreamed }));
  assert.equal(loaded.progress, 1, 'the bar was full before the game started');
  assert.equal(loaded.streamed, true, 'the wasm compiled while it streamed (served as application/wasm)');

  step('the service worker keeps every file of the build under its version');
  const version = await controllingVersion(page);
  const list = builtList(site);
  assert.equal(version, list.version);
  assert.deepEqual(Object.keys(list.files).sort(), filesUnder(site).filter((f) => f !== 'service-worker.js'),
    'every file of the build is listed');
  assert.deepEqual(await cacheNames(page), [`glimmora-${version}`]);
  // The phone's screen wants the 2x images: fetched after the first frame, the worker keeps
  // them too once the page has them.
  await page.waitForFunction(() => glimmoraApp.sharpArtKept, null, { timeout: 60000 });
  const cached = await page.evaluate(async (name) => {
    const cache = await caches.open(name);
    return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
  }, `glimmora-${version}`);
  assert.deepEqual(cached, Object.keys(list.files).sort(), 'the cache holds the whole build');
  assert.deepEqual(await servedDigests(page, Object.keys(list.files)), list.files, 'and serves it as built');

  step('Chromium finds the page installable');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'no installability errors');
  const appManifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(appManifest.errors, [], 'a manifest without errors');
  const manifest = JSON.parse(appManifest.data);
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.ok(manifest.name && manifest.short_name, 'a name and a short name');
  const themeColour = await page.evaluate(() => document.querySelector('meta[name="theme-color"]').content);
  assert.equal(manifest.theme_color, themeColour, "the manifest's theme colour is the page's");
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
  const icons = [...manifest.icons];
  const touchIcon = await page.evaluate(() => document.querySelector('link[rel="apple-touch-icon"]').getAttribute('href'));
  icons.push({ src: touchIcon, sizes: '180x180', type: 'image/png', purpose: 'touch' });
  for (const icon of icons) {
    const response = await page.request.get(new URL(icon.src, url).href);
    assert.equal(response.status(), 200, icon.src);
    assert.equal(pngSize(await response.body()), icon.sizes, `${icon.src} is as large as it says`);
  }
  const purposes = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
  for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable']) {
    assert.ok(purposes.includes(wanted), `an icon ${wanted} (${purposes.join(', ')})`);
  }
  const viewport = await page.evaluate(() => document.querySelector('meta[name="viewport"]').content);
  assert.match(viewport, /width=device-width/);

  step('the first touch asks for full screen; play goes on');
  const before = await page.evaluate(() => ({ frames: glimmoraPage.frames, scene: glimmoraApp.scene }));
  assert.equal(before.scene, 'HelloWorld');
  // The menu's empty sky, design point (512, 700).
  await page.touchscreen.tap(phone.width / 2, phone.height * (1 - 700 / 768));
  await page.waitForFunction(() => glimmoraApp.fullScreenAsked, null, { timeout: 5000 });
  await page.waitForFunction((frames) => glimmoraPage.frames > frames + 30, before.frames, { timeout: 10000 });
  const answer = pageLines(messages).find((line) => line.startsWith('full screen'));
  assert.ok(answer, 'the answer is on the console');
  step(`  the browser's answer: ${answer}`);
  assert.equal(await page.evaluate(() => glimmoraApp.scene), 'HelloWorld', 'a tap on the sky leaves the menu be');
  assert.deepEqual(errors, [], 'no page errors');
  step('ok');
} finally {
  await close();
  server.close();
  rmSync(site, { recursive: true, force: true });
}
