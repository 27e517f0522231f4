// The page: builds the command line from the form, hands it with the chosen
// files to the worker, follows its progress and shows what the checker wrote.
'use strict';

(function () {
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

  let worker = null;
  let downloadUrl = null;
  let running = false;

  // The type a file declares in its root element, when it declares one.
  async function declaredType(file) {
    const head = await file.slice(0, 65536).text();
    const match = /\bContent\s*=\s*["']\s*(HardwareSets|HardwareArticles)\s*["']/.exec(head);
    if (!match) return null;
    return match[1] === 'HardwareSets' ? 'hardware-sets' : 'hardware-articles';
  }

  function shellWord(word) {
    return /^[A-Za-z0-9_@%+=:,.\/-]+$/.test(word) ? word : "'" + word.replace(/'/g, "'\"'\"'") + "'";
  }

  function reportName(fileName, format) {
    const base = fileName.replace(/\.xml$/i, '') || 'file';
    return base + '-report' + (format === 'json' ? '.json' : '.txt');
  }

  // The command line and what the worker needs to run it, from the form.
  function request() {
    const file = fileInput.files[0];
    if (!file) return null;
    const type = typeSelect.value;
    const args = [type, file.name];
    const files = [{ path: file.name, file }];
    const articles = type === 'hardware-sets' ? articlesInput.files[0] : null;
    if (articles) {
      const path = articles.name === file.name ? 'articles/' + articles.name : articles.name;
      args.push('--articles', path);
      files.push({ path, file: articles });
    }
    if (langSelect.value !== 'en') args.push('--lang', langSelect.value);
    if (formatSelect.value !== 'text') args.push('--format', formatSelect.value);
    let name = reportName(file.name, formatSelect.value);
    if (files.some((f) => f.path === name)) name = 'report-' + name;
    args.push('--report', name);
    const total = 2 * files.reduce((sum, f) => sum + f.file.size, 0);
    return { args, files, reportName: name, total, format: formatSelect.value };
  }

  function showCommandLine() {
    const r = request();
    commandLine.textContent = r ? '$ ' + ['KaveloXmlCheck'].concat(r.args).map(shellWord).join(' ') : '';
    checkButton.disabled = running || !r;
  }

  function showArticlesField() {
    const sets = typeSelect.value === 'hardware-sets';
    articlesInput.disabled = !sets;
    $('articles-field').classList.toggle('disabled', !sets);
  }

  fileInput.addEventListener('change', async () => {
    const file = fileInput.files[0];
    delete typeSelect.dataset.readFrom;
    if (file) {
      const type = await declaredType(file).catch(() => null);
      if (type) typeSelect.value = type;
      // Tells whoever automates the page that the type is now theirs to change.
      typeSelect.dataset.readFrom = file.name;
    }
    showArticlesField();
    showCommandLine();
  });
  for (const control of [typeSelect, langSelect, formatSelect, articlesInput]) {
    control.addEventListener('change', () => {
      showArticlesField();
      showCommandLine();
    });
  }

  // --- the report -----------------------------------------------------------

  function appendLine(parent, text, eol, className) {
    if (className) {
      const span = document.createElement('span');
      span.className = className;
      span.textContent = text + eol;
      parent.appendChild(span);
    } else if (parent.lastChild && parent.lastChild.nodeType === Node.TEXT_NODE) {
      parent.lastChild.appendData(text + eol);
    } else {
      parent.appendChild(document.createTextNode(text + eol));
    }
  }

  const sectionHeadings = [
    ['Refused - ', 'section-refused'],
    ['Format errors - ', 'section-format'],
    ['Warnings - ', 'section-warnings'],
    ['Not checked, because ', 'section-not-checked'],
  ];

  // The text report as the checker wrote it, character for character, with its
  // section headings marked and each numbered group of warnings folding.
  function renderText(container, text) {
    const lines = text.split('\r\n');
    const last = lines.pop(); // after the final CR LF: normally empty
    let section = null;
    let group = null;
    let groupLines = 0;
    const closeGroup = () => {
      if (group) group.open = groupLines <= 12;
      group = null;
    };
    for (const line of lines) {
      if (group && line.startsWith('\t')) {
        appendLine(group, line, '\r\n');
        groupLines++;
        continue;
      }
      closeGroup();
      const heading = sectionHeadings.find(([start]) => line.startsWith(start));
      if (heading) {
        section = heading[1];
        appendLine(container, line, '\r\n', 'heading ' + section);
      } else if (line === '') {
        section = null;
        appendLine(container, line, '\r\n');
      } else if (section === 'section-warnings' && /^\d+\. /.test(line)) {
        group = document.createElement('details');
        const summary = document.createElement('summary');
        summary.textContent = line;
        const eol = document.createElement('span');
        eol.className = 'eol';
        eol.textContent = '\r\n';
        summary.appendChild(eol);
        group.appendChild(summary);
        container.appendChild(group);
        groupLines = 0;
      } else if (line.startsWith('Result: ')) {
        appendLine(container, line, '\r\n', 'result');
      } else if (line.startsWith('FATAL: ')) {
        appendLine(container, line, '\r\n', 'fatal-line');
      } else {
        appendLine(container, line, '\r\n');
      }
    }
    closeGroup();
    if (last) appendLine(container, last, '');
  }

  const exitWords = { 0: 'OK', 1: 'ERRORS', 2: 'FATAL' };
  const bannerClass = { 0: 'ok', 1: 'errors', 2: 'fatal' };

  function decode(bytes) {
    return new TextDecoder('utf-8', { ignoreBOM: true }).decode(bytes);
  }

  function showResult(r, result) {
    const stdout = decode(result.stdout);
    const stderr = decode(result.stderr);
    report.textContent = '';
    if (r.format === 'json') report.textContent = stdout;
    else renderText(report, stdout);
    report.dataset.state = 'done';

    messages.textContent = stderr;
    messages.hidden = stderr === '';

    const code = result.exitCode;
    exitCodeBox.textContent = String(code);
    const resultText = stdout.split('\r\n').reverse().find((l) => l.startsWith('Result: '));
    const errorText = stderr.split('\r\n').find((l) => l.startsWith('error: ') || l.startsWith('internal error: '));
    resultLine.textContent = resultText || errorText || 'Result: ' + (exitWords[code] || 'exit code ' + code);
    banner.className = bannerClass[code] || 'fatal';
    banner.hidden = false;

    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
    if (result.report) {
      const type = r.format === 'json' ? 'application/json' : 'text/plain;charset=utf-8';
      downloadUrl = URL.createObjectURL(new Blob([result.report], { type }));
      download.href = downloadUrl;
      download.download = r.reportName;
      download.hidden = false;
    } else {
      download.removeAttribute('href');
      download.hidden = true;
    }
  }

  // --- the run --------------------------------------------------------------

  function setProgress(consumed, total) {
    const fraction = total > 0 ? Math.min(consumed / total, 1) : 1;
    progress.value = fraction;
    progressText.textContent = Math.floor(fraction * 100) + ' %';
  }

  function finish() {
    running = false;
    showCommandLine();
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const r = request();
    if (!r || running) return;
    running = true;
    checkButton.disabled = true;
    banner.hidden = true;
    messages.hidden = true;
    report.textContent = '';
    report.dataset.state = 'running';
    exitCodeBox.textContent = '';
    progressBox.hidden = false;
    setProgress(0, r.total);

    if (!worker) worker = new Worker('worker.js');
    worker.onmessage = (event) => {
      const m = event.data;
      if (m.type === 'progress') {
        setProgress(m.consumed, m.total);
      } else if (m.type === 'done') {
        setProgress(1, 1);
        showResult(r, m);
        finish();
      } else if (m.type === 'failed') {
        messages.textContent = 'The check could not run in this browser: ' + m.message;
        messages.hidden = false;
        report.dataset.state = 'failed';
        worker.terminate();
        worker = null;
        finish();
      }
    };
    worker.onerror = (event) => {
      messages.textContent = 'The check could not run in this browser: ' + (event.message || 'the worker failed');
      messages.hidden = false;
      report.dataset.state = 'failed';
      worker.terminate();
      worker = null;
      finish();
    };
    worker.postMessage({ args: r.args, files: r.files, reportName: r.reportName, total: r.total });
  });

  showArticlesField();
  showCommandLine();
})();
