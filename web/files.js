// The files the user chose, dropped or picked: what each came from, so that a
// check can read it again as it is now on disk; the type a file declares; and
// the lines of a file around a position.
'use strict';

(function (Kavelo) {
  // A source: { name, file, handle, entry }. A handle (picked or dropped in
  // Chromium) and an entry (dropped) give the file as it is now each time;
  // a File alone is what it was when chosen, and reading it fails once the
  // file changes on disk.
  function fromFile(file) {
    return file ? { name: file.name, file, handle: null, entry: null } : null;
  }

  function changed(name) {
    const error = new Error('"' + name + '": the file changed on disk: choose it again');
    error.name = 'FileChanged';
    error.fileName = name;
    return error;
  }

  function entryFile(entry) {
    return new Promise((resolve, reject) => entry.file(resolve, reject));
  }

  // The file of a source as it is now; throws a FileChanged error when the
  // browser can no longer read it.
  async function current(source) {
    let file = source.file;
    try {
      if (source.handle) file = await source.handle.getFile();
      else if (source.entry) file = await entryFile(source.entry);
      await file.slice(0, Math.min(file.size, 1)).arrayBuffer();
      if (file.size > 1) await file.slice(file.size - 1).arrayBuffer();
    } catch (error) {
      throw changed(source.name);
    }
    source.file = file;
    return file;
  }

  // The type a file declares in its root element, when it declares one.
  async function declaredType(file) {
    const head = await file.slice(0, 65536).text();
    const match = /\bContent\s*=\s*["']\s*(HardwareSets|HardwareArticles)\s*["']/.exec(head);
    if (!match) return null;
    return match[1] === 'HardwareSets' ? 'hardware-sets' : 'hardware-articles';
  }

  const kLongestLine = 65536;

  // The decoder for the encoding the XML declaration names (UTF-8 otherwise).
  function decoderFor(firstBytes) {
    const head = new TextDecoder('latin1').decode(firstBytes.subarray(0, 200));
    const match = /^\s*<\?xml[^>]*encoding\s*=\s*["']([A-Za-z0-9._-]+)["']/.exec(head);
    try {
      return new TextDecoder(match ? match[1] : 'utf-8');
    } catch (e) {
      return new TextDecoder('utf-8');
    }
  }

  // The lines first..last (1-based) of the file, read as a stream up to the
  // last of them: [{ number, text }], each line cut to its first 64 KB.
  async function lines(file, first, last) {
    const reader = file.stream().getReader();
    const found = [];
    let number = 1;
    let current = [];
    let currentLength = 0;
    let decoder = null;
    const keep = () => {
      const bytes = new Uint8Array(currentLength);
      let at = 0;
      for (const part of current) {
        bytes.set(part, at);
        at += part.length;
      }
      found.push({ number, text: decoder.decode(bytes).replace(/\r$/, '') });
      current = [];
      currentLength = 0;
    };
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (!decoder) decoder = decoderFor(value);
        let start = 0;
        while (start <= value.length) {
          const eol = value.indexOf(10, start);
          const end = eol < 0 ? value.length : eol;
          if (number >= first && currentLength < kLongestLine) {
            const piece = value.subarray(start, Math.min(end, start + kLongestLine - currentLength));
            current.push(piece.slice());
            currentLength += piece.length;
          }
          if (eol < 0) break;
          if (number >= first) keep();
          number++;
          start = eol + 1;
          if (number > last) return found;
        }
      }
      if (number >= first && number <= last && currentLength > 0) keep();
      return found;
    } finally {
      reader.cancel().catch(() => {});
    }
  }

  Kavelo.files = { fromFile, current, declaredType, lines, changed };
})(window.Kavelo = window.Kavelo || {});
