// Quorvane's routines in JavaScript: the engine, the date-time value, the zero-date routine and the
// report, compiled to WebAssembly from the same sources as qvfmt. Every answer comes from the
// module; this file only carries requests in and replies out.
//
//   import { load } from './quorvane.mjs';
//   const q = await load();
//   q.batch('{"days": 0, "pattern": "%m/%d/%Y"}');   // '{"text":"12/30/1899","status":"valid"}'
//   q.format({ days: 0, pattern: '%Y' });             // { text: '1899', status: 'valid' }
//   q.engine({ tm: [59, 59, 23, 29, 11, 0, 6, 362, 0], pattern: '%Y' });
//   q.trace({ days: 0, pattern: '%I:%M:%S %p' });     // the stages qvfmt --trace shows
//   q.parse('12/29/1900', '%m/%d/%Y');                 // { tm: [0,0,0,29,11,0,6,362,0], days: 364, status: 'valid' }
//   q.report();                                       // the two-line report
import createQuorvaneCore from './quorvane-core.mjs';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A day count as a batch line spells it: the words for what a JSON number cannot carry.
function dayCount(days) {
  if (typeof days !== 'number') return days;
  if (Number.isNaN(days)) return 'nan';
  if (days === Infinity) return 'inf';
  if (days === -Infinity) return '-inf';
  if (Object.is(days, -0)) return '-0';
  return days;
}

// The batch line of a value request ({days | date, status, route, pattern}) or an engine request
// ({tm, pattern, capacity}), or a ready batch line. Keys left undefined are left out; the module
// checks the rest.
function requestLine(request) {
  if (typeof request === 'string') return request;
  const line = {};
  for (const [key, value] of Object.entries(request)) {
    if (value !== undefined) line[key] = key === 'days' ? dayCount(value) : value;
  }
  return JSON.stringify(line);
}

class Quorvane {
  #core;
  #view = new Uint8Array(0);
  #inputSize = 0;

  constructor(core) {
    this.#core = core;
  }

  // Copies the request into the module's input buffer; returns its length in bytes.
  #put(request) {
    const bytes = typeof request === 'string' ? null : request;
    const most = bytes ? bytes.length : request.length * 3;
    if (most > this.#inputSize || this.#view.buffer !== this.#core.HEAPU8.buffer) {
      // A larger buffer, or the same one after the module's memory grew.
      this.#inputSize = Math.max(most, this.#inputSize, 1024);
      const start = this.#core._qv_input(this.#inputSize);
      this.#view = this.#core.HEAPU8.subarray(start, start + this.#inputSize);
    }
    if (bytes) {
      this.#view.set(bytes);
      return bytes.length;
    }
    return encoder.encodeInto(request, this.#view).written;
  }

  // The module's answer: ASCII JSON, which the UTF-8 decoder reads fastest.
  #take(length) {
    const start = this.#core._qv_output();
    const reply = this.#core.HEAPU8.subarray(start, start + length);
    return decoder.decode(reply);
  }

  // The reply line that qvfmt --batch writes for `line` (a string, which goes in as UTF-8 with a
  // lone surrogate as U+FFFD, or the bytes themselves, valid UTF-8 or not), without its line feed. A line feed inside `line` separates lines, as in qvfmt's input, and the replies
  // are then separated by line feeds too.
  batch(line) {
    return this.#take(this.#core._qv_batch(this.#put(line)));
  }

  // A value through its route: {days | date, status, route, pattern} in; {text, status}, or
  // {exception, scode}, or {error} out, as the batch reply says.
  format(request) {
    return JSON.parse(this.batch(requestLine(request)));
  }

  // One call of FormatTimeFields: {tm, pattern, capacity} in; {text, result, errno, reports} out.
  engine(request) {
    return JSON.parse(this.batch(typeof request === 'string' ? request
                                                              : requestLine({ tm: null, pattern: null, ...request })));
  }

  // The stages of one call, as qvfmt --trace shows them, for a value request or an engine request:
  // {stages: [{key, label, text}...], text, status, engineCalled, result, errno, meaning, reports,
  // refusal, raised}; or {error, reason}, the reason being the error without its column.
  trace(request) {
    return JSON.parse(this.#take(this.#core._qv_trace(this.#put(requestLine(request)))));
  }

  // Every conversion of the engine for the value or record of a request (its pattern is not used):
  // [{conversion, text, refusal, alternateText, alternateRefusal, reason}...].
  conversions(request) {
    const line = typeof request === 'string' ? request : requestLine({ pattern: '', ...request });
    return JSON.parse(this.#take(this.#core._qv_conversions(this.#put(line)))).rows;
  }

  // A text read back by a pattern, the engine's inverse: {tm, days, status}, the nine fields and
  // the value they make (days and status null when the pattern names no date); or {tm: null,
  // errno, text_at, pattern_at, reason}, the places where the text stops matching in UTF-16 units
  // from 0, which are the string's own indices. `tm`, when given, holds the fields the text names
  // none of; else they are 0.
  parse(text, pattern, tm) {
    const line = { parse: text, pattern };
    if (tm !== undefined) line.tm = tm;
    return JSON.parse(this.batch(JSON.stringify(line)));
  }

  // The two-line report.
  report() {
    return JSON.parse(this.batch('{"report": true}')).text;
  }
}

// The TZ of the process, in node; none in a browser.
function processZone() {
  const process = globalThis.process;
  return process?.versions?.node && process.env ? process.env.TZ : undefined;
}

// Loads the module. `tz` sets TZ for %Z and %z; left out, node's own TZ is taken, as a process
// takes its environment's. Where there is no TZ, or it is empty, the names are the host's short
// names ("UTC", "EST" and "EDT", or "GMT+1" where it knows no abbreviation). They are read once,
// at the first %Z or %z, and stay fixed for the module's life. `wasm` may give the module's bytes
// or its URL.
export async function load({ tz = processZone(), wasm } = {}) {
  const url = wasm instanceof URL || typeof wasm === 'string' ? new URL(wasm, import.meta.url)
                                                                 : new URL('./quorvane-core.wasm', import.meta.url);
  let bytes = wasm instanceof Uint8Array || wasm instanceof ArrayBuffer ? wasm : null;
  if (!bytes && url.protocol === 'file:') {
    const { readFile } = await import('node:fs/promises');
    bytes = await readFile(url);
  }
  const core = await createQuorvaneCore({
    instantiateWasm(imports, receive) {
      const instantiated = bytes ? WebAssembly.instantiate(bytes, imports)
                                 : WebAssembly.instantiateStreaming(fetch(url), imports);
      instantiated.then((result) => receive(result.instance));
      return {};
    },
  });
  const q = new Quorvane(core);
  if (tz !== undefined && tz !== null) {
    const zone = encoder.encode(String(tz));
    core.HEAPU8.set(zone, core._qv_input(zone.length));
    core._qv_set_zone(zone.length, 1);
  }
  core._qv_start();
  return q;
}
