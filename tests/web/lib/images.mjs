// Pictures compared between the browser's WebGL drawing and the desktop's software drawing of
// the same moments: decoded PNGs, and how far apart two of the same size are.
import { readFileSync } from 'node:fs';
import pngjs from 'pngjs';

export function decodePng(bytes) {
  return pngjs.PNG.sync.read(Buffer.isBuffer(bytes) ? bytes : readFileSync(bytes));
}

// `png` scaled to `width` x `height` by averaging the pixels each output pixel covers (whole
// pixels, nearest edges): a larger photo brought to another's size to be compared.
export function resized(png, width, height) {
  const data = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y += 1) {
    const y0 = Math.floor((y * png.height) / height);
    const y1 = Math.max(y0 + 1, Math.floor(((y + 1) * png.height) / height));
    for (let x = 0; x < width; x += 1) {
      const x0 = Math.floor((x * png.width) / width);
      const x1 = Math.max(x0 + 1, Math.floor(((x + 1) * png.width) / width));
      const sum = [0, 0, 0, 0];
      for (let sy = y0; sy < y1; sy += 1) {
        for (let sx = x0; sx < x1; sx += 1) {
          for (let c = 0; c < 4; c += 1) sum[c] += png.data[(sy * png.width + sx) * 4 + c];
        }
      }
      const n = (y1 - y0) * (x1 - x0);
      for (let c = 0; c < 4; c += 1) data[(y * width + x) * 4 + c] = Math.round(sum[c] / n);
    }
  }
  return { width, height, data };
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
