// The grown-ups' gate (web/parental-gate.js) as a test meets it: what it shows, and a grown-up
// who reads its numbers and taps its keys. Nothing here skips the gate: every answer is typed
// on the gate's own keys by taps (or clicks) at their places on the screen, as a person would.
//
// A driver is { evaluate(fn, arg), tap(x, y) }: `evaluate` runs `fn(arg)` in the page and
// resolves to its (JSON) result, `tap` is one finger's tap (or a click) at CSS pixels of the
// viewport. `touchDriver` and `mouseDriver` make one from a Playwright page; another browser's
// driver (WebDriver actions, say) needs only those two functions.
//
//   const passed = await passParentalGate(touchDriver(page, cdp));   // after a share tap
//   await closeParentalGate(mouseDriver(page));

// A finger through the DevTools protocol's touch input (`cdp`, a CDP session of `page`).
export function touchDriver(page, cdp) {
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    tap: async (x, y) => {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 2 }] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    },
  };
}

export function mouseDriver(page) {
  return { evaluate: (fn, arg) => page.evaluate(fn, arg), tap: (x, y) => page.mouse.click(x, y) };
}

// The gate as it shows now: { open, title, reason, question, entered (filled slots), words (the
// page's words for 0..9), keys: [{ digit, x, y, width, height }], cancel: { x, y, width, height } },
// each box in CSS pixels of the viewport; { open: false } when it is not up.
export function gateOnScreen(driver) {
  return driver.evaluate(() => {
    const root = document.getElementById('parental-gate');
    if (typeof glimmoraGate === 'undefined' || !glimmoraGate.open || !root || root.hidden) return { open: false };
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    };
    const text = (id) => document.getElementById(id).textContent;
    return {
      open: true,
      title: text('parental-gate-title'),
      reason: text('parental-gate-reason'),
      question: text('parental-gate-question'),
      entered: root.querySelectorAll('.gate-slot.filled').length,
      words: glimmoraText.get('digits'),
      keys: Array.from(root.querySelectorAll('.gate-key'), (key) => ({ digit: Number(key.textContent), ...box(key) })),
      cancel: box(document.getElementById('parental-gate-cancel')),
    };
  });
}

// Polls `check` (an async predicate) until it holds; throws `what` after `ms`.
async function until(check, what, ms = 20000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`the grown-ups' gate: ${what}`);
    await new Promise((next) => setTimeout(next, 50));
  }
}

// Waits for the gate to be up and returns what it shows.
export async function waitForGate(driver, ms) {
  return until(async () => {
    const gate = await gateOnScreen(driver);
    return gate.open ? gate : null;
  }, 'it did not open', ms);
}

export async function waitForGateClosed(driver, ms) {
  await until(async () => !(await gateOnScreen(driver)).open, 'it did not close', ms);
}

// The digits a reader takes from the question ("seven, two, four" with `words` for 0..9).
export function digitsOf(question, words) {
  return question.split(',').map((word) => {
    const digit = words.indexOf(word.trim());
    if (digit < 0) throw new Error(`the grown-ups' gate asks for "${word.trim()}", which is no digit word`);
    return digit;
  });
}

const centre = (box) => [box.x + box.width / 2, box.y + box.height / 2];

// Taps the gate's keys for `digits`, each once the one before has shown in the entered slots;
// resolves once the answer is taken.
export async function typeOnGate(driver, digits) {
  for (const [i, digit] of digits.entries()) {
    const gate = await waitForGate(driver);
    const key = gate.keys.find((k) => k.digit === digit);
    await driver.tap(...centre(key));
    // The last key of an answer empties the slots (new numbers) or closes the gate.
    const took = i < digits.length - 1 ? (g) => g.open && g.entered === i + 1 : (g) => !g.open || g.entered === 0;
    await until(async () => took(await gateOnScreen(driver)), `key ${digit} did not take`);
  }
}

// Passes the gate as a grown-up does: reads the numbers, taps them. Resolves once it closed;
// returns the digits typed.
export async function passParentalGate(driver) {
  const gate = await waitForGate(driver);
  const digits = digitsOf(gate.question, gate.words);
  const passedBefore = await driver.evaluate(() => glimmoraGate.passed);
  await typeOnGate(driver, digits);
  await until(async () => (await driver.evaluate(() => glimmoraGate.passed)) > passedBefore, 'the answer was not taken');
  return digits;
}

// Closes the gate with its "back to the game" button.
export async function closeParentalGate(driver) {
  const gate = await waitForGate(driver);
  await driver.tap(...centre(gate.cancel));
  await waitForGateClosed(driver);
}
