// The check, off the page's thread: one fresh instance of the checker per
// check, run with the command line the page builds. The files stay where the
// browser keeps them; the worker file system reads them in slices as the
// checker asks for bytes, and every read is counted for the progress bar.
// What the checker writes to its standard channels is taken whole blocks at a
// time, as its own writes hand them over.
//
// Served, the worker loads the checker's script and fetches its module beside
// it. In the single page file both come with the worker: the script is in
// front of this one, and the module arrives in the first message.
'use strict';

if (typeof KaveloXmlCheckModule === 'undefined') importScripts('KaveloXmlCheck.js');

let compiled = null;
let embeddedModule = null; // base64, in the single page file

function fetchedModule() {
  return fetch('KaveloXmlCheck.wasm')
    .then((response) => {
      if (!response.ok) throw new Error('KaveloXmlCheck.wasm: ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    })
    .then((bytes) => WebAssembly.compile(bytes));
}

function decodedModule(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return WebAssembly.compile(bytes);
}

function compiledModule() {
  if (!compiled) {
    if (typeof WebAssembly !== 'object') return Promise.reject(new Error('no WebAssembly'));
    compiled = embeddedModule ? decodedModule(embeddedModule) : fetchedModule();
    compiled.catch(() => { compiled = null; });
  }
  return compiled;
}

// Collects what the checker writes to one channel, block by block.
function blockSink() {
  const parts = [];
  let total = 0;
  return {
    write(stream, buffer, offset, length) {
      if (length > 0) {
        parts.push(new Uint8Array(buffer.buffer, buffer.byteOffset + offset, length).slice());
        total += length;
      }
      return length;
    },
    bytes() {
      const all = new Uint8Array(total);
      let at = 0;
      for (const part of parts) {
        all.set(part, at);
        at += part.length;
      }
      return all;
    },
  };
}

// A device at path that takes what the checker writes there block by block:
// the JSON report file grows in no file system of its own, where each growth
// would copy all that was written before.
function deviceSink(FS, path, major) {
  const sink = blockSink();
  const dev = FS.makedev(major, 0);
  FS.registerDevice(dev, {
    open(stream) { stream.seekable = false; },
    close() {},
    read() { return 0; },
    write: sink.write,
  });
  FS.mkdev(path, dev);
  return sink;
}

async function check(request) {
  // request: { args, files: [{ path, file }], jsonReportPath, stdoutIsJson, total }
  const wasmModule = await compiledModule();
  const stdout = blockSink();
  const stderr = blockSink();
  let exitCode = null;
  let consumed = 0;
  let lastPost = 0;

  const Module = await KaveloXmlCheckModule({
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(wasmModule, imports).then((instance) => done(instance, wasmModule));
      return {};
    },
    // Devices of their own for the standard channels; their writes are
    // replaced below by ones that take a whole block.
    stdin: () => null,
    stdout: () => {},
    stderr: () => {},
    onExit: (code) => { exitCode = code; },
    print: () => {},
    printErr: () => {},
  });
  const FS = Module.FS;
  FS.getStream(1).stream_ops.write = stdout.write;
  FS.getStream(2).stream_ops.write = stderr.write;
  const WORKERFS = FS.filesystems.WORKERFS;

  // The checker asks for 64 KB at a time; the browser's synchronous reader
  // costs about as much per call as per byte, so the files are read in blocks
  // of some megabytes, two kept per file (the passes over a file may take
  // turns). What the checker takes is counted for the progress bar, whichever
  // file and pass it is. A file the browser no longer reads (changed or
  // removed since it was chosen) is a read error to the checker, and the
  // reason goes to the page.
  const kBlock = 8 << 20;
  const reader = new FileReaderSync();
  let readFailure = null;
  WORKERFS.stream_ops.read = function (stream, buffer, offset, length, position) {
    const node = stream.node;
    if (position >= node.size) return 0;
    const cache = node.kaveloBlocks || (node.kaveloBlocks = []);
    let block = cache.find((b) => position >= b.start && position < b.start + b.bytes.length);
    if (!block) {
      try {
        const end = Math.min(node.size, position + kBlock);
        block = { start: position, bytes: new Uint8Array(reader.readAsArrayBuffer(node.contents.slice(position, end))) };
      } catch (error) {
        if (!readFailure) readFailure = { message: String(error && error.message), fileName: node.name };
        throw new FS.ErrnoError(29); // EIO
      }
      if (block.bytes.length === 0) return 0;
      cache.unshift(block);
      if (cache.length > 2) cache.pop();
    }
    const from = position - block.start;
    const n = Math.min(length, block.bytes.length - from);
    buffer.set(block.bytes.subarray(from, from + n), offset);
    consumed += n;
    const now = Date.now();
    if (now - lastPost >= 100) {
      lastPost = now;
      postMessage({ type: 'progress', consumed, total: request.total });
    }
    return n;
  };

  // Each given file in a read-only folder of its own, linked into the
  // writable working folder under the name the command line uses for it.
  FS.mkdir('/input');
  FS.mkdir('/check');
  request.files.forEach((entry, i) => {
    const folder = '/input/' + i;
    FS.mkdir(folder);
    FS.mount(WORKERFS, { files: [entry.file] }, folder);
    const link = '/check/' + entry.path;
    const parent = link.substring(0, link.lastIndexOf('/'));
    if (parent !== '/check') FS.mkdirTree(parent);
    FS.symlink(folder + '/' + entry.file.name, link);
  });
  FS.chdir('/check');
  let jsonReport = null;
  if (request.jsonReportPath) {
    FS.mkdirTree(request.jsonReportPath.substring(0, request.jsonReportPath.lastIndexOf('/')));
    jsonReport = deviceSink(FS, request.jsonReportPath, 101);
  }

  const started = performance.now();
  const returned = Module.callMain(request.args);
  const checkerMs = Math.round(performance.now() - started);
  if (readFailure) {
    const error = new Error(readFailure.message);
    error.name = 'FileChanged';
    error.fileName = readFailure.fileName;
    throw error;
  }
  if (exitCode === null) exitCode = returned;

  return {
    stdout: stdout.bytes(),
    stderr: stderr.bytes(),
    exitCode,
    jsonReport: jsonReport ? jsonReport.bytes() : null,
    consumed,
    checkerMs,
  };
}

// The problems of the last check, kept here so that the page asks for them a
// page at a time instead of holding a report of any size at once.
let lastProblems = [];
let lastJson = null; // read into lastProblems at the first request for them

function problemsOf(bytes) {
  const list = [];
  if (!bytes) return list;
  let report;
  try {
    report = JSON.parse(new TextDecoder().decode(bytes));
  } catch (e) {
    return list;
  }
  const files = report.articles ? [report.articles, report] : [report];
  for (const f of files) {
    if (f.fatal && !(f.problems || []).some((p) => p.severity === 'fatal')) {
      list.push({ file: f.file, type: f.type, severity: 'fatal', code: f.fatalCode, unit: '', line: 0, column: 0,
        attribute: '', value: '', message: f.fatalHeading, text: [f.fatalMessage, f.fatalHint].filter(Boolean).join('\n'),
        suggestion: '', explanation: '', details: [] });
    }
    for (const p of f.problems || []) list.push(Object.assign({ file: f.file, type: f.type }, p));
  }
  return list;
}

function failed(stage, error) {
  postMessage({ type: 'failed', stage, name: error && error.name, fileName: error && error.fileName,
    message: String(error && error.message ? error.message : error) });
}

onmessage = (event) => {
  const request = event.data;
  if (request.type === 'load') {
    embeddedModule = request.embedded || null;
    compiledModule().then(() => postMessage({ type: 'loaded' }), (error) => failed('load', error));
  } else if (request.type === 'problems') {
    if (lastJson) {
      lastProblems = problemsOf(lastJson);
      lastJson = null;
    }
    postMessage({ type: 'problems', total: lastProblems.length,
      problems: lastProblems.slice(request.from, request.from + request.count) });
  } else {
    lastProblems = [];
    lastJson = null;
    check(request).then(
      (result) => {
        lastJson = result.jsonReport || (request.stdoutIsJson ? result.stdout.slice() : null);
        const transfer = [result.stdout.buffer, result.stderr.buffer];
        delete result.jsonReport;
        postMessage(Object.assign({ type: 'done' }, result), transfer);
      },
      (error) => failed('check', error),
    );
  }
};
