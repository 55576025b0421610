// One whole road in Firefox or in WebKit, as on a landscape phone (915 x 412 CSS pixels):
// the road of a car from its script, by touch (Firefox) or by mouse (WebKit, whose driver has
// no touch), from the menu to the photo saved in browser storage and sent to the share sheet;
// the scenes and the host's calls in the desktop's order, the photo's pixels against the
// desktop's photo of the same road, the menu drawn as the desktop draws it, no script error.
// As on a phone, the audio starts only from a touch's end. In WebKit the page is an iPhone's
// home-screen app: Safari's standalone mode, no Fullscreen API and no orientation lock; the
// game plays on without them and fills the page, with no browser bar taken into account.
//   node tests/web/engine_road.test.mjs firefox|webkit [CAR]   (after tools/web.sh and tools/test.sh)
// DISPLAY must name a display (tools/web-test.sh starts Xvfb).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveFolder } from '../../tools/serve-web.mjs';
import { openEngine } from './lib/engines.mjs';
import { hookedSite } from './lib/hooked_site.mjs';
import { decodePng, difference } from './lib/images.mjs';
import { storedFiles, traceLines } from './lib/page.mjs';
import { drawingArea, photoButtonPoint, placePhotoButtons, playScript, readScript } from './lib/road.mjs';
import { passParentalGate } from './parental_gate.mjs';

const engine = process.argv[2];
const car = Number(process.argv[3] ?? (engine === 'webkit' ? 3 : 2));
if (!openEngine[engine] || !(car >= 1 && car <= 5)) {
  console.error('usage: node tests/web/engine_road.test.mjs firefox|webkit [CAR]');
  process.exit(2);
}
const root = fileURLToPath(new URL('../..', import.meta.url));
const pageDir = process.env.GLIMMORA_WEB_PAGE ?? join(root, 'build/web');
const desktop = process.env.GLIMMORA_DESKTOP ?? join(root, 'build/debug/app/glimmora');
const phone = { width: 915, height: 412 };
const photoSize = drawingArea(phone);
const writable = '/glimmora';
const kMenuMoment = 0.9;
const kMenuFrame = Math.round(kMenuMoment * 60) - 1;
const dirtyShot = `car${car}_00_dirty.png`;
// As the Chromium road's: a wrong scene, a missing layer or a shifted picture is far past these.
const kMeanLimit = 12;
const kFarShareLimit = 0.06;

function say(text) {
  console.log(`web ${engine}: ${text}`);
}

const work = mkdtempSync(join(tmpdir(), `glimmora-${engine}-`));
const events = placePhotoButtons(readScript(join(root, `tests/wash/data/wash_car${car}.script`)), phone);
const scriptFile = join(work, 'road.script');
writeFileSync(scriptFile, events.map((e) => (e.kind === 'screenshot' ? `${e.time} screenshot ${e.file}`
  : `${e.time} ${e.kind} ${e.x} ${e.y}`)).join('\n') + '\n');
say(`the desktop draws car ${car}'s road at ${phone.width}x${phone.height}`);
const reference = join(work, 'desktop');
mkdirSync(join(reference, 'writable'), { recursive: true });
execFileSync(desktop, ['--headless', '--mute', '--size', `${phone.width}x${phone.height}`, '--script', scriptFile,
  '--writable-dir', join(reference, 'writable'), '--screenshot', `${kMenuFrame}:menu.png`],
{ cwd: reference, stdio: ['ignore', 'ignore', 'inherit'] });
const expected = readFileSync(join(root, `tests/app/data/road_car${car}.trace`), 'utf8').split('\n')
  .map((line) => line.slice(line.indexOf(' ') + 1).replaceAll('<writable>', writable));

const site = hookedSite(pageDir, { audioOnTouchEnd: true, share: true, iphone: engine === 'webkit' });
const server = await serveFolder(site, 0);
const tab = await openEngine[engine](phone);
let passed = false;
try {
  const waitFor = async (what, test, arg, seconds = 60) => {
    const deadline = Date.now() + seconds * 1000;
    while (!(await tab.evaluate(test, arg))) {
      assert.ok(Date.now() < deadline, `${engine}: no ${what} in ${seconds} s`);
      await new Promise((next) => setTimeout(next, 50));
    }
  };
  const audio = () => tab.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  say(`car ${car} by ${tab.input}, from the menu to the shared photo`);
  const start = Date.now();
  await tab.goto(`http://127.0.0.1:${server.address().port}/?trace`);
  await waitFor('first frame', () => glimmoraPage.firstFrameAt !== null);
  assert.deepEqual(await tab.evaluate(() => [canvas.clientWidth, canvas.clientHeight, innerWidth, innerHeight]),
    [phone.width, phone.height, phone.width, phone.height], 'the canvas fills the page');
  const withMenu = [...events, { time: kMenuMoment, kind: 'screenshot', file: 'menu.png' }]
    .sort((a, b) => a.time - b.time);
  const firstLift = withMenu.findIndex((e) => e.kind === 'up');
  const firstPress = withMenu.findIndex((e) => e.kind === 'down');
  const shots = {};
  // Firefox and WebKit under Xvfb draw slower than a phone: a frame for each touch.
  const apart = { framesApart: true };
  const onShot = async (file) => {
    if (file !== 'menu.png' && file !== dirtyShot) return;
    shots[file] = await tab.screenshot();
    writeFileSync(join(work, file), shots[file]);
  };
  // Firefox under Xvfb has no sound device, and its audio never starts: the sound is heard in
  // WebKit (and Chromium's road).
  const hearing = engine === 'webkit';
  await playScript(tab, tab.press, withMenu.slice(0, firstPress + 1), phone, onShot, 0, apart);
  if (hearing) assert.equal(await audio(), 'suspended', 'no sound before the first touch ends');
  await playScript(tab, tab.press, withMenu.slice(firstPress + 1, firstLift + 1), phone, onShot, withMenu[firstPress].time, apart);
  if (hearing) await waitFor('audio after the touch\'s end', () => Module.SDL2?.audioContext?.state === 'running', null, 10);
  // The share tap brings up the grown-ups' gate, which a grown-up passes with this engine's own
  // taps on its keys; the road then goes on.
  const share = photoButtonPoint('share', phone);
  const shareLift = withMenu.findIndex((e, i) => e.kind === 'up' && i > 0 && withMenu[i - 1].kind === 'down'
    && Math.abs(e.x - share.x) < 0.01 && Math.abs(e.y - share.y) < 0.01);
  assert.ok(shareLift > firstLift, 'the script taps share');
  await playScript(tab, tab.press, withMenu.slice(firstLift + 1, shareLift + 1), phone, onShot, withMenu[firstLift].time, apart);
  const adult = {
    evaluate: (fn, arg) => tab.evaluate(fn, arg),
    tap: async (x, y) => {
      await tab.press('down', { x, y });
      await tab.press('up', { x, y });
    },
  };
  assert.ok(await passParentalGate(adult), 'the grown-ups\' gate is passed');
  await playScript(tab, tab.press, withMenu.slice(shareLift + 1), phone, onShot, withMenu[shareLift].time, apart);
  await waitFor('photo saved', (line) => glimmoraTest.console.some((l) => l.endsWith(line)),
    `save ${writable}/screenshot1.png ${photoSize.width}x${photoSize.height} ok`, 30);
  await waitFor('photo stored', () => glimmoraPage.syncs >= 1, null, 30);
  await waitFor('photo shared', () => glimmoraTest.shared.length >= 1, null, 30);
  const seconds = (Date.now() - start) / 1000;

  const record = await tab.evaluate(() => ({ console: glimmoraTest.console, errors: glimmoraTest.errors,
    downloads: glimmoraTest.downloads, shared: glimmoraTest.shared }));
  writeFileSync(join(work, 'console.txt'), record.console.join('\n') + '\n');
  const trace = traceLines(record.console.map((text) => ({ text })));
  const scenesOf = (lines) => lines.filter((l) => l.startsWith('scene '));
  const hostCallsOf = (lines) => lines.filter((l) => l.startsWith('host '));
  assert.deepEqual(scenesOf(trace), scenesOf(expected), 'scenes in the desktop road\'s order');
  assert.deepEqual(hostCallsOf(trace), hostCallsOf(expected), 'host calls as on the desktop road');
  const stored = await storedFiles(tab, writable);
  const photo = stored[`${writable}/screenshot1.png`];
  assert.ok(photo, `the photo is in browser storage (${Object.keys(stored).join(', ')})`);
  assert.equal(record.shared.length, 1, 'one photo to the share sheet');
  assert.equal(record.shared[0].name, 'screenshot1.png');
  assert.equal(record.shared[0].type, 'image/png');
  assert.ok(Buffer.from(record.shared[0].bytes).equals(photo), 'the shared file is the stored photo');
  assert.deepEqual(record.downloads, [], 'with a share sheet nothing downloads');
  const photoDiff = difference(decodePng(photo), decodePng(join(reference, 'writable/screenshot1.png')));
  assert.ok(photoDiff.mean < kMeanLimit && photoDiff.farShare < kFarShareLimit,
    `the photo as the desktop's: mean ${photoDiff.mean.toFixed(2)}, far ${(photoDiff.farShare * 100).toFixed(2)}%`);
  const figures = [`photo: mean ${photoDiff.mean.toFixed(2)}, far ${(photoDiff.farShare * 100).toFixed(2)}%`];
  for (const file of ['menu.png', dirtyShot]) {
    const d = difference(decodePng(shots[file]), decodePng(join(reference, file)));
    figures.push(`${file}: mean ${d.mean.toFixed(2)}, far ${(d.farShare * 100).toFixed(2)}%`);
    assert.ok(d.mean < kMeanLimit && d.farShare < kFarShareLimit,
      `${file} differs from the desktop's: mean ${d.mean.toFixed(2)}, far ${(d.farShare * 100).toFixed(2)}% (kept in ${work})`);
  }
  if (engine === 'webkit') {
    // The home-screen app on an iPhone: nothing asked of what Safari lacks.
    assert.equal(await tab.evaluate(() => navigator.standalone), true);
    assert.ok(!record.console.some((l) => /full screen|landscape lock/.test(l)),
      'no full screen and no orientation lock asked for without them');
  }
  assert.deepEqual([...tab.errors, ...record.errors], [], 'no script errors');
  say(`${figures.join('; ')}; the road took ${seconds.toFixed(0)} s`);
  passed = true;
} finally {
  if (!passed) {
    // Where the road stopped: the page's lines and what it showed.
    try {
      writeFileSync(join(work, 'console.txt'), (await tab.evaluate(() => glimmoraTest.console)).join('\n') + '\n');
      writeFileSync(join(work, 'last.png'), await tab.screenshot());
    } catch (error) {
      console.error(`web ${engine}: nothing more from the page (${error.message})`);
    }
  }
  await tab.close();
  server.close();
  rmSync(site, { recursive: true, force: true });
  if (passed) rmSync(work, { recursive: true, force: true });
  else console.error(`web ${engine}: frames and console kept in ${work}`);
}
say('passed');
