// Keeps one build of the game in the browser's cache and serves the page from it, so the game
// opens with no network. The build step writes `build` below: every file of the build (paths
// relative to this worker's folder) with its SHA-256, and a version made from them all, which
// names the cache. A new build is a new worker: it fetches the whole new set past the HTTP
// cache and keeps it only when every file is the one its list names (a server halfway through
// a deploy fails the install, and the old build stays); it then waits until the page says the
// game is at a safe point, takes over, and deletes every other build's cache.
'use strict';

const build = /* BUILD */ { version: 'unbuilt', files: {} };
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

async function cacheWholeBuild() {
  // A cache of this name is left only by an install that failed half-way: start it afresh.
  await caches.delete(cacheName);
  try {
    const entries = Object.entries(build.files);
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

// The page posts 'take-over' once the game is at a safe point (see glimmora-app.js).
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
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
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(new URL(path, scope))) ?? fetch(request);
  })());
});
