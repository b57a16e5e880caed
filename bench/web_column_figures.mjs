// Figures of the column calls in the WebAssembly build:
// - q.formatColumn in node against the native column call on the same values (bench/column_rate,
//   FormatColumnUtf8 on one thread, the call the module makes): the day counts of COUNT random seconds from 1900 to 9999 by
//   "%m/%d/%Y %H:%M:%S" on the routine's route, medians of RUNS runs each; the texts must hash
//   alike. Goal: at least 1/3 of the native rate.
// - with SITE served to headless Chromium, the page's column mode given a pasted column of LINES
//   lines (a paste event, as a browser sends it): from the paste to the texts shown (the next frame
//   after the update), over PASTES pastes of different columns. Goal: under 200 ms.
//   node bench/web_column_figures.mjs SITE_DIR COLUMN_RATE [--count 100000] [--runs 21]
//                                     [--lines 100000] [--pastes 7] [--no-page]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { randomSource } from '../tests/web/batch_lines.mjs';
import { median, takeNumber } from './figure_arguments.mjs';

const args = process.argv.slice(2);
const count = takeNumber(args, '--count', 100000);
const runs = takeNumber(args, '--runs', 21);
const lineCount = takeNumber(args, '--lines', 100000);
const pastes = takeNumber(args, '--pastes', 7);
const noPage = args.includes('--no-page');
const [site, columnRate] = args.filter((arg) => arg !== '--no-page');
if (!site || !columnRate) {
  console.error('usage: web_column_figures.mjs SITE_DIR COLUMN_RATE [--count N] [--runs N] [--lines N] [--pastes N] [--no-page]');
  process.exit(2);
}
const pattern = '%m/%d/%Y %H:%M:%S';

// Day counts as a spreadsheet holds them: a whole second of a random day.
function dayCounts(n, seed) {
  const r = randomSource(seed);
  const days = new Float64Array(n);
  for (let i = 0; i < n; ++i) days[i] = r.int(2, 2958465) + r.int(0, 86399) / 86400;
  return days;
}

const days = dayCounts(count, 20261226);
const work = mkdtempSync(path.join(os.tmpdir(), 'qv-column-figures-'));
try {
  const file = path.join(work, 'days.txt');
  writeFileSync(file, Array.from(days, String).join('\n') + '\n');
  const native = spawnSync(columnRate, [file, pattern, String(runs)], { encoding: 'utf8' });
  if (native.status !== 0) throw new Error(`column_rate exited with ${native.status}: ${native.stderr}`);
  const [nativeRate, nativeHash] = native.stdout.trim().split(' ');

  const { load } = await import(pathToFileURL(path.resolve(site, 'quorvane.mjs')).href);
  const q = await load();
  q.formatColumn(days.subarray(0, 10000), pattern);  // warm-up: the JIT and the module's areas
  const times = [];
  let column;
  for (let run = 0; run < runs; ++run) {
    const start = process.hrtime.bigint();
    column = q.formatColumn(days, pattern);
    times.push(Number(process.hrtime.bigint() - start) / 1e9);
  }
  let hash = 2166136261;
  for (const text of column.texts) {
    for (let i = 0; i < text.length; ++i) hash = Math.imul(hash ^ text.charCodeAt(i), 16777619) >>> 0;
    hash = Math.imul(hash ^ 10, 16777619) >>> 0;
  }
  if (hash.toString(16).padStart(8, '0') !== nativeHash) throw new Error('the module\'s texts are not the native call\'s');
  const moduleRate = count / median(times);
  console.log(`native column call   ${Math.round(Number(nativeRate))} values/s (FormatColumnUtf8, one thread, median of ${runs})`);
  console.log(`q.formatColumn       ${Math.round(moduleRate)} values/s (node, texts and outcomes as arrays, median of ${runs})`);
  const ratio = moduleRate / Number(nativeRate);
  console.log(`q.formatColumn / native ${ratio.toFixed(3)} (goal >= 0.333): ${ratio >= 1 / 3 ? 'met' : 'not met'}`);
  console.log(`load average ${os.loadavg().map((v) => v.toFixed(2)).join(' ')}`);
} finally {
  rmSync(work, { recursive: true, force: true });
}

if (!noPage) {
  const { openBrowser } = await import('../tests/web/browser.mjs');
  const b = await openBrowser(site);
  try {
    await b.go(b.url('index.html') + '#mode=column');
    await b.until('return document.body.dataset.ready === "true" && document.getElementById("column-view")',
                  'the column mode');
    const shown = [];
    for (let paste = 0; paste < pastes; ++paste) {
      // As a spreadsheet copies day counts: at most 15 significant digits.
      const column = Array.from(dayCounts(lineCount, 1000 + paste), (d) => String(Number(d.toPrecision(15)))).join('\n') + '\n';
      shown.push(await b.runAsync(`
        const done = arguments[arguments.length - 1];
        const box = document.getElementById('column-values');
        box.value = '';
        const clipboard = new DataTransfer();
        clipboard.setData('text/plain', arguments[0]);
        const start = performance.now();
        box.dispatchEvent(new ClipboardEvent('paste', { clipboardData: clipboard, bubbles: true, cancelable: true }));
        // Shown: the frame after the update has been painted, with the last line's text in its row.
        requestAnimationFrame(() => setTimeout(() => {
          const view = document.getElementById('column-view');
          const end = performance.now() - start;
          view.scrollTop = view.scrollHeight;
          view.dispatchEvent(new Event('scroll'));
          requestAnimationFrame(() => setTimeout(() => {
            const last = view.querySelector('[data-line="${lineCount}"]');
            done(last && last.lastElementChild.textContent !== '' ? end : -1);
          }, 0));
        }, 0));`, column));
    }
    if (shown.some((ms) => ms < 0)) throw new Error('the page did not show every line\'s text');
    console.log(`page: ${lineCount} pasted lines shown in ${median(shown).toFixed(1)} ms (median of ${pastes}, ` +
                `slowest ${Math.max(...shown).toFixed(1)} ms; goal < 200): ${median(shown) < 200 ? 'met' : 'not met'}`);
  } finally {
    await b.close();
  }
}
