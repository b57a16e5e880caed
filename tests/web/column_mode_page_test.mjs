// The page's column mode in a real headless Chromium: 100,000 pasted lines (hard values, dates,
// lines without a value, CR LF) against native qvfmt --file on the same bytes, at the top of the
// view, in its middle and at its end; the texts as downloaded; a column typed into the box; the
// pattern and the route changed; the route kept in the link; and a console without errors.
//   node tests/web/column_mode_page_test.mjs SITE_DIR QVFMT
import { spawnSync } from 'node:child_process';
import { openBrowser } from './browser.mjs';
import { randomSource } from './batch_lines.mjs';

const [site, qvfmt] = process.argv.slice(2);
if (!site || !qvfmt) {
  console.error('usage: column_mode_page_test.mjs SITE_DIR QVFMT');
  process.exit(2);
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

// The other door: qvfmt --file's lines for the same column.
function qvfmtTexts(column, pattern, direct = false) {
  const run = spawnSync(qvfmt, ['--file', '-', ...(direct ? ['--direct'] : []), pattern], { input: column, maxBuffer: 1 << 28 });
  return run.stdout.toString().split('\n').slice(0, -1);
}

// 100,000 lines: mostly day counts as a spreadsheet copies them, with the hard ones and lines
// that hold no value among them, CR LF line ends.
const special = ['0', '-0', 'nan', 'inf', '-1.25', '2958465.99999', '2958466', '1900-02-29 00:00:00',
                 '2024-01-01 18:00:00', 'abc', '', ' 2', '36526.999994212963'];
const r = randomSource(20261226);
const lines = [];
for (let i = 0; i < 100000; ++i) {
  lines.push(i % 997 === 5 ? special[(i / 997 | 0) % special.length]
                           : String(Number((r.int(2, 2958465) + r.int(0, 86399) / 86400).toPrecision(15))));
}
const column = lines.join('\r\n') + '\r\n';
const pattern = '%m/%d/%Y %H:%M:%S';

const b = await openBrowser(site);
const consoleEntries = [];
try {
  await b.go(b.url('index.html') + '#mode=column');
  await b.until('return document.body.dataset.ready === "true" && document.getElementById("column-view")', 'the column mode');
  await b.run(`document.getElementById('pattern').value = arguments[0];
               document.getElementById('pattern').dispatchEvent(new InputEvent('input', { bubbles: true }));`, pattern);

  // A paste, as the browser sends it; the rows in sight at a place of the view.
  const paste = (text) => b.run(`const box = document.getElementById('column-values');
    const clipboard = new DataTransfer();
    clipboard.setData('text/plain', arguments[0]);
    box.dispatchEvent(new ClipboardEvent('paste', { clipboardData: clipboard, bubbles: true, cancelable: true }));`, text);
  const rowsAt = (fraction) => b.runAsync(`const done = arguments[arguments.length - 1];
    const view = document.getElementById('column-view');
    view.scrollTop = (view.scrollHeight - view.clientHeight) * arguments[0];
    view.dispatchEvent(new Event('scroll'));
    requestAnimationFrame(() => setTimeout(() => done([...view.querySelectorAll('.column-row')]
      .map((row) => [Number(row.dataset.line), ...[...row.children].map((cell) => cell.textContent)])), 0));`, fraction);
  // The texts as the download gives them.
  const downloaded = () => b.runAsync(`const done = arguments[arguments.length - 1];
    const made = URL.createObjectURL;
    URL.createObjectURL = (blob) => { URL.createObjectURL = made; blob.text().then(done); return made(blob); };
    document.getElementById('column-download').click();`);
  const summary = () => b.run("return document.getElementById('column-summary').textContent");

  await paste(column);
  const expected = qvfmtTexts(column, pattern);
  check(expected.length === lines.length, `qvfmt --file gave ${expected.length} lines`);
  let seen = 0;
  for (const fraction of [0, 0.37, 1]) {
    for (const [line, number, value, text] of await rowsAt(fraction)) {
      ++seen;
      check(Number(number) === line && value === lines[line - 1], `row ${line} shows value '${value}', the column '${lines[line - 1]}'`);
      check(text === expected[line - 1], `row ${line} ('${lines[line - 1]}') shows '${text}', qvfmt --file '${expected[line - 1]}'`);
    }
  }
  check(seen > 40, `only ${seen} rows were in sight`);
  const texts = await downloaded();
  check(texts === expected.join('\n') + '\n', 'the downloaded texts are not qvfmt --file\'s lines');
  const said = await summary();
  const abc = lines.indexOf('abc') + 1;
  check(said.startsWith('100000 lines.') && said.includes(`line ${abc} "abc" holds neither a day count nor a date`),
        `the summary says: ${said}`);
  check(said.includes('the engine refuses') && said.includes('(EINVAL)'), `the summary names no refusal: ${said}`);

  // Another pattern and the direct route re-format the same lines.
  await b.run(`document.getElementById('pattern').value = '%A %d %B %Y, %I %p';
               document.getElementById('pattern').dispatchEvent(new InputEvent('input', { bubbles: true }));
               const direct = document.querySelector('input[name=column-route][value=direct]');
               direct.checked = true;
               direct.dispatchEvent(new Event('change', { bubbles: true }));`);
  const direct = qvfmtTexts(column, '%A %d %B %Y, %I %p', true);
  check((await downloaded()) === direct.join('\n') + '\n', 'the direct route\'s texts are not qvfmt --file --direct\'s');
  const link = await b.run('return location.hash');
  check(new URLSearchParams(link.slice(1)).get('columnRoute') === 'direct', `the link ${link} does not keep the route`);

  // A column typed into the box, a key at a time.
  await paste('');
  const box = await b.find('#column-values');
  await b.clear(box);
  await b.type(box, '45292.75\nabc\n1900-12-29 23:59:59');
  const typed = await rowsAt(0);
  const typedExpected = qvfmtTexts('45292.75\nabc\n1900-12-29 23:59:59', '%A %d %B %Y, %I %p', true);
  check(typed.length === 3 && typed.every(([line, , , text]) => text === typedExpected[line - 1]),
        `typed rows ${JSON.stringify(typed)}, qvfmt --file ${JSON.stringify(typedExpected)}`);

  consoleEntries.push(...(await b.console()));
  const problems = consoleEntries.filter((entry) => entry.level === 'SEVERE' || entry.level === 'WARNING');
  check(problems.length === 0, `the console says: ${JSON.stringify(problems)}`);
} finally {
  await b.close();
}
console.log(`${checks} checks on the column mode, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
