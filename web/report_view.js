// The report as the checker wrote it, character for character: the text
// report with its section headings marked and each numbered group of warnings
// folding, or the JSON as it is. A long report is put into the page in pieces,
// a few thousand lines at a time between which the page stays responsive,
// and a piece off screen is not laid out until it is scrolled to.
'use strict';

(function (Kavelo) {
  const kLinesPerPiece = 2000;
  const kSliceMs = 12;

  const sectionHeadings = [
    ['Refused - ', 'section-refused'],
    ['Format errors - ', 'section-format'],
    ['Warnings - ', 'section-warnings'],
    ['Not checked, because ', 'section-not-checked'],
  ];

  // Lets the page draw and take input before going on.
  function pause() {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    });
  }

  function span(className, text) {
    const s = document.createElement('span');
    s.className = className;
    s.textContent = text;
    return s;
  }

  // Writes lines into a piece, keeping runs of plain lines as one text node.
  function writer(target) {
    let plain = '';
    const flush = () => {
      if (plain) target.appendChild(document.createTextNode(plain));
      plain = '';
    };
    return {
      text(t) { plain += t; },
      node(n) { flush(); target.appendChild(n); },
      flush,
    };
  }

  // Shows text in container; resolves when all of it is there, or with false
  // when cancelled (cancel() returns true) before.
  async function renderText(container, text, cancel) {
    const lines = text.split('\r\n');
    const last = lines.pop(); // after the final CR LF: normally empty
    let section = null;
    let group = null;
    let groupText = '';
    let groupLines = 0;
    let out = null;
    let piece = null;
    let inPiece = 0;
    let sliceStart = performance.now();
    const closeGroup = () => {
      if (!group) return;
      group.appendChild(document.createTextNode(groupText));
      group.open = groupLines <= 12;
      group = null;
      groupText = '';
    };
    const newPiece = () => {
      if (out) out.flush();
      piece = document.createElement('div');
      piece.className = 'piece';
      container.appendChild(piece);
      out = writer(piece);
      inPiece = 0;
    };
    newPiece();
    for (let i = 0; i < lines.length; i++) {
      const line = lines[i];
      if (group && line.startsWith('\t')) {
        groupText += line + '\r\n';
        groupLines++;
        continue;
      }
      closeGroup();
      if (inPiece >= kLinesPerPiece) {
        newPiece();
        if (performance.now() - sliceStart > kSliceMs) {
          await pause();
          if (cancel()) return false;
          sliceStart = performance.now();
        }
      }
      inPiece++;
      const heading = sectionHeadings.find(([start]) => line.startsWith(start));
      if (heading) {
        section = heading[1];
        out.node(span('heading ' + section, line + '\r\n'));
      } else if (line === '') {
        section = null;
        out.text('\r\n');
      } else if (section === 'section-warnings' && /^\d+\. /.test(line)) {
        group = document.createElement('details');
        const summary = document.createElement('summary');
        summary.textContent = line;
        summary.appendChild(span('eol', '\r\n'));
        group.appendChild(summary);
        out.node(group);
        groupLines = 0;
      } else if (line.startsWith('Result: ')) {
        out.node(span('result', line + '\r\n'));
      } else if (line.startsWith('FATAL: ')) {
        out.node(span('fatal-line', line + '\r\n'));
      } else {
        out.text(line + '\r\n');
      }
    }
    closeGroup();
    if (last) out.text(last);
    out.flush();
    return true;
  }

  // JSON (or any text) as it is, in pieces of whole lines.
  async function renderPlain(container, text, cancel) {
    const kPiece = 256 * 1024;
    let at = 0;
    let sliceStart = performance.now();
    while (at < text.length) {
      let end = Math.min(text.length, at + kPiece);
      if (end < text.length) {
        const eol = text.indexOf('\n', end);
        end = eol < 0 ? text.length : eol + 1;
      }
      const piece = document.createElement('div');
      piece.className = 'piece';
      piece.textContent = text.substring(at, end);
      container.appendChild(piece);
      at = end;
      if (at < text.length && performance.now() - sliceStart > kSliceMs) {
        await pause();
        if (cancel()) return false;
        sliceStart = performance.now();
      }
    }
    return true;
  }

  function render(container, text, format, cancel) {
    container.textContent = '';
    return format === 'json' ? renderPlain(container, text, cancel) : renderText(container, text, cancel);
  }

  Kavelo.reportView = { render };
})(window.Kavelo = window.Kavelo || {});
