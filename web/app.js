// The page: the form and its choices, files dropped anywhere, the check and
// its progress, and the result: the banner, the report, the problems and the
// download. Each part's work is done by its own module (command_line.js,
// files.js, runner.js, report_view.js, problem_view.js).
'use strict';

(function (Kavelo) {
  const $ = (id) => document.getElementById(id);
  const form = $('form');
  const fileInput = $('file');
  const articlesInput = $('articles-file');
  const typeSelect = $('type');
  const langSelect = $('lang');
  const formatSelect = $('format');
  const checkButton = $('check');
  const commandLine = $('command-line');
  const progressBox = $('progress-box');
  const progress = $('progress');
  const progressText = $('progress-text');
  const banner = $('banner');
  const resultLine = $('result-line');
  const exitCodeBox = $('exit-code');
  const download = $('download');
  const messages = $('messages');
  const report = $('report');

  const windows = Kavelo.commandLine.onWindows();
  const runner = Kavelo.runner.create();
  const problems = Kavelo.problemView.create($('problems'), runner);
  // Where each chosen file came from, to read it again at the next check.
  const sources = { file: null, articles: null };
  let downloadUrl = null;
  let running = false;
  let unusable = ''; // why the check cannot run in this browser
  let shownRun = 0; // the run whose result is on the page; a newer one stops its drawing

  function choices() {
    return {
      file: sources.file && sources.file.file,
      articles: sources.articles && sources.articles.file,
      type: typeSelect.value,
      lang: langSelect.value,
      format: formatSelect.value,
    };
  }

  function showCommandLine() {
    const r = Kavelo.commandLine.build(choices());
    commandLine.textContent = r ? Kavelo.commandLine.shown(r.args, windows) : '';
    checkButton.disabled = Boolean(unusable) || running || !r;
  }

  function showArticlesField() {
    const sets = typeSelect.value === 'hardware-sets';
    articlesInput.disabled = !sets;
    $('articles-field').classList.toggle('disabled', !sets);
  }

  function showMessage(text) {
    messages.textContent = text;
    messages.hidden = !text;
  }

  // What the page shows of a check goes when the files change.
  function clearResult() {
    shownRun++;
    report.textContent = '';
    delete report.dataset.state;
    delete report.dataset.checkerMs;
    banner.hidden = true;
    exitCodeBox.textContent = '';
    progressBox.hidden = true;
    showMessage(unusable);
    problems.clear();
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
    download.removeAttribute('href');
    download.hidden = true;
  }

  async function fileChosen(slot, source) {
    sources[slot] = source;
    clearResult();
    if (slot === 'file') {
      delete typeSelect.dataset.readFrom;
      if (source) {
        const type = await Kavelo.files.declaredType(source.file).catch(() => null);
        if (sources.file !== source) return;
        if (type) typeSelect.value = type;
        // Tells whoever automates the page that the type is now theirs to change.
        typeSelect.dataset.readFrom = source.name;
      }
    }
    showArticlesField();
    showCommandLine();
  }

  // Puts a file into a file input, so that the form shows it.
  function putIntoInput(input, file) {
    try {
      const list = new DataTransfer();
      list.items.add(file);
      input.files = list.files;
    } catch (e) {
      // an older browser: the input keeps what it showed
    }
  }

  fileInput.addEventListener('change', () => fileChosen('file', Kavelo.files.fromFile(fileInput.files[0])));
  articlesInput.addEventListener('change', () => fileChosen('articles', Kavelo.files.fromFile(articlesInput.files[0])));

  // Where the browser offers its file picker with a lasting handle, the file
  // can be read again as it is now at every check.
  for (const [input, slot] of [[fileInput, 'file'], [articlesInput, 'articles']]) {
    input.addEventListener('click', async (event) => {
      if (typeof window.showOpenFilePicker !== 'function') return;
      event.preventDefault();
      let handle;
      try {
        [handle] = await window.showOpenFilePicker({
          types: [{ description: 'XML files', accept: { 'text/xml': ['.xml'] } }],
        });
      } catch (error) {
        // Cancelled; or the picker is refused here, and the input's own dialog opens instead.
        if (error.name !== 'AbortError' && typeof input.showPicker === 'function') {
          try {
            input.showPicker();
          } catch (e) {
            // no user gesture left: the next click opens it
          }
        }
        return;
      }
      const file = await handle.getFile();
      putIntoInput(input, file);
      fileChosen(slot, { name: file.name, file, handle, entry: null });
    });
  }

  for (const control of [typeSelect, langSelect, formatSelect]) {
    control.addEventListener('change', () => {
      showArticlesField();
      showCommandLine();
    });
  }

  // --- files dropped anywhere -------------------------------------------------

  function dropped(item) {
    const file = item.getAsFile();
    if (!file) return null;
    const source = { name: file.name, file, handle: null, entry: null };
    // Both must be asked for during the drop event itself.
    const handle = item.getAsFileSystemHandle ? item.getAsFileSystemHandle() : null;
    source.entry = item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
    return { source, handle };
  }

  document.addEventListener('dragover', (event) => {
    if (!event.dataTransfer || !Array.from(event.dataTransfer.types).includes('Files')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) document.body.classList.remove('dragging');
  });
  document.addEventListener('drop', async (event) => {
    document.body.classList.remove('dragging');
    if (!event.dataTransfer) return;
    event.preventDefault();
    const items = Array.from(event.dataTransfer.items || []).filter((i) => i.kind === 'file').map(dropped)
      .filter(Boolean);
    if (items.length === 0) return;
    for (const i of items) {
      try {
        const handle = await i.handle;
        if (handle && handle.kind === 'file') i.source.handle = handle;
      } catch (e) {
        // no handle: the entry or the file itself will do
      }
    }
    const onArticles = event.target.closest && event.target.closest('#articles-field');
    if (items.length === 1) {
      const slot = onArticles && typeSelect.value === 'hardware-sets' ? 'articles' : 'file';
      putIntoInput(slot === 'file' ? fileInput : articlesInput, items[0].source.file);
      await fileChosen(slot, items[0].source);
      return;
    }
    // Two files: the sets file is checked, the other is its articles file.
    const types = await Promise.all(items.map((i) => Kavelo.files.declaredType(i.source.file).catch(() => null)));
    let main = types.indexOf('hardware-sets');
    if (main < 0) main = 0;
    const other = main === 0 ? 1 : 0;
    putIntoInput(fileInput, items[main].source.file);
    putIntoInput(articlesInput, items[other].source.file);
    await fileChosen('file', items[main].source);
    typeSelect.value = 'hardware-sets';
    await fileChosen('articles', items[other].source);
  });

  // --- the result -------------------------------------------------------------

  const exitWords = { 0: 'OK', 1: 'ERRORS', 2: 'FATAL' };
  const bannerClass = { 0: 'ok', 1: 'errors', 2: 'fatal' };

  function decode(bytes) {
    return new TextDecoder('utf-8', { ignoreBOM: true }).decode(bytes);
  }

  async function showResult(run, r, result) {
    const stdout = decode(result.stdout);
    const stderr = decode(result.stderr);
    showMessage(stderr);

    const code = result.exitCode;
    exitCodeBox.textContent = String(code);
    const resultText = stdout.split('\r\n').reverse().find((l) => l.startsWith('Result: '));
    const errorText = stderr.split('\r\n').find((l) => l.startsWith('error: ') || l.startsWith('internal error: '));
    resultLine.textContent = resultText || errorText || 'Result: ' + (exitWords[code] || 'exit code ' + code);
    banner.className = bannerClass[code] || 'fatal';
    banner.hidden = false;

    const saved = r.format === 'json' ? [result.stdout] : [new Uint8Array([0xEF, 0xBB, 0xBF]), result.stdout];
    const type = r.format === 'json' ? 'application/json' : 'text/plain;charset=utf-8';
    downloadUrl = URL.createObjectURL(new Blob(saved, { type }));
    download.href = downloadUrl;
    download.download = r.reportName;
    download.hidden = false;

    const whole = await Kavelo.reportView.render(report, stdout, r.format, () => run !== shownRun);
    if (!whole) return;
    // How long the checker itself ran, for bench/web_bench.py.
    report.dataset.checkerMs = String(result.checkerMs);
    report.dataset.state = 'done';
    const byPath = new Map(r.files.map((f) => [f.path, f.file]));
    problems.show((name) => byPath.get(name) || null).catch(() => {});
  }

  // --- the run ----------------------------------------------------------------

  function setProgress(consumed, total) {
    const fraction = total > 0 ? Math.min(consumed / total, 1) : 1;
    progress.value = fraction;
    progressText.textContent = Math.floor(fraction * 100) + ' %';
  }

  function failed(text) {
    showMessage(text);
    report.dataset.state = 'failed';
  }

  async function check() {
    clearResult();
    const run = shownRun;
    running = true;
    checkButton.disabled = true;
    report.dataset.state = 'running';
    progressBox.hidden = false;
    setProgress(0, 1);
    try {
      // The files as they are now: a file changed on disk since it was chosen
      // is read again where the browser allows it.
      for (const slot of ['file', 'articles']) {
        if (sources[slot] && (slot === 'file' || typeSelect.value === 'hardware-sets')) {
          try {
            await Kavelo.files.current(sources[slot]);
          } catch (error) {
            (slot === 'file' ? fileInput : articlesInput).value = '';
            sources[slot] = null;
            throw error;
          }
        }
      }
      const r = Kavelo.commandLine.build(choices());
      const total = 2 * r.files.reduce((sum, f) => sum + f.file.size, 0);
      // The --report file holds what standard output gets (a text report after
      // a byte order mark), so the download is made from standard output rather
      // than written twice by the checker; the problems come from the JSON
      // report, which a text check also writes to a file of the page's.
      const text = r.format === 'text';
      const args = r.args.slice(0, r.args.indexOf('--report'));
      const jsonReportPath = '/kavelo-page/problems.json';
      const result = await runner.run({
        args: text ? args.concat(['--json-report', jsonReportPath]) : args,
        files: r.files,
        jsonReportPath: text ? jsonReportPath : null,
        stdoutIsJson: !text,
        total,
      }, (consumed) => { if (run === shownRun) setProgress(consumed, total); });
      if (run !== shownRun) return;
      setProgress(1, 1);
      await showResult(run, r, result);
    } catch (error) {
      if (error.name === 'FileChanged') {
        for (const slot of ['file', 'articles']) {
          if (sources[slot] && sources[slot].name === error.fileName && !sources[slot].handle) {
            (slot === 'file' ? fileInput : articlesInput).value = '';
            sources[slot] = null;
          }
        }
      }
      if (run === shownRun) failed(error.message);
    } finally {
      running = false;
      showArticlesField();
      showCommandLine();
    }
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (!running && !checkButton.disabled) check();
  });

  // The problem reference, bundled: links between its entries stay inside it.
  const reference = $('reference-text');
  if (reference && Kavelo.referenceHtml) reference.innerHTML = Kavelo.referenceHtml;

  // A browser that cannot run the check says so at once, not at the first check.
  const atStart = Kavelo.runner.problemAtStart();
  if (atStart) {
    unusable = atStart;
    showMessage(atStart);
  } else {
    runner.start().catch((error) => {
      unusable = error.message;
      showMessage(error.message);
      showCommandLine();
    });
  }
  showArticlesField();
  showCommandLine();
})(window.Kavelo = window.Kavelo || {});
