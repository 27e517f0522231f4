// Running the checker: starts the worker (from worker.js when the page is
// served, from the script embedded in the single page file otherwise), hands
// it each check, and turns every way it can fail into words that say what
// happened and what to do.
'use strict';

(function (Kavelo) {
  const kLoadTimeout = 60000;

  const texts = {
    noWorker: 'This browser does not let the page start its checker (a background task, a "web worker"). ' +
      'Open the page in a current Chrome, Edge or Firefox.',
    noWasm: 'This browser cannot run the checker: WebAssembly is missing or turned off. ' +
      'Open the page in a current Chrome, Edge or Firefox, or ask whoever looks after this computer to allow WebAssembly.',
    servedFromFile: 'This copy of the page (index.html) only works from a web server. ' +
      'Open KaveloXmlCheck.html instead: it works straight from its folder, by double-click.',
    notStarted: 'The checker did not start in this browser. Reload the page; if that does not help, ' +
      'open it in a current Chrome, Edge or Firefox.',
    outOfMemory: 'The browser ran out of memory for this check. Close other tabs and check again, ' +
      'or check a file this large with the command line program KaveloXmlCheck.',
    stopped: 'The check stopped in the browser before it ended. Check again; if it happens again, ' +
      'check the file with the command line program KaveloXmlCheck.',
  };

  function embedded() {
    return window.KaveloEmbedded || null;
  }

  // Why the checker cannot run here at all, or null.
  function problemAtStart() {
    if (typeof Worker === 'undefined') return texts.noWorker;
    if (typeof WebAssembly !== 'object') return texts.noWasm;
    if (!embedded() && location.protocol === 'file:') return texts.servedFromFile;
    return null;
  }

  function detail(message) {
    return message ? ' (the browser says: ' + message + ')' : '';
  }

  function failureText(m) {
    if (m.name === 'FileChanged' || m.name === 'NotReadableError' || m.name === 'NotFoundError') {
      return m.fileName ? Kavelo.files.changed(m.fileName).message
        : 'A file changed on disk while it was checked: choose it again.';
    }
    if (/out of memory|memory access out of bounds|Cannot enlarge memory|OOM|Array buffer allocation failed/i
      .test(m.message || '')) return texts.outOfMemory;
    if (m.stage === 'load') return texts.notStarted + detail(m.message);
    return texts.stopped + detail(m.message);
  }

  function newWorker() {
    const e = embedded();
    if (!e) return new Worker('worker.js');
    const url = URL.createObjectURL(new Blob([e.worker], { type: 'text/javascript' }));
    const worker = new Worker(url);
    URL.revokeObjectURL(url);
    return worker;
  }

  // The runner keeps one worker, started at once so that a browser that
  // cannot run it says so before the first check. Each kind of answer (the
  // module loaded, a check done, a page of problems) goes to whoever waits
  // for that kind; a failure of the worker to all who wait.
  function create() {
    let worker = null;
    let loaded = null;
    const waiting = { loaded: null, done: null, problems: null };

    function fail(m) {
      if (worker) worker.terminate();
      worker = null;
      loaded = null;
      for (const kind of Object.keys(waiting)) {
        const w = waiting[kind];
        waiting[kind] = null;
        if (w) w.reject(Object.assign(new Error(failureText(m)), { name: m.name || 'Failed', fileName: m.fileName }));
      }
    }

    function wait(kind, progress) {
      return new Promise((resolve, reject) => {
        if (waiting[kind]) waiting[kind].reject(new Error('replaced by a newer request'));
        waiting[kind] = { resolve, reject, progress };
      });
    }

    function start() {
      if (loaded) return loaded;
      try {
        worker = newWorker();
      } catch (error) {
        return Promise.reject(new Error(texts.noWorker + detail(error.message)));
      }
      const timer = setTimeout(() => fail({ stage: 'load', message: 'no answer within a minute' }), kLoadTimeout);
      worker.onmessage = (event) => {
        const m = event.data;
        if (m.type === 'failed') {
          fail(m);
          return;
        }
        const w = waiting[m.type === 'progress' ? 'done' : m.type];
        if (m.type === 'progress') {
          if (w && w.progress) w.progress(m.consumed, m.total);
          return;
        }
        waiting[m.type] = null;
        if (w) w.resolve(m);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        fail({ stage: waiting.done ? 'check' : 'load', message: event.message || '' });
      };
      loaded = wait('loaded');
      loaded.then(() => clearTimeout(timer), () => clearTimeout(timer));
      loaded.catch(() => {});
      const e = embedded();
      worker.postMessage({ type: 'load', embedded: e ? e.wasm : null });
      return loaded;
    }

    // request: { args, files, jsonReportPath, stdoutIsJson, total }; resolves
    // with the worker's result.
    async function run(request, progress) {
      await start();
      const answer = wait('done', progress);
      worker.postMessage(Object.assign({ type: 'check' }, request));
      return answer;
    }

    // Asks the worker for part of the last check's problems.
    async function problems(from, count) {
      await start();
      const answer = wait('problems');
      worker.postMessage({ type: 'problems', from, count });
      return answer;
    }

    return { start, run, problems };
  }

  Kavelo.runner = { create, problemAtStart, texts };
})(window.Kavelo = window.Kavelo || {});
