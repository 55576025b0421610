// A copy of the built page whose index.html first loads the test's hooks (test-hooks.js), so
// that any engine's driver can read what the page did: its console lines, its script errors,
// the downloads and the share sheet's files. The hooks can also make the browser a phone's:
// audio that starts only from a touch's end, a share sheet that takes files, and an iPhone's
// Safari (no Fullscreen API, no orientation lock, the home screen's standalone mode).
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// The page's side. `options`: { audioOnTouchEnd, share, iphone }.
function testHooks(options) {
  const record = { console: [], errors: [], downloads: [], shared: [], fullScreenAsked: 0 };
  window.glimmoraTest = record;
  for (const level of ['log', 'info', 'warn', 'error']) {
    const real = console[level];
    console[level] = function kept(...args) {
      record.console.push(args.map(String).join(' '));
      return real.apply(this, args);
    };
  }
  addEventListener('error', (event) => record.errors.push(String(event.message ?? event)));
  addEventListener('unhandledrejection', (event) => record.errors.push(`unhandled: ${event.reason?.message ?? event.reason}`));

  // As WebKit on a phone: an audio context starts suspended and resumes only while the end of a
  // touch (or a click) is handled; asked at any other time (a touch's start) it stays as it is.
  let gestureEnd = false;
  for (const type of ['touchend', 'mouseup', 'pointerup', 'click']) {
    addEventListener(type, () => { gestureEnd = true; }, { capture: true });
    addEventListener(type, () => { gestureEnd = false; });
  }
  const Native = window.AudioContext ?? window.webkitAudioContext;
  if (options.audioOnTouchEnd && Native) {
    const PhoneAudio = class extends Native {
      constructor(...args) {
        super(...args);
        super.suspend();
      }
      resume() {
        return gestureEnd ? super.resume() : Promise.resolve();
      }
    };
    window.AudioContext = PhoneAudio;
    window.webkitAudioContext = PhoneAudio;
  }

  // A download is a click on a link with a file name: recorded, not saved.
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function recorded() {
    if (this.download) {
      record.downloads.push(this.download);
      return undefined;
    }
    return click.call(this);
  };

  if (options.share) {
    navigator.canShare = (data) => Array.isArray(data.files) && data.files.every((file) => file.type === 'image/png');
    navigator.share = async (data) => {
      for (const file of data.files) {
        record.shared.push({ name: file.name, type: file.type, title: data.title, text: data.text,
          bytes: Array.from(new Uint8Array(await file.arrayBuffer())) });
      }
    };
  }

  if (options.iphone) {
    Element.prototype.requestFullscreen = undefined;
    Element.prototype.webkitRequestFullscreen = undefined;
    Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false, configurable: true });
    if (window.ScreenOrientation) ScreenOrientation.prototype.lock = undefined;
    Object.defineProperty(navigator, 'standalone', { get: () => true, configurable: true });
    const matches = window.matchMedia.bind(window);
    window.matchMedia = (query) => (/display-mode:\s*standalone/.test(query)
      ? { matches: true, media: query, onchange: null, addEventListener() {}, removeEventListener() {},
        addListener() {}, removeListener() {}, dispatchEvent: () => false }
      : matches(query));
  }
}

// The hooked copy of `pageDir`; returns its folder.
export function hookedSite(pageDir, options) {
  const site = mkdtempSync(join(tmpdir(), 'glimmora-hooked-'));
  cpSync(pageDir, site, { recursive: true });
  writeFileSync(join(site, 'test-hooks.js'), `'use strict';\n(${testHooks.toString()})(${JSON.stringify(options)});\n`);
  const index = join(site, 'index.html');
  const html = readFileSync(index, 'utf8');
  if (!html.includes('<head>')) throw new Error('index.html has no <head>');
  writeFileSync(index, html.replace('<head>', '<head>\n  <script src="test-hooks.js"></script>'));
  return site;
}
