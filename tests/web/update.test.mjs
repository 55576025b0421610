// Two builds in a row, deployed over one another on the server while a phone (headless
// Chromium, touch) has the first open: a server holding half of the second build makes no
// change at all (the new worker finds files that are not its build's and gives up; the first
// build keeps serving, whole); once the server holds all of it, the second build is cached
// whole beside the first and waits while the child is on the street; back on the main menu,
// the page moves to it: the first build's cache is gone and every file served is the second
// build's.
// The second build is the first with changed page files, listed again by the build's own step
// (web/make_service_worker.py), as tools/web.sh would after a change to them.
//   node tests/web/update.test.mjs      (after tools/web.sh)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, copyFileSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { traceLines } from './lib/page.mjs';
import { toCanvas } from './lib/road.mjs';
import {
  builtList, cacheNames, controllingVersion, deployedCopy, firstFrame, kMenuScene, lookForUpdate, openPhone,
  phone, root, serve, servedDigests,
} from './lib/installed.mjs';

const step = (text) => console.log(`update: ${text}`);
const python = process.env.GLIMMORA_PYTHON ?? 'python3';

// The second build: the first's files with its page, style and script changed, and its worker
// written anew over them.
function secondBuild(first) {
  const second = deployedCopy(first);
  const index = join(second, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8')
    .replace('<title>', '<meta name="glimmora-test-build" content="second">\n  <title>'));
  appendFileSync(join(second, 'glimmora-app.css'), '\n/* the second build */\n');
  appendFileSync(join(second, 'glimmora-page.js'), '\n// the second build\n');
  execFileSync(python, [join(root, 'web/make_service_worker.py'), second, join(root, 'web/service-worker.js')],
    { stdio: 'ignore' });
  return second;
}

function deploy(from, to, files) {
  for (const file of files) copyFileSync(join(from, file), join(to, file));
}

// Design points of the 1024 x 768 space (y up) as the canvas's CSS pixels, inside the game's
// 4:3 drawing area.
const tap = (page, x, y) => {
  const point = toCanvas({ x, y }, phone);
  return page.touchscreen.tap(point.x, point.y);
};

const built = deployedCopy();
const second = secondBuild(built);
const site = deployedCopy(built);
const { server, url } = await serve(site);
const { page, messages, errors, close } = await openPhone();
try {
  const first = builtList(site);
  const next = builtList(second);
  const changed = Object.keys(next.files).filter((file) => next.files[file] !== first.files[file]);
  // The build's list of files, which the page checks its downloads against, changes with them.
  assert.deepEqual(changed.sort(), ['build-files.json', 'glimmora-app.css', 'glimmora-page.js', 'index.html']);
  assert.notEqual(next.version, first.version);
  const marker = () => page.evaluate(() => document.querySelector('meta[name="glimmora-test-build"]')?.content ?? 'first');
  const whole = async (build) => {
    assert.deepEqual(await servedDigests(page, Object.keys(build.files)), build.files);
  };

  step('the first build, cached and serving');
  await page.goto(`${url}?trace`);
  await firstFrame(page);
  assert.equal(await controllingVersion(page), first.version);

  step('to the street (no safe point to move at)');
  await tap(page, 178, 541);
  await page.waitForFunction(() => glimmoraApp.scene === 'CarsLevelscreen', null, { timeout: 60000 });

  step('half of the second build on the server: nothing changes');
  deploy(second, site, ['service-worker.js', 'glimmora-app.css']);
  assert.equal(await lookForUpdate(page), 'redundant', 'the new worker gives up');
  assert.deepEqual(await cacheNames(page), [`glimmora-${first.version}`]);
  assert.equal(await controllingVersion(page), first.version);
  await whole(first);

  step('all of the second build: cached whole beside the first, waiting for the menu');
  deploy(second, site, changed);
  assert.equal(await lookForUpdate(page), 'installed');
  assert.deepEqual(await cacheNames(page), [`glimmora-${first.version}`, `glimmora-${next.version}`].sort());
  assert.equal(await controllingVersion(page), first.version, 'the first build serves the street');
  assert.equal(await page.evaluate(() => glimmoraApp.updateWaiting), true);
  await whole(first);

  step('back to the menu: the page moves to the second build');
  const reloaded = page.waitForEvent('load', { timeout: 60000 });
  await page.keyboard.press('Escape');
  await reloaded;
  await firstFrame(page);
  assert.equal(await marker(), 'second', 'the page is the second build');
  assert.equal(await controllingVersion(page), next.version);
  assert.deepEqual(await cacheNames(page), [`glimmora-${next.version}`], "the first build's cache is gone");
  await whole(next);
  const scenes = traceLines(messages).filter((line) => line.startsWith('scene '));
  assert.equal(scenes.at(-1), `scene ${kMenuScene}`);
  assert.deepEqual(errors, [], 'no page errors');
  step('ok');
} finally {
  await close();
  server.close();
  for (const folder of [built, second, site]) rmSync(folder, { recursive: true, force: true });
}
