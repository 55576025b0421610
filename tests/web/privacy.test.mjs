// Nothing leaves the device, and the photos are not lost quietly: the browser build in headless
// Chromium on a landscape phone (915 x 412 CSS pixels, touch), served on 127.0.0.1, its storage
// full from the start (an emulated quota of one byte).
// - A whole road of car 1 by touch: photo 1 is not kept, and the page says so over the game;
//   storage holds nothing of it, and the booth plays on: the photo is shared past the
//   grown-ups' gate, closed, and a second one taken, refused and told the same.
// - With room again, the next save keeps every photo of the visit, and the first photo kept asks
//   the browser to keep the storage for good, saying its answer in the console.
// - Every request the page and its service worker made went to the page's own origin, and the
//   page's own workings broke no rule of its Content-Security-Policy.
// - The policy in force: loads from another origin (a second server here) are refused before
//   they leave (that server sees no request), as are a blob: worker, inline scripts and eval.
//   node tests/web/privacy.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

import { chromium } from 'playwright-core';

import { serveFolder } from '../../tools/serve-web.mjs';
import { launchChromium } from './lib/chromium_path.mjs';
import { animationFrames, phoneInitScript, storedFiles, traceLines } from './lib/page.mjs';
import { cdpTouch, photoButtonPoint, placePhotoButtons, playScript, readScript, toCanvas } from './lib/road.mjs';
import { passParentalGate, touchDriver } from './parental_gate.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageDir = process.env.GLIMMORA_WEB_PAGE ?? join(root, 'build/web');
const phone = { width: 915, height: 412 };
const writable = '/glimmora';
const kCamera = { x: 970, y: 620 };
const step = (text) => console.log(`privacy: ${text}`);

// A server that records every request and answers `body` (or 404).
async function recordingServer(files = {}) {
  const seen = [];
  const server = createServer((request, response) => {
    seen.push(`${request.method} ${request.url}`);
    const body = files[new URL(request.url, 'http://x').pathname];
    if (body === undefined) response.writeHead(404).end();
    else response.writeHead(200, { 'Content-Type': body.type }).end(body.data);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, seen, origin: `http://127.0.0.1:${server.address().port}` };
}

const site = await serveFolder(pageDir, 0);
const origin = `http://127.0.0.1:${site.address().port}`;
const elsewhere = await recordingServer({
  '/probe.js': { type: 'text/javascript', data: 'window.probeRan = true;' },
  '/probe.json': { type: 'application/json', data: '{"probe": true}' },
  '/probe.css': { type: 'text/css', data: 'body { background: red; }' },
  '/probe.png': { type: 'image/png', data: Buffer.from('89504e470d0a1a0a', 'hex') },
});
const browser = await launchChromium(chromium);

try {
  const context = await browser.newContext({
    viewport: phone, deviceScaleFactor: 1, hasTouch: true, isMobile: true, serviceWorkers: 'allow',
  });
  await context.addInitScript(() => {
    sessionStorage.setItem('glimmora-test-share', 'on');
    document.addEventListener('securitypolicyviolation', (event) => {
      console.log(`csp-violation ${event.effectiveDirective} ${event.blockedURI}`);
    });
  });
  await context.addInitScript(phoneInitScript);
  const requests = [];
  context.on('request', (request) => requests.push({ url: request.url(), worker: request.serviceWorker() !== null }));
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const messages = [];
  const errors = [];
  page.on('console', (message) => messages.push(message.text()));
  page.on('pageerror', (error) => errors.push(error.message));
  const violations = () => messages.filter((l) => l.startsWith('csp-violation '));
  const pageLines = () => messages.filter((l) => l.startsWith('glimmora: ')).map((l) => l.slice('glimmora: '.length));
  const saved = (name) => traceLines(messages.map((text) => ({ text })))
    .some((l) => l.startsWith(`save ${writable}/${name} `) && l.endsWith(' ok'));
  const tapGame = async (point) => {
    const { x, y } = toCanvas(point, phone);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await animationFrames(page, 2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await animationFrames(page, 2);
  };

  // The page's English words for a full storage, from its table.
  const sandbox = { navigator: { languages: ['en'] } };
  vm.runInNewContext(`${readFileSync(join(root, 'web/page-text.js'), 'utf8')}\nthis.text = glimmoraText;`, sandbox);
  const text = { full: sandbox.text.get('storageFull'), on: sandbox.text.get('storagePlayOn') };
  const message = () => page.evaluate(() => {
    const shown = document.getElementById('storage-message');
    return shown && !shown.hidden ? shown.textContent : null;
  });
  const storedPhotos = async () => Object.keys(await storedFiles(page, writable)).filter((p) => p.endsWith('.png')).sort();
  // A photo the game took that storage refused: the player told, storage as it was.
  const refusedLines = () => pageLines().filter((l) => l === 'the photo could not be kept in browser storage: '
    + 'storage is full (QuotaExceededError)').length;
  const refused = async (number) => {
    const deadline = Date.now() + 20000;
    while (refusedLines() < number) {
      assert.ok(Date.now() < deadline, `photo ${number}: the console says it was not kept`);
      await animationFrames(page, 5);
    }
    assert.equal(refusedLines(), number, 'one line a photo');
    assert.ok(saved(`screenshot${number}.png`), `photo ${number} taken in the game`);
    assert.equal(await message(), `${text.full} ${text.on}`, `photo ${number}: the player is told`);
    assert.equal(await page.evaluate(() => glimmoraStorage.lastError), 'QuotaExceededError');
    assert.deepEqual(await storedPhotos(), [], 'nothing of the photo in storage');
  };

  step('storage full from the start (a quota of one byte): a whole road of car 1 by touch');
  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  const events = placePhotoButtons(readScript(join(root, 'tests/wash/data/wash_car1.script')), phone);
  const share = photoButtonPoint('share', phone);
  const shareLift = events.findIndex((e, i) => e.kind === 'up' && events[i - 1]?.kind === 'down'
    && Math.abs(e.x - share.x) < 0.01 && Math.abs(e.y - share.y) < 0.01);
  assert.ok(shareLift > 0, 'the script taps share');
  await page.goto(`${origin}/?trace`);
  await page.waitForFunction(() => glimmoraPage.firstFrameAt !== null, null, { timeout: 60000 });
  await playScript(page, cdpTouch(cdp), events.slice(0, shareLift + 1), phone, async () => {});
  step('photo 1 not kept: told; the booth plays on, its photo shared past the gate');
  await refused(1);
  await passParentalGate(touchDriver(page, cdp));
  await page.waitForFunction(() => window.sharedFiles.length === 1, null, { timeout: 10000 });
  const inFolder = await page.evaluate((path) => Array.from(Module.FS.readFile(path)), `${writable}/screenshot1.png`);
  assert.deepEqual((await page.evaluate(() => window.sharedFiles))[0].bytes, inFolder, 'the photo on show is shared');
  await playScript(page, cdpTouch(cdp), events.slice(shareLift + 1), phone, async () => {}, events[shareLift].time);
  // The script ends with the photo closed: the camera takes another, which is refused too.
  await tapGame(kCamera);
  await refused(2);
  // The photo pops onto the screen for 0.3 s; its close button is tapped where it then rests.
  const time = await page.evaluate(() => glimmoraPage.gameTime);
  await page.waitForFunction((t) => glimmoraPage.gameTime > t + 0.5, time);
  await tapGame(photoButtonPoint('close', phone));
  await page.waitForFunction((t) => glimmoraPage.gameTime > t + 1.1, time);
  assert.equal(pageLines().filter((l) => l.startsWith('storage persistence ')).length, 0,
    'no photo kept yet, so nothing asked of the browser');

  step('room again: the next save keeps every photo of the visit, and asks to keep the storage');
  await cdp.send('Storage.overrideQuotaForOrigin', { origin });
  await tapGame(kCamera);
  await page.waitForFunction(() => glimmoraStorage.lastError === null && glimmoraStorage.persisted !== null, null,
    { timeout: 20000 }).catch(async (error) => {
    const state = await page.evaluate(() => JSON.stringify(glimmoraStorage));
    const saves = traceLines(messages.map((t) => ({ text: t }))).filter((l) => l.startsWith('save '));
    throw new Error(`photo 3 not kept (${state}; ${saves.join('; ')}): ${error.message}`);
  });
  assert.ok(saved('screenshot3.png'), 'photo 3 taken');
  assert.deepEqual(await storedPhotos(), [1, 2, 3].map((n) => `${writable}/screenshot${n}.png`));
  const persisted = await page.evaluate(() => glimmoraStorage.persisted);
  assert.deepEqual(pageLines().filter((l) => l.startsWith('storage persistence ')),
    [persisted ? 'storage persistence granted: the browser keeps the photos'
      : 'storage persistence refused: the browser may clear the photos when space runs low'], 'asked once');

  step('every request of the page and its service worker went to the page\'s own origin');
  const off = requests.filter((r) => new URL(r.url).origin !== origin && !/^(blob|data):/.test(r.url));
  assert.deepEqual(off, [], 'requests to another origin');
  assert.ok(requests.some((r) => r.url === `${origin}/glimmora.wasm`) && requests.some((r) => r.worker),
    `the page's and the service worker's requests were seen (${requests.length})`);
  assert.deepEqual(violations(), [], 'the page\'s own workings keep to its policy');

  step('the policy in force: another origin, inline script and eval refused');
  const cases = await page.evaluate(async (other) => {
    const loads = (make) => new Promise((resolve) => {
      const element = make();
      element.addEventListener('load', () => resolve('loaded'));
      element.addEventListener('error', () => resolve('refused'));
      document.head.append(element);
    });
    const attempt = async (run) => {
      try {
        return await run();
      } catch (error) {
        return `refused (${error.name})`;
      }
    };
    return {
      'fetch from another origin': await attempt(async () => `fetched ${(await fetch(`${other}/probe.json`)).status}`),
      'fetch of its own': await attempt(async () => `fetched ${(await fetch('manifest.webmanifest')).status}`),
      'script from another origin': await loads(() => Object.assign(document.createElement('script'), { src: `${other}/probe.js` })),
      'image from another origin': await loads(() => Object.assign(document.createElement('img'), { src: `${other}/probe.png` })),
      'style from another origin': await loads(() => Object.assign(document.createElement('link'),
        { rel: 'stylesheet', href: `${other}/probe.css` })),
      'worker from a blob': await attempt(() => new Promise((resolve) => {
        const source = URL.createObjectURL(new Blob(['postMessage("ran")'], { type: 'text/javascript' }));
        const worker = new Worker(source);
        worker.onmessage = () => resolve('ran');
        worker.onerror = () => resolve('refused');
      })),
      'inline script': await (async () => {
        const script = document.createElement('script');
        script.textContent = 'window.inlineRan = true;';
        document.head.append(script);
        await new Promise((next) => setTimeout(next, 100));
        return window.inlineRan ? 'ran' : 'refused';
      })(),
      eval: await attempt(async () => `ran ${eval('1 + 1')}`),
    };
  }, elsewhere.origin);
  assert.deepEqual(cases, {
    'fetch from another origin': 'refused (TypeError)',
    'fetch of its own': 'fetched 200',
    'script from another origin': 'refused',
    'image from another origin': 'refused',
    'style from another origin': 'refused',
    'worker from a blob': 'refused',
    'inline script': 'refused',
    eval: 'refused (EvalError)',
  });
  assert.deepEqual(elsewhere.seen, [], 'nothing reached the other origin');
  await animationFrames(page, 2);
  const blocked = violations().map((l) => l.split(' ').slice(1).join(' '));
  for (const [directive, file] of [['connect-src', 'probe.json'], ['script-src-elem', 'probe.js'],
    ['img-src', 'probe.png'], ['style-src-elem', 'probe.css']]) {
    assert.ok(blocked.includes(`${directive} ${elsewhere.origin}/${file}`), `${directive} reported (${blocked.join('; ')})`);
  }
  assert.ok(blocked.includes('worker-src blob'), `the blob worker reported (${blocked.join('; ')})`);
  assert.deepEqual(errors, [], 'no errors on the page');
  step(`passed (${requests.length} requests, all to ${origin})`);
} finally {
  await browser.close();
  site.close();
  elsewhere.server.close();
}
