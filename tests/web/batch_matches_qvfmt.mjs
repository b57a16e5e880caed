// q.batch against native qvfmt --batch: seeded random lines of every kind (parse lines too) through
// both, the replies compared byte for byte.
//   node tests/web/batch_matches_qvfmt.mjs SITE_DIR QVFMT [COUNT] [SEED]
import { spawnSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import path from 'node:path';
import { batchInput, batchLines, parseLines } from './batch_lines.mjs';

const [site, qvfmt, countText = '20000', seedText = '20261222'] = process.argv.slice(2);
if (!site || !qvfmt) {
  console.error('usage: batch_matches_qvfmt.mjs SITE_DIR QVFMT [COUNT] [SEED]');
  process.exit(2);
}
const count = Number(countText);
const seed = Number(seedText);
// The zone names come from TZ in both, not from two different systems.
const tz = 'EST5EDT';

const { load } = await import(pathToFileURL(path.resolve(site, 'quorvane.mjs')).href);
const q = await load({ tz });

const lines = batchLines(seed, count);
// Parse lines after them, mostly texts that the module's engine wrote, some changed: both must read
// them back alike, and refuse alike what does not read.
const written = (tm, pattern) => {
  const reply = q.engine({ tm, pattern });
  return reply.errno === null ? reply.text : null;
};
lines.push(...parseLines(seed + 1, Math.ceil(count / 4), written));
// A byte-order mark is skipped at the start of the input only: the first line has one, as has a
// line within the 500 given at once below, where it is not skipped.
lines[0] = Uint8Array.from([0xef, 0xbb, 0xbf, ...new TextEncoder().encode('{"report": true}')]);
lines[7] = Uint8Array.from([0xef, 0xbb, 0xbf, ...new TextEncoder().encode('{"days": 1, "pattern": "%j"}')]);
const native = spawnSync(qvfmt, ['--batch'], { input: batchInput(lines), env: { ...process.env, TZ: tz },
                                              maxBuffer: 1 << 30 });
if (native.status !== 0) {
  console.error(`qvfmt --batch exited with ${native.status}: ${native.stderr}`);
  process.exit(1);
}
const expected = native.stdout.toString('latin1').split('\n');
if (expected.pop() !== '' || expected.length !== lines.length) {
  console.error(`qvfmt gave ${expected.length} replies for ${lines.length} lines`);
  process.exit(1);
}

const kinds = new Map();
let mismatches = 0;
const together = batchInput(lines.slice(0, 500)).subarray(0, -1);
const togetherExpected = expected.slice(0, 500).join('\n');
// Line 8 alone is a whole input of its own, in which qvfmt skips the mark too.
const alone = spawnSync(qvfmt, ['--batch'], { input: batchInput([lines[7]]) }).stdout.toString('latin1');
if (alone === expected[7] + '\n') {
  console.error('qvfmt answers line 8 alone as within the input: the lines given at once below would not show a mark skipped where it must not be');
  ++mismatches;
}
expected[7] = alone.slice(0, -1);
for (let i = 0; i < lines.length; ++i) {
  const reply = q.batch(lines[i]);
  const kind = reply.slice(2, reply.indexOf('"', 2));
  kinds.set(kind, (kinds.get(kind) ?? 0) + 1);
  if (reply !== expected[i]) {
    if (++mismatches <= 10) {
      console.error(`line ${i + 1}: ${Buffer.from(lines[i]).toString('latin1')}\n  qvfmt:   ${expected[i]}\n  q.batch: ${reply}`);
    }
  }
}
// The same lines given at once, line feeds between them, answer the same.
if (q.batch(together) !== togetherExpected) {
  console.error('500 lines given to q.batch at once do not answer as qvfmt does');
  ++mismatches;
}

console.log(`${lines.length} lines (seed ${seed}), replies by kind: ${[...kinds].map(([k, n]) => `${k} ${n}`).join(', ')}`);
if (mismatches > 0) {
  console.error(`${mismatches} replies differ from qvfmt --batch`);
  process.exit(1);
}
console.log('every reply of q.batch equals qvfmt --batch byte for byte');
