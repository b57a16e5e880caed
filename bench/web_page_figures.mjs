// Figures of the explorer page in headless Chromium, served from 127.0.0.1:
// - from navigation to the first text: the page's mark 'quorvane-first-text' (set once the first
//   text is shown), in ms from the navigation's start, over LOADS fresh loads;
// - per keystroke: the page's whole update for one more character in the pattern (the trace, the
//   text, the stages, the link), timed around the input event it handles, over KEYS keystrokes.
//   node bench/web_page_figures.mjs SITE_DIR [--loads 15] [--keys 400]
import os from 'node:os';
import { openBrowser } from '../tests/web/browser.mjs';
import { median, takeNumber } from './figure_arguments.mjs';

const args = process.argv.slice(2);
const loads = takeNumber(args, '--loads', 15);
const keys = takeNumber(args, '--keys', 400);
const [site] = args;
if (!site) {
  console.error('usage: web_page_figures.mjs SITE_DIR [--loads N] [--keys N]');
  process.exit(2);
}

const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(q * values.length))];

const b = await openBrowser(site);
try {
  const firstText = [];
  for (let i = 0; i < loads; ++i) {
    await b.go('about:blank');
    await b.go(b.url('index.html') + `#source=days&days=${36526 + i}.75&pattern=%25A%2C+%25B+%25d%2C+%25Y`);
    firstText.push(await b.until(`const mark = performance.getEntriesByName('quorvane-first-text')[0];
      return mark && document.getElementById('text').value ? mark.startTime : 0`, 'the first text'));
  }
  // The first load also compiles the module; the later ones find it in the browser's cache, as a
  // person's second visit does.
  console.log(`navigation to first text: first load ${firstText[0].toFixed(1)} ms, median of ${loads} ` +
              `${median(firstText).toFixed(1)} ms, slowest ${Math.max(...firstText).toFixed(1)} ms (goal < 150)`);

  const times = await b.run(`
    const pattern = document.getElementById('pattern');
    const base = '%A, %B %d, %Y at %I:%M:%S %p ';
    // The clock is coarse (0.1 ms) without cross-origin isolation: runs of 20 keystrokes are timed.
    const times = [];
    for (let run = 0; run < ${keys} / 20; ++run) {
      const start = performance.now();
      for (let i = 0; i < 20; ++i) {
        pattern.value = base + 'x'.repeat(i);
        pattern.dispatchEvent(new InputEvent('input', { bubbles: true, data: 'x', inputType: 'insertText' }));
      }
      times.push((performance.now() - start) / 20);
    }
    return times;`);
  console.log(`per keystroke update: median ${median(times).toFixed(3)} ms, 90th percentile ` +
              `${quantile(times, 0.9).toFixed(3)} ms (runs of 20 keystrokes, ${keys} in all; goal < 1)`);
  console.log(`load average ${os.loadavg().map((v) => v.toFixed(2)).join(' ')}`);
} finally {
  await b.close();
}
