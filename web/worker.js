// The check, off the page's thread: one fresh instance of the checker per
// check, run with the command line the page shows. The files stay where the
// browser keeps them; the worker file system reads them in slices as the
// checker asks for bytes, and every read is counted for the progress bar.
'use strict';

importScripts('KaveloXmlCheck.js');

let compiled = null;

function compiledModule() {
  if (!compiled) {
    compiled = fetch('KaveloXmlCheck.wasm')
      .then((response) => {
        if (!response.ok) throw new Error('KaveloXmlCheck.wasm: ' + response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })
      .then((bytes) => WebAssembly.compile(bytes));
    compiled.catch(() => { compiled = null; });
  }
  return compiled;
}

function joinBytes(parts, length) {
  const all = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    all.set(part, at);
    at += part.length;
  }
  return all;
}

// Collects the bytes the checker writes to a standard channel, one at a time.
function byteSink() {
  const parts = [];
  let current = new Uint8Array(65536);
  let used = 0;
  let total = 0;
  return {
    put(byte) {
      if (byte === null || byte === undefined) return;
      if (used === current.length) {
        parts.push(current);
        current = new Uint8Array(current.length * 2);
        used = 0;
      }
      current[used++] = byte & 0xff;
      total++;
    },
    bytes() {
      return joinBytes(parts.concat([current.subarray(0, used)]), total);
    },
  };
}

async function check(request) {
  // request: { args, files: [{ name, file }], reportName, total }
  const wasmModule = await compiledModule();
  const stdout = byteSink();
  const stderr = byteSink();
  let exitCode = null;
  let consumed = 0;
  let lastPost = 0;

  const Module = await KaveloXmlCheckModule({
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(wasmModule, imports).then((instance) => done(instance, wasmModule));
      return {};
    },
    stdin: () => null,
    stdout: stdout.put,
    stderr: stderr.put,
    onExit: (code) => { exitCode = code; },
    print: () => {},
    printErr: () => {},
  });
  const FS = Module.FS;
  const WORKERFS = FS.filesystems.WORKERFS;

  // Count what the checker reads, whichever file and pass it is.
  const read = WORKERFS.stream_ops.read;
  WORKERFS.stream_ops.read = function (stream, buffer, offset, length, position) {
    const n = read.call(this, stream, buffer, offset, length, position);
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

  const returned = Module.callMain(request.args);
  if (exitCode === null) exitCode = returned;

  let report = null;
  if (request.reportName && FS.analyzePath('/check/' + request.reportName).exists) {
    report = FS.readFile('/check/' + request.reportName);
  }
  return { stdout: stdout.bytes(), stderr: stderr.bytes(), exitCode, report, consumed };
}

onmessage = (event) => {
  check(event.data).then(
    (result) => {
      const transfer = [result.stdout.buffer, result.stderr.buffer];
      if (result.report) transfer.push(result.report.buffer);
      postMessage(Object.assign({ type: 'done' }, result), transfer);
    },
    (error) => postMessage({ type: 'failed', message: String(error && error.message ? error.message : error) }),
  );
};
