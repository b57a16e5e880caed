// Figures of the WebAssembly build in node: the size of the module and its glue (plain and gzip),
// and q.batch's lines per second against native qvfmt --batch on the same input.
//   node bench/web_module_figures.mjs SITE_DIR QVFMT [--lines 100000] [--pairs 7]
// The input is bench/batch_throughput.py's: seeded random valid engine lines with the report's two
// patterns and "%A, %B %d, %Y" in turn. Runs alternate, native then module, PAIRS times; each pair's
// replies must be identical. Prints medians and the median of the per-pair ratios.
import { spawnSync } from 'node:child_process';
import { readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { randomSource } from '../tests/web/batch_lines.mjs';
import { median, takeNumber } from './figure_arguments.mjs';

const args = process.argv.slice(2);
const lineCount = takeNumber(args, '--lines', 100000);
const pairs = takeNumber(args, '--pairs', 7);
const [site, qvfmt] = args;
if (!site || !qvfmt) {
  console.error('usage: web_module_figures.mjs SITE_DIR QVFMT [--lines N] [--pairs N]');
  process.exit(2);
}

// Sizes.
const sized = (file) => {
  const bytes = readFileSync(path.join(site, file));
  return { plain: statSync(path.join(site, file)).size, gzip: gzipSync(bytes, { level: 9 }).length };
};
const files = ['quorvane-core.wasm', 'quorvane-core.mjs', 'quorvane.mjs'];
let plain = 0;
let gzip = 0;
for (const file of files) {
  const size = sized(file);
  plain += size.plain;
  gzip += size.gzip;
  console.log(`${file.padEnd(20)} ${String(size.plain).padStart(7)} bytes, ${String(size.gzip).padStart(6)} gzip`);
}
console.log(`module and glue      ${String(plain).padStart(7)} bytes, ${String(gzip).padStart(6)} gzip ` +
            `(goal < 153600 and < 61440): ${plain < 153600 && gzip < 61440 ? 'met' : 'not met'}`);

// The input.
const patterns = ['%m%d%y %H%M%S', '%m/%d/%Y %H:%M:%S', '%A, %B %d, %Y'];
const r = randomSource(20261222);
const lines = [];
for (let i = 0; i < lineCount; ++i) {
  const tm = [r.int(0, 59), r.int(0, 59), r.int(0, 23), r.int(1, 31), r.int(0, 11), r.int(0, 8099), r.int(0, 6),
              r.int(0, 365), 0];
  lines.push(`{"tm":[${tm.join(',')}],"pattern":"${patterns[i % 3]}"}`);
}
const input = Buffer.from(lines.join('\n') + '\n', 'ascii');

const { load } = await import(pathToFileURL(path.resolve(site, 'quorvane.mjs')).href);
const q = await load();
for (let i = 0; i < 20000; ++i) q.batch(lines[i]);  // warm-up: the JIT and the module's buffers

const nativeTimes = [];
const moduleTimes = [];
const ratios = [];
for (let pair = 0; pair < pairs; ++pair) {
  let start = process.hrtime.bigint();
  const native = spawnSync(qvfmt, ['--batch'], { input, maxBuffer: 1 << 30 });
  const nativeSeconds = Number(process.hrtime.bigint() - start) / 1e9;
  if (native.status !== 0) throw new Error(`qvfmt exited with ${native.status}`);

  start = process.hrtime.bigint();
  const replies = new Array(lines.length);
  for (let i = 0; i < lines.length; ++i) replies[i] = q.batch(lines[i]);
  const moduleSeconds = Number(process.hrtime.bigint() - start) / 1e9;

  if (replies.join('\n') + '\n' !== native.stdout.toString('latin1')) throw new Error('replies differ');
  nativeTimes.push(nativeSeconds);
  moduleTimes.push(moduleSeconds);
  ratios.push(nativeSeconds / moduleSeconds);
}
const nativeRate = lineCount / median(nativeTimes);
const moduleRate = lineCount / median(moduleTimes);
console.log(`load average ${os.loadavg().map((v) => v.toFixed(2)).join(' ')}`);
console.log(`qvfmt --batch        ${Math.round(nativeRate)} lines/s (median of ${pairs}, start and exit included)`);
console.log(`q.batch in node      ${Math.round(moduleRate)} lines/s (median of ${pairs})`);
console.log(`q.batch / qvfmt      ${median(ratios).toFixed(3)} (median of the per-pair ratios; goal >= 0.333): ` +
            `${median(ratios) >= 1 / 3 ? 'met' : 'not met'}`);
