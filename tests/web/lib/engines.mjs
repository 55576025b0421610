// Firefox and WebKit, each as a tab the road tests drive alike: Firefox ESR through
// puppeteer-core over WebDriver BiDi (touch), WebKitGTK's MiniBrowser through WebKitWebDriver
// and selenium-webdriver (mouse: its driver turns touch actions into mouse events). Both show
// windows (WebGL needs them): DISPLAY must name a display, Xvfb's in CI (tools/web-test.sh).
// A tab: { engine, input, goto(url), evaluate(fn, arg), press(kind, point), screenshot(), close() }.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';

import puppeteer from 'puppeteer-core';
import { Builder } from 'selenium-webdriver';

// The first of `names` on the PATH, or of `paths` that exists.
function findProgram(setting, names, paths = []) {
  if (process.env[setting]) return process.env[setting];
  for (const dir of (process.env.PATH ?? '').split(':')) {
    for (const name of names) {
      if (dir && existsSync(`${dir}/${name}`)) return `${dir}/${name}`;
    }
  }
  const found = paths.find((path) => existsSync(path));
  if (found) return found;
  throw new Error(`no ${names[0]} found (set ${setting})`);
}

export async function openFirefox(phone) {
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', headless: false,
    executablePath: findProgram('FIREFOX', ['firefox-esr', 'firefox']),
    // Full screen would fill Xvfb's screen, not a phone's: refused, as some phones' browsers do.
    extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1, 'webgl.force-enabled': true, 'full-screen-api.enabled': false },
  });
  const page = await browser.newPage();
  await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    engine: 'firefox', input: 'touch', errors,
    goto: (url) => page.goto(url),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: async (kind, point) => {
      if (kind === 'down') await page.touchscreen.touchStart(point.x, point.y);
      else if (kind === 'move') await page.touchscreen.touchMove(point.x, point.y);
      else await page.touchscreen.touchEnd();
    },
    screenshot: async () => Buffer.from(await page.screenshot({ type: 'png' })),
    close: () => browser.close(),
  };
}

async function freePort() {
  const server = createServer();
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  const { port } = server.address();
  await new Promise((closed) => server.close(closed));
  return port;
}

async function waitForDriver(url, driverProcess) {
  for (let i = 0; i < 100; ++i) {
    if (driverProcess.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driverProcess.exitCode})`);
    try {
      if ((await fetch(`${url}/status`)).ok) return;
    } catch { /* not listening yet */ }
    await new Promise((next) => setTimeout(next, 100));
  }
  throw new Error('WebKitWebDriver did not answer');
}

export async function openWebKit(phone) {
  const port = await freePort();
  const server = `http://127.0.0.1:${port}`;
  const driverProcess = spawn(findProgram('WEBKIT_WEBDRIVER', ['WebKitWebDriver']), [`--port=${port}`],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  await waitForDriver(server, driverProcess);
  const miniBrowser = findProgram('MINIBROWSER', ['MiniBrowser'], [
    '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
    '/usr/libexec/webkit2gtk-4.1/MiniBrowser']);
  const driver = await new Builder().usingServer(server).withCapabilities({
    browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
  }).build();
  await driver.manage().setTimeouts({ script: 15 * 60 * 1000, pageLoad: 120000 });
  // The window's size less its frame is the page's: the window grows by what the frame takes.
  await driver.manage().window().setRect({ width: phone.width, height: phone.height });
  const [innerWidth, innerHeight] = await driver.executeScript('return [innerWidth, innerHeight]');
  await driver.manage().window().setRect({
    width: 2 * phone.width - innerWidth, height: 2 * phone.height - innerHeight,
  });
  const evaluate = async (fn, arg) => {
    const result = await driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${fn.toString()})(arguments[0]))
         .then((value) => done({ value: value === undefined ? null : value }),
           (error) => done({ error: String((error && error.stack) || error) }));`, arg === undefined ? null : arg);
    if (result.error) throw new Error(`in WebKit: ${result.error}`);
    return result.value;
  };
  // A button held still sends no mouse move: a held finger's repeats move by a pixel.
  let last = null;
  let nudge = 1;
  return {
    engine: 'webkit', input: 'mouse', errors: [],
    goto: (url) => driver.get(url),
    evaluate,
    press: async (kind, point) => {
      const at = { x: Math.round(point.x), y: Math.round(point.y) };
      if (kind === 'move' && last && at.x === last.x && at.y === last.y) {
        at.x += nudge;
        nudge = -nudge;
      }
      last = at;
      const actions = driver.actions();
      if (kind === 'down') await actions.move({ ...at, duration: 0 }).press().perform();
      else if (kind === 'move') await actions.move({ ...at, duration: 0 }).perform();
      else await actions.release().perform();
    },
    screenshot: async () => Buffer.from(await driver.takeScreenshot(), 'base64'),
    close: async () => {
      try {
        await driver.quit();
      } finally {
        driverProcess.kill();
      }
    },
  };
}

export const openEngine = { firefox: openFirefox, webkit: openWebKit };
