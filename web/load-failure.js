// Loads the game's files and says so, plainly, when one cannot be had. The packed assets
// (glimmora.data) are fetched here, with the splash's bar showing their progress, and checked
// against the build's own list of files (build-files.json, written with the service worker:
// each file's SHA-256): a file cut short by a dropped connection, or damaged on the way, is
// never started with. The program (glimmora.js) is added once they are in and checked, and
// takes them from here instead of fetching them again; its wasm is fetched and compiled by the
// app's script meanwhile. A file missing, cut short, damaged or refused by the browser shows
// one message over the splash with a button to load the page again; the console says which
// file and why.
// Loaded after page-text.js, glimmora-page.js and glimmora-app.js, whose Module it completes.
'use strict';

const glimmoraLoad = (() => {
  const dataFile = 'glimmora.data';
  const listFile = 'build-files.json';
  const programFile = 'glimmora.js';
  // The message's words for each kind of failure, in the page's language (page-text.js).
  const textKeys = { missing: 'loadMissing', damaged: 'loadDamaged', refused: 'loadRefused' };

  const load = {
    failure: null,      // the first failure: { kind: 'missing' | 'damaged' | 'refused', file, reason }
    dataChecked: null,  // how the packed assets were checked: 'sha-256', 'size' (no crypto here), or null
  };

  let dataBytes = null;

  // One message, the first failure's: later ones follow from it.
  function fail(kind, file, reason) {
    if (load.failure) return;
    load.failure = { kind, file, reason: String(reason) };
    console.error(`glimmora: the game could not start: ${file}: ${reason}`);
    const splash = document.getElementById('splash');
    splash?.classList.add('failed');
    const box = document.createElement('div');
    box.id = 'load-failure';
    box.setAttribute('role', 'alert');
    box.lang = glimmoraText.language;
    const title = document.createElement('p');
    title.className = 'load-failure-title';
    title.textContent = glimmoraText.get('loadTitle');
    const line = document.createElement('p');
    line.textContent = glimmoraText.get(textKeys[kind]);
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = glimmoraText.get('loadReload');
    button.addEventListener('click', () => location.reload());
    box.append(title, line, button);
    (splash ?? document.body).append(box);
  }
  load.fail = fail;

  const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

  // The body of `response`, with the splash's bar told of each piece as it arrives (in the
  // packed loader's own words, which the app's script reads).
  async function readCounted(response) {
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || total === 0) return response.arrayBuffer();
    const reader = response.body.getReader();
    const bytes = new Uint8Array(total);
    let loaded = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (loaded + value.byteLength > total) throw new Error(`more than the ${total} bytes announced`);
      bytes.set(value, loaded);
      loaded += value.byteLength;
      Module.setStatus?.(`Downloading data... (${loaded}/${total})`);
    }
    return loaded === total ? bytes.buffer : bytes.slice(0, loaded).buffer;
  }

  async function fetchOrFail(file) {
    let response;
    try {
      response = await fetch(file, { credentials: 'same-origin' });
    } catch (error) {
      throw Object.assign(new Error(`no answer (${error.message})`), { kind: 'missing', file });
    }
    if (!response.ok) throw Object.assign(new Error(`HTTP ${response.status}`), { kind: 'missing', file });
    return response;
  }

  async function loadData() {
    const [list, response] = await Promise.all([fetchOrFail(listFile), fetchOrFail(dataFile)]);
    const files = await list.json().catch(() => null);
    const wanted = files?.[dataFile];
    if (typeof wanted !== 'string') {
      throw Object.assign(new Error(`${listFile} does not list it`), { kind: 'damaged', file: dataFile });
    }
    let bytes;
    try {
      bytes = await readCounted(response);
    } catch (error) {
      throw Object.assign(new Error(`the download broke off (${error.message})`), { kind: 'missing', file: dataFile });
    }
    // crypto.subtle is there on https and on this machine's own addresses only; elsewhere the
    // program's own record of the size is what is left to check.
    if (globalThis.crypto?.subtle) {
      const got = hex(await crypto.subtle.digest('SHA-256', bytes));
      if (got !== wanted) {
        throw Object.assign(new Error(`${bytes.byteLength} bytes whose SHA-256 is ${got}, not the build's ${wanted}`),
          { kind: 'damaged', file: dataFile });
      }
      load.dataChecked = 'sha-256';
    } else {
      console.log(`glimmora: no SHA-256 in this browser here (not a secure address): ${dataFile} is checked by its size only`);
      load.dataChecked = 'size';
    }
    return bytes;
  }

  // The packed loader asks for its data as the program starts, with the size it was built with.
  Module.getPreloadedPackage = (name, size) => {
    if (dataBytes.byteLength !== size) {
      fail('damaged', dataFile, `${dataBytes.byteLength} bytes, not the build's ${size}`);
      throw new Error(`${dataFile} is damaged`);
    }
    const bytes = dataBytes;
    dataBytes = null;
    return bytes;
  };

  // A program that stops before its first frame stops for good: say so.
  const aborted = Module.onAbort;
  Module.onAbort = (what) => {
    aborted?.(what);
    if (glimmoraPage.firstFrameAt === null) fail('refused', 'glimmora.wasm', `the program stopped (${what})`);
  };

  function addProgram() {
    const script = document.createElement('script');
    script.src = programFile;
    script.addEventListener('error', () => fail('missing', programFile, 'it could not be loaded'));
    document.body.append(script);
  }

  loadData().then((bytes) => {
    dataBytes = bytes;
    addProgram();
  }, (error) => fail(error.kind ?? 'missing', error.file ?? dataFile, error.message));

  return load;
})();
