// The page as an app on a phone's home screen. Until the game's first frame a splash in the
// game's style shows the download's progress; the wasm compiles while it streams. Once the
// game's files are in, a service worker keeps the whole build for play with no network, and a
// newer build, once it is wholly cached, takes over only at a safe point (before the game
// starts, or on the main menu), where the page reloads into it. The first touch asks for full
// screen and a landscape lock, and the screen is kept awake while a car is being washed;
// whatever the browser refuses, play goes on the same.
// Loaded after glimmora-page.js (which makes `Module`) and before the game's glimmora.js.
'use strict';

const glimmoraApp = (() => {
  const menuScene = 'HelloWorld';
  const washScene = 'CarWashView';
  const say = (line) => console.log(`glimmora: ${line}`);

  const app = {
    progress: 0,               // of the wasm's and the packed assets' download, 0 to 1
    wasmStreamed: null,        // true once the wasm compiled while it streamed
    scene: null,               // the game's running scene, as it last told the page
    fullScreenAsked: false,
    wakeLockHeld: false,
    updateWaiting: false,      // a newer build is cached and waits for a safe point
    sharpArtKept: false,       // the service worker keeps the 2x images
  };

  // --- The splash and its progress bar ---
  const splash = document.getElementById('splash');
  const fill = document.getElementById('splash-fill');
  const downloads = { wasm: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };

  function showProgress() {
    const loaded = downloads.wasm.loaded + downloads.data.loaded;
    const total = downloads.wasm.total + downloads.data.total;
    if (total > 0) app.progress = Math.max(app.progress, Math.min(1, loaded / total));
    fill.style.width = `${(app.progress * 100).toFixed(1)}%`;
  }

  // The packed assets' loader reports as "Downloading data... (loaded/total)".
  Module.setStatus = (text) => {
    const counts = /\((\d+)\/(\d+)\)/.exec(text);
    if (!counts) return;
    downloads.data.loaded = Number(counts[1]);
    downloads.data.total = Number(counts[2]);
    showProgress();
  };

  // The wasm as it arrives goes both to the compiler and to the progress bar. The server's
  // type stays: served as anything but application/wasm it is compiled whole once it is in.
  async function instantiate(imports) {
    const response = await fetch('glimmora.wasm', { credentials: 'same-origin' });
    if (!response.ok) throw Object.assign(new Error(`HTTP ${response.status}`), { kind: 'missing' });
    downloads.wasm.total = Number(response.headers.get('Content-Length')) || 0;
    const counting = new TransformStream({
      transform(chunk, controller) {
        downloads.wasm.loaded += chunk.byteLength;
        showProgress();
        controller.enqueue(chunk);
      },
    });
    const counted = new Response(response.body.pipeThrough(counting),
      { headers: { 'Content-Type': response.headers.get('Content-Type') ?? '' } });
    if (response.headers.get('Content-Type') === 'application/wasm') {
      const streamed = await WebAssembly.instantiateStreaming(counted, imports);
      app.wasmStreamed = true;
      return streamed;
    }
    say(`glimmora.wasm is served as "${response.headers.get('Content-Type')}", not application/wasm: compiled once whole`);
    app.wasmStreamed = false;
    return WebAssembly.instantiate(await counted.arrayBuffer(), imports);
  }
  Module.instantiateWasm = (imports, receive) => {
    instantiate(imports).then(({ instance, module }) => receive(instance, module), (error) => {
      // A wasm the browser cannot compile is a damaged download as far as the player can tell.
      glimmoraLoad.fail(error.kind ?? 'damaged', 'glimmora.wasm', error.message ?? error);
    });
    return {};
  };

  document.addEventListener('glimmora-first-frame', () => {
    splash.classList.add('gone');
    setTimeout(() => splash.remove(), 400);
  });

  // --- The build kept for play with no network, and moving to a newer one ---
  let registration = null;
  let waitingWorker = null;
  let reloadDue = false;
  let controller = navigator.serviceWorker?.controller ?? null;
  const atSafePoint = () => !glimmoraPage.started || app.scene === menuScene;

  function takeOverWhenSafe() {
    if (!waitingWorker || !atSafePoint()) return;
    say('a new build is cached: switching to it');
    waitingWorker.postMessage('take-over');
    waitingWorker = null;
  }
  function reloadWhenSafe() {
    if (!reloadDue || !atSafePoint()) return;
    reloadDue = false;
    location.reload();
  }
  function watch(worker) {
    if (!worker) return;
    worker.addEventListener('statechange', () => {
      if (worker.state !== 'installed' || !navigator.serviceWorker.controller) return;
      waitingWorker = worker;
      app.updateWaiting = true;
      takeOverWhenSafe();
    });
  }

  function registerWorker() {
    if (!('serviceWorker' in navigator)) {
      say('no service worker in this browser: no play without a network');
      return;
    }
    // A page a newer worker now serves reloads into its build (at a safe point): this page's
    // files are the older build's. The very first worker takes a page of its own build.
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      const earlier = controller;
      controller = navigator.serviceWorker.controller;
      if (earlier === null) return;
      reloadDue = true;
      reloadWhenSafe();
    });
    navigator.serviceWorker.register('service-worker.js', { updateViaCache: 'none' }).then((found) => {
      registration = found;
      if (found.waiting && navigator.serviceWorker.controller) {
        waitingWorker = found.waiting;
        app.updateWaiting = true;
        takeOverWhenSafe();
      }
      watch(found.installing);
      found.addEventListener('updatefound', () => watch(found.installing));
    }, (error) => say(`no play without a network: the service worker was refused (${error.message})`));
  }
  // After the game's own downloads, which the worker's caching would otherwise slow.
  Module.postRun = [...(Module.postRun ?? []), registerWorker];
  // The 2x images came before the worker took the page, from the network: the worker keeps
  // them for play with no network. (Fetched through it, it has kept them already.)
  document.addEventListener('glimmora-sharp-art', () => {
    navigator.serviceWorker?.ready.then((ready) => new Promise((done) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => done(event.data);
      ready.active.postMessage('keep-later', [channel.port2]);
    })).then((answer) => {
      app.sharpArtKept = answer === 'kept';
      say(answer === 'kept' ? 'the 2x images are kept for play with no network' : `the 2x images are ${answer}`);
    });
  });
  // An app on a home screen is seldom closed: look for a new build each time it comes back.
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden && registration) registration.update().catch(() => {});
  });

  // --- Full screen, landscape, awake ---
  function lockLandscape() {
    if (!screen.orientation?.lock) return;
    screen.orientation.lock('landscape').then(() => say('landscape locked'),
      (error) => say(`landscape lock refused (${error.name})`));
  }
  function askFullScreen() {
    if (app.fullScreenAsked) return;
    app.fullScreenAsked = true;
    if (document.fullscreenElement || matchMedia('(display-mode: fullscreen)').matches) {
      lockLandscape();
      return;
    }
    const page = document.documentElement;
    if (!page.requestFullscreen) return;
    page.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      say('full screen');
      lockLandscape();
    }, (error) => say(`full screen refused (${error.name})`));
  }
  // Browsers grant full screen on the end of a touch or a click, not on its start.
  for (const type of ['touchend', 'mouseup']) addEventListener(type, askFullScreen, { capture: true });

  let wakeLock = null;
  let wakeLockAsked = false;
  const washing = () => app.scene === washScene;
  async function keepAwake() {
    if (!washing() || wakeLock || wakeLockAsked || document.hidden || !navigator.wakeLock) return;
    wakeLockAsked = true;
    try {
      const lock = await navigator.wakeLock.request('screen');
      wakeLock = lock;
      app.wakeLockHeld = true;
      say('screen kept awake for the wash');
      // The browser lets go when the page is hidden; keepAwake asks again when it is back.
      lock.addEventListener('release', () => {
        if (wakeLock === lock) wakeLock = null;
        app.wakeLockHeld = wakeLock !== null;
      });
      if (!washing()) letSleep();
    } catch (error) {
      say(`screen wake lock refused (${error.name})`);
    } finally {
      wakeLockAsked = false;
    }
  }
  function letSleep() {
    if (!wakeLock) return;
    const lock = wakeLock;
    wakeLock = null;
    app.wakeLockHeld = false;
    lock.release().then(() => say('screen may sleep again'), () => {});
  }
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) keepAwake();
  });

  document.addEventListener('glimmora-scene', (event) => {
    app.scene = event.detail;
    if (washing()) keepAwake();
    else letSleep();
    takeOverWhenSafe();
    reloadWhenSafe();
  });

  return app;
})();
