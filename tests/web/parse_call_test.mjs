// q.parse in node: the fields and the value, the record the text is read into, a failure's places
// as the string's own indices, and the arguments it refuses. Worked by hand: 1900-12-29 is a
// Saturday, day 362 of its year from 0, day count 364; 2000-01-01 a Saturday, day count 36526.
//   node tests/web/parse_call_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: parse_call_test.mjs SITE_DIR');
  process.exit(2);
}
const { load } = await import(pathToFileURL(path.resolve(site, 'quorvane.mjs')).href);
const q = await load({ tz: 'EST5EDT' });

// Read back: the fields, the value, and the fields the text does not name taken from `tm`.
assert.deepEqual(q.parse('12/29/1900 18:00:00', '%m/%d/%Y %H:%M:%S'),
                 { tm: [0, 0, 18, 29, 11, 0, 6, 362, 0], days: 364.75, status: 'valid' });
assert.deepEqual(q.parse('2000-01-01', '%Y-%m-%d', [0, 0, 6, 15, 5, 50, 0, 0, 1]),
                 { tm: [0, 0, 6, 1, 0, 100, 6, 0, 1], days: 36526.25, status: 'valid' });
assert.deepEqual(q.parse('14:30', '%H:%M'), { tm: [0, 30, 14, 0, 0, 0, 0, 0, 0], days: null, status: null });
// The daylight-time name of TZ sets tm_isdst.
assert.deepEqual(q.parse('EDT', '%Z').tm, [0, 0, 0, 0, 0, 0, 0, 0, 1]);

// A failure's places index the strings as JavaScript does: 'é 1900' is six units, so the text is
// left over from its seventh, the emoji's first unit.
const text = 'é 1900😀x';
const failed = q.parse(text, 'é %Y');
assert.equal(failed.tm, null);
assert.equal(failed.errno, 'EINVAL');
assert.equal(text.slice(failed.text_at), '😀x');
assert.equal(failed.pattern_at, 4);
assert.equal(typeof failed.reason, 'string');
assert.notEqual(failed.reason, '');

// A U+0000 in the text is read as any character, which no pattern matches, as in a batch line.
assert.deepEqual(q.parse('19\u000000', '%Y'),
                 { tm: null, errno: 'EINVAL', text_at: 0, pattern_at: 0, reason: '%Y needs at least 4 digits' });

console.log('q.parse reads back, and names where a text stops matching');
