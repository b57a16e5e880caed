// The explorer page in a real headless Chromium, served from 127.0.0.1: typing, refusals in their
// own style and the page's own words, dates as six numbers, the conversion table against native
// qvfmt and its buttons, links that carry the case, the keyboard alone, a phone's width and a
// desktop's, the dark scheme and a console without errors. Ends with a screenshot at each width,
// NAME-390.png and NAME-1280.png for SCREENSHOT NAME.png.
//   node tests/web/explorer_page_test.mjs SITE_DIR QVFMT [SCREENSHOT.png]
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openBrowser, Keys } from './browser.mjs';

const [site, qvfmt, screenshot] = process.argv.slice(2);
if (!site || !qvfmt) {
  console.error('usage: explorer_page_test.mjs SITE_DIR QVFMT [SCREENSHOT.png]');
  process.exit(2);
}
// The page is given the same TZ as qvfmt, so that %Z and %z name the same zone.
const tz = 'EST5EDT';

// Native qvfmt's replies to batch lines, parsed.
function qvfmtReplies(requests, zone = tz) {
  const input = requests.map((request) => JSON.stringify(request)).join('\n') + '\n';
  const run = spawnSync(qvfmt, ['--batch'], { input, env: { ...process.env, TZ: zone } });
  if (run.status !== 0) throw new Error(`qvfmt --batch exited with ${run.status}`);
  return run.stdout.toString().trimEnd().split('\n').map((line) => JSON.parse(line));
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
const collectConsole = async () => consoleEntries.push(...(await b.console()));

const value = (id) => b.run(`return document.getElementById(${JSON.stringify(id)}).value`);
const textOf = (id) => b.run(`return document.getElementById(${JSON.stringify(id)}).textContent`);
const resultOutcome = () => b.run('return document.getElementById("result").dataset.outcome');
// How the result looks: its background, its frame's colour, and the colour of the verdict's words.
const resultLook = () => b.run(`const result = getComputedStyle(document.getElementById('result'));
  return [result.backgroundColor, result.borderLeftColor, getComputedStyle(document.getElementById('verdict')).color]`);
// Wording of the module's protocol, which speaks of a JSON line the user never wrote.
const protocolWords = /at column|column \d|"(days|date|tm|capacity|pattern|status|route)"|array of|integers|JSON|request is refused|key /;
// The page's words the user sees, all of them.
const shownWords = () => b.run('return document.body.innerText');
const waitForText = () => b.until('return document.body.dataset.ready === "true"', 'the page to be ready');
// Loads the page afresh (not as a jump within it), so that each case starts from its link alone.
async function open(fragment = '') {
  await b.go('about:blank');
  await b.go(b.url('index.html') + fragment);
  await waitForText();
  await collectConsole();
}
// Types into a field as keystrokes, after emptying it.
async function retype(id, text) {
  const element = await b.find(`#${id}`);
  await b.clear(element);
  await b.type(element, text);
}
const fragmentOf = (state) => '#' + new URLSearchParams({ tz, ...state }).toString();

try {
  // Typing a pattern updates #text at each keystroke, with qvfmt's text for each prefix.
  await open(fragmentOf({ source: 'days', days: '36526.75', route: 'routine', pattern: '' }));
  const typed = '%Y-%#m!';
  const prefixes = [...typed].map((_, i) => typed.slice(0, i + 1));
  const expectedTexts = qvfmtReplies(prefixes.map((pattern) => ({ days: 36526.75, route: 'routine', pattern })));
  const element = await b.find('#pattern');
  await b.clear(element);
  for (let i = 0; i < typed.length; ++i) {
    await b.type(element, typed[i]);
    const shown = await value('text');
    check(shown === expectedTexts[i].text, `after typing '${prefixes[i]}' #text is '${shown}', qvfmt says '${expectedTexts[i].text}'`);
  }

  // A refused pattern shows errno and why, in words, each said once.
  const refusals = [
    { fragment: { source: 'days', days: '-700', route: 'direct', pattern: 'on %d %B %Y' },
      errno: 'EINVAL', words: ['%Y: year before 1900'] },
    { fragment: { mode: 'engine', tm: '60,0,12,1,0,100,6,0,0', capacity: '256', pattern: '%H:%M:%S' },
      errno: 'EINVAL', words: ['%S: tm_sec 60 is out of range'] },
    { fragment: { mode: 'engine', tm: '0,0,12,31,11,100,0,365,0', capacity: '8', pattern: '%d/%m/%Y' },
      errno: 'ERANGE', words: ['10 characters', 'capacity 8'] },
    { fragment: { source: 'zero', route: 'routine', pattern: '%Q' },
      errno: 'EINVAL', words: ['%Q is not a conversion'] },
  ];
  for (const refusal of refusals) {
    await open(fragmentOf(refusal.fragment));
    const errno = await textOf('errno');
    const meaning = await textOf('errno-meaning');
    const why = await textOf('verdict');
    const label = JSON.stringify(refusal.fragment);
    check(errno === refusal.errno, `${label}: #errno is '${errno}', not ${refusal.errno}`);
    check(meaning.length > 10, `${label}: errno without an explanation ('${meaning}')`);
    const errnoLine = await b.run('return document.querySelector(".errno-line").textContent');
    check(errnoLine.split(refusal.errno).length === 2, `${label}: the errno line names ${refusal.errno} more than once: '${errnoLine}'`);
    check((await resultOutcome()) === 'refused', `${label}: the result is not shown as a refusal`);
    for (const words of refusal.words) check(why.includes(words), `${label}: the refusal '${why}' does not say '${words}'`);
    check((await value('text')) === '', `${label}: a refused call shows text '${await value('text')}'`);
  }
  // qvfmt agrees that the engine refuses those two records.
  const engineReplies = qvfmtReplies([{ tm: [60, 0, 12, 1, 0, 100, 6, 0, 0], pattern: '%H:%M:%S' },
                                      { tm: [0, 0, 12, 31, 11, 100, 0, 365, 0], pattern: '%d/%m/%Y', capacity: 8 }]);
  check(engineReplies[0].errno === 'EINVAL' && engineReplies[1].errno === 'ERANGE',
        `qvfmt's errno for the refused records: ${JSON.stringify(engineReplies)}`);

  // A case the page cannot ask about is refused in the page's own words, in the refusal's style,
  // with the field it is in marked; no wording of the module's protocol reaches the user.
  await open(fragmentOf({ source: 'days', days: '36526.75', route: 'routine', pattern: '%Y' }));
  const successLook = await resultLook();
  const ownWords = [
    { fragment: { source: 'date', date: 'tomorrow', pattern: '%c' }, field: 'date', words: 'YYYY-MM-DD HH:MM:SS' },
    { fragment: { source: 'date', date: '99999999999-01-01 00:00:00', pattern: '%c' }, field: 'date', words: '32 bits' },
    { fragment: { source: 'days', days: 'abc', pattern: '%c' }, field: 'days', words: 'day count' },
    { fragment: { source: 'days', days: '1e999', pattern: '%c' }, field: 'days', words: 'day count' },
    { fragment: { mode: 'engine', tm: '0,0,0,,1,100,0,0,0', capacity: '256', pattern: '%c' }, field: 'tm_mday', words: 'tm_mday' },
    { fragment: { mode: 'engine', tm: '0,0,0,1,1,100,0,0,0', capacity: '', pattern: '%c' }, field: 'capacity', words: 'capacity' },
    { fragment: { mode: 'engine', tm: '0,0,0,1,1,100,0,0,0', capacity: '4294967296', pattern: '%c' }, field: 'capacity', words: '4294967295' },
    { fragment: { source: 'zero', pattern: '%Y\u0000%m' }, field: 'pattern', words: 'U+0000' },
  ];
  for (const { fragment, field, words } of ownWords) {
    await open(fragmentOf(fragment));
    const label = JSON.stringify(fragment);
    const verdict = await textOf('verdict');
    check(verdict.includes(words), `${label}: the page says '${verdict}', not '${words}'`);
    const shown = await shownWords();
    check(!protocolWords.test(shown), `${label}: protocol wording shown: '${protocolWords.exec(shown)?.[0]}' in '${verdict}'`);
    const marked = await b.run('return [...document.querySelectorAll("[aria-invalid=true]")].map((e) => e.id)');
    check(JSON.stringify(marked) === JSON.stringify([field]), `${label}: the fields marked are ${JSON.stringify(marked)}, not ${field}`);
    const look = await resultLook();
    check((await resultOutcome()) === 'refused' && look[0] !== successLook[0] && look[1] !== successLook[1] && look[1] === look[2],
          `${label}: the refusal looks like a text: ${JSON.stringify(look)} against ${JSON.stringify(successLook)}`);
  }
  // The engine's refusals are styled alike; a text and an untouched errno are not, and say it once.
  await open(fragmentOf({ source: 'days', days: '-700', route: 'direct', pattern: '%Y' }));
  check(JSON.stringify(await resultLook()) !== JSON.stringify(successLook), 'an EINVAL looks like a text');
  check(!protocolWords.test(await shownWords()), `protocol wording shown for an EINVAL: '${protocolWords.exec(await shownWords())?.[0]}'`);
  await open(fragmentOf({ source: 'days', days: '36526.75', route: 'routine', pattern: '%Y' }));
  const untouched = await b.run('return document.querySelector(".errno-line").textContent');
  check((await resultOutcome()) === 'text' && untouched.split('untouched').length === 2 && (await textOf('verdict')) === '',
        `a text's errno line is '${untouched}'`);
  await open(fragmentOf({ source: 'days', days: 'nan', route: 'direct', pattern: '%Y' }));
  const notCalled = await b.run('return document.querySelector(".errno-line").textContent');
  check(notCalled === 'errno untouched: the engine was not called', `a value Format answers alone: '${notCalled}'`);

  // A date is any six whole numbers, in the forms the field's hint gives; the text is qvfmt's for
  // those six, and a date that SetFields refuses is said to be refused.
  const dates = [
    { date: '2024-02-29 13:14:15', numbers: [2024, 2, 29, 13, 14, 15], refused: false },
    { date: '2024-02-29T13:14:15', numbers: [2024, 2, 29, 13, 14, 15], refused: false },
    { date: ' 2024-02-29 13:14 ', numbers: [2024, 2, 29, 13, 14, 0], refused: false },
    { date: '2024-02-29', numbers: [2024, 2, 29, 0, 0, 0], refused: false },
    { date: '2024-02-30 10:00:00', numbers: [2024, 2, 30, 10, 0, 0], refused: true },
    { date: '2023-02-29 00:00:00', numbers: [2023, 2, 29, 0, 0, 0], refused: true },
    { date: '2024-13-01 00:00:00', numbers: [2024, 13, 1, 0, 0, 0], refused: true },
    { date: '2024--1-01 25:61:61', numbers: [2024, -1, 1, 25, 61, 61], refused: true },
  ];
  const datePattern = '%Y-%m-%d %H:%M:%S %A';
  const dateReplies = qvfmtReplies(dates.map(({ numbers }) => ({ date: numbers, route: 'direct', pattern: datePattern })));
  for (const [i, { date, refused }] of dates.entries()) {
    await open(fragmentOf({ source: 'date', date, route: 'direct', pattern: datePattern }));
    const made = await textOf('made');
    check((await value('text')) === dateReplies[i].text, `date '${date}' shows '${await value('text')}', qvfmt '${dateReplies[i].text}'`);
    check((dateReplies[i].status === 'invalid') === refused, `qvfmt makes date '${date}' ${dateReplies[i].status}`);
    check(refused ? made.includes('SetFields refuses') : made === '', `date '${date}': the page says '${made}'`);
    if (date.startsWith('2024-02-30')) check(made.includes('29 days'), `date '${date}': the page does not say why: '${made}'`);
  }

  // A conversion's button puts it into the pattern at the cursor, or in place of the selection.
  await open(fragmentOf({ source: 'days', days: '45657.5', route: 'direct', pattern: 'on , at ' }));
  await b.run('const p = document.getElementById("pattern"); p.focus(); p.setSelectionRange(3, 3)');
  await b.click(await b.find('button.insert[data-insert="%A"]'));
  await b.run('const p = document.getElementById("pattern"); p.setSelectionRange(p.value.length - 1, p.value.length)');
  await b.click(await b.find('button.insert[data-insert="%I"]'));
  const inserted = await b.run(`const p = document.getElementById('pattern');
    return [p.value, p.selectionStart, document.activeElement === p, location.hash]`);
  const [insertedReply] = qvfmtReplies([{ days: 45657.5, route: 'direct', pattern: 'on %A, at%I' }]);
  check(inserted[0] === 'on %A, at%I' && inserted[1] === inserted[0].length && inserted[2],
        `after two insertions the pattern is ${JSON.stringify(inserted)}`);
  check((await value('text')) === insertedReply.text && inserted[3].includes(encodeURIComponent('%A')),
        `after the insertions the text is '${await value('text')}', qvfmt '${insertedReply.text}', the link ${inserted[3]}`);

  // Hostile links: every value that is not one of a field's choices falls back to the field's
  // default, text that a field cannot hold leaves it empty and the request refused; the page still
  // works, and the console stays clean.
  const long = 'x'.repeat(20000);
  const hostile = [
    { fragment: { route: 'x"]' }, defaults: ['route'] },
    { fragment: { route: '"], input, x[y="' , status: 'bogus', mode: 'engine"]', source: '../../etc' },
      defaults: ['route', 'status', 'mode', 'source'] },
    { fragment: { mode: 'engine', tm: 'a,b,"c",1e999,-,,', capacity: 'abc', pattern: '%Y"\'' } },
    { fragment: { mode: 'engine', tm: `${long},0`, capacity: long, pattern: '%H' } },
    { fragment: { source: 'days', days: 'not a number', route: 'direct', pattern: '"%Y"' } },
    { fragment: { source: 'days', days: '9'.repeat(5000), status: 'valid"', pattern: '%Y' }, defaults: ['status'] },
    { fragment: { source: 'date', date: '2024-13-45T99:99"', pattern: '%c' } },
    { fragment: { source: 'date', date: '2024-02-30T10:00', pattern: '%c' } },
    { fragment: { source: 'date', date: long, route: long, status: long, mode: long, source: long, pattern: long },
      defaults: ['route', 'status', 'mode'] },
    { fragment: { pattern: '%Y'.repeat(5000), tz: 'A"]'.repeat(200), days: '\u202E\u0000' } },
  ];
  const choice = (name) => b.run(`const radio = document.querySelector('input[name=${name}]:checked');
    return radio ? radio.value : document.getElementById(${JSON.stringify(name)}).value`);
  const defaultChoice = { route: 'routine', status: '', mode: 'value', source: 'zero' };
  for (const { fragment, defaults = [] } of hostile) {
    const label = JSON.stringify(fragment).slice(0, 120);
    const seen = consoleEntries.length;
    try {
      await open('#' + new URLSearchParams(fragment).toString());
    } catch (error) {
      check(false, `${label}: the page does not work: ${error.message}`);
      await collectConsole();
    }
    const fresh = consoleEntries.slice(seen).filter((entry) => entry.level === 'SEVERE' || entry.level === 'WARNING');
    check(fresh.length === 0, `${label}: the console shows: ${fresh.map((entry) => entry.message).join(' | ').slice(0, 300)}`);
    const refusalShown = await textOf('verdict');
    const shown = (await value('text')) + refusalShown;
    check(shown.length > 0, `${label}: neither a text nor a refusal is shown`);
    // The page composes the request itself: its columns mean nothing to the reader.
    check(!/column/.test(refusalShown), `${label}: the refusal names a column of the page's request: '${refusalShown}'`);
    for (const name of defaults) {
      const now = await choice(name);
      check(now === defaultChoice[name], `${label}: ${name} is '${now}', not its default '${defaultChoice[name]}'`);
    }
  }
  consoleEntries.length = 0;

  // The conversion table for a few values: every conversion of the language, each text (plain and
  // with '#') as qvfmt gives it for that conversion alone.
  const language = [...'aAbBcdHIjmMpSUwWxXyYzZ%'].sort();
  const tableCases = [
    { days: 0, route: 'routine' },          // the zero value: the zero path
    { days: 36526.75, route: 'routine' },   // 2000-01-01 18:00, a Saturday
    { days: 45657.5, route: 'direct' },     // 2024-12-31 12:00, a leap year's day 366
    { days: -700, route: 'direct' },        // 1898: the year conversions are refused
    { days: -700, route: 'routine' },
  ];
  for (const { days, route } of tableCases) {
    await open(fragmentOf({ source: 'days', days: String(days), route, pattern: '%c' }));
    const rows = await b.run(`return [...document.querySelectorAll('#conversions tbody tr:not(.group)')]
      .map((tr) => [...tr.cells].map((cell) => cell.textContent))`);
    const conversions = rows.map((row) => row[0]);
    check(JSON.stringify(conversions.map((c) => c.slice(1)).sort()) === JSON.stringify(language),
          `days ${days}: the table's conversions are ${conversions.join(' ')}`);
    const expected = qvfmtReplies(conversions.flatMap((conversion) => [
      { days, route, pattern: conversion },
      { days, route, pattern: '%#' + conversion.slice(1) },
    ]));
    rows.forEach((row, i) => {
      const [conversion, , text, alternate, why] = row;
      check(text === expected[2 * i].text, `days ${days} ${route}: ${conversion} shows '${text}', qvfmt '${expected[2 * i].text}'`);
      check(alternate === expected[2 * i + 1].text,
            `days ${days} ${route}: %#${conversion.slice(1)} shows '${alternate}', qvfmt '${expected[2 * i + 1].text}'`);
      const refused = days === -700 && 'yYcx'.includes(conversion.slice(1));
      check(refused === why.includes('year before 1900'), `days ${days} ${route}: ${conversion} refusal '${why}'`);
      check(why.split('year before 1900').length <= 2, `days ${days} ${route}: ${conversion} gives its reason twice: '${why}'`);
      check(row[1].length > 0, `days ${days}: ${conversion} has no meaning`);
    });
  }
  // Grouped by meaning, each group under its heading, a conversion beside its capital.
  const grouped = await b.run(`return [...document.querySelectorAll('#conversions tbody')].map((body) =>
    [body.rows[0].textContent, ...[...body.rows].slice(1).map((tr) => tr.cells[0].textContent.slice(1))].join(' '))`);
  const groupOf = (letter) => grouped.find((group) => group.split(' ').slice(1).includes(letter))?.split(' ')[0];
  check(JSON.stringify(grouped.map((group) => group.split(' ')[0])) === JSON.stringify(['date', 'time', 'names', 'pictures', 'percent']),
        `the table's groups are ${JSON.stringify(grouped)}`);
  check(groupOf('a') === 'names' && groupOf('B') === 'names' && groupOf('Y') === 'date' && groupOf('H') === 'time'
        && groupOf('c') === 'pictures', `the conversions are grouped as ${JSON.stringify(grouped)}`);
  check(grouped.some((group) => group.includes(' a A ')) && grouped.some((group) => group.includes(' b B ')),
        `%a is not beside %A, or %b beside %B: ${JSON.stringify(grouped)}`);
  // A record too long for its buffer: plain and '#' fail alike, and the reason is given once.
  await open(fragmentOf({ mode: 'engine', tm: '0,0,12,31,11,100,0,365,0', capacity: '3', pattern: '%j' }));
  const whyCells = await b.run(`return [...document.querySelectorAll('#conversions tbody tr:not(.group)')].map((tr) => tr.cells[4].textContent)`);
  // One reason per part, whatever conversion heads it.
  const bare = (why) => why.split('; ').map((part) => part.replace(/^%#?.: /, ''));
  const twice = whyCells.filter((why) => new Set(bare(why)).size !== bare(why).length);
  check(whyCells.some((why) => why.includes('capacity 3')) && twice.length === 0,
        `capacity 3: reasons given twice: ${twice.join(' | ')}`);
  // The stages speak of the page's own controls, not of qvfmt's options.
  await open(fragmentOf({ source: 'days', days: '5', route: 'direct', pattern: '%Y' }));
  const stageText = await textOf('stages');
  check(stageText.includes('direct') && !stageText.includes('--'), `the stages show qvfmt's options: '${stageText}'`);

  // A link carries the whole case: after a reload, and opened afresh.
  await open(fragmentOf({ source: 'zero', route: 'routine', pattern: '%x' }));
  await b.click(await b.find('input[name=mode][value=engine]'));
  await retype('tm_year', '124');
  await retype('tm_mon', '1');
  await retype('tm_mday', '29');
  await retype('capacity', '12');
  await retype('pattern', '%A %#d %B %Y');
  const engineText = await value('text');
  const engineLink = await value('link');
  check(engineLink.includes('#') && engineLink.includes('capacity=12'), `the link '${engineLink}' does not carry the case`);
  await b.reload();
  await waitForText();
  const afterReload = await b.run(`return [document.querySelector('input[name=mode]:checked').value,
    ...['tm_year', 'tm_mon', 'tm_mday', 'capacity', 'pattern', 'text'].map((id) => document.getElementById(id).value)]`);
  check(JSON.stringify(afterReload) === JSON.stringify(['engine', '124', '1', '29', '12', '%A %#d %B %Y', engineText]),
        `after a reload the case is ${JSON.stringify(afterReload)}`);
  check(engineText === '', `capacity 12 takes '${engineText}'`);  // "Saturday 29 February 2024" does not fit
  await b.go('about:blank');
  await b.go(engineLink);
  await waitForText();
  check((await textOf('errno')) === 'ERANGE', 'the engine case opened from its link is not ERANGE');

  // A link with another TZ, followed within the page, loads it anew: the names are read once per load.
  const zoneCase = { source: 'days', days: '45657.5', route: 'direct', pattern: '%Z %z' };
  await open(fragmentOf(zoneCase));
  const [eastern] = qvfmtReplies([{ days: 45657.5, route: 'direct', pattern: '%Z %z' }]);
  check((await value('text')) === eastern.text, `TZ=${tz} gives '${await value('text')}', qvfmt '${eastern.text}'`);
  const central = 'CET-1CEST';
  const [centralReply] = qvfmtReplies([{ days: 45657.5, route: 'direct', pattern: '%Z %z' }], central);
  await b.run(`location.hash = ${JSON.stringify(fragmentOf({ ...zoneCase, tz: central }))}`);
  await b.until(`return document.getElementById('text').value === ${JSON.stringify(centralReply.text)}`,
                `TZ=${central} to give '${centralReply.text}'`).catch((error) => check(false, error.message));

  await open(fragmentOf({ source: 'zero', route: 'routine', pattern: '' }));
  await b.run(`document.getElementById('source').value = 'date';
    document.getElementById('source').dispatchEvent(new Event('change', { bubbles: true }))`);
  await retype('pattern', '%#c %Z');
  await b.run(`const date = document.getElementById('date'); date.value = '2024-02-29T13:14:15';
    date.dispatchEvent(new Event('input', { bubbles: true }))`);
  await b.click(await b.find('input[name=route][value=direct]'));
  await b.run(`const status = document.getElementById('status'); status.value = 'invalid';
    status.dispatchEvent(new Event('change', { bubbles: true }))`);
  const valueLink = await value('link');
  const valueText = await value('text');
  await b.go('about:blank');
  await b.go(valueLink);
  await waitForText();
  const restored = await b.run(`return [document.getElementById('source').value, document.getElementById('date').value,
    document.querySelector('input[name=route]:checked').value, document.getElementById('status').value,
    document.getElementById('tz').value, document.getElementById('text').value]`);
  const [invalidReply] = qvfmtReplies([{ date: [2024, 2, 29, 13, 14, 15], status: 'invalid', route: 'direct', pattern: '%#c %Z' }]);
  check(JSON.stringify(restored) === JSON.stringify(['date', '2024-02-29T13:14:15', 'direct', 'invalid', tz, valueText]),
        `the value case from its link is ${JSON.stringify(restored)}`);
  check(valueText === invalidReply.text, `an invalid value shows '${valueText}', qvfmt '${invalidReply.text}'`);

  // The keyboard alone reaches every control: Tab through the page in each of the three layouts
  // (a day count, a date, a raw record), switching between them with the arrow keys.
  await open();
  const controls = await b.run(`return [...document.querySelectorAll('input, select, button, textarea')]
    .map((c) => c.type === 'radio' ? 'radio:' + c.name : '#' + c.id)`);
  const reached = new Set();
  const active = () => b.run(`const a = document.activeElement;
    return !a || a === document.body ? 'body' : a.type === 'radio' ? 'radio:' + a.name + '=' + a.value : '#' + a.id`);
  // Presses Tab until `target` has the focus (or, without one, once round the page).
  async function tabThrough(target) {
    let first = null;
    for (let i = 0; i < 150; ++i) {
      await b.press(Keys.tab);
      const now = await active();
      reached.add(now.replace(/=.*/, ''));
      if (target ? now === target : now === 'body' || now === first) return true;
      first ??= now;
    }
    return false;
  }
  check(await tabThrough('#source'), 'Tab does not reach #source');
  await b.press(Keys.down);  // the zero value -> a day count
  check((await value('source')) === 'days', 'the arrow key does not choose a day count');
  check(await tabThrough('#days'), 'Tab does not reach #days');
  await b.press([Keys.shift, Keys.home], Keys.backspace, ...'36526.5');
  check((await value('text')).startsWith('01/01/2000 12:00'), `days typed from the keyboard give '${await value('text')}'`);
  await tabThrough(null);
  check(await tabThrough('#source'), 'Tab does not reach #source again');
  await b.press(Keys.down);  // -> a date and time
  await tabThrough(null);
  check(await tabThrough('radio:mode=value'), 'Tab does not reach the mode');
  await b.press(Keys.right);
  check(await b.run(`return !document.getElementById('engine-fields').hidden`), 'the arrow key does not switch to the raw record');
  await tabThrough(null);
  check(await tabThrough('#copy'), 'Tab does not reach #copy');
  await b.press(Keys.enter);
  await b.until('return document.getElementById("copied").textContent', 'the copy button to answer');
  for (const control of new Set(controls)) check(reached.has(control), `the keyboard never reaches ${control}`);

  // A phone and a desktop. At each, nothing is wider than the screen, whatever the case; the
  // pattern and its whole result are inside the first screen, on a phone with its keyboard open
  // too: a 390 x 844 phone with a keyboard and the browser's bars leaves some 390 x 420.
  const layoutCases = [
    { source: 'days', days: '-700', route: 'direct', pattern: '%A, %B %d, %Y at %I:%M:%S %p' },
    { source: 'days', days: '45657.5', route: 'direct', pattern: '%A, %B %d, %Y at %I:%M:%S %p %Z %z %c' },
    { mode: 'engine', tm: '60,0,12,31,11,100,0,365,0', capacity: '8', pattern: '%d/%m/%Y %S' },
    { source: 'date', date: 'not a date at all, and a long one: ' + 'x'.repeat(300), pattern: '%c' },
    { source: 'days', days: '0', pattern: '%Y'.repeat(300) },
  ];
  const screens = [{ width: 390, height: 844, keyboardOpen: 420, mobile: true }, { width: 1280, height: 800, mobile: false }];
  for (const { width, height, keyboardOpen, mobile } of screens) {
    for (const fragment of layoutCases) {
      const label = `${width} px, ${JSON.stringify(fragment).slice(0, 80)}`;
      await b.cdp('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile });
      await open(fragmentOf(fragment));
      const wide = await b.run(`const width = document.documentElement.clientWidth;
        const wide = [...document.querySelectorAll('body *')].filter((element) => {
          const box = element.getBoundingClientRect();
          return box.width > 0 && (box.right > width + 0.5 || box.left < -0.5);
        }).map((element) => element.id || element.tagName + '.' + element.className);
        // Nor does anything scroll sideways in a box of its own (a field's text may).
        const sideways = [...document.querySelectorAll('body *')].filter((element) =>
          !['INPUT', 'SELECT', 'TEXTAREA'].includes(element.tagName) && element.clientWidth > 0
          && element.scrollWidth > element.clientWidth + 1);
        wide.push(...sideways.map((element) => 'sideways ' + (element.id || element.tagName + '.' + element.className)));
        return [document.documentElement.scrollWidth, width, wide.slice(0, 5)]`);
      check(wide[0] <= wide[1] && wide[2].length === 0, `${label}: the page is ${wide[0]} wide in ${wide[1]}: ${wide[2].join(' ')}`);
      // On a phone the table reads as cards: each text, '#' text and reason has room for a dozen
      // characters at least (squeezed into columns, they would have some six).
      const cramped = await b.run(`return [...document.querySelectorAll('#conversions tbody tr:not(.group)')]
        .flatMap((tr) => [...tr.cells].slice(2)).filter((cell) => cell.textContent !== '')
        .map((cell) => [cell.dataset.label, cell.parentElement.cells[0].textContent, cell.getBoundingClientRect().width])
        .filter(([, , cellWidth]) => ${mobile} && cellWidth < 120)`);
      check(cramped.length === 0, `${label}: the table's cells are cramped: ${JSON.stringify(cramped.slice(0, 4))}`);
      for (const screenHeight of [height, keyboardOpen].filter(Boolean)) {
        await b.cdp('Emulation.setDeviceMetricsOverride', { width, height: screenHeight, deviceScaleFactor: 1, mobile });
        await b.run('document.getElementById("pattern").focus()');
        await b.press(Keys.end, ...'x', Keys.backspace);
        const box = await b.run(`const box = document.getElementById('result').getBoundingClientRect();
          const pattern = document.getElementById('pattern').getBoundingClientRect();
          return [pattern.top, box.bottom, innerHeight]`);
        check(box[0] >= 0 && box[1] <= box[2], `${label}, ${screenHeight} px high: the pattern's top at ${box[0]}, the result ends at ${box[1]} of ${box[2]}`);
      }
    }
  }
  await b.cdp('Emulation.clearDeviceMetricsOverride');

  // Light and dark follow the system.
  const scheme = async (name) => {
    await b.cdp('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-color-scheme', value: name }] });
    return b.run(`const s = getComputedStyle(document.body);
      const luminance = (c) => c.match(/\\d+/g).slice(0, 3).reduce((sum, v) => sum + Number(v), 0) / 765;
      return [luminance(s.backgroundColor), luminance(s.color)]`);
  };
  const [darkPaper, darkInk] = await scheme('dark');
  const [lightPaper, lightInk] = await scheme('light');
  check(darkPaper < 0.2 && darkInk > 0.7, `dark scheme: paper ${darkPaper}, ink ${darkInk}`);
  check(lightPaper > 0.8 && lightInk < 0.3, `light scheme: paper ${lightPaper}, ink ${lightInk}`);

  await collectConsole();
  const errors = consoleEntries.filter((entry) => entry.level === 'SEVERE' || entry.level === 'WARNING');
  check(errors.length === 0, `the console shows: ${errors.map((entry) => entry.message).join(' | ')}`);

  if (screenshot) {
    for (const width of [390, 1280]) {
      await b.cdp('Emulation.setDeviceMetricsOverride', { width, height: 1400, deviceScaleFactor: 1, mobile: width < 500 });
      await open(fragmentOf({ source: 'days', days: '-700', route: 'direct', pattern: '%A %d %B %Y, %H:%M' }));
      await b.screenshot(screenshot.replace(/\.png$/, '') + `-${width}.png`);
    }
  }
} finally {
  await b.close();
}

// A mode of its own module plugs in by the page's markup alone: the site with the fixture's choice
// and container added, and its module beside the page.
const modeSite = mkdtempSync(join(tmpdir(), 'quorvane-mode-site-'));
try {
  cpSync(site, modeSite, { recursive: true });
  cpSync(new URL('./fixtures/echo_mode.mjs', import.meta.url), join(modeSite, 'echo_mode.mjs'));
  const page = readFileSync(join(modeSite, 'index.html'), 'utf8');
  const choiceMark = '<!-- A mode of its own module adds its choice here';
  const containerMark = '<!-- The containers of the modes of their own modules go here';
  check(page.includes(choiceMark) && page.includes(containerMark), 'index.html lacks the places for a mode of its own');
  writeFileSync(join(modeSite, 'index.html'), page
    .replace(choiceMark, '<label><input type="radio" name="mode" value="echo" data-module="echo_mode.mjs"> echo</label>' + choiceMark)
    .replace(containerMark, '<section id="mode-echo" data-modes="echo"></section>' + containerMark));
  const m = await openBrowser(modeSite);
  try {
    const shown = (id) => m.run(`const e = document.getElementById(${JSON.stringify(id)}); return e ? !e.closest('[hidden]') : null`);
    const echoed = () => m.run('return document.getElementById("echo-out")?.textContent');
    // Opened from a link: the module is started before the case is written, and answers it.
    await m.go(m.url('index.html') + '#mode=echo&echo=hi&pattern=%25H');
    await m.until('return document.body.dataset.ready === "true"', 'the page with a mode to be ready');
    check((await echoed()) === 'hi:23:true', `the mode from its link shows '${await echoed()}'`);
    check((await shown('pattern')) && !(await shown('result')) && !(await shown('value-fields')) && !(await shown('conversions')),
          'with another mode chosen, the value mode is shown too');
    // Its own field and the page's pattern update it and the link.
    await m.type(await m.find('#echo-word'), '!');
    await m.type(await m.find('#pattern'), ':%M');
    check((await echoed()) === 'hi!:23:59:true', `after typing, the mode shows '${await echoed()}'`);
    check((await m.run('return location.hash')).includes('echo=hi%21'), 'the mode\'s key is not in the link');
    // Away and back by the choice.
    await m.click(await m.find('input[name=mode][value=value]'));
    check((await shown('result')) && !(await shown('mode-echo')), 'the value mode does not come back');
    await m.click(await m.find('input[name=mode][value=echo]'));
    check((await shown('mode-echo')) && (await echoed()) === 'hi!:23:59:true', `back in the mode it shows '${await echoed()}'`);
    const errors = (await m.console()).filter((entry) => entry.level === 'SEVERE' || entry.level === 'WARNING');
    check(errors.length === 0, `with a mode, the console shows: ${errors.map((entry) => entry.message).join(' | ')}`);
  } finally {
    await m.close();
  }
} finally {
  rmSync(modeSite, { recursive: true, force: true });
}

console.log(`${checks} checks on the page, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
