// Keeps one build of the game in the browser's cache and serves the page from it, so the game
// opens with no network. The build step writes `build` below: every file of the build (paths
// relative to this worker's folder) with its SHA-256, and a version made from them all, which
// names the cache. A new build is a new worker: it fetches the whole new set past the HTTP
// cache and keeps it only when every file is the one its list names (a server halfway through
// a deploy fails the install, and the old build stays); it then waits until the page says the
// game is at a safe point, takes over, and deletes every other build's cache.
// The files under `later` (the 2x images, which only some screens want) are left out of the
// install; the worker keeps them once the page fetches them through it, or asks it to
// ('keep-later'), and a new build's install fetches them when the last build's cache had them.
'use strict';

const build = /* BUILD */ { version: 'unbuilt', files: {}, later: [] };
const cacheName = `glimmora-${build.version}`;
const cachePrefix = 'glimmora-';
const scope = new URL(self.registration.scope);

const hex = (buffer) => Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');

// The file at `path` as this build has it, or an error naming why not.
async function fetchChecked(path, digest) {
  const response = await fetch(new URL(path, scope), { cache: 'no-store' });
  if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
  const body = await response.arrayBuffer();
  const found = hex(await crypto.subtle.digest('SHA-256', body));
  if (found !== digest) throw new Error(`${path} is not this build's (the server holds another)`);
  // Only what the page needs of the headers: the type (wasm compiles as it streams only as
  // application/wasm) and the length the splash's progress bar counts towards.
  const headers = { 'Content-Type': response.headers.get('Content-Type') ?? 'application/octet-stream',
    'Content-Length': String(body.byteLength) };
  return new Response(body, { status: 200, headers });
}

// True when an earlier build's cache holds the files fetched later: this device wants them.
async function laterWanted() {
  for (const name of await caches.keys()) {
    if (!name.startsWith(cachePrefix) || name === cacheName) continue;
    const cache = await caches.open(name);
    for (const path of build.later) {
      if (await cache.match(new URL(path, scope))) return true;
    }
  }
  return false;
}

async function cacheWholeBuild() {
  // A cache of this name is left only by an install that failed half-way: start it afresh.
  await caches.delete(cacheName);
  try {
    const withLater = await laterWanted();
    const entries = Object.entries(build.files).filter(([path]) => withLater || !build.later.includes(path));
    const responses = await Promise.all(entries.map(([path, digest]) => fetchChecked(path, digest)));
    const cache = await caches.open(cacheName);
    await Promise.all(entries.map(([path], index) => cache.put(new URL(path, scope), responses[index])));
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(cacheWholeBuild());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

// A file of `later`, kept in this build's cache once it is the one the list names.
async function keepLater(path) {
  const cache = await caches.open(cacheName);
  const key = new URL(path, scope);
  const kept = await cache.match(key);
  if (kept) return kept;
  const response = await fetchChecked(path, build.files[path]);
  await cache.put(key, response.clone());
  return response;
}

// The page posts 'take-over' once the game is at a safe point (see glimmora-app.js), and
// 'keep-later' once it has fetched the 2x images without the worker (before it took the page).
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  if (event.data === 'keep-later') {
    event.waitUntil(Promise.all(build.later.map((path) => keepLater(path)))
      .then(() => event.ports[0]?.postMessage('kept'), (error) => event.ports[0]?.postMessage(`not kept: ${error.message}`)));
  }
  if (event.data === 'version' && event.ports[0]) event.ports[0].postMessage(build.version);
});

// The build's own files come from its cache, whatever the query (?trace and such); anything
// else the worker leaves alone, to the browser and the page's Content-Security-Policy. The
// worker itself fetches nothing but the build's own files.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let path = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  if (path === '' && request.mode === 'navigate') path = 'index.html';
  if (!Object.hasOwn(build.files, path)) return;
  if (build.later.includes(path)) {
    event.respondWith(keepLater(path).catch(() => fetch(request)));
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(new URL(path, scope))) ?? fetch(request);
  })());
});
