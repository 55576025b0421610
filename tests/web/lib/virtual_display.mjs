// A display the test runs itself: the page's clock (performance.now) and its animation frames
// come only when the test says, at the rate it says, so that a 120 Hz display gets exactly 120
// frames a virtual second on any machine. Also counts the WebGL calls that draw (draws and
// clears) a frame makes.

// The page's side, as an init script: window.virtualDisplay.
export function virtualDisplay() {
  const display = { now: performance.now(), callbacks: [], drawCalls: 0 };
  window.virtualDisplay = display;
  performance.now = () => display.now;
  let last = 0;
  window.requestAnimationFrame = (callback) => {
    display.callbacks.push({ id: ++last, callback });
    return last;
  };
  window.cancelAnimationFrame = (id) => {
    display.callbacks = display.callbacks.filter((c) => c.id !== id);
  };
  for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!type) continue;
    for (const name of ['drawArrays', 'drawElements', 'clear']) {
      const real = type.prototype[name];
      type.prototype[name] = function counted(...args) {
        display.drawCalls += 1;
        return real.apply(this, args);
      };
    }
  }
  // One frame of the display, `ms` after the last: the clock moves on, the frame's callbacks run.
  display.frame = (ms) => {
    display.now += ms;
    const due = display.callbacks;
    display.callbacks = [];
    for (const { callback } of due) callback(display.now);
  };
}

// Shows `count` frames of a `hz` display on `page`, each after the page has had its turn at
// what came in; returns for each the game's steps in it, its WebGL drawing calls and the game's
// clock after it, with the game time the frame's step (if any) took in `stepSeconds`, and
// the running scene. With `look`, also a digest of the canvas's pixels after the frame (read
// back from its drawing, which it keeps), in `picture`.
export async function displayFrames(page, hz, count, look = false) {
  return page.evaluate(async ({ ms, frames, withPicture }) => {
    const gl = withPicture ? (canvas.getContext('webgl2') ?? canvas.getContext('webgl')) : null;
    const picture = () => {
      const pixels = new Uint8Array(gl.drawingBufferWidth * gl.drawingBufferHeight * 4);
      gl.readPixels(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      let hash = 2166136261;
      let lit = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        hash = Math.imul(hash ^ (pixels[i] | (pixels[i + 1] << 8) | (pixels[i + 2] << 16)), 16777619);
        if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 30) ++lit;
      }
      return { hash, lit: lit / (pixels.length / 4) };
    };
    const out = [];
    for (let i = 0; i < frames; ++i) {
      const before = { steps: glimmoraPage.frames, calls: virtualDisplay.drawCalls, time: glimmoraPage.gameTime };
      virtualDisplay.frame(ms);
      out.push({ steps: glimmoraPage.frames - before.steps, drawCalls: virtualDisplay.drawCalls - before.calls,
        gameTime: glimmoraPage.gameTime, stepSeconds: glimmoraPage.gameTime - before.time, scene: glimmoraPage.scene,
        picture: gl ? picture() : null });
      await new Promise((next) => setTimeout(next, 0));
    }
    return out;
  }, { ms: 1000 / hz, frames: count, withPicture: look });
}
