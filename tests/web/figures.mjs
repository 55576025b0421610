// Figures of the browser build for its notes, not a test (nothing here fails on a number):
// the download, every file of build/web raw and gzip-compressed (as a server would send it):
// the first download (all but the 2x images) and the 2x set a sharp screen fetches after it;
// and the time from navigation to the game's first frame (the main menu) in headless
// Chromium on a landscape phone's screen, served on 127.0.0.1: cold (a new profile each time:
// nothing cached, no service worker) and warm (a reload of a page whose service worker holds
// the build). Medians of RUNS (5) with their spread.
//   node tests/web/figures.mjs [RUNS]      (after tools/web.sh)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { builtList, controllingVersion, firstFrame, openPhone, pageDir, serve } from './lib/installed.mjs';

const runs = Number(process.argv[2] ?? 5);

const built = builtList(pageDir);
const later = built.later ?? [];
const sets = {
  'first download': [...Object.keys(built.files).filter((file) => !later.includes(file)), 'service-worker.js'],
  '2x set, after the first frame': later,
};
const mb = (bytes) => (bytes / 1e6).toFixed(2);
for (const [label, files] of Object.entries(sets)) {
  let raw = 0;
  const gzipped = { 6: 0, 9: 0 };
  for (const file of files) {
    const bytes = readFileSync(join(pageDir, file));
    raw += bytes.length;
    for (const level of Object.keys(gzipped)) gzipped[level] += gzipSync(bytes, { level: Number(level) }).length;
  }
  console.log(`${label}: ${files.length} files, ${mb(raw)} MB; gzip-compressed ${mb(gzipped[6])} MB (level 6, `
    + `a server's usual), ${mb(gzipped[9])} MB (level 9)`);
}

const firstFrameMs = (page) => page.evaluate(() => glimmoraPage.firstFrameAt);
const summary = (label, times) => {
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  console.log(`${label}: median ${median.toFixed(0)} ms, from ${sorted[0].toFixed(0)} to ${sorted.at(-1).toFixed(0)} ms `
    + `(${sorted.map((t) => t.toFixed(0)).join(', ')})`);
};

const { server, url } = await serve(pageDir);
try {
  const cold = [];
  for (let run = 0; run < runs; run += 1) {
    const phone = await openPhone();
    await phone.page.goto(url);
    await firstFrame(phone.page);
    cold.push(await firstFrameMs(phone.page));
    await phone.close();
  }
  summary('first menu frame, cold', cold);

  const phone = await openPhone();
  await phone.page.goto(url);
  await firstFrame(phone.page);
  await controllingVersion(phone.page);
  const warm = [];
  for (let run = 0; run < runs; run += 1) {
    await phone.page.reload();
    await firstFrame(phone.page);
    warm.push(await firstFrameMs(phone.page));
  }
  await phone.close();
  summary('first menu frame, warm (service worker)', warm);
} finally {
  server.close();
}
