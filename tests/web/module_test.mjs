// quorvane.mjs as a JavaScript caller meets it, in node: malformed calls throw a TypeError or a
// RangeError naming the call and the argument (never the batch protocol's words), value replies
// carry plain numbers and the batch reply's errno and reason, and a Date goes in and out by its UTC
// fields. Expected values are worked by hand, or come from the module's own SetFields and the
// engine by another way in (a date line, a %Y text) against the Date's own calendar.
//   node tests/web/module_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: module_test.mjs SITE_DIR');
  process.exit(2);
}
const { load, fromDate, toDate } = await import(pathToFileURL(path.resolve(site, 'quorvane.mjs')).href);
const q = await load({ tz: 'UTC' });
let checked = 0;

// --- Malformed calls: the error's class and words. None has the batch protocol's words (a column,
// "null stands for an absent pattern", a key that does not belong in a kind of line).
const record = [59, 59, 23, 29, 11, 0, 6, 362, 0];
const malformed = [
  [() => q.format({ days: 45000 }), TypeError, 'q.format: pattern is missing'],
  [() => q.format(45000), TypeError, 'q.format: the request must be an object, not 45000'],
  [() => q.format(null), TypeError, 'q.format: the request must be an object, not null'],
  [() => q.format('{"days": 0, "pattern": ""}'), TypeError, 'q.format: the request must be an object, not "{\\"days\\": 0, \\"pattern\\": \\"\\"}"'],
  [() => q.format({ days: 'x', pattern: '' }), TypeError, 'q.format: days must be a number, not "x"'],
  [() => q.format({ days: '-0', pattern: '' }), TypeError, 'q.format: days must be a number, not "-0"'],
  [() => q.format({ days: 1n, pattern: '' }), TypeError, 'q.format: days must be a number, not 1'],
  [() => q.format({ days: 1, date: [1900, 1, 1, 0, 0, 0], pattern: '' }), TypeError, 'q.format: give days or date, not both'],
  [() => q.format({ pattern: '%Y', patern: '%Y' }), TypeError,
   'q.format: unknown key "patern" (the request takes days, date, status, route, pattern)'],
  [() => q.format({ date: [2024, 1, 5], pattern: '' }), TypeError,
   'q.format: date must be an array of 6 integers (year, month, day, hour, minute, second), not an array'],
  [() => q.format({ date: '2024-01-05', pattern: '' }), TypeError,
   'q.format: date must be an array of 6 integers (year, month, day, hour, minute, second), not "2024-01-05"'],
  [() => q.format({ date: [2024, 1, 5, 0, 0, 0.5], pattern: '' }), RangeError,
   'q.format: date[5] (second) must be an integer from -2147483648 to 2147483647, not 0.5'],
  [() => q.format({ date: [2147483648, 1, 5, 0, 0, 0], pattern: '' }), RangeError,
   'q.format: date[0] (year) must be an integer from -2147483648 to 2147483647, not 2147483648'],
  [() => q.format({ date: [2024, '1', 5, 0, 0, 0], pattern: '' }), TypeError, 'q.format: date[1] (month) must be a number, not "1"'],
  [() => q.format({ status: 'odd', pattern: '' }), RangeError, "q.format: status must be 'valid', 'invalid' or 'null', not \"odd\""],
  [() => q.format({ status: 0, pattern: '' }), TypeError, "q.format: status must be a string, 'valid', 'invalid' or 'null', not 0"],
  [() => q.format({ route: 'fast', pattern: '' }), RangeError, "q.format: route must be 'routine' or 'direct', not \"fast\""],
  [() => q.format({ days: 0.5, pattern: null }), TypeError,
   "q.format: pattern must be a string (null on the direct route only, route: 'direct'), not null"],
  [() => q.format({ days: 0, pattern: 5 }), TypeError, 'q.format: pattern must be a string, not 5'],
  [() => q.format({ days: 0, pattern: 'a\0b' }), RangeError, 'q.format: pattern holds U+0000 at index 1, which would end it early'],
  [() => q.format({ days: 0, pattern: '%Y\ud800' }), RangeError, 'q.format: pattern holds a lone surrogate at index 2'],
  [() => q.format({ days: 0, pattern: '\udc00%Y' }), RangeError, 'q.format: pattern holds a lone surrogate at index 0'],
  [() => q.engine({ pattern: '%Y' }), TypeError, 'q.engine: tm is missing'],
  [() => q.engine({ tm: record }), TypeError, 'q.engine: pattern is missing'],
  [() => q.engine({ tm: record.slice(1), pattern: '%Y' }), TypeError,
   'q.engine: tm must be an array of 9 integers (sec, min, hour, mday, mon, year, wday, yday, isdst), not an array'],
  [() => q.engine({ tm: [0, 0, 0, 1, 0, -2147483649, 0, 0, 0], pattern: '%Y' }), RangeError,
   'q.engine: tm[5] (year) must be an integer from -2147483648 to 2147483647, not -2147483649'],
  [() => q.engine({ tm: [0, 0, 0, 1, 0, NaN, 0, 0, 0], pattern: '%Y' }), RangeError,
   'q.engine: tm[5] (year) must be an integer from -2147483648 to 2147483647, not NaN'],
  [() => q.engine({ tm: null, pattern: '%Y', capacity: -1 }), RangeError,
   'q.engine: capacity must be an integer from 0 to 4294967295, not -1'],
  [() => q.engine({ tm: null, pattern: '%Y', capacity: 4294967296 }), RangeError,
   'q.engine: capacity must be an integer from 0 to 4294967295, not 4294967296'],
  [() => q.engine({ tm: null, pattern: '%Y', capacity: '5' }), TypeError, 'q.engine: capacity must be a number, not "5"'],
  [() => q.engine({ tm: null, pattern: '%Y', days: 0 }), TypeError, 'q.engine: unknown key "days" (the request takes tm, pattern, capacity)'],
  [() => q.trace({ days: 0, route: 'direct', pattern: null }), TypeError, 'q.trace: pattern must be a string, not null'],
  [() => q.trace({ days: 0 }), TypeError, 'q.trace: pattern is missing'],
  [() => q.trace({ tm: {}, pattern: '%Y' }), TypeError,
   'q.trace: tm must be an array of 9 integers (sec, min, hour, mday, mon, year, wday, yday, isdst), not an object'],
  [() => q.conversions({ days: 'x' }), TypeError, 'q.conversions: days must be a number, not "x"'],
  [() => q.conversions({ tm: [1] }), TypeError,
   'q.conversions: tm must be an array of 9 integers (sec, min, hour, mday, mon, year, wday, yday, isdst), not an array'],
  [() => q.conversions(7), TypeError, 'q.conversions: the request must be an object, not 7'],
  [() => q.parse(1900, '%Y'), TypeError, 'q.parse: text must be a string, not 1900'],
  [() => q.parse('1900', undefined), TypeError, 'q.parse: pattern must be a string, not undefined'],
  [() => q.parse('1900', '%Y', [0, 0, 0]), TypeError,
   'q.parse: tm must be an array of 9 integers (sec, min, hour, mday, mon, year, wday, yday, isdst), not an array'],
  [() => q.parse('19\ud800', '%Y'), RangeError, 'q.parse: text holds a lone surrogate at index 2'],
  [() => q.parse('1900', '%Y\0'), RangeError, 'q.parse: pattern holds U+0000 at index 2, which would end it early'],
  [() => q.batch(5), TypeError, 'q.batch: line must be a string or a Uint8Array, not 5'],
  [() => fromDate('2024-01-05'), TypeError, 'fromDate: date must be a Date, not "2024-01-05"'],
  [() => fromDate(Date.now()), TypeError, /^fromDate: date must be a Date, not \d+$/],
  [() => toDate('0'), TypeError, 'toDate: days must be a number, not "0"'],
];
for (const [call, Kind, message] of malformed) {
  assert.throws(call, (error) => {
    assert.equal(error.constructor, Kind, `${call}: ${error}`);
    if (message instanceof RegExp) assert.match(error.message, message);
    else assert.equal(error.message, message);
    assert.doesNotMatch(error.message, /at column \d|null stands for|does not belong in this kind of line/);
    return true;
  }, String(call));
  ++checked;
}

// The edges the checks take reach the module, which answers as a batch line does.
const edges = [
  [{ tm: [0, 0, 0, 1, 0, 2147483647, 0, 0, 0], pattern: '%Y' }, { text: '2147485547', result: 10, errno: null, reports: 0 }],
  [{ tm: [0, 0, 0, 1, 0, -2147483648, 0, 0, 0], pattern: '%d' }, { text: '01', result: 2, errno: null, reports: 0 }],
  [{ tm: null, pattern: 'ab', capacity: 4294967295 }, { text: '', result: 0, errno: 'EINVAL', reports: 0 }],
  [{ tm: record, pattern: '%Y', capacity: -0 }, { text: '', result: 0, errno: 'EINVAL', reports: 1 }],
  [{ tm: record, pattern: null }, { text: '', result: 0, errno: 'EINVAL', reports: 1 }],
  [{ tm: record, pattern: '%H:%M', capacity: 5 }, { text: '', result: 0, errno: 'ERANGE', reports: 0 }],
  [{ tm: record, pattern: '%Y', capacity: undefined }, { text: '1900', result: 4, errno: null, reports: 0 }],
];
for (const [request, reply] of edges) {
  assert.deepEqual(q.engine(request), reply, JSON.stringify(request));
  ++checked;
}

// --- Value replies: the batch reply's errno and reason, plain numbers for the day count. Day 1 is
// 1899-12-31 (tm_year -1); day 2 is 1900-01-01; 1900-02-29 does not exist, so SetFields leaves
// the value invalid with the day count 0 it started from.
const values = [
  [{ days: 1, pattern: '%Y' },
   { text: '', status: 'valid', days: 1, errno: 'EINVAL', reason: '%Y: year before 1900 (tm_year -1)' }],
  [{ days: 1, pattern: '' }, { text: '', status: 'valid', days: 1, errno: null, reason: null }],
  [{ days: 1, pattern: '%d' }, { text: '31', status: 'valid', days: 1, errno: null, reason: null }],
  [{ pattern: '%Y' }, { text: '1899', status: 'valid', days: 0, errno: null, reason: null }],
  [{ days: 2, pattern: '%Q' }, { text: '', status: 'valid', days: 2, errno: 'EINVAL', reason: '%Q is not a conversion' }],
  [{ days: 2, pattern: '\u0100' },
   { text: '', status: 'valid', days: 2, errno: 'EILSEQ', reason: "pattern character U+0100 is outside the engine's range" }],
  [{ days: 1, status: 'null', pattern: '%Y' }, { text: '', status: 'null', days: 1, errno: null, reason: null }],
  [{ date: [1900, 2, 29, 0, 0, 0], route: 'direct', pattern: '%Y' },
   { text: 'Invalid DateTime', status: 'invalid', days: 0, errno: null, reason: null }],
  [{ days: NaN, pattern: '%Y' }, { text: 'Invalid DateTime', status: 'valid', days: NaN, errno: null, reason: null }],
  [{ days: Infinity, pattern: '%Y' }, { text: 'Invalid DateTime', status: 'valid', days: Infinity, errno: null, reason: null }],
  [{ days: -Infinity, pattern: '%Y' }, { text: 'Invalid DateTime', status: 'valid', days: -Infinity, errno: null, reason: null }],
  [{ days: -0, pattern: '%Y' }, { text: '1899', status: 'valid', days: -0, errno: null, reason: null }],
  [{ days: 0, route: 'direct', pattern: null }, { exception: 'COleException', scode: '0x80070057' }],
];
for (const [request, reply] of values) {
  const answer = q.format(request);
  assert.deepEqual(answer, reply, JSON.stringify(request));  // deepEqual tells -0 from 0 and takes NaN as NaN
  if ('days' in answer) assert.equal(typeof answer.days, 'number');
  ++checked;
}
// q.format is the batch reply: the same text, status, errno and reason; "days" as the number its
// word names.
const words = { nan: NaN, '-0': -0 };
for (const line of ['{"days":1,"pattern":"%Y"}', '{"days":"nan","pattern":"%d"}', '{"days":"-0","route":"direct","pattern":"%Y %Q"}']) {
  const request = JSON.parse(line);
  request.days = words[request.days] ?? request.days;
  const batch = JSON.parse(q.batch(line));
  assert.deepEqual(q.format(request), { ...batch, days: words[batch.days] ?? batch.days }, line);
  ++checked;
}

// --- Batch lines keep the protocol's replies; request objects never see them.
assert.deepEqual(q.conversions('{"days": "x"}'), {
  error: '"days" must be a number or "nan", "inf", "-inf", "-0" at column 10',
  reason: '"days" must be a number or "nan", "inf", "-inf", "-0"',
});
assert.equal(q.trace('oops').error, "expected a JSON value but found 'o' at column 1");
assert.equal(JSON.parse(q.batch('{"days": 45000}')).error, 'key "pattern" is missing (null stands for an absent pattern) at column 15');
const rows = q.conversions({});
// The engine's 23 conversions, each once.
assert.deepEqual(rows.map((row) => row.conversion).sort(),
                 [...'%ABHIMSUWXYZabcdjmpwxyz'].map((letter) => '%' + letter).sort());
const { conversion, text, refusal, alternateText, alternateRefusal, reason } = rows.find((row) => row.conversion === '%Y');
assert.deepEqual({ conversion, text, refusal, alternateText, alternateRefusal, reason },
                 { conversion: '%Y', text: '1899', refusal: '', alternateText: '1899', alternateRefusal: '', reason: '' });
assert.equal(q.conversions({ tm: record, pattern: 'unused' }).find((row) => row.conversion === '%j').text, '363');
assert.equal(q.trace({ days: 1, pattern: '%Y' }).refusal, '%Y: year before 1900 (tm_year -1)');
assert.equal(q.trace({ tm: record, pattern: null }).errno, 'EINVAL');
assert.equal(q.report(), "Format for '%m%d%y %H%M%S' = 123099 000000\nFormat for '%m/%d/%Y %H:%M:%S' = 12/30/1899 00:00:00\n");
checked += 8;

// --- Dates, worked by hand: 1970-01-01 is day 25569, 2000-01-01 day 36526; before day 0 the
// fraction runs forwards from the day's midnight. Milliseconds are dropped, to the second that
// getUTCSeconds shows.
const dates = [
  ['1899-12-30T00:00:00.000Z', 0],
  ['1899-12-30T12:00:00.000Z', 0.5],
  ['1970-01-01T00:00:00.000Z', 25569],
  ['2000-01-01T18:00:00.999Z', 36526.75],
  ['1899-12-29T06:00:00.000Z', -1.25],
  ['1899-12-29T18:00:00.000Z', -1.75],
  ['1899-12-28T00:00:00.000Z', -2],
  ['1969-12-31T23:59:59.500Z', 25568 + 86399 / 86400],
  ['0100-01-01T00:00:00.000Z', -657434],
];
for (const [iso, days] of dates) {
  assert.ok(Object.is(fromDate(new Date(iso)), days), `${iso}: ${fromDate(new Date(iso))}`);
  ++checked;
}
assert.ok(Number.isNaN(fromDate(new Date(NaN))));
const counts = [
  [0, '1899-12-30T00:00:00.000Z'],
  [-0, '1899-12-30T00:00:00.000Z'],
  [0.5, '1899-12-30T12:00:00.000Z'],
  [-0.5, '1899-12-30T12:00:00.000Z'],
  [-1.25, '1899-12-29T06:00:00.000Z'],
  [36526.75, '2000-01-01T18:00:00.000Z'],
  [0.4 / 86400, '1899-12-30T00:00:00.000Z'],
  [0.6 / 86400, '1899-12-30T00:00:01.000Z'],
  [1 - 0.3 / 86400, '1899-12-31T00:00:00.000Z'],
  [-1 - 0.6 / 86400, '1899-12-29T00:00:01.000Z'],
  [2958465 + 86399 / 86400, '9999-12-31T23:59:59.000Z'],
];
for (const [days, iso] of counts) {
  assert.equal(toDate(days).toISOString(), iso, String(days));
  ++checked;
}
for (const days of [NaN, Infinity, -Infinity, 1e300]) assert.ok(Number.isNaN(toDate(days).getTime()), String(days));
checked += 5;

// Random instants from the year 100 to 9999: the day count is the one SetFields makes of the UTC
// fields, it formats as the Date's own calendar reads it, and toDate gives the instant back to the
// second.
let seed = 20261226;
const random = () => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 4294967296);
const first = Date.UTC(100, 0, 1);
const last = Date.UTC(9999, 11, 31, 23, 59, 59, 999);
for (let i = 0; i < 3000; ++i) {
  const date = new Date(first + Math.floor(random() * (last - first)));
  const days = fromDate(date);
  const fields = [date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate(), date.getUTCHours(),
                  date.getUTCMinutes(), date.getUTCSeconds()];
  const made = q.format({ date: fields, route: 'direct', pattern: '%m-%d %H:%M:%S' });
  assert.ok(Object.is(days, made.days), `${date.toISOString()}: fromDate ${days}, SetFields ${made.days}`);
  const pad = (n) => String(n).padStart(2, '0');
  assert.equal(q.format({ days, pattern: '%m-%d %H:%M:%S' }).text,
               `${pad(fields[1])}-${pad(fields[2])} ${pad(fields[3])}:${pad(fields[4])}:${pad(fields[5])}`);
  if (fields[0] >= 1900) assert.equal(q.format({ days, pattern: '%Y' }).text, String(fields[0]));
  assert.equal(toDate(days).getTime(), Math.floor(date.getTime() / 1000) * 1000, date.toISOString());
}
checked += 3000;

console.log(`${checked} checks of quorvane.mjs in node passed`);
