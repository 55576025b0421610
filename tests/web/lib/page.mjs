// What the test reads from the page: the game's state, its trace lines on the console, the
// writable folder as the browser keeps it (IndexedDB, written by emscripten's IDBFS), the
// sound it plays.

// Emulates a phone's audio policy, which headless Chromium does not apply: an AudioContext
// starts suspended and resumes only within a gesture (a touch's end, a key, a click; not a
// touch's start). Also records the Web Share calls of a page loaded with the share sheet on
// (sessionStorage 'glimmora-test-share'): then the browser can share files, as a phone can.
export function phoneInitScript() {
  const Native = window.AudioContext;
  window.AudioContext = class extends Native {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() {
      if (!navigator.userActivation.isActive) return Promise.reject(new DOMException('no gesture', 'NotAllowedError'));
      return super.resume();
    }
  };
  window.webkitAudioContext = window.AudioContext;
  if (sessionStorage.getItem('glimmora-test-share') === 'on') {
    window.sharedFiles = [];
    navigator.canShare = (data) => Array.isArray(data.files) && data.files.every((file) => file.type === 'image/png');
    navigator.share = async (data) => {
      for (const file of data.files) {
        window.sharedFiles.push({ name: file.name, type: file.type, title: data.title, text: data.text,
          bytes: Array.from(new Uint8Array(await file.arrayBuffer())) });
      }
    };
  }
}

// The game's trace: the console lines that start with its clock ("12.133 scene LoadingScreen").
export function traceLines(messages) {
  return messages.map((m) => m.text).filter((text) => /^\d+\.\d{3} /.test(text))
    .map((text) => text.slice(text.indexOf(' ') + 1));
}

export async function gameState(page) {
  return page.evaluate(() => ({ time: glimmoraPage.gameTime, frames: glimmoraPage.frames,
    started: glimmoraPage.started, runtimeReady: glimmoraPage.runtimeReady }));
}

// Waits `frames` of the browser's animation frames.
export async function animationFrames(page, frames) {
  await page.evaluate((count) => new Promise((done) => {
    let left = count;
    const next = () => (--left <= 0 ? done() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), frames);
}

// The files of the writable folder as stored in IndexedDB: { path: bytes }.
export async function storedFiles(page, folder) {
  const files = await page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open(name);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const store = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
      const out = {};
      store.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) {
          db.close();
          resolve(out);
          return;
        }
        if (cursor.value.contents) out[cursor.key] = Array.from(cursor.value.contents);
        cursor.continue();
      };
    };
  }), folder);
  return Object.fromEntries(Object.entries(files).map(([path, bytes]) => [path, Buffer.from(bytes)]));
}

// Waits until browser storage holds `path` under `folder` (the page saves the game's folder after
// each file it writes, the sticker book's as well as the photos', so a count of saves says little
// of one file), at most `seconds`; else throws, naming the storage guard's state.
export async function waitForStoredFile(page, folder, path, seconds) {
  const by = Date.now() + seconds * 1000;
  for (;;) {
    const stored = (await storedFiles(page, folder))[path];
    if (stored) return stored;
    if (Date.now() > by) {
      const state = await page.evaluate(() => JSON.stringify({ syncs: glimmoraPage.syncs,
        saves: glimmoraStorage.saves, failures: glimmoraStorage.failures, lastError: glimmoraStorage.lastError }));
      throw new Error(`${path} not in browser storage after ${seconds} s (${state})`);
    }
    await new Promise((next) => setTimeout(next, 200));
  }
}

// The loudness (root mean square) of what the game's audio sends out over `ms` milliseconds,
// and the audio context's state.
export async function audioOutput(page, ms) {
  return page.evaluate(async (span) => {
    const sdl = Module.SDL2;
    if (!sdl || !sdl.audioContext || !sdl.audio) return { state: 'none', rms: 0 };
    const context = sdl.audioContext;
    const analyser = context.createAnalyser();
    analyser.fftSize = 2048;
    sdl.audio.scriptProcessorNode.connect(analyser);
    let sum = 0;
    let count = 0;
    const data = new Float32Array(analyser.fftSize);
    const until = performance.now() + span;
    while (performance.now() < until) {
      await new Promise((done) => setTimeout(done, 50));
      analyser.getFloatTimeDomainData(data);
      for (const v of data) sum += v * v;
      count += data.length;
    }
    sdl.audio.scriptProcessorNode.disconnect(analyser);
    return { state: context.state, rms: Math.sqrt(sum / Math.max(count, 1)) };
  }, ms);
}
