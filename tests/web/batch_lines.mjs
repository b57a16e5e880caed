// Seeded random batch lines of every kind, as UTF-8 bytes without line feeds: engine lines, value
// lines, report lines and malformed ones. Shared by the differential test and the benchmark.

// A small fast generator (mulberry32), so a seed names the same lines everywhere.
export function randomSource(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (low, high) => low + Math.floor(next() * (high - low + 1));
  const pick = (items) => items[Math.floor(next() * items.length)];
  return { next, int, pick };
}

const letters = 'aAbBcdHIjmMpSUwWxXyYzZ%QEOe';
const literals = ['', ' ', '/', ':', ', ', 'at ', '-', 'é', 'Ā', '€', '😀', '\t', '"', '\\', 'x'];

function pattern(r) {
  let text = '';
  const parts = r.int(0, 6);
  for (let i = 0; i < parts; ++i) {
    text += r.next() < 0.7 ? '%' + (r.next() < 0.25 ? '#' : '') + r.pick(letters) : r.pick(literals);
  }
  if (r.next() < 0.03) text += '%';
  if (r.next() < 0.02) text = 'x'.repeat(r.int(250, 300));
  return text;
}

function field(r, low, high) {
  const roll = r.next();
  if (roll < 0.9) return r.int(low, high);
  if (roll < 0.95) return r.pick([low - 1, high + 1]);
  return r.pick([-2147483648, 2147483647, -1, 60, 1000]);
}

function record(r) {
  return [field(r, 0, 59), field(r, 0, 59), field(r, 0, 23), field(r, 1, 31), field(r, 0, 11),
          r.next() < 0.85 ? r.int(0, 200) : r.pick([-1, -1900, 8099, 8100, 2147483647]),
          field(r, 0, 6), field(r, 0, 365), r.int(-1, 1)];
}

// Any double, from 64 random bits: the day count's shortest text is held against to_chars's over
// the whole range (subnormals and whole numbers beyond 2^53 included).
function anyDouble(r) {
  const view = new DataView(new ArrayBuffer(8));
  view.setUint32(0, Math.floor(r.next() * 2 ** 32));
  view.setUint32(4, Math.floor(r.next() * 2 ** 32));
  const value = view.getFloat64(0);
  return Number.isFinite(value) ? value : 0.25;
}

// Decimal text as a person or a program may write it, read as qvfmt reads it: up to 25 digits
// either side of the point and an exponent, sometimes past the range of a double.
function decimalText(r) {
  const digits = (count) => Array.from({ length: count }, () => r.int(0, 9)).join('');
  let text = (r.next() < 0.3 ? '-' : '') + (r.next() < 0.2 ? '0' : String(r.int(1, 9)) + digits(r.int(0, 24)));
  if (r.next() < 0.6) text += '.' + digits(r.int(1, 25));
  if (r.next() < 0.5) text += r.pick(['e', 'E']) + r.pick(['', '+', '-']) + String(r.int(0, 340));
  return text;
}

function days(r) {
  const roll = r.next();
  if (roll < 0.1) return anyDouble(r);
  if (roll < 0.15) return 0;
  if (roll < 0.2) return r.pick(['nan', 'inf', '-inf', '-0']);
  if (roll < 0.3) return r.int(-700000, 3000000);
  if (roll < 0.35) return r.pick([2958465.99999, -657434, -657435, 1e300, -1e300, 0.5, 2.5e-10, 3e-310]);
  return Math.round((r.next() * 80000 - 10000) * 1e6) / 1e6;
}

function valueLine(r) {
  const line = {};
  let rawDays = null;
  if (r.next() < 0.08) {
    rawDays = decimalText(r);
    line.days = 0;
  } else if (r.next() < 0.75) {
    line.days = days(r);
  } else {
    line.date = [r.int(1890, 10000), r.int(0, 13), r.int(0, 32), r.int(0, 24), r.int(0, 60), r.int(0, 60)];
  }
  if (r.next() < 0.3) line.status = r.pick(['valid', 'invalid', 'null']);
  if (r.next() < 0.4) line.route = r.pick(['routine', 'direct']);
  line.pattern = r.next() < 0.05 ? null : pattern(r);
  const text = JSON.stringify(line);
  return rawDays === null ? text : text.replace('"days":0', `"days":${rawDays}`);
}

function engineLine(r) {
  const line = { tm: r.next() < 0.05 ? null : record(r), pattern: r.next() < 0.03 ? null : pattern(r) };
  if (r.next() < 0.3) {
    // No capacity between a megabyte and the engine's largest: the two builds may differ on
    // whether such a buffer can be had.
    line.capacity = r.pick([0, 1, 2, 5, 9, 17, 18, 28, 255, 256, 4096, 2147483633, 4294967295]);
  }
  return JSON.stringify(line);
}

const malformedTexts = [
  '', 'oops', '{', '}', '[]', 'null', '{"report": false}', '{"report": true, "days": 0}',
  '{"tm": [1,2,3], "pattern": "%Y"}', '{"tm": null}', '{"days": 0}', '{"days": 0, "date": [1,1,1,1,1,1], "pattern": ""}',
  '{"days": "x", "pattern": "%Y"}', '{"days": 0, "pattern": "%Y", "pattern": "%m"}', '{"unknown": 1}',
  '{"tm": [0,0,0,1,0,0,0,0,0], "pattern": "%Y", "capacity": -1}', '{"tm": [0,0,0,1,0,0,0,0,0], "pattern": 5}',
  '{"days": 0, "pattern": null}', '{"days": 0, "status": "odd", "pattern": "%Y"}', '{"days": 1e400, "pattern": "%Y"}',
  '{"tm": [0,0,0,1,0,0,0,0,2147483648], "pattern": "%Y"}', '  {"report": true}  ', '{"report": true} x',
  '{"days": 0, "pattern": "\\ud800"}', '{"days": 0, "pattern": "a\\u0000b"}',
];

// One malformed line: a fixed one, a valid line cut short or with a byte changed, or raw bytes
// (invalid UTF-8 included).
function malformedLine(r) {
  const roll = r.next();
  if (roll < 0.4) return r.pick(malformedTexts);
  if (roll < 0.8) {
    const text = r.next() < 0.5 ? engineLine(r) : valueLine(r);
    if (r.next() < 0.5) return text.slice(0, r.int(0, text.length - 1));
    const at = r.int(0, text.length - 1);
    return text.slice(0, at) + r.pick(['"', ',', '}', ']', ':', 'x', ' ', '0']) + text.slice(at + 1);
  }
  const bytes = new Uint8Array(r.int(1, 30));
  for (let i = 0; i < bytes.length; ++i) {
    let byte = r.int(0, 255);
    if (byte === 0x0a) byte = 0x20;
    bytes[i] = byte;
  }
  if (r.next() < 0.5) {
    // Invalid UTF-8 inside a pattern string.
    const head = new TextEncoder().encode('{"days": 0, "pattern": "%Y ');
    const tail = new TextEncoder().encode('"}');
    return Uint8Array.from([...head, ...bytes.filter((b) => b !== 0x22 && b !== 0x5c), ...tail]);
  }
  return bytes;
}

const encoder = new TextEncoder();

// `count` lines from `seed`, each a Uint8Array without a line feed.
export function batchLines(seed, count) {
  const r = randomSource(seed);
  const lines = [];
  for (let i = 0; i < count; ++i) {
    const roll = r.next();
    let line;
    if (roll < 0.45) line = engineLine(r);
    else if (roll < 0.85) line = valueLine(r);
    else if (roll < 0.88) line = '{"report": true}';
    else line = malformedLine(r);
    lines.push(typeof line === 'string' ? encoder.encode(line) : line);
  }
  return lines;
}

// The lines as one input for qvfmt --batch: each followed by a line feed.
export function batchInput(lines) {
  const size = lines.reduce((sum, line) => sum + line.length + 1, 0);
  const input = new Uint8Array(size);
  let at = 0;
  for (const line of lines) {
    input.set(line, at);
    at += line.length;
    input[at++] = 0x0a;
  }
  return input;
}

const parsePatterns = ['%m/%d/%Y %H:%M:%S', '%A, %B %d, %Y', '%Y-%m-%d', '%c', '%x %X', '%j %Y', '%I:%M:%S %p',
                       '%a %b %#d %Y', '%#j/%Y', '%y%m%d', '%H:%M', '%U %a %Y', '%W %w %Y', '%Z %z', '%%%Y'];

// A text changed a little: a character replaced, the text cut short, or something after it.
function changedText(r, text) {
  const roll = r.next();
  const at = r.int(0, text.length);
  if (roll < 0.4) return text.slice(0, at) + r.pick(['0', '9', 'x', ' ', 'é', '😀', '\u0000']) + text.slice(at + 1);
  if (roll < 0.7) return text.slice(0, at);
  return text + r.pick(['0', ' ', 'x']);
}

// `count` parse lines from `seed`, as UTF-8 bytes without line feeds: mostly texts that `format`
// ((record, pattern) -> the engine's text, or null when it refuses) writes, some of them changed,
// some by patterns the parser refuses, and malformed parse lines.
export function parseLines(seed, count, format) {
  const r = randomSource(seed);
  const lines = [];
  for (let i = 0; i < count; ++i) {
    const roll = r.next();
    let line;
    if (roll < 0.92) {
      const p = r.next() < 0.7 ? r.pick(parsePatterns) : pattern(r);
      const written = format(record(r), p);
      const text = written === null ? pattern(r) : r.next() < 0.35 ? changedText(r, written) : written;
      const request = { parse: text, pattern: p };
      if (r.next() < 0.3) request.tm = r.next() < 0.1 ? null : record(r);
      line = JSON.stringify(request);
    } else {
      line = r.pick(['{"parse": "1900"}', '{"parse": 1900, "pattern": "%Y"}', '{"parse": "1900", "pattern": null}',
                     '{"parse": "1900", "pattern": "%Y", "days": 0}', '{"parse": "x", "pattern": "%Y", "tm": [1]}',
                     '{"report": true, "parse": "x"}', '{"parse": "a", "parse": "b", "pattern": ""}']);
    }
    lines.push(encoder.encode(line));
  }
  return lines;
}
