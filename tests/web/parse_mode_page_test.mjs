// The page's parse mode in a real headless Chromium: the fields and the value of a text that
// reads, the failing place marked in the text and in the pattern as native qvfmt places it, the
// end of the text marked, the record the text is read into, links that carry the case, and a
// console without errors.
//   node tests/web/parse_mode_page_test.mjs SITE_DIR QVFMT
import { spawnSync } from 'node:child_process';
import { openBrowser } from './browser.mjs';

const [site, qvfmt] = process.argv.slice(2);
if (!site || !qvfmt) {
  console.error('usage: parse_mode_page_test.mjs SITE_DIR QVFMT');
  process.exit(2);
}

// Native qvfmt's reply to a parse line, parsed: the other door, for the places and the value.
function qvfmtParse(text, pattern, tm) {
  const input = JSON.stringify(tm ? { parse: text, pattern, tm } : { parse: text, pattern }) + '\n';
  const run = spawnSync(qvfmt, ['--batch'], { input });
  if (run.status !== 0) throw new Error(`qvfmt --batch exited with ${run.status}`);
  return JSON.parse(run.stdout.toString());
}

let failures = 0;
let checks = 0;
function check(condition, message) {
  ++checks;
  if (!condition) {
    ++failures;
    console.error(`FAIL: ${message}`);
  }
}

const b = await openBrowser(site);
const consoleEntries = [];
// What the mode shows: the verdict, the marked pieces of the text and the pattern, the fields.
// Sent as JSON text, so that a lone surrogate (half of a character wrongly marked) comes through.
const shown = async () => JSON.parse(await b.run(`
  const root = document.getElementById('mode-parse');
  const pieces = (id) => [...document.getElementById(id).childNodes].map((node) => [node.nodeName, node.className, node.textContent]);
  return JSON.stringify({ hidden: root.hidden, verdict: root.querySelector('#parse-verdict').textContent,
           refused: root.querySelector('#parse-verdict').className === 'refusal',
           text: pieces('parse-marked-text'), pattern: pieces('parse-marked-pattern'),
           fields: root.querySelector('#parse-fields').hidden ? null
                   : [...root.querySelectorAll('#parse-fields dd')].map((cell) => Number(cell.textContent)),
           value: root.querySelector('#parse-value').textContent, back: root.querySelector('#parse-back').textContent });`));
const fragmentOf = (state) => '#' + new URLSearchParams({ mode: 'parse', ...state }).toString();
async function open(fragment) {
  await b.go('about:blank');
  await b.go(b.url('index.html') + fragment);
  await b.until('return document.body.dataset.ready === "true"', 'the page to be ready');
  consoleEntries.push(...(await b.console()));
}
async function retype(id, text) {
  const element = await b.find(`#${id}`);
  await b.clear(element);
  await b.type(element, text);
}
// The marked place: [what was read, the mark, what was left].
const marked = (pieces) => pieces.map(([, , text]) => text);

try {
  // A text that reads: the nine fields and the value, as qvfmt reads them, and the text formatted back.
  const pattern = '%m/%d/%Y %H:%M:%S';
  await open(fragmentOf({ pattern, text: '12/29/1900 23:59:59' }));
  let view = await shown();
  const native = qvfmtParse('12/29/1900 23:59:59', pattern);
  check(!view.hidden && !view.refused, `the mode is shown and reads the text: ${view.verdict}`);
  check(JSON.stringify(view.fields) === '[59,59,23,29,11,0,6,362,0]', `the fields: ${view.fields}`);
  check(view.value.includes(`day count ${native.days}, valid`), `the value as qvfmt gives it (${native.days}): ${view.value}`);
  check(view.back.includes('“12/29/1900 23:59:59”'), `formatted back: ${view.back}`);

  // Typed keystroke by keystroke into a text that stops matching at the hour: the place marked
  // where qvfmt places it, in the text (the one character) and in the pattern (the conversion).
  await retype('parse-text', '12/29/1900 7:59:59');
  view = await shown();
  const failed = qvfmtParse('12/29/1900 7:59:59', pattern);
  check(view.refused && view.verdict.includes(failed.reason), `the refusal gives qvfmt's reason: ${view.verdict}`);
  check(JSON.stringify(marked(view.text)) === JSON.stringify(['12/29/1900 ', '7', ':59:59']) && failed.text_at === 11,
        `the text marked at ${failed.text_at}: ${JSON.stringify(view.text)}`);
  check(JSON.stringify(marked(view.pattern)) === JSON.stringify(['%m/%d/%Y ', '%H', ':%M:%S']) && failed.pattern_at === 9,
        `the pattern marked at ${failed.pattern_at}: ${JSON.stringify(view.pattern)}`);
  check(view.fields === null && view.value === '', 'no fields and no value after a failure');
  const hash = await b.run('return location.hash');
  check(new URLSearchParams(hash.slice(1)).get('text') === '12/29/1900 7:59:59', `the link carries the text: ${hash}`);

  // A text that ends too soon: the mark stands after it, at the end.
  await retype('pattern', '%m/%d/%Y %H');
  await retype('parse-text', '12/29/1900');
  view = await shown();
  const [, endMark] = view.text;
  check(endMark?.[0] === 'MARK' && endMark[1] === 'end' && marked(view.text)[0] === '12/29/1900',
        `the end of the text marked: ${JSON.stringify(view.text)}`);

  // A character of two UTF-16 units is marked whole.
  await retype('pattern', 'é %Y');
  await retype('parse-text', 'é 1900😀x');
  view = await shown();
  check(JSON.stringify(marked(view.text)) === JSON.stringify(['é 1900', '😀', 'x']), `the emoji marked whole: ${JSON.stringify(view.text)}`);

  // The record the text is read into: its time of day stands where the pattern names none, and
  // goes into the value (1900-12-29 12:00 is day 364.5); a record that is not one is refused.
  await open(fragmentOf({ pattern: '%m/%d/%Y', text: '12/29/1900', record: '0,0,12,1,0,0,0,0,0' }));
  view = await shown();
  check(JSON.stringify(view.fields) === '[0,0,12,29,11,0,6,362,0]', `the record's hour kept: ${view.fields}`);
  check(view.value.includes('day count 364.5, valid'), `the value with the record's hour: ${view.value}`);
  await retype('parse-record', '0,0,12');
  view = await shown();
  check(view.refused && view.verdict.includes('nine whole numbers'), `a short record refused: ${view.verdict}`);

  // A pattern without a date: the fields, and no value.
  await open(fragmentOf({ pattern: '%H:%M', text: '14:30' }));
  view = await shown();
  check(JSON.stringify(view.fields) === '[0,30,14,0,0,0,0,0,0]' && view.value.includes('no date'),
        `no date, no value: ${view.fields} ${view.value}`);

  // The other modes hide it; choosing it again shows the same case.
  await b.click(await b.find('input[name=mode][value=value]'));
  check((await shown()).hidden, 'the value mode hides the parse mode');
  await b.click(await b.find('input[name=mode][value=parse]'));
  view = await shown();
  check(!view.hidden && JSON.stringify(view.fields) === '[0,30,14,0,0,0,0,0,0]', 'back in the parse mode, the same case');

  consoleEntries.push(...(await b.console()));
  const errors = consoleEntries.filter((entry) => entry.level === 'SEVERE' || entry.level === 'WARNING');
  check(errors.length === 0, `the console holds no errors: ${JSON.stringify(errors)}`);
} finally {
  await b.close();
}

console.log(`${checks} checks of the parse mode, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
