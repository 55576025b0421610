// The page around the game. It loads the saved photos from browser storage before the game
// starts, starts the game once the device is held in landscape (with the canvas's size as the
// game's visible size), and tells it when to wait (held upright, or the page hidden). It turns
// the browser's back button into the game's back key through a history entry, starts the audio
// on the first touch (browsers allow sound only after a gesture), keeps scrolling, zooming and
// long-press menus away, and saves the writable folder back to storage when the game asks.
// On a screen the game gives 2x art, it fetches the 2x images after the first frame and puts
// them beside the 1x ones; the game draws 1x until they are in, and loads 2x from then on.
'use strict';

const glimmoraPage = (() => {
  const writableDir = '/glimmora';
  const assetDir = '/assets';
  const canvas = document.getElementById('canvas');
  const query = new URLSearchParams(location.search);

  const page = {
    loadStart: performance.now(),
    runtimeReady: false,
    started: false,
    waiting: false,
    firstFrameAt: null,  // performance.now() of the game's first drawn frame
    scene: null,         // the class of the game's running scene
    gameTime: 0,         // the game's clock after its last frame, in seconds
    frames: 0,
    syncs: 0,            // saves of the writable folder to storage that have finished
    artDensity: null,    // the density of the art the game chose for this screen, 1 or 2
    pixelRatioLimit: 0,  // the finest pixel ratio the canvas is drawn at (0: not yet chosen)
    sharpArt: 'none',    // the 2x images: 'none' (not wanted), 'loading', 'loaded' or 'failed'
  };

  const held = () => (innerHeight > innerWidth ? 'portrait' : 'landscape');
  const shouldWait = () => held() === 'portrait' || document.hidden;

  // The game draws from 64 to 8192 pixels a side. A window outside that (a strip 60 pixels
  // high, a wall of screens) gets the nearest size the game draws, its shape kept as far as
  // it can be, and the browser scales it to the window; a window with no area yet (still
  // being laid out, or folded away) waits for the resize that gives it one.
  const kMinSide = 64;
  const kMaxSide = 8192;
  function playableSize(width, height) {
    if (!(width >= 1 && height >= 1)) return null;
    const down = Math.min(1, kMaxSide / Math.max(width, height));
    const clamp = (side) => Math.min(kMaxSide, Math.max(kMinSide, Math.round(side * down)));
    return { width: clamp(width), height: clamp(height) };
  }
  page.playableSize = playableSize;

  // The game's switches, from the address: ?trace, ?verbose, ?mute.
  function gameArguments(size) {
    const args = ['--size', `${size.width}x${size.height}`,
      '--assets', assetDir, '--writable-dir', writableDir];
    for (const flag of ['trace', 'verbose', 'mute']) {
      if (query.has(flag)) args.push(`--${flag}`);
    }
    return args;
  }

  function start() {
    if (page.started || !page.runtimeReady || shouldWait()) return;
    const size = playableSize(canvas.clientWidth, canvas.clientHeight);
    if (!size) return;
    if (size.width !== Math.round(canvas.clientWidth) || size.height !== Math.round(canvas.clientHeight)) {
      console.log(`glimmora: the window is ${Math.round(canvas.clientWidth)}x${Math.round(canvas.clientHeight)}: ` +
        `the game draws at ${size.width}x${size.height}, scaled to it`);
    }
    page.started = true;
    page.size = size;
    const status = Module.callMain(gameArguments(size));
    // The game refused to start (its reason is on the console): the player is told too.
    if (typeof status === 'number' && status !== 0 && page.firstFrameAt === null) {
      glimmoraLoad.fail('refused', 'glimmora.wasm', `the game stopped before its first frame (status ${status})`);
    }
  }

  function updateWaiting() {
    document.body.classList.toggle('portrait', held() === 'portrait');
    if (!page.started) {
      start();
      return;
    }
    const waiting = shouldWait();
    if (waiting === page.waiting) return;
    page.waiting = waiting;
    Module._glimmora_set_waiting(waiting ? 1 : 0);
  }

  // The back button leaves the page's own entry, which is put back at once; the game hears its
  // back key. The entry is made at the first touch: browsers skip entries made without one.
  let backArmed = false;
  function armBack() {
    if (backArmed) return;
    backArmed = true;
    history.pushState({ glimmora: 'back' }, '');
  }
  addEventListener('popstate', () => {
    if (!backArmed) return;
    history.pushState({ glimmora: 'back' }, '');
    if (page.started) Module._glimmora_back();
  });

  // Audio starts with a gesture; SDL's own attempt comes at the touch's start, too early on phones.
  function resumeAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['touchend', 'mouseup', 'keyup', 'pointerup']) {
    addEventListener(type, () => {
      armBack();
      resumeAudio();
    }, { capture: true });
  }

  // A touch the browser takes away arrives in SDL as a lift: the game is told it is a cancel.
  addEventListener('touchcancel', (event) => {
    if (!page.started) return;
    for (const touch of event.changedTouches) Module._glimmora_touch_cancelled(touch.identifier);
  }, { capture: true });

  const stop = (event) => event.preventDefault();
  document.addEventListener('touchmove', stop, { passive: false });
  for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart']) {
    document.addEventListener(type, stop);
  }
  addEventListener('resize', updateWaiting);
  addEventListener('orientationchange', updateWaiting);
  document.addEventListener('visibilitychange', updateWaiting);

  async function fetched(file, as) {
    const response = await fetch(file);
    if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
    return response[as]();
  }
  // The 2x images, after the first frame so that the game starts as soon as at 1x. Each goes in
  // whole in one go between two frames: the game never finds half a file.
  async function loadSharpArt() {
    page.sharpArt = 'loading';
    try {
      const [index, data] = await Promise.all([fetched('glimmora-2x.json', 'json'),
        fetched('glimmora-2x.data', 'arrayBuffer')]);
      if (data.byteLength !== index.bytes) throw new Error(`glimmora-2x.data holds ${data.byteLength} bytes, not ${index.bytes}`);
      const bytes = new Uint8Array(data);
      for (const file of index.files) Module.FS.writeFile(`${assetDir}/${file.name}`, bytes.subarray(file.start, file.end));
      page.sharpArt = 'loaded';
      console.log(`glimmora: 2x images in (${index.files.length} files, ${(index.bytes / 1e6).toFixed(1)} MB)`);
      document.dispatchEvent(new Event('glimmora-sharp-art'));
    } catch (error) {
      page.sharpArt = 'failed';
      console.warn(`glimmora: no 2x images (${error.message}): the game goes on at 1x`);
    }
  }

  // Called by the game.
  page.onArtDensity = (limit, density) => {
    page.pixelRatioLimit = limit;
    page.artDensity = density;
  };
  page.onFrame = (gameTime) => {
    if (page.firstFrameAt === null) {
      page.firstFrameAt = performance.now();
      document.dispatchEvent(new Event('glimmora-first-frame'));
      if (page.artDensity === 2) loadSharpArt();
    }
    page.gameTime = gameTime;
    page.frames += 1;
  };
  page.onScene = (name) => {
    page.scene = name;
    document.dispatchEvent(new CustomEvent('glimmora-scene', { detail: name }));
  };
  // `path` is the file the game just wrote. The storage guard (storage-guard.js) runs the save
  // and tells the player when storage is full or refused.
  page.saveWritableFolder = (path) => {
    glimmoraStorage.save(Module.FS, path, () => {
      page.syncs += 1;
    });
  };

  // The files of the writable folder, as paths under it.
  function keptFiles(FS, folder = writableDir) {
    const found = [];
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = `${folder}/${name}`;
      if (FS.isDir(FS.stat(path).mode)) found.push(...keptFiles(FS, path));
      else found.push(path);
    }
    return found;
  }

  // A stored entry that cannot be read (damaged, or from a browser that wrote it otherwise)
  // would end the load from storage with its error, the entries after it left out; it is left
  // out alone instead, no empty file kept in its place, and named on the console. The next save
  // takes it out of storage.
  const damagedEntries = [];
  function skipDamagedEntries(FS) {
    const idbfs = FS.filesystems.IDBFS;
    const store = idbfs.storeLocalEntry;
    idbfs.storeLocalEntry = (path, entry, callback) => store(path, entry, (error) => {
      if (!error) {
        callback(null);
        return;
      }
      damagedEntries.push(`${path} (${error.message ?? error})`);
      try {
        if (!FS.isDir(FS.stat(path).mode)) FS.unlink(path);
      } catch { /* nothing was made */ }
      callback(null);
    });
  }

  function reportStorage(FS, error) {
    const files = keptFiles(FS);
    page.storageLoaded = files.length;
    if (error && files.length === 0) console.warn(`glimmora: no saved photos from browser storage: ${error}`);
    else if (error) console.warn(`glimmora: ${files.length} saved file${files.length === 1 ? '' : 's'} came back from browser storage, then it failed: ${error}`);
    if (damagedEntries.length > 0) {
      console.warn(`glimmora: ${files.length} saved file${files.length === 1 ? '' : 's'} came back from browser storage; ` +
        `left out as unreadable: ${damagedEntries.join(', ')}`);
    }
  }

  window.Module = {
    canvas,
    noInitialRun: true,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir(writableDir);
      FS.mount(FS.filesystems.IDBFS, {}, writableDir);
      Module.addRunDependency('glimmora-storage');
      skipDamagedEntries(FS);
      FS.syncfs(true, (error) => {
        reportStorage(FS, error);
        Module.removeRunDependency('glimmora-storage');
      });
    }],
    onRuntimeInitialized: () => {
      page.runtimeReady = true;
      updateWaiting();
    },
  };

  updateWaiting();
  return page;
})();
