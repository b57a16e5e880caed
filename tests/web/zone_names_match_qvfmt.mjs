// %Z and %z from quorvane.mjs against native qvfmt --batch run with the same environment: load()
// with no `tz` takes node's TZ as a process takes its own, and `tz` given wins over it. Each case
// is a node process of its own, since the names are read once.
//   node tests/web/zone_names_match_qvfmt.mjs SITE_DIR QVFMT
import { spawnSync } from 'node:child_process';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [site, qvfmt] = process.argv.slice(2);
if (!site || !qvfmt) {
  console.error('usage: zone_names_match_qvfmt.mjs SITE_DIR QVFMT');
  process.exit(2);
}
const lines = [
  '{"tm":[0,0,12,1,0,124,1,0,0],"pattern":"%Z|%z"}',
  '{"tm":[0,0,12,1,6,124,1,182,1],"pattern":"%Z|%z|%#Z"}',
  '{"days":45474.5,"route":"direct","pattern":"%Y %Z"}',
];
const input = lines.join('\n');

// The environment with TZ set to `zone`, or without TZ when `zone` is undefined.
function environment(zone) {
  const env = { ...process.env };
  delete env.TZ;
  if (zone !== undefined) env.TZ = zone;
  return env;
}

function nativeReplies(zone) {
  const run = spawnSync(qvfmt, ['--batch'], { input: input + '\n', env: environment(zone) });
  if (run.status !== 0) throw new Error(`qvfmt --batch exited with ${run.status}`);
  return run.stdout.toString().trimEnd();
}

// The module's replies in a node process with TZ `zone`, loaded with `options` (a JavaScript
// expression).
function moduleReplies(zone, options) {
  const module = pathToFileURL(resolve(site, 'quorvane.mjs')).href;
  const script = `const { load } = await import(${JSON.stringify(module)});
    const q = await load(${options});
    process.stdout.write(q.batch(${JSON.stringify(input)}));`;
  const run = spawnSync(process.execPath, ['--input-type=module', '-e', script], { env: environment(zone) });
  if (run.status !== 0) throw new Error(`node exited with ${run.status}: ${run.stderr}`);
  return run.stdout.toString();
}

// The host's zone when TZ is unset: qvfmt's names then come from the C library's zone files and
// the module's from the JavaScript host, alike only for UTC, which has no other name.
const hostZone = spawnSync(process.execPath, ['-p', 'Intl.DateTimeFormat().resolvedOptions().timeZone'],
                           { env: environment(undefined) }).stdout.toString().trim();
const hostIsUtc = ['UTC', 'Etc/UTC', 'Etc/GMT', 'GMT', 'Etc/Universal', 'Universal', 'Etc/Zulu', 'Zulu'].includes(hostZone);

const cases = [
  // [TZ of both processes, load()'s options, TZ qvfmt is given]
  ['EST5EDT', '', 'EST5EDT'],
  ['Europe/Paris', '', 'Europe/Paris'],
  ['CET-1CEST', '{}', 'CET-1CEST'],
  ['NZST-12:00:00NZDT', '{ tz: undefined }', 'NZST-12:00:00NZDT'],
  ['X', '', 'X'],
  ['', '', ''],
  ['Europe/Paris', '{ tz: "EST5EDT" }', 'EST5EDT'],
];
if (hostIsUtc) {
  cases.push([undefined, '', undefined], [undefined, '{ tz: null }', undefined]);
} else {
  console.log(`the host's zone is ${hostZone}, not UTC: TZ unset is not compared`);
}

let failures = 0;
for (const [zone, options, nativeZone] of cases) {
  const expected = nativeReplies(nativeZone);
  const got = moduleReplies(zone, options);
  if (got !== expected) {
    ++failures;
    console.error(`FAIL: TZ=${zone ?? '(unset)'} load(${options}):\n  module: ${got.replace(/\n/g, '\n          ')}\n  qvfmt:  ${expected.replace(/\n/g, '\n          ')}`);
  }
}
console.log(`${cases.length} environments, ${failures} differ from qvfmt --batch`);
process.exit(failures === 0 ? 0 : 1);
