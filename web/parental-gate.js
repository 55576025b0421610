// The grown-ups' gate: before the page hands anything out of the game (a photo to the share
// sheet or to a download), it asks for a short task over the game that a young child cannot
// do by chance and a reader does in seconds: three numbers written in words ("seven, two,
// four"), tapped on a keypad of big keys. Three wrong answers close the gate, as its "back to
// the game" button, Escape and the browser's back button do; the game then simply goes on.
// Touch, mouse and keyboard all work; the words come from the page's table (page-text.js).
//
// The game's own buttons never meet the gate: only the host's share asks for it, through
// `glimmoraGate.ask()`, which resolves to true once the gate is passed and false when it is
// closed. A test passes it as a grown-up would, by reading the words and tapping the keys
// (tests/web/parental_gate.mjs).
// Loaded before glimmora-page.js, so that a back button pressed while the gate is up closes
// the gate instead of reaching the game.
'use strict';

const glimmoraGate = (() => {
  const kDigits = 3;     // numbers asked for at a time
  const kTries = 3;      // wrong answers before the gate closes
  const gate = {
    open: false,
    opened: 0,           // how often the gate has been shown, passed and closed
    passed: 0,
    cancelled: 0,
  };

  let root = null;
  let reason = null;
  let question = null;
  let slots = [];
  let keys = [];
  let cancelButton = null;
  let answer = [];
  let typed = [];
  let tries = 0;
  let settle = null;
  // A click counts only from a press that began on the gate: the finger that tapped the game's
  // share button is still down when the gate opens, and its click lands wherever it was.
  let pressedOnGate = false;

  const element = (tag, id, className) => {
    const made = document.createElement(tag);
    if (id) made.id = id;
    if (className) made.className = className;
    return made;
  };

  function build() {
    root = element('div', 'parental-gate');
    root.hidden = true;
    root.setAttribute('role', 'dialog');
    root.setAttribute('aria-modal', 'true');
    root.setAttribute('aria-labelledby', 'parental-gate-title');
    root.setAttribute('aria-describedby', 'parental-gate-reason');
    const card = element('div', null, 'gate-card');
    const title = element('h1', 'parental-gate-title');
    title.textContent = glimmoraText.get('gateTitle');
    reason = element('p', 'parental-gate-reason');
    question = element('p', 'parental-gate-question');
    question.setAttribute('aria-live', 'polite');
    const entered = element('div', 'parental-gate-entered');
    entered.setAttribute('aria-hidden', 'true');
    slots = Array.from({ length: kDigits }, () => entered.appendChild(element('span', null, 'gate-slot')));
    const pad = element('div', 'parental-gate-keys');
    pad.setAttribute('role', 'group');
    pad.setAttribute('aria-label', glimmoraText.get('gateKeysLabel'));
    keys = [1, 2, 3, 4, 5, 6, 7, 8, 9, 0].map((digit) => {
      const key = element('button', null, 'gate-key');
      key.type = 'button';
      key.textContent = String(digit);
      key.dataset.digit = String(digit);
      key.addEventListener('click', (event) => {
        if (clickCounts(event)) enter(digit);
      });
      return pad.appendChild(key);
    });
    cancelButton = element('button', 'parental-gate-cancel');
    cancelButton.type = 'button';
    cancelButton.textContent = glimmoraText.get('gateCancel');
    cancelButton.addEventListener('click', (event) => {
      if (clickCounts(event)) finish(false);
    });
    card.append(title, reason, question, entered, pad, cancelButton);
    root.append(card);
    root.addEventListener('pointerdown', () => {
      pressedOnGate = true;
    });
    // What happens on the gate stays off the game's canvas and off the page's own handlers.
    for (const type of ['contextmenu', 'dblclick']) root.addEventListener(type, (event) => event.preventDefault());
    document.body.append(root);
  }

  // A keyboard's click (Enter or Space on a focused key) has no press on the page.
  const clickCounts = (event) => gate.open && (pressedOnGate || event.detail === 0);

  // Three different digits, from the browser's random numbers.
  function pickAnswer() {
    const left = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9];
    const picked = [];
    const random = new Uint32Array(kDigits);
    crypto.getRandomValues(random);
    for (let i = 0; i < kDigits; i += 1) picked.push(left.splice(random[i] % left.length, 1)[0]);
    return picked;
  }

  function ask(again) {
    answer = pickAnswer();
    typed = [];
    const words = glimmoraText.get('digits');
    reason.textContent = glimmoraText.get(again ? 'gateAgain' : 'gateShare');
    question.textContent = answer.map((digit) => words[digit]).join(', ');
    showTyped();
  }

  function showTyped() {
    slots.forEach((slot, i) => slot.classList.toggle('filled', i < typed.length));
  }

  function enter(digit) {
    typed.push(digit);
    showTyped();
    if (typed.length < kDigits) return;
    if (typed.every((d, i) => d === answer[i])) {
      finish(true);
      return;
    }
    tries += 1;
    if (tries >= kTries) {
      finish(false);
      return;
    }
    ask(true);
  }

  function finish(passed) {
    if (!gate.open) return;
    gate.open = false;
    root.hidden = true;
    if (passed) gate.passed += 1;
    else gate.cancelled += 1;
    if (root.contains(document.activeElement)) document.activeElement.blur();
    console.log(`glimmora: the grown-ups' gate was ${passed ? 'passed' : 'closed'}`);
    const done = settle;
    settle = null;
    done(passed);
  }

  // Keys while the gate is up are the gate's: digits type, Backspace takes one back, Escape
  // closes it; none reaches the game (whose back key is Escape or Backspace).
  function onKey(event) {
    if (!gate.open) return;
    event.stopImmediatePropagation();
    if (event.type !== 'keydown' || event.repeat) return;
    if (/^[0-9]$/.test(event.key)) {
      event.preventDefault();
      enter(Number(event.key));
    } else if (event.key === 'Backspace') {
      event.preventDefault();
      typed.pop();
      showTyped();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      finish(false);
    }
  }
  for (const type of ['keydown', 'keyup', 'keypress']) addEventListener(type, onKey, { capture: true });

  // The browser's back button closes the gate; the page's history entry, which turns the
  // button into the game's back key, is put back as the page itself would.
  addEventListener('popstate', (event) => {
    if (!gate.open) return;
    event.stopImmediatePropagation();
    history.pushState({ glimmora: 'back' }, '');
    finish(false);
  });

  // Shows the gate; resolves to whether it was passed. One gate at a time: asked again while
  // it is up, the second asker is refused at once.
  gate.ask = () => {
    if (gate.open) return Promise.resolve(false);
    if (!root) build();
    gate.open = true;
    gate.opened += 1;
    tries = 0;
    pressedOnGate = false;
    ask(false);
    root.hidden = false;
    console.log('glimmora: the grown-ups\' gate is shown');
    return new Promise((resolve) => {
      settle = resolve;
    });
  };

  return gate;
})();
