// Pictures compared between the browser's WebGL drawing and the desktop's software drawing of
// the same moments: decoded PNGs, and how far apart two of the same size are.
import { readFileSync } from 'node:fs';
import pngjs from 'pngjs';

export function decodePng(bytes) {
  return pngjs.PNG.sync.read(Buffer.isBuffer(bytes) ? bytes : readFileSync(bytes));
}

// How two pictures of one size differ, on their colours (alpha ignored): the mean absolute
// difference per channel (0..255) and the share of pixels where some channel differs by more
// than `far` (renderers differ by a few steps at edges; a missing or moved sprite by much more).
export function difference(a, b, far = 64) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`pictures of different sizes: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  let sum = 0;
  let farPixels = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c += 1) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > far) farPixels += 1;
  }
  const pixels = a.width * a.height;
  return { mean: sum / (pixels * 3), farShare: farPixels / pixels };
}
