// The browser build when its load goes wrong, in headless Chromium as on a landscape phone:
// each of the game's files missing, the wasm broken, the packed assets cut short or with one
// bit flipped on the way; every one ends in a message over the splash with a button that
// loads the page again (and, the network mended, the game then starts). Then windows of odd
// sizes (a strip 60 pixels high, a wall of 9000 x 3000) start the game at the nearest size it
// draws, and storage holding one damaged entry beside a good photo gives the photo back. The
// message speaks the browser's language. A save that storage never finishes is given up, the
// player told, and the next save keeps the photo.
//   node tests/web/load_errors.test.mjs      (after tools/web.sh)
// GLIMMORA_WEB_PAGE and CHROMIUM name another build or another browser.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

import { chromium } from 'playwright-core';

import { serveFolder } from '../../tools/serve-web.mjs';
import { launchChromium } from './lib/chromium_path.mjs';
import { storedFiles } from './lib/page.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageDir = process.env.GLIMMORA_WEB_PAGE ?? join(root, 'build/web');
const phone = { width: 915, height: 412 };
const step = (text) => console.log(`load errors: ${text}`);

const data = readFileSync(join(pageDir, 'glimmora.data'));
const wasm = readFileSync(join(pageDir, 'glimmora.wasm'));
const flipped = Buffer.from(data);
flipped[Math.floor(flipped.length * 0.6)] ^= 0x10;
// A wasm whose code section is overwritten: the header still says wasm, the body does not.
const broken = Buffer.from(wasm);
broken.fill(0xff, 64, 4096);

const server = await serveFolder(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium(chromium);

// A page of its own (fresh storage, no service worker: every request reaches the test's
// routes), its console lines in `messages`.
async function openPage(viewport = phone, locale = 'en-US') {
  const context = await browser.newContext({
    viewport, deviceScaleFactor: 1, hasTouch: true, serviceWorkers: 'block', locale,
  });
  const page = await context.newPage();
  const messages = [];
  page.on('console', (message) => messages.push(message.text()));
  return { context, page, messages };
}

const firstFrame = (page) => page.waitForFunction(() => glimmoraPage.firstFrameAt !== null, null, { timeout: 180000 });

// The page's own words, from its table.
const words = (() => {
  const sandbox = { navigator: { languages: ['en'] } };
  vm.runInNewContext(`${readFileSync(join(root, 'web/page-text.js'), 'utf8')}\nthis.text = glimmoraText;`, sandbox);
  return sandbox.text.table;
})();

const kTexts = {
  missing: 'could not be downloaded',
  damaged: 'arrived damaged',
};

// Each failure: the file, what the server answers instead of it, the kind of message.
const cases = [
  { name: 'the packed assets missing', file: 'glimmora.data', answer: { status: 404 }, kind: 'missing' },
  { name: 'the program missing', file: 'glimmora.js', answer: { status: 404 }, kind: 'missing' },
  { name: 'the wasm missing', file: 'glimmora.wasm', answer: { status: 404 }, kind: 'missing' },
  { name: 'the wasm broken', file: 'glimmora.wasm', answer: { body: broken, contentType: 'application/wasm' }, kind: 'damaged' },
  { name: 'the packed assets cut short', file: 'glimmora.data',
    answer: { body: data.subarray(0, Math.floor(data.length / 2)) }, kind: 'damaged' },
  { name: 'the packed assets with one bit flipped', file: 'glimmora.data', answer: { body: flipped }, kind: 'damaged' },
];

try {
  for (const [index, entry] of cases.entries()) {
    step(entry.name);
    const { context, page, messages } = await openPage();
    const route = `${url}${entry.file}`;
    await page.route(route, (request) => request.fulfill(entry.answer));
    await page.goto(url);
    const box = page.locator('#load-failure');
    await box.waitFor({ state: 'visible', timeout: 120000 });
    assert.equal(await box.getAttribute('role'), 'alert', `${entry.name}: the message is announced`);
    const text = await box.innerText();
    assert.match(text, /Glimmora could not start/, `${entry.name}: the message says the game did not start`);
    assert.ok(text.includes(kTexts[entry.kind]), `${entry.name}: "${text}" says the file was ${entry.kind}`);
    const failure = await page.evaluate(() => glimmoraLoad.failure);
    assert.equal(failure.file, entry.file, `${entry.name}: the failure names its file`);
    assert.ok(messages.some((m) => m.startsWith(`glimmora: the game could not start: ${entry.file}: `)),
      `${entry.name}: the console says which file and why`);
    assert.equal(await page.evaluate(() => glimmoraPage.started), false, `${entry.name}: the game never started`);
    if (entry.file === 'glimmora.data') {
      assert.equal(await page.evaluate(() => glimmoraPage.runtimeReady), false,
        `${entry.name}: the program was never given the files`);
    }
    const button = box.getByRole('button', { name: 'Try again' });
    assert.equal(await button.count(), 1, `${entry.name}: one button to try again`);
    if (index === cases.length - 1) {
      await page.screenshot({ path: join(process.env.GLIMMORA_WEB_SHOTS ?? '/tmp', 'load_failure.png') });
      // The network mended, the button loads the page again and the game starts.
      await page.unroute(route);
      await Promise.all([page.waitForEvent('load'), button.click()]);
      await firstFrame(page);
      assert.equal(await page.evaluate(() => glimmoraLoad.dataChecked), 'sha-256', 'the packed assets checked by their SHA-256');
      assert.equal(await page.locator('#load-failure').count(), 0, 'no message once the game starts');
    }
    await context.close();
  }

  step('the message in the browser\'s language');
  {
    const { context, page } = await openPage(phone, 'fr-FR');
    await page.route(`${url}glimmora.js`, (request) => request.fulfill({ status: 404 }));
    await page.goto(url);
    const box = page.locator('#load-failure');
    await box.waitFor({ state: 'visible', timeout: 120000 });
    assert.equal(await box.getAttribute('lang'), 'fr');
    const text = await box.innerText();
    for (const key of ['loadTitle', 'loadMissing']) {
      assert.ok(text.includes(words.fr[key]), `"${text}" says ${key} in French`);
    }
    assert.equal(await box.getByRole('button', { name: words.fr.loadReload }).count(), 1, 'the button in French');
    await context.close();
  }

  // The nearest size the game draws (64 to 8192 pixels a side), the window's shape kept where
  // it can be.
  for (const [viewport, want] of [
    [{ width: 800, height: 60 }, { width: 800, height: 64 }],
    [{ width: 9000, height: 3000 }, { width: 8192, height: 2731 }],
  ]) {
    step(`a window of ${viewport.width}x${viewport.height}`);
    const { context, page, messages } = await openPage(viewport);
    await page.goto(url);
    await firstFrame(page);
    assert.deepEqual(await page.evaluate(() => glimmoraPage.size), want, 'the game draws at the nearest size');
    assert.ok(messages.some((m) => m.includes(`the game draws at ${want.width}x${want.height}`)),
      'the console says the size was changed');
    assert.equal(await page.locator('#load-failure').count(), 0, 'no failure');
    await context.close();
  }

  step('a window with no area waits, and starts once it has one');
  {
    const { context, page } = await openPage({ width: 915, height: 412 });
    await page.addInitScript(() => {
      document.addEventListener('DOMContentLoaded', () => {
        document.getElementById('canvas').style.height = '0px';
      });
    });
    await page.goto(url);
    await page.waitForFunction(() => glimmoraPage.runtimeReady, null, { timeout: 180000 });
    assert.equal(await page.evaluate(() => glimmoraPage.started), false, 'no game on a canvas with no area');
    await page.evaluate(() => {
      document.getElementById('canvas').style.height = '';
      dispatchEvent(new Event('resize'));
    });
    await firstFrame(page);
    assert.deepEqual(await page.evaluate(() => glimmoraPage.size), { width: 915, height: 412 });
    await context.close();
  }

  step('storage with one damaged entry beside a good photo');
  {
    const { context, page, messages } = await openPage();
    const photo = [...readFileSync(join(pageDir, 'icon-192.png'))];
    // Storage as the game's folder left it (emscripten's IDBFS: one store of entries by path),
    // one entry written over with no contents.
    await page.goto(`${url}build-files.json`);
    await page.evaluate((bytes) => new Promise((done, fail) => {
      const open = indexedDB.open('/glimmora', 21);
      open.onupgradeneeded = () => {
        open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      };
      open.onerror = () => fail(open.error);
      open.onsuccess = () => {
        const db = open.result;
        const transaction = db.transaction(['FILE_DATA'], 'readwrite');
        const store = transaction.objectStore('FILE_DATA');
        const file = 0o100644;
        store.put({ timestamp: new Date(), mode: file, contents: null }, '/glimmora/screenshot1.png');
        store.put({ timestamp: new Date(), mode: file, contents: new Uint8Array(bytes) }, '/glimmora/screenshot2.png');
        store.put({ timestamp: new Date(), mode: file, contents: new Uint8Array(bytes) }, '/glimmora/screenshot3.png');
        transaction.oncomplete = () => {
          db.close();
          done();
        };
        transaction.onerror = () => fail(transaction.error);
      };
    }), photo);
    await page.goto(`${url}?trace`);
    await firstFrame(page);
    const kept = await page.evaluate(() => ['screenshot2.png', 'screenshot3.png']
      .map((name) => Array.from(Module.FS.readFile(`/glimmora/${name}`))));
    assert.deepEqual(kept, [photo, photo], 'the good photos came back');
    assert.equal(await page.evaluate(() => Module.FS.analyzePath('/glimmora/screenshot1.png').exists), false,
      'no empty file for the damaged entry');
    const lines = messages.filter((m) => m.includes('browser storage'));
    assert.ok(!lines.some((m) => m.includes('no saved photos')), `not "no saved photos": ${lines.join(' | ')}`);
    assert.ok(lines.some((m) => m.includes('2 saved files came back from browser storage; left out as unreadable: ' +
      '/glimmora/screenshot1.png')),
      `the console says what came back: ${lines.join(' | ')}`);
    await context.close();
  }
  step('a save that storage never finishes: given up, the player told, the next save keeps the photo');
  {
    const { context, page, messages } = await openPage();
    // Storage that takes a save's writes and never commits them, once the test says so: each
    // readwrite transaction is kept busy by one request after another, as a storage that never
    // answers keeps it open.
    await page.addInitScript(() => {
      window.storageStalls = false;
      const begin = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function transaction(...args) {
        const opened = begin.apply(this, args);
        if (window.storageStalls && args[1] === 'readwrite') {
          const store = opened.objectStore(opened.objectStoreNames[0]);
          const busy = () => {
            try {
              store.count().onsuccess = busy;
            } catch {
              // The transaction was aborted: nothing more to keep busy.
            }
          };
          busy();
        }
        return opened;
      };
    });
    await page.goto(url);
    await firstFrame(page);
    const photo = [...readFileSync(join(pageDir, 'icon-192.png'))];
    const path = '/glimmora/screenshot1.png';
    const storedPhotos = async () => Object.entries(await storedFiles(page, '/glimmora'))
      .filter(([name]) => name.endsWith('.png'));
    // The photo written into the game's folder, and the page asked to keep it, as the camera does.
    await page.evaluate(({ bytes, file }) => {
      window.storageStalls = true;
      glimmoraStorage.saveSeconds = 2;
      Module.FS.writeFile(file, new Uint8Array(bytes));
      glimmoraPage.saveWritableFolder(file);
    }, { bytes: photo, file: path });
    await page.waitForFunction(() => glimmoraStorage.saves === 1, null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => glimmoraStorage.lastError), 'TimeoutError');
    const shown = await page.evaluate(() => {
      const message = document.getElementById('storage-message');
      return message && !message.hidden ? message.textContent : null;
    });
    assert.equal(shown, `${words.en.storageStuck} ${words.en.storagePlayOn}`, 'the player is told');
    assert.ok(messages.includes('glimmora: the photo could not be kept in browser storage: storage did not answer in 2 s ' +
      '(TimeoutError)'), `the console says why: ${messages.filter((m) => m.includes('storage')).join(' | ')}`);
    assert.deepEqual(await storedPhotos(), [], 'nothing of the stuck save kept');

    await page.evaluate((file) => {
      window.storageStalls = false;
      glimmoraPage.saveWritableFolder(file);
    }, path);
    await page.waitForFunction(() => glimmoraStorage.saves === 2, null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => glimmoraStorage.lastError), null, 'the next save is not held behind it');
    const kept = await storedPhotos();
    assert.deepEqual(kept.map(([name, bytes]) => [name, [...bytes]]), [[path, photo]], 'the photo kept');
    await context.close();
  }
  step('all passed');
} finally {
  await browser.close();
  server.close();
}
