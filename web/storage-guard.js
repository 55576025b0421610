// Keeps the photos from being lost quietly. The page saves the game's writable folder to
// browser storage (IndexedDB, through emscripten's IDBFS) after each file the game writes;
// this guard runs those saves one at a time, and
// - when storage is full or refused, says so over the game (a line that taps pass through, so
//   the booth plays on) and in the console. Storage is left as it was: a save is one
//   IndexedDB transaction, whole or not at all, so no half photo is kept; the photo stays in
//   the game's folder for this visit (to share now) and the next save tries to keep it again.
// - when the first photo of a visit is kept, asks the browser to keep the storage for good
//   (`navigator.storage.persist()`: browsers otherwise clear a site's storage under pressure,
//   Safari after some weeks without a visit) and reports the answer in the console.
// - when a save has not finished `saveSeconds` after it began (a storage that never answers,
//   as some browsers' does near its quota), gives it up: its transactions are aborted, so no
//   half photo is kept and the next save is not held behind it; the player is told over the
//   game as for a full storage, in words of its own.
// IDBFS reports a failed request, but not a transaction the browser aborts as it commits,
// which is how a full storage shows: the guard watches the transactions itself.
// Loaded after glimmora-page.js, whose Module it adds a step to before the folder is mounted.
'use strict';

const glimmoraStorage = (() => {
  const kMessageSeconds = 8;
  const say = (line) => console.log(`glimmora: ${line}`);
  const storage = {
    saves: 0,            // saves of the folder that finished, kept or not
    failures: 0,         // saves that storage refused or that were given up
    lastError: null,     // the name of the last refusal ('QuotaExceededError', ...), or null
    persisted: null,     // the browser's answer to persist(), once asked
    // A save of the folder takes well under a second; one still going after this long is stuck.
    saveSeconds: 20,
  };

  let running = null;    // the save in progress: { done: [callbacks], photo, transactions, timer }
  let queued = [];       // callbacks of saves asked for while one ran: one more save covers them
  let persistAsked = false;
  let message = null;
  let messageTimer = 0;

  // The readwrite transactions of the folder's database report their aborts to the save.
  function watchDatabase(db) {
    if (db.glimmoraWatched) return;
    db.glimmoraWatched = true;
    const begin = db.transaction.bind(db);
    db.transaction = (...args) => {
      const transaction = begin(...args);
      if (args[1] === 'readwrite') {
        const save = running;
        save?.transactions.push(transaction);
        transaction.addEventListener('abort', () => {
          if (save) finish(save, transaction.error ?? new DOMException('the save was aborted', 'AbortError'));
        });
      }
      return transaction;
    };
  }

  function watchIdbfs(FS) {
    const idbfs = FS.filesystems.IDBFS;
    const getDB = idbfs.getDB;
    idbfs.getDB = (name, callback) => getDB(name, (error, db) => {
      if (db) watchDatabase(db);
      callback(error, db);
    });
  }
  Module.preRun = [(() => watchIdbfs(Module.FS)), ...(Module.preRun ?? [])];

  function showMessage(key) {
    if (!message) {
      message = document.createElement('div');
      message.id = 'storage-message';
      message.setAttribute('role', 'status');
      message.setAttribute('aria-live', 'polite');
      document.body.append(message);
    }
    message.textContent = `${glimmoraText.get(key)} ${glimmoraText.get('storagePlayOn')}`;
    message.hidden = false;
    clearTimeout(messageTimer);
    messageTimer = setTimeout(() => {
      message.hidden = true;
    }, kMessageSeconds * 1000);
  }

  function askToPersist() {
    if (persistAsked) return;
    persistAsked = true;
    if (!navigator.storage?.persist) {
      say('this browser cannot be asked to keep its storage: it may clear the photos when space runs low');
      return;
    }
    navigator.storage.persist().then((granted) => {
      storage.persisted = granted;
      say(granted ? 'storage persistence granted: the browser keeps the photos'
        : 'storage persistence refused: the browser may clear the photos when space runs low');
    }, (error) => say(`storage persistence could not be asked for (${error.name})`));
  }

  // What the console and the player are told of a save that failed with `name`.
  const failures = {
    QuotaExceededError: { line: () => 'storage is full', key: 'storageFull' },
    TimeoutError: { line: () => `storage did not answer in ${storage.saveSeconds} s`, key: 'storageStuck' },
  };
  const refusal = { line: () => 'storage refused it', key: 'storageRefused' };

  function finish(save, error) {
    if (running !== save) return;
    running = null;
    clearTimeout(save.timer);
    storage.saves += 1;
    if (error) {
      storage.failures += 1;
      storage.lastError = error.name ?? String(error);
      const failure = failures[storage.lastError] ?? refusal;
      // The player is told of a photo, the one thing they just made; the game's other files
      // (its sticker book) only in the console.
      say(`${save.photo ? 'the photo' : 'the game\'s files'} could not be kept in browser storage: ` +
        `${failure.line()} (${storage.lastError})`);
      if (save.photo) showMessage(failure.key);
    } else {
      storage.lastError = null;
      if (save.photo) askToPersist();
    }
    for (const done of save.done) done(error);
    if (queued.length > 0) {
      const next = queued;
      queued = [];
      start(Module.FS, next);
    }
  }

  // A stuck save is aborted: storage keeps what it had, and the abort frees it for the next.
  // Its own late answer (the abort's error) then finds another save running, or none.
  function giveUp(save) {
    if (running !== save) return;
    for (const transaction of save.transactions) {
      try {
        transaction.abort();
      } catch {
        // Already over: nothing of it is left to stop.
      }
    }
    finish(save, new DOMException(`the save did not finish in ${storage.saveSeconds} s`, 'TimeoutError'));
  }

  function start(FS, callbacks) {
    const save = {
      done: callbacks.map((c) => c.done),
      photo: callbacks.some((c) => c.photo),
      transactions: [],  // its readwrite transactions, to abort if it sticks
      timer: 0,
    };
    running = save;
    save.timer = setTimeout(() => giveUp(save), storage.saveSeconds * 1000);
    FS.syncfs(false, (error) => finish(save, error ?? null));
  }

  // Saves the writable folder to storage, after the save under way if there is one; `done`
  // gets null once the folder is kept, else the error. `path` is the file just written.
  storage.save = (FS, path, done) => {
    const request = { done, photo: /\.png$/i.test(path ?? '') };
    if (running) queued.push(request);
    else start(FS, [request]);
  };

  return storage;
})();
