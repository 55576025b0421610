// The grown-ups' gate in headless Chromium, on a landscape phone by touch (915 x 412 CSS
// pixels), the build served on 127.0.0.1. Car 1's road by touch to the photo booth and a photo;
// none of the game's own buttons on the way brings up the gate. Then share, over and over:
// each tap on it brings up the gate and hands nothing out (no share call, no download) until
// the gate is passed; a child's stray taps, three wrong answers, the gate's own button, Escape
// and the browser's back button each close it and leave the game in the booth, playing on;
// passed by touch the photo goes to the share sheet, passed by mouse (in a browser with no
// share sheet) it downloads, each the stored photo. Last, the page's words: every language of
// the table has every text, and a French page asks in French, a grown-up passing it so.
//   node tests/web/gate.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

import { chromium } from 'playwright-core';

import { serveFolder } from '../../tools/serve-web.mjs';
import { launchChromium } from './lib/chromium_path.mjs';
import { animationFrames, phoneInitScript, traceLines, waitForStoredFile } from './lib/page.mjs';
import { cdpTouch, photoButtonPoint, placePhotoButtons, playScript, readScript, toCanvas } from './lib/road.mjs';
import {
  closeParentalGate, digitsOf, gateOnScreen, mouseDriver, passParentalGate, touchDriver, typeOnGate, waitForGate,
  waitForGateClosed,
} from './parental_gate.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageDir = process.env.GLIMMORA_WEB_PAGE ?? join(root, 'build/web');
const phone = { width: 915, height: 412 };
const writable = '/glimmora';
const kBooth = 'CameraView';
const kMoreGames = { x: 50, y: 500 };   // the booth's more-games button, in design units
const kThumb = 48;                      // CSS pixels: the least an adult's thumb hits surely
const step = (text) => console.log(`gate: ${text}`);

const server = await serveFolder(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium(chromium);

// A landscape phone's page in `locale`, its share sheet recorded (page.mjs's phone).
async function openPage(locale) {
  const context = await browser.newContext({
    viewport: phone, deviceScaleFactor: 1, hasTouch: true, isMobile: true, acceptDownloads: true, locale,
  });
  await context.addInitScript(() => sessionStorage.setItem('glimmora-test-share', 'on'));
  await context.addInitScript(phoneInitScript);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const messages = [];
  const errors = [];
  const downloads = [];
  page.on('console', (message) => messages.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('download', (download) => downloads.push(download));
  return { context, page, cdp, messages, errors, downloads };
}

try {
  step('every language of the page\'s table has every text, ten different digit words');
  const sandbox = { navigator: { languages: ['de-AT', 'en'] } };
  vm.runInNewContext(`${readFileSync(join(root, 'web/page-text.js'), 'utf8')}\nthis.text = glimmoraText;`, sandbox);
  const table = JSON.parse(JSON.stringify(sandbox.text.table));
  assert.equal(sandbox.text.language, 'de', 'the first of the browser\'s languages the table has');
  for (const [languages, expected] of [[['fr-CA'], 'fr'], [['pt-BR', 'es-MX'], 'es'], [['ja'], 'en'], [[], 'en']]) {
    assert.equal(sandbox.text.languageFor(languages), expected, `languages ${languages.join(', ')}`);
  }
  for (const [language, texts] of Object.entries(table)) {
    assert.deepEqual(Object.keys(texts).sort(), Object.keys(table.en).sort(), `${language} has every text`);
    assert.equal(new Set(texts.digits.map((w) => w.toLowerCase())).size, 10, `${language}: ten different digits`);
    for (const word of texts.digits) assert.ok(!word.includes(','), `${language}: "${word}" reads as one word`);
  }

  step('car 1 by touch to the photo booth and a photo: no gate on the way');
  const { page, cdp, messages, errors, downloads } = await openPage('en-GB');
  const touch = touchDriver(page, cdp);
  const events = placePhotoButtons(readScript(join(root, 'tests/wash/data/wash_car1.script')), phone);
  const share = photoButtonPoint('share', phone);
  const close = photoButtonPoint('close', phone);
  const at = (point) => (event) => event.kind === 'down' && Math.abs(event.x - point.x) < 0.01
    && Math.abs(event.y - point.y) < 0.01;
  const shareDown = events.findIndex(at(share));
  assert.ok(shareDown > 0 && events[shareDown + 1].kind === 'up', 'the script taps share');
  await page.goto(`${url}?trace`);
  await page.waitForFunction(() => glimmoraPage.firstFrameAt !== null, null, { timeout: 60000 });
  await playScript(page, cdpTouch(cdp), events.slice(0, shareDown), phone, async () => {});
  const photo = await waitForStoredFile(page, writable, `${writable}/screenshot1.png`, 60);
  assert.equal(await page.evaluate(() => glimmoraGate.opened), 0,
    'no button of the menu, the garage, the wash or the booth brought up the gate');

  // What the page has handed out so far, which only a passed gate changes.
  const handedOut = async () => ({ shared: await page.evaluate(() => window.sharedFiles.length),
    downloads: downloads.length, lines: pageLines().filter((l) => / (shared|downloaded)$/.test(l)) });
  let out = { shared: 0, downloads: 0, lines: [] };
  let notShared = 0;   // the page's lines saying the gate was closed
  const pageLines = () => messages.map((m) => m.text).filter((t) => t.startsWith('glimmora: '));
  const sharesAsked = () => traceLines(messages).filter((l) => l.startsWith('host FacebookShare')).length;
  const scenes = () => traceLines(messages).filter((l) => l.startsWith('scene ')).map((l) => l.slice(6));
  // A finger's tap on the game at a design point.
  const tapGame = async (point) => {
    const { x, y } = toCanvas(point, phone);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await animationFrames(page, 2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await animationFrames(page, 2);
  };
  // A share tap, and the gate it brings up.
  let shareTaps = 0;
  const tapShare = async () => {
    await tapGame(share);
    shareTaps += 1;
    const gate = await waitForGate(touch);
    assert.equal(sharesAsked(), shareTaps, 'the game called its share host method, as on every share tap');
    assert.deepEqual(await handedOut(), out, 'a tap on share alone hands nothing out');
    return gate;
  };
  // Closed: nothing out, the booth still running and taking touches.
  const backInBooth = async (why) => {
    await waitForGateClosed(touch);
    const time = await page.evaluate(() => glimmoraPage.gameTime);
    await animationFrames(page, 10);
    assert.ok(await page.evaluate((t) => glimmoraPage.gameTime > t, time), `${why}: the game plays on`);
    assert.equal(scenes().at(-1), kBooth, `${why}: still in the photo booth`);
    assert.deepEqual(await handedOut(), out, `${why}: nothing handed out`);
    notShared += 1;
    assert.equal(pageLines().filter((l) => l === 'glimmora: screenshot1.png not shared: the grown-ups\' gate was closed').length,
      notShared, `${why}: the page says the photo was not shared`);
  };

  step('share: the gate, big keys for a thumb, nothing handed out');
  let gate = await tapShare();
  const texts = table.en;
  assert.equal(gate.title, texts.gateTitle);
  assert.equal(gate.reason, texts.gateShare);
  const asked = digitsOf(gate.question, texts.digits);
  assert.equal(asked.length, 3);
  assert.equal(new Set(asked).size, 3, 'three different numbers');
  assert.deepEqual(gate.keys.map((k) => k.digit).sort(), [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]);
  for (const box of [...gate.keys, gate.cancel]) {
    assert.ok(box.width >= kThumb && box.height >= kThumb, `a key of ${box.width}x${box.height} CSS pixels`);
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= phone.width && box.y + box.height <= phone.height,
      'every key on the screen');
  }
  assert.equal(gate.entered, 0, 'the tap that brought up the gate typed nothing');
  await page.screenshot({ path: join(process.env.GLIMMORA_WEB_SHOTS ?? '/tmp', 'glimmora-gate.png') });

  step('a child\'s taps: around the card, then three wrong answers close the gate');
  for (const [x, y] of [[10, 10], [phone.width - 10, phone.height - 10], [phone.width / 2, 20], [10, phone.height / 2]]) {
    await touch.tap(x, y);
  }
  await animationFrames(page, 5);
  assert.equal((await gateOnScreen(touch)).entered, 0, 'taps beside the keys type nothing');
  for (let attempt = 0; attempt < 3; attempt += 1) {
    gate = await waitForGate(touch);
    if (attempt > 0) assert.equal(gate.reason, texts.gateAgain, 'a wrong answer brings new numbers');
    const right = digitsOf(gate.question, texts.digits);
    const wrong = right.map((d) => (d + 1) % 10);
    await typeOnGate(touch, wrong);
  }
  await backInBooth('three wrong answers');

  step('closed by its button, by Escape, by the browser\'s back button: back to the booth');
  await tapShare();
  await closeParentalGate(touch);
  await backInBooth('the gate\'s button');
  await tapShare();
  await page.keyboard.press('Escape');
  await backInBooth('Escape');
  await tapShare();
  await page.goBack();
  await backInBooth('the back button');

  step('passed by touch: the photo to the share sheet');
  await tapShare();
  await passParentalGate(touch);
  await page.waitForFunction(() => window.sharedFiles.length === 1, null, { timeout: 10000 });
  const shared = await page.evaluate(() => window.sharedFiles);
  assert.equal(shared[0].name, 'screenshot1.png');
  assert.equal(shared[0].type, 'image/png');
  assert.ok(Buffer.from(shared[0].bytes).equals(photo), 'the shared file is the stored photo');
  assert.equal(downloads.length, 0, 'with a share sheet nothing downloads');
  assert.equal(scenes().at(-1), kBooth);
  out = await handedOut();
  assert.deepEqual(out.lines, ['glimmora: screenshot1.png shared']);

  step('passed by mouse, in a browser with no share sheet: the photo downloads');
  await page.evaluate(() => {
    navigator.canShare = undefined;
  });
  await tapShare();
  await passParentalGate(mouseDriver(page));
  const deadline = Date.now() + 10000;
  while (downloads.length === 0) {
    assert.ok(Date.now() < deadline, 'the download came');
    await animationFrames(page, 5);
  }
  assert.equal(downloads.length, 1);
  assert.equal(downloads[0].suggestedFilename(), 'screenshot1.png');
  assert.ok(readFileSync(await downloads[0].path()).equals(photo), 'the download is the stored photo');
  assert.equal(await page.evaluate(() => window.sharedFiles.length), 1, 'no second share call');

  step('the booth plays on: close, more games, another photo, none bringing up the gate');
  const opened = await page.evaluate(() => glimmoraGate.opened);
  assert.equal(opened, shareTaps, 'the gate came up for each share tap and nothing else');
  await tapGame(close);
  await tapGame(kMoreGames);
  await tapGame({ x: 970, y: 620 });
  await waitForStoredFile(page, writable, `${writable}/screenshot2.png`, 60);
  assert.ok(traceLines(messages).some((l) => l.startsWith(`save ${writable}/screenshot2.png`) && l.endsWith(' ok')),
    'photo 2 taken');
  await animationFrames(page, 10);
  assert.equal(await page.evaluate(() => glimmoraGate.opened), opened, 'close, more games and the camera: no gate');
  assert.deepEqual(errors, [], 'no errors on the page');
  await page.context().close();

  step('a French page asks in French; a grown-up who reads it passes');
  const french = await openPage('fr-FR');
  await french.page.goto(url);
  await french.page.waitForFunction(() => glimmoraPage.firstFrameAt !== null, null, { timeout: 60000 });
  // The gate as the host's share brings it up (the road to a French photo is the one above).
  await french.page.evaluate(() => {
    window.gateAnswer = null;
    glimmoraGate.ask().then((passed) => {
      window.gateAnswer = passed;
    });
  });
  const frenchGate = await waitForGate(touchDriver(french.page, french.cdp));
  assert.equal(frenchGate.title, table.fr.gateTitle);
  assert.equal(frenchGate.reason, table.fr.gateShare);
  assert.equal(await french.page.evaluate(() => document.getElementById('parental-gate-cancel').textContent),
    table.fr.gateCancel);
  digitsOf(frenchGate.question, table.fr.digits);
  await passParentalGate(touchDriver(french.page, french.cdp));
  assert.equal(await french.page.evaluate(() => window.gateAnswer), true);
  assert.deepEqual(french.errors, []);
  await french.context.close();
  step('passed');
} finally {
  await browser.close();
  server.close();
}
