// Quorvane's routines in JavaScript: the engine, the date-time value, the zero-date routine and the
// report, compiled to WebAssembly from the same sources as qvfmt. The answers come from the module;
// this file checks a call's arguments, carries the request in and the reply out. What each call
// takes and gives: quorvane.d.ts. The build minifies this file for the site and the package.
import createQuorvaneCore from './quorvane-core.mjs';

const encoder = new TextEncoder();
const decoder = new TextDecoder();


// --- Arguments. Each check takes the call's name, the argument's name and its value, and returns
// the value as the batch line writes it, or throws a TypeError (wrong type, unknown or missing key)
// or a RangeError (a value the call does not take) naming both. Every call that takes a request
// object builds its line with requestLine and these checks.

function shown(value) {
  if (typeof value === 'string') return JSON.stringify(value.length > 40 ? value.slice(0, 40) + '...' : value);
  if (Array.isArray(value)) return 'an array';
  return value === null ? 'null' : typeof value === 'object' ? 'an object' : String(value);
}

function fail(Kind, call, name, must, value) {
  throw new Kind(`${call}: ${name} must be ${must}, not ${shown(value)}`);
}

const checks = {
  // Any number: NaN, the infinities and -0 as the words a JSON number cannot carry.
  number(call, name, value) {
    if (typeof value !== 'number') fail(TypeError, call, name, 'a number', value);
    if (Number.isNaN(value)) return 'nan';
    if (value === Infinity || value === -Infinity) return value > 0 ? 'inf' : '-inf';
    return Object.is(value, -0) ? '-0' : value;
  },
  integer(low, high) {
    return (call, name, value) => {
      if (typeof value !== 'number') fail(TypeError, call, name, 'a number', value);
      if (!Number.isInteger(value) || value < low || value > high) {
        fail(RangeError, call, name, `an integer from ${low} to ${high}`, value);
      }
      return value;
    };
  },
  // An array of integers, one for each of `names`.
  integers(names, low, high) {
    const element = checks.integer(low, high);
    return (call, name, value) => {
      if (!Array.isArray(value) || value.length !== names.length) {
        fail(TypeError, call, name, `an array of ${names.length} integers (${names.join(', ')})`, value);
      }
      return value.map((field, i) => element(call, `${name}[${i}] (${names[i]})`, field));
    };
  },
  oneOf(...words) {
    const must = words.map((word) => `'${word}'`).join(', ').replace(/, ([^,]*)$/, ' or $1');
    return (call, name, value) => {
      if (typeof value !== 'string') fail(TypeError, call, name, `a string, ${must}`, value);
      if (!words.includes(value)) fail(RangeError, call, name, must, value);
      return value;
    };
  },
  // A text for the routines, which read it up to its first NUL, as UTF-16 that names characters.
  text(call, name, value) {
    if (typeof value !== 'string') fail(TypeError, call, name, 'a string', value);
    const nul = value.indexOf('\0');
    if (nul >= 0) throw new RangeError(`${call}: ${name} holds U+0000 at index ${nul}, which would end it early`);
    const lone = value.search(/\p{Cs}/u);
    if (lone >= 0) throw new RangeError(`${call}: ${name} holds a lone surrogate at index ${lone}`);
    return value;
  },
  // A text to read back, which is read whole: a U+0000 in it is a character that no pattern
  // matches, so only a lone surrogate, which a batch line cannot carry, is refused.
  wholeText(call, name, value) {
    if (typeof value !== 'string') fail(TypeError, call, name, 'a string', value);
    const lone = value.search(/\p{Cs}/u);
    if (lone >= 0) throw new RangeError(`${call}: ${name} holds a lone surrogate at index ${lone}`);
    return value;
  },
  textOrNull(call, name, value) {
    return value === null ? null : checks.text(call, name, value);
  },
};

// The batch line of a request object: each key by its check in `takes`, keys left undefined left
// out; `required` are the keys that must be there.
function requestLine(call, request, takes, required = []) {
  if (request === null || typeof request !== 'object' || Array.isArray(request)) {
    fail(TypeError, call, 'the request', 'an object', request);
  }
  const line = {};
  for (const [key, value] of Object.entries(request)) {
    if (value === undefined) continue;
    if (!Object.hasOwn(takes, key)) {
      throw new TypeError(`${call}: unknown key ${shown(key)} (the request takes ${Object.keys(takes).join(', ')})`);
    }
    line[key] = takes[key](call, key, value);
  }
  for (const key of required) {
    if (!(key in line)) throw new TypeError(`${call}: ${key} is missing`);
  }
  return line;
}

// DateStatus's numbers, and the kinds of line of a column (explorer/protocol/column_line.h).
const statusNumbers = { __proto__: null, valid: 0, invalid: 1, null: 2 };
const statusNames = ['valid', 'invalid', 'null'];
const lineKinds = ['value', 'refusedDate', 'notValue', 'tooLong'];
const columnRoute = checks.oneOf('routine', 'direct');
const columnStatus = checks.oneOf('valid', 'invalid', 'null');

const timeFields = ['sec', 'min', 'hour', 'mday', 'mon', 'year', 'wday', 'yday', 'isdst'];
const int32 = [-2147483648, 2147483647];
const valueKeys = {
  days: checks.number,
  date: checks.integers(['year', 'month', 'day', 'hour', 'minute', 'second'], ...int32),
  status: checks.oneOf('valid', 'invalid', 'null'),
  route: checks.oneOf('routine', 'direct'),
  pattern: checks.textOrNull,
};
const engineKeys = {
  tm: (call, name, value) => (value === null ? null : checks.integers(timeFields, ...int32)(call, name, value)),
  pattern: checks.textOrNull,
  capacity: checks.integer(0, 4294967295),
};

// A value request's line: the zero value when neither days nor date is given. `pattern` says what
// the call needs: 'text' a string, 'any' a string or null (null on the direct route only, as the
// routine takes text), 'none' nothing (the line then gets an empty one).
function valueLine(call, request, pattern) {
  const line = requestLine(call, request, valueKeys, pattern === 'none' ? [] : ['pattern']);
  if ('days' in line && 'date' in line) throw new TypeError(`${call}: give days or date, not both`);
  if (!('days' in line || 'date' in line)) line.days = 0;
  if (pattern === 'none') line.pattern ??= '';
  else if (line.pattern === null && (pattern === 'text' || line.route !== 'direct')) {
    throw new TypeError(`${call}: pattern must be a string${pattern === 'text' ? '' : " (null on the direct route only, route: 'direct')"}, not null`);
  }
  return JSON.stringify(line);
}

function engineLine(call, request, pattern) {
  const line = requestLine(call, request, engineKeys, pattern === 'none' ? ['tm'] : ['tm', 'pattern']);
  if (pattern === 'none') line.pattern ??= '';
  return JSON.stringify(line);
}

// A value request, or an engine request (one with tm).
const eitherLine = (call, request, pattern) =>
  (request !== null && typeof request === 'object' && 'tm' in request ? engineLine : valueLine)(call, request, pattern);

// --- Replies.

const dayWords = { nan: NaN, inf: Infinity, '-inf': -Infinity, '-0': -0 };

// The reply to a line this module made: a refusal is the module's own (no memory, a line over the
// bound), since the checks above leave none of the line's form.
function replyTo(call, text) {
  const reply = JSON.parse(text);
  if (reply.error !== undefined) throw new Error(`${call}: ${reply.reason ?? reply.error}`);
  return reply;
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
    return decoder.decode(this.#core.HEAPU8.subarray(start, start + length));
  }

  #call(entry, line) {
    return this.#take(this.#core[entry](this.#put(line)));
  }

  batch(line) {
    if (typeof line !== 'string' && !(line instanceof Uint8Array)) {
      fail(TypeError, 'q.batch', 'line', 'a string or a Uint8Array', line);
    }
    return this.#call('_qv_batch', line);
  }

  format(request) {
    const reply = replyTo('q.format', this.#call('_qv_batch', valueLine('q.format', request, 'any')));
    if (typeof reply.days === 'string') reply.days = dayWords[reply.days];
    return reply;
  }

  engine(request) {
    return replyTo('q.engine', this.#call('_qv_batch', engineLine('q.engine', request, 'any')));
  }

  // A string is a batch line, answered as the module answers it ({error, reason} when refused).
  trace(request) {
    if (typeof request === 'string') return JSON.parse(this.#call('_qv_trace', request));
    return replyTo('q.trace', this.#call('_qv_trace', eitherLine('q.trace', request, 'text')));
  }

  conversions(request) {
    if (typeof request === 'string') {
      const reply = JSON.parse(this.#call('_qv_conversions', request));
      return reply.rows ?? reply;
    }
    return replyTo('q.conversions', this.#call('_qv_conversions', eitherLine('q.conversions', request, 'none'))).rows;
  }

  // Its places index the strings as JavaScript does (UTF-16 units from 0).
  parse(text, pattern, tm) {
    const call = 'q.parse';
    const line = { parse: checks.wholeText(call, 'text', text), pattern: checks.text(call, 'pattern', pattern) };
    if (tm !== undefined) line.tm = checks.integers(timeFields, ...int32)(call, 'tm', tm);
    const reply = replyTo(call, this.#call('_qv_batch', JSON.stringify(line)));
    if (typeof reply.days === 'string') reply.days = dayWords[reply.days];
    return reply;
  }

  report() {
    return JSON.parse(this.#call('_qv_batch', '{"report": true}')).text;
  }

  // The library's column call: the values' day counts (and statuses) into the module's memory, the
  // texts out as UTF-8 in one area with their offsets, the outcomes as indices into the distinct
  // ones. Equal outcomes are one frozen object.
  formatColumn(days, pattern, options = {}) {
    const call = 'q.formatColumn';
    if (!(days instanceof Float64Array) && !Array.isArray(days)) {
      fail(TypeError, call, 'days', 'a Float64Array or an array of numbers', days);
    }
    checks.text(call, 'pattern', pattern);
    if (options === null || typeof options !== 'object' || Array.isArray(options)) {
      fail(TypeError, call, 'options', 'an object', options);
    }
    for (const key of Object.keys(options)) {
      if (key !== 'route' && key !== 'status') {
        throw new TypeError(`${call}: unknown key ${shown(key)} (the options take route, status)`);
      }
    }
    const route = options.route === undefined ? 'routine' : columnRoute(call, 'route', options.route);
    const status = options.status;
    const perValue = Array.isArray(status);
    if (perValue && status.length !== days.length) {
      fail(RangeError, call, 'status', `one status for each of the ${days.length} values`, status);
    }
    if (status !== undefined && !perValue) columnStatus(call, 'status', status);
    const core = this.#core;
    const count = days.length;
    const daysAt = core._qv_column_days(count);
    const statusesAt = status === undefined ? 0 : core._qv_column_statuses(count);
    const patternAt = core._qv_column_pattern(pattern.length);
    // Views are made after the calls that may grow the module's memory.
    const dayView = new Float64Array(core.HEAPU8.buffer, daysAt, count);
    if (days instanceof Float64Array) {
      dayView.set(days);
    } else {
      for (let i = 0; i < count; ++i) {
        if (typeof days[i] !== 'number') fail(TypeError, call, `days[${i}]`, 'a number', days[i]);
        dayView[i] = days[i];
      }
    }
    if (status !== undefined) {
      const statusView = new Int32Array(core.HEAPU8.buffer, statusesAt, count);
      for (let i = 0; i < count; ++i) {
        const number = statusNumbers[perValue ? status[i] : status];
        statusView[i] = number ?? statusNumbers[columnStatus(call, `status[${i}]`, status[i])];
      }
    }
    const patternView = new Uint16Array(core.HEAPU8.buffer, patternAt, pattern.length);
    for (let i = 0; i < pattern.length; ++i) patternView[i] = pattern.charCodeAt(i);

    const units = core._qv_format_column(count, route === 'direct' ? 1 : 0, status === undefined ? 0 : 1);
    const heap = core.HEAPU8.buffer;
    const textAt = core._qv_column_text();
    const whole = decoder.decode(core.HEAPU8.subarray(textAt, textAt + units));
    // Cut by byte offsets while every character is one byte, else by UTF-16 units.
    const offsets = new Uint32Array(heap, whole.length === units ? core._qv_column_offsets()
                                                                 : core._qv_column_utf16_offsets(), count + 1);
    const index = new Uint8Array(heap, core._qv_column_outcome_index(), count);
    const outcomesAt = core._qv_column_outcomes();
    const distinct = JSON.parse(decoder.decode(core.HEAPU8.subarray(outcomesAt, outcomesAt + core._qv_column_outcomes_length())))
      .map((outcome) => Object.freeze(outcome));
    const texts = new Array(count);
    const outcomes = new Array(count);
    for (let i = 0; i < count; ++i) {
      texts[i] = whole.slice(offsets[i], offsets[i + 1]);
      outcomes[i] = distinct[index[i]];
    }
    return { texts, outcomes };
  }

  // The lines read by the module as qvfmt --file reads them (explorer/protocol/column_line.h).
  readColumn(text) {
    if (typeof text !== 'string') fail(TypeError, 'q.readColumn', 'text', 'a string', text);
    const core = this.#core;
    const bytes = encoder.encode(text);
    core.HEAPU8.set(bytes, core._qv_column_lines(bytes.length));
    const count = core._qv_read_column(bytes.length);
    const heap = core.HEAPU8.buffer;
    const days = new Float64Array(heap, core._qv_column_days(count), count).slice();
    const statusView = new Int32Array(heap, core._qv_column_statuses(count), count);
    const kinds = new Uint8Array(heap, core._qv_column_line_kinds(), count);
    const statuses = new Array(count);
    const lines = new Array(count);
    for (let i = 0; i < count; ++i) {
      statuses[i] = statusNames[statusView[i]];
      lines[i] = lineKinds[kinds[i]];
    }
    return { days, statuses, lines };
  }
}

// --- Dates. A day count counts from 1899-12-30 00:00:00; before it the whole part still names the
// day and the fraction is the time from that day's midnight (-1.25 is 1899-12-29 06:00). A Date is
// read and made by its UTC fields, to the second.

const secondsPerDay = 86400;
const unixDay = 25569;  // 1970-01-01

export function fromDate(date) {
  if (!(date instanceof Date)) fail(TypeError, 'fromDate', 'date', 'a Date', date);
  const seconds = Math.floor(date.getTime() / 1000) + unixDay * secondsPerDay;
  if (Number.isNaN(seconds)) return NaN;
  const day = Math.floor(seconds / secondsPerDay);
  const second = seconds - day * secondsPerDay;
  // Whole seconds are exact, so one division gives the day count nearest to the exact one, as
  // SetFields makes it.
  return (day * secondsPerDay + (day < 0 ? -second : second)) / secondsPerDay;
}

export function toDate(days) {
  if (typeof days !== 'number') fail(TypeError, 'toDate', 'days', 'a number', days);
  const day = Math.trunc(days);
  const seconds = day * secondsPerDay + Math.round(Math.abs(days - day) * secondsPerDay);
  return new Date((seconds - unixDay * secondsPerDay) * 1000);
}

// The TZ of the process, in node; none in a browser.
function processZone() {
  const process = globalThis.process;
  return process?.versions?.node && process.env ? process.env.TZ : undefined;
}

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
