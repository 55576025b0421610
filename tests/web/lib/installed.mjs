// The browser build as an installed app: headless Chromium with a landscape phone's screen and
// touch, a copy of the build served on 127.0.0.1 as a deploy would be, and what the page's
// service worker keeps (its build's file list, the caches, the files it serves).
import { cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serveFolder } from '../../../tools/serve-web.mjs';
import { chromiumArgs, chromiumPath } from './chromium_path.mjs';

export const root = fileURLToPath(new URL('../../..', import.meta.url));
export const pageDir = process.env.GLIMMORA_WEB_PAGE ?? join(root, 'build/web');
// At a phone's pixel ratio of 2.625: such a screen wants the 2x art, whose fetch after the
// first frame and keeping by the worker (for offline play) the installed app's tests check.
export const phone = { width: 915, height: 412, scale: 2.625 };
// The game's scenes the app's behaviour turns on.
export const kMenuScene = 'HelloWorld';
export const kWashScene = 'CarWashView';

// A folder of its own holding a copy of the build, as a server would after a deploy.
export function deployedCopy(from = pageDir) {
  const site = mkdtempSync(join(tmpdir(), 'glimmora-site-'));
  cpSync(from, site, { recursive: true });
  return site;
}

export async function serve(site) {
  const server = await serveFolder(site, 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// A landscape phone's browser on a profile of its own (a private window's pages cannot be
// installed) and its page: console lines go to `messages`, errors to `errors`.
export async function openPhone() {
  const args = chromiumArgs();
  const profile = mkdtempSync(join(tmpdir(), 'glimmora-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args,
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale,
    hasTouch: true, isMobile: true, serviceWorkers: 'allow',
  });
  const page = context.pages()[0] ?? await context.newPage();
  const cdp = await context.newCDPSession(page);
  const messages = [];
  const errors = [];
  page.on('console', (message) => messages.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => errors.push(error.message));
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, page, cdp, messages, errors, close };
}

// The page's own lines ("glimmora: ...").
export const pageLines = (messages) => messages.map((m) => m.text).filter((t) => t.startsWith('glimmora: '))
  .map((t) => t.slice('glimmora: '.length));

export async function firstFrame(page) {
  await page.waitForFunction(() => glimmoraPage.firstFrameAt !== null, null, { timeout: 60000 });
}

// Waits until a service worker controls the page and returns the version of the build it serves.
export async function controllingVersion(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  return page.evaluate(() => new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (event) => resolve(event.data);
    navigator.serviceWorker.controller.postMessage('version', [channel.port2]);
  }));
}

// The build's file list as the build step wrote it into the worker: { version, files }.
export function builtList(site) {
  const worker = readFileSync(join(site, 'service-worker.js'), 'utf8');
  const start = worker.indexOf('const build = ') + 'const build = '.length;
  const end = worker.indexOf(';\nconst cacheName');
  return JSON.parse(worker.slice(start, end));
}

export const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

export async function cacheNames(page) {
  return page.evaluate(async () => (await caches.keys()).sort());
}

// The SHA-256 of each of `paths` as the page gets it now (through its service worker).
export async function servedDigests(page, paths) {
  return page.evaluate(async (list) => {
    const out = {};
    for (const path of list) {
      const response = await fetch(path);
      const digest = await crypto.subtle.digest('SHA-256', await response.arrayBuffer());
      out[path] = Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
    }
    return out;
  }, paths);
}

// Asks the registration to look for a new build; resolves to what became of the worker found:
// 'installed', 'activated' (a first one), 'redundant' (it failed to install), or 'none'.
export async function lookForUpdate(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const worker = registration.installing;
    if (!worker) return 'none';
    return new Promise((resolve) => {
      const settled = () => ['installed', 'activated', 'redundant'].includes(worker.state);
      if (settled()) resolve(worker.state);
      worker.addEventListener('statechange', () => settled() && resolve(worker.state));
    });
  });
}

export async function goOffline(cdp) {
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
  });
}
