// q.formatColumn against q.format called for each value, and q.readColumn with it against native
// qvfmt --file on the same lines: the texts and outcomes of hard values (half seconds either side,
// the edges of the range, zero of either sign, tiny and huge counts, NaN and the infinities), with
// statuses, by both routes and several patterns, one of them refused for every value.
//   node tests/web/format_column_matches.mjs SITE_DIR QVFMT
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { randomSource } from './batch_lines.mjs';

const [site, qvfmt] = process.argv.slice(2);
if (!site || !qvfmt) {
  console.error('usage: format_column_matches.mjs SITE_DIR QVFMT');
  process.exit(2);
}
const { load } = await import(pathToFileURL(path.resolve(site, 'quorvane.mjs')).href);
const q = await load({ tz: 'EST5EDT' });

let failures = 0;
let checks = 0;
function check(condition, message) {
  ++checks;
  if (!condition) {
    if (++failures <= 20) console.error(`FAIL: ${message}`);
  }
}

// Day counts where a column call could part from the one-value call.
function hardDays() {
  // Zero of either sign with each status: the routine's zero path looks at no status.
  const days = [0, -0, 0, -0, 0, -0, 5e-324, -5e-324, 1e-300, -1e-300, 1e300, -1e300, NaN, Infinity, -Infinity, 2958465,
                2958465.99999, 2958465.999999999, 2958466, -657434, -657434.5, -657434.999999, -657435, -1, -0.5,
                0.5, 1, -1e-9, 1e-9, 60, 61, 366, 36526.75, 45292.75];
  const r = randomSource(20261226);
  for (let i = 0; i < 3000; ++i) {
    const whole = r.int(-657434, 2958465);
    const half = (r.int(0, 86399) + 0.5) / 86400;
    const value = whole < 0 ? whole - half : whole + half;
    // The double nearest a half second, and a hair either side.
    days.push(value, value * (1 - Number.EPSILON), value * (1 + Number.EPSILON), whole + r.int(0, 999999) / 1e6);
  }
  return days;
}

const days = hardDays();
const statusCycle = ['valid', 'valid', 'valid', 'invalid', 'null'];
const statuses = days.map((_, i) => statusCycle[i % statusCycle.length]);
const patterns = ['%m/%d/%Y %H:%M:%S', '\u00e9t\u00e9 %d\u00ff\t%B %%', '%m%d%y %H%M%S', '%A, %B %d, %Y', '%#c', '%I:%M:%S %p %j %U %Z', '%Q', ''];

for (const route of ['routine', 'direct']) {
  for (const pattern of patterns) {
    for (const status of [undefined, statuses]) {
      const column = q.formatColumn(new Float64Array(days), pattern, { route, status });
      check(column.texts.length === days.length && column.outcomes.length === days.length,
            `${pattern} ${route}: ${column.texts.length} texts for ${days.length} values`);
      for (let i = 0; i < days.length; ++i) {
        const reply = q.format({ days: days[i], status: status?.[i], route, pattern });
        const outcome = column.outcomes[i];
        const where = `days ${days[i]} ${status?.[i] ?? ''} ${route} '${pattern}'`;
        if (reply.exception) {
          check(outcome.kind === 'raised' && outcome.exception === reply.exception && outcome.scode === reply.scode,
                `${where}: format raises ${reply.exception}, formatColumn says ${JSON.stringify(outcome)}`);
          continue;
        }
        check(column.texts[i] === reply.text, `${where}: format '${reply.text}', formatColumn '${column.texts[i]}'`);
        // The kind from the value alone: its status (unless the routine takes the zero path, which
        // formats a valid substitute), then whether its day count has a calendar date
        // (the whole part from -657434 to 2958465, not rounding past 9999-12-31 23:59:59), then
        // errno.
        const valueStatus = status?.[i] ?? 'valid';
        const whole = Math.trunc(days[i]);
        const dated = Number.isFinite(days[i]) && whole >= -657434 && whole <= 2958465 &&
                      !(whole === 2958465 && (days[i] - whole) * 86400 >= 86399.5);
        const zeroPath = route === 'routine' && days[i] === 0;
        const kind = valueStatus === 'null' && !zeroPath ? 'null'
                     : (valueStatus === 'invalid' && !zeroPath) || !dated ? 'invalid'
                       : reply.errno === null ? 'formatted' : 'refused';
        check(outcome.errno === reply.errno, `${where}: format errno ${reply.errno}, formatColumn ${outcome.errno}`);
        check(outcome.kind !== 'refused' || reply.text === '', `${where}: refused with text '${reply.text}'`);
        check(outcome.kind === kind, `${where}: kind ${outcome.kind}, expected ${kind}`);
      }
    }
  }
}
// An array of numbers goes in as a Float64Array does.
const asArray = q.formatColumn(days, '%Y-%m-%d %H:%M:%S');
const asTyped = q.formatColumn(new Float64Array(days), '%Y-%m-%d %H:%M:%S');
check(asArray.texts.every((text, i) => text === asTyped.texts[i]), 'an array of numbers gives other texts');

// Faults in the arguments: a TypeError for the wrong kind, a RangeError for a value not taken.
for (const [args, Kind, what] of [[['2', '%Y'], TypeError, 'days as a string'], [[[2], 7], TypeError, 'a number as the pattern'],
                                  [[[2], '%Y', { route: 'other' }], RangeError, 'an unknown route'],
                                  [[[2], '%Y', { rout: 'direct' }], TypeError, 'an unknown option'],
                                  [[[2, 3], '%Y', { status: ['valid'] }], RangeError, 'too few statuses'],
                                  [[[2, 3], '%Y', { status: ['valid', 'nul'] }], RangeError, 'a status not taken'],
                                  [[[2], '%Y\0'], RangeError, 'a pattern holding U+0000'],
                                  [[['x'], '%Y'], TypeError, 'a string among the day counts']]) {
  let error;
  try {
    q.formatColumn(...args);
  } catch (thrown) {
    error = thrown;
  }
  check(error instanceof Kind && error.message.startsWith('q.formatColumn: '), `${what}: ${error ?? 'no error'}`);
}

// A pasted column read by the module, against native qvfmt --file on the same bytes.
const pasted = ['\ufeff45292.75', '2024-01-01 18:00:00', '1900-02-29 00:00:00', '', 'abc', ' 2', '-0', 'nan',
                '1e3', '2.' + '0'.repeat(4094), '2.' + '0'.repeat(4095), '36526.999994212963', '-1.25'];
for (const ending of ['\n', '\r\n']) {
  const text = pasted.join(ending) + ending;
  const read = q.readColumn(text);
  check(read.lines.length === pasted.length, `${JSON.stringify(ending)}: ${read.lines.length} lines read`);
  const expectedKinds = ['value', 'value', 'refusedDate', 'notValue', 'notValue', 'notValue', 'value', 'value', 'value',
                         'value', 'tooLong', 'value', 'value'];
  check(JSON.stringify(read.lines) === JSON.stringify(expectedKinds), `kinds ${read.lines}`);
  for (const route of ['routine', 'direct']) {
    const column = q.formatColumn(read.days, '%m/%d/%Y %H:%M:%S', { route, status: read.statuses });
    const args = ['--file', '-', ...(route === 'direct' ? ['--direct'] : []), '%m/%d/%Y %H:%M:%S'];
    const native = spawnSync(qvfmt, args, { input: text });
    const nativeLines = native.stdout.toString().split('\n').slice(0, -1);
    const shown = column.texts.map((t, i) => (read.lines[i] === 'value' || read.lines[i] === 'refusedDate' ? t : ''));
    check(JSON.stringify(shown) === JSON.stringify(nativeLines),
          `${route} ${JSON.stringify(ending)}: the page's column ${JSON.stringify(shown)}, qvfmt --file ${JSON.stringify(nativeLines)}`);
  }
}

console.log(`${checks - failures} of ${checks} checks passed`);
process.exit(failures === 0 ? 0 : 1);
