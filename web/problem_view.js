// The problems one by one: each with its severity, its unit, its message, its
// code linking to the code's entry in the problem reference bundled into the
// page, and its position, which opens the lines of the file around it. The
// problems come from the worker a page at a time.
'use strict';

(function (Kavelo) {
  const kPage = 200;
  const kAround = 3;

  function el(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // Opens the reference at a code's entry.
  function showReference(code) {
    const reference = document.getElementById('reference');
    const entry = document.getElementById('problem-' + code);
    if (!reference || !entry) return false;
    reference.open = true;
    entry.scrollIntoView({ block: 'start' });
    return true;
  }

  async function showExcerpt(box, file, line, column) {
    box.textContent = '';
    box.hidden = false;
    box.dataset.state = 'reading';
    let found;
    try {
      found = await Kavelo.files.lines(file, Math.max(1, line - kAround), line + kAround);
    } catch (error) {
      box.textContent = Kavelo.files.changed(file.name).message;
      box.dataset.state = 'failed';
      return;
    }
    const width = String(line + kAround).length;
    for (const l of found) {
      const row = el('div', l.number === line ? 'line marked' : 'line');
      row.appendChild(el('span', 'number', String(l.number).padStart(width) + ' '));
      let text = l.text;
      let shift = 0;
      if (l.number === line && column > 120) { // keep the place in view on a long line
        shift = column - 60;
        text = '\u2026' + text.substring(shift);
        shift -= 1;
      } else if (text.length > 1000) {
        text = text.substring(0, 1000) + '\u2026';
      }
      if (l.number === line && column >= 1 && column - 1 - shift < text.length) {
        const at = column - 1 - shift;
        row.appendChild(document.createTextNode(text.substring(0, at)));
        row.appendChild(el('mark', '', text.charAt(at)));
        row.appendChild(document.createTextNode(text.substring(at + 1)));
      } else {
        row.appendChild(document.createTextNode(text));
      }
      box.appendChild(row);
    }
    box.dataset.state = 'done';
  }

  // section: the problems' container; runner: asks the worker for pages;
  // fileOf(name): the File the check read under that name.
  function create(section, runner) {
    const list = section.querySelector('#problem-list');
    const count = section.querySelector('#problem-count');
    const more = section.querySelector('#problems-more');
    let shown = 0;
    let total = 0;
    let fileOf = () => null;
    let generation = 0;

    function item(p) {
      // A format error is an error of the report that Kavelo itself imports.
      const kind = p.severity === 'error' && p.kaveloSeverity && p.kaveloSeverity !== 'error' ? 'format error'
        : p.severity;
      const li = el('li', 'problem ' + kind.replace(' ', '-'));
      const head = el('div', 'problem-head');
      head.appendChild(el('span', 'severity', kind));
      if (p.code) {
        const code = el('a', 'code', p.code);
        code.href = '#problem-' + p.code;
        code.addEventListener('click', (event) => {
          if (showReference(p.code)) event.preventDefault();
        });
        head.appendChild(code);
      }
      if (p.line > 0) {
        const position = el('a', 'position', p.file + ':' + p.line + ':' + p.column);
        position.href = '#';
        position.addEventListener('click', (event) => {
          event.preventDefault();
          let box = li.querySelector('.excerpt');
          if (box && !box.hidden) {
            box.hidden = true;
            return;
          }
          const file = fileOf(p.file);
          if (!file) return;
          if (!box) {
            box = el('pre', 'excerpt');
            li.appendChild(box);
          }
          showExcerpt(box, file, p.line, p.column);
        });
        head.appendChild(position);
      } else {
        head.appendChild(el('span', 'position', p.file));
      }
      li.appendChild(head);
      if (p.unit) li.appendChild(el('div', 'unit', p.unit));
      li.appendChild(el('div', 'message', p.text || p.message));
      for (const d of p.details || []) li.appendChild(el('div', 'detail', typeof d === 'string' ? d : JSON.stringify(d)));
      return li;
    }

    async function loadMore() {
      const mine = generation;
      more.disabled = true;
      const page = await runner.problems(shown, kPage);
      if (mine !== generation) return;
      total = page.total;
      count.textContent = total === 1 ? '1 problem' : total + ' problems';
      section.hidden = total === 0;
      const fragment = document.createDocumentFragment();
      for (const p of page.problems) fragment.appendChild(item(p));
      list.appendChild(fragment);
      shown += page.problems.length;
      more.hidden = shown >= total;
      more.textContent = 'Show ' + Math.min(kPage, total - shown) + ' more of ' + (total - shown);
      more.disabled = false;
    }
    more.addEventListener('click', () => loadMore().catch(() => {}));

    return {
      clear() {
        generation++;
        list.textContent = '';
        section.hidden = true;
        shown = 0;
        total = 0;
      },
      async show(files) {
        this.clear();
        fileOf = files;
        more.hidden = true;
        await loadMore();
      },
    };
  }

  Kavelo.problemView = { create, showReference };
})(window.Kavelo = window.Kavelo || {});
