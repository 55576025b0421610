// The browser's wash frame against the WebGL floor of the same canvas, in headless Chromium
// (SwiftShader), at a phone's pixel ratios of 1 and 2.625, in one run.
//
//   GLIMMORA_WEB_CACHE=/work/web-cache tools/web.sh      # the page, into build/web
//   node bench/web/wash_frame.mjs [--ratios=1,2.625] [--floor-frames=120]
//
// For each ratio the page plays the road of car 1 (tests/wash/data/wash_car1.script) by touch
// up to the foam gun, then times the game's frames while the foam goes on over the car: each
// animation frame in which the game stepped, from the start of its callback until WebGL has
// finished its work (a pixel read back), so that SwiftShader's drawing is counted, not only the calls.
// Then the game is held and the floor runs on the same page: one textured quad over a canvas
// of the very drawing-buffer size and attributes, drawn and finished each animation frame, timed
// the same way. Prints medians with the 10th and 90th percentiles, and the ratio of medians.
// Not a test: figures depend on the machine; compare two of them only within one run.
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveFolder } from '../../tools/serve-web.mjs';
import { launchChromium } from '../../tests/web/lib/chromium_path.mjs';
import { phoneInitScript } from '../../tests/web/lib/page.mjs';
import { cdpTouch, playScript, readScript } from '../../tests/web/lib/road.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
// The browser driver the web tests install (tests/web/package.json).
const requireFromTests = createRequire(join(root, 'tests/web/package.json'));
const playwright = await import(requireFromTests.resolve('playwright-core'));
const chromium = playwright.chromium ?? playwright.default.chromium;

const option = (name, fallback) => {
  const found = process.argv.find((arg) => arg.startsWith(`--${name}=`));
  return found ? found.slice(name.length + 3) : fallback;
};
const ratios = option('ratios', '1,2.625').split(',').map(Number);
const floorFrames = Number(option('floor-frames', '120'));
const pageDir = process.env.GLIMMORA_WEB_PAGE ?? join(root, 'build/web');
const phone = { width: 915, height: 412 };
// Script seconds: the foam gun is taken up at 41.5 s and held over the car until about 48 s.
const kFoamFrom = 42.5;
const kFoamTo = 46.5;

// The page's side: each animation frame's callbacks timed to the end of WebGL's work, and the
// game's frames held back on request (so that the floor runs alone).
function frameClock() {
  const clock = { recording: false, holding: false, held: [], frames: [] };
  window.frameClock = clock;
  const realFrame = window.requestAnimationFrame.bind(window);
  const glOf = (canvas) => canvas && (canvas.getContext('webgl2') ?? canvas.getContext('webgl'));
  // Reading a pixel back waits until every drawing call before it has been carried out, which
  // gl.finish alone does not promise of a browser's GPU process.
  const pixel = new Uint8Array(4);
  const settle = (gl) => gl?.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  window.requestAnimationFrame = (callback) => {
    if (clock.holding) {
      clock.held.push(callback);
      return 0;
    }
    return realFrame((time) => {
      const game = typeof glimmoraPage === 'undefined' ? null : glimmoraPage;
      const steps = game ? game.frames : 0;
      const start = performance.now();
      callback(time);
      if (!clock.recording) return;
      const stepped = game !== null && game.frames > steps;
      if (stepped) settle(glOf(document.getElementById('canvas')));
      const ms = performance.now() - start;
      if (stepped) clock.frames.push({ ms, scene: game.scene });
    });
  };
  // One full-canvas textured quad a frame on a canvas of `width` x `height` pixels, with the
  // game's context attributes; resolves to the frames' times in ms.
  clock.floor = (width, height, attributes, count) => new Promise((done) => {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.style.cssText = 'position:fixed;left:0;top:0;width:100vw;height:100vh;z-index:10';
    document.body.appendChild(canvas);
    const gl = canvas.getContext(attributes.webgl2 ? 'webgl2' : 'webgl', attributes);
    const shader = (type, text) => {
      const made = gl.createShader(type);
      gl.shaderSource(made, text);
      gl.compileShader(made);
      return made;
    };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER,
      'attribute vec2 p; varying vec2 uv; void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }'));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      'precision mediump float; varying vec2 uv; uniform sampler2D t; void main() { gl_FragColor = texture2D(t, uv); }'));
    gl.linkProgram(program);
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    const where = gl.getAttribLocation(program, 'p');
    gl.enableVertexAttribArray(where);
    gl.vertexAttribPointer(where, 2, gl.FLOAT, false, 0, 0);
    const pixels = new Uint8Array(width * height * 4);
    for (let i = 0; i < pixels.length; ++i) pixels[i] = (i * 2654435761) >>> 24;
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.viewport(0, 0, width, height);
    settle(gl);
    const times = [];
    const next = () => {
      const start = performance.now();
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      settle(gl);
      times.push(performance.now() - start);
      if (times.length < count + 1) {
        realFrame(next);
        return;
      }
      canvas.remove();
      done(times.slice(1));  // the first draw also readies the program
    };
    realFrame(next);
  });
}

function describe(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * (sorted.length - 1) + 0.5))];
  return { median: at(0.5), p10: at(0.1), p90: at(0.9), count: sorted.length };
}
const text = (d) => `${d.median.toFixed(2)} ms (p10 ${d.p10.toFixed(2)}, p90 ${d.p90.toFixed(2)}, ${d.count} frames)`;

const server = await serveFolder(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium(chromium);
const events = readScript(join(root, 'tests/wash/data/wash_car1.script')).filter((e) => e.kind !== 'screenshot');
const lines = [];
try {
  for (const ratio of ratios) {
    const context = await browser.newContext({ viewport: phone, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
    await context.addInitScript(phoneInitScript);
    await context.addInitScript(frameClock);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const cdp = await context.newCDPSession(page);
    await page.goto(`${url}?mute`);
    await page.waitForFunction(() => glimmoraPage.firstFrameAt !== null, null, { timeout: 60000, polling: 100 });
    const toFoam = events.filter((e) => e.time < kFoamFrom);
    const inFoam = events.filter((e) => e.time >= kFoamFrom && e.time < kFoamTo);
    console.log(`ratio ${ratio}: playing the road up to the foam (${toFoam.length} touches)`);
    await playScript(page, cdpTouch(cdp), toFoam, phone, async () => {});
    await page.evaluate(() => { frameClock.recording = true; });
    await playScript(page, cdpTouch(cdp), inFoam, phone, async () => {}, toFoam[toFoam.length - 1].time);
    const washed = await page.evaluate(() => {
      frameClock.recording = false;
      frameClock.holding = true;
      return frameClock.frames;
    });
    const canvasSize = await page.evaluate(() => {
      const gl = canvas.getContext('webgl2') ?? canvas.getContext('webgl');
      return { width: gl.drawingBufferWidth, height: gl.drawingBufferHeight,
        attributes: { ...gl.getContextAttributes(), webgl2: gl instanceof WebGL2RenderingContext } };
    });
    const floor = await page.evaluate(({ width, height, attributes, count }) =>
      frameClock.floor(width, height, attributes, count), { ...canvasSize, count: floorFrames });
    const scenes = [...new Set(washed.map((f) => f.scene))];
    const wash = describe(washed.filter((f) => f.scene === 'CarWashView').map((f) => f.ms));
    const floorFigures = describe(floor);
    lines.push(`ratio ${ratio}: canvas ${canvasSize.width} x ${canvasSize.height} (scenes timed: ${scenes.join(', ')})`);
    lines.push(`  wash mid-foam ${text(wash)}`);
    lines.push(`  WebGL floor   ${text(floorFigures)}`);
    lines.push(`  wash / floor  ${(wash.median / floorFigures.median).toFixed(2)} x (goal <= 3 x)`);
    if (errors.length > 0) lines.push(`  page errors: ${errors.join('; ')}`);
    console.log(lines.slice(-4).join('\n'));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`\nthe wash frame against the WebGL floor, headless Chromium (SwiftShader), ${phone.width} x ${phone.height} CSS pixels`);
console.log(lines.join('\n'));
