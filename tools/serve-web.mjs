#!/usr/bin/env node
// Serves the browser build (build/web/) on 127.0.0.1, with the types browsers need (wasm is
// compiled while it streams only when served as application/wasm).
//   node tools/serve-web.mjs [PORT] [FOLDER] [--host ADDRESS]
// PORT is 8080 by default, 0 for any free one; ADDRESS 127.0.0.1 (0.0.0.0 serves the network,
// for a phone beside this machine). Imported, serveFolder(folder, port, host) starts the same
// server and resolves to it once it listens.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

export function serveFolder(folder, port = 8080, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolveListening, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolveListening(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const hostAt = args.indexOf('--host');
  const host = hostAt >= 0 ? args.splice(hostAt, 2)[1] : '127.0.0.1';
  const port = Number(args[0] ?? 8080);
  const folder = args[1] ?? join(fileURLToPath(new URL('..', import.meta.url)), 'build', 'web');
  const server = await serveFolder(folder, port, host);
  const where = server.address().port;
  // Served to the network: the addresses a phone beside this machine can open.
  const hosts = host !== '0.0.0.0' ? [host] : ['127.0.0.1', ...Object.values(networkInterfaces()).flat()
    .filter((entry) => entry.family === 'IPv4' && !entry.internal).map((entry) => entry.address)];
  console.log(`Glimmora at ${hosts.map((name) => `http://${name}:${where}/`).join(' ')} (serving ${folder}; Ctrl-C stops)`);
}
