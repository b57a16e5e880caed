// The explorer page: reads the case from the form, asks the module, shows its answers, and keeps the
// case in the link. Every text, errno, stage and refusal comes from the module; the page adds only
// the meaning of each conversion, in words.
import { load } from './quorvane.mjs';

const $ = (id) => document.getElementById(id);
const fields = ['tm_sec', 'tm_min', 'tm_hour', 'tm_mday', 'tm_mon', 'tm_year', 'tm_wday', 'tm_yday', 'tm_isdst'];

// What each conversion stands for, in words only: which values a field may take is the engine's
// rule, and the table shows it at work.
const meanings = {
  '%': 'a percent sign',
  a: 'weekday, abbreviated',
  A: 'weekday, in full',
  b: 'month, abbreviated',
  B: 'month, in full',
  c: 'date and time',
  d: 'day of the month',
  H: 'hour of the day',
  I: 'hour of the morning or the afternoon',
  j: 'day of the year',
  m: 'month as a number',
  M: 'minute',
  p: 'AM or PM',
  S: 'second',
  U: 'week of the year, weeks from Sunday',
  w: 'weekday as a number, from Sunday',
  W: 'week of the year, weeks from Monday',
  x: 'date',
  X: 'time',
  y: 'year without its century',
  Y: 'year with its century',
  z: 'time zone name',
  Z: 'time zone name',
};

// The case as the form holds it, and as the link's fragment spells it.
function readForm() {
  const mode = document.querySelector('input[name=mode]:checked').value;
  const state = { mode, pattern: $('pattern').value, tz: $('tz').value };
  if (mode === 'engine') {
    state.tm = fields.map((name) => $(name).value).join(',');
    state.capacity = $('capacity').value;
  } else {
    state.source = $('source').value;
    state.days = $('days').value;
    state.date = $('date').value;
    state.status = $('status').value;
    state.route = document.querySelector('input[name=route]:checked').value;
  }
  return state;
}

// Whether a number or date field takes the text as it is. Set as a field's value, text that the
// field refuses gives a warning in the console; set as the value attribute of a field apart, it is
// dropped quietly, so the browser's own rule decides and is written nowhere here.
const trial = document.createElement('input');
function fieldTakes(input, text) {
  if (input.type === 'text') return true;
  trial.type = input.type;
  trial.setAttribute('value', text);
  return trial.value === text;
}

// Puts a case into the form. The link may be anything: a choice that is not one of the field's
// own falls back to the field's default, text that a number or date field cannot hold leaves the
// field empty (so the request is refused and the page says why), and a key left out gives the
// field's default.
function writeForm(state) {
  const given = (key) => (typeof state[key] === 'string' ? state[key] : undefined);
  const setText = (input, text) => {
    input.value = text === undefined ? input.defaultValue : fieldTakes(input, text) ? text : '';
  };
  const choose = (name, text) => {
    const radios = [...document.getElementsByName(name)];
    const chosen = radios.find((radio) => radio.value === text) ?? radios.find((radio) => radio.defaultChecked);
    chosen.checked = true;
  };
  const select = (id, text) => {
    const options = [...$(id).options];
    const chosen = options.find((option) => option.value === text) ?? options.find((option) => option.defaultSelected)
                   ?? options[0];
    chosen.selected = true;
  };
  choose('mode', given('mode'));
  choose('route', given('route'));
  select('source', given('source'));
  select('status', given('status'));
  for (const id of ['pattern', 'tz', 'days', 'date', 'capacity']) setText($(id), given(id));
  const tm = given('tm')?.split(',');
  fields.forEach((id, i) => setText($(id), tm ? tm[i] ?? '' : undefined));
}

function stateFromFragment() {
  return Object.fromEntries(new URLSearchParams(location.hash.slice(1)));
}

function fragmentOf(state) {
  return '#' + new URLSearchParams(state).toString();
}

// The batch line of the case: a value line or an engine line. A day count goes in as typed when
// it is a JSON number, so the module reads exactly what the field says; anything else goes in as
// a string, which the module takes only for its words ("nan", "-0", ...) and else refuses.
const jsonNumber = /^-?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?$/;
function lineOf(state) {
  if (state.mode === 'engine') {
    const tm = state.tm.split(',').map((value) => (value.trim() === '' ? NaN : Number(value)));
    return JSON.stringify({ tm, pattern: state.pattern, capacity: state.capacity === '' ? -1 : Number(state.capacity) });
  }
  const parts = [];
  if (state.source === 'days') {
    const word = state.days.trim();
    parts.push(`"days":${jsonNumber.test(word) ? word : JSON.stringify(word)}`);
  } else if (state.source === 'date') {
    const match = /^(\d+)-(\d+)-(\d+)T(\d+):(\d+)(?::(\d+))?/.exec(state.date);
    const date = match ? match.slice(1, 7).map((part) => Number(part ?? 0)) : null;
    parts.push(`"date":${JSON.stringify(date)}`);
  } else {
    parts.push('"days":0');
  }
  if (state.status) parts.push(`"status":${JSON.stringify(state.status)}`);
  parts.push(`"route":${JSON.stringify(state.route)}`);
  parts.push(`"pattern":${JSON.stringify(state.pattern)}`);
  return `{${parts.join(',')}}`;
}

function showModeFields(mode) {
  $('value-fields').hidden = mode === 'engine';
  $('engine-fields').hidden = mode !== 'engine';
  $('days-row').hidden = $('source').value !== 'days';
  $('date-row').hidden = $('source').value !== 'date';
}

function showTrace(trace) {
  if (trace.error) {
    $('text').value = '';
    $('errno').textContent = '';
    $('errno-meaning').textContent = '';
    // The page wrote the request itself, so the column the module names means nothing here.
    $('refusal').textContent = `The request is refused: ${trace.reason ?? trace.error}`;
    $('stages').replaceChildren();
    return;
  }
  $('text').value = trace.text;
  $('errno').textContent = trace.errno ?? 'untouched';
  $('errno-meaning').textContent = `(${trace.meaning})`;
  $('refusal').textContent = trace.raised ? `Raised: ${trace.raised}` : trace.refusal ? `Why: ${trace.refusal}` : '';
  const items = [];
  for (const stage of trace.stages) {
    const term = document.createElement('dt');
    term.textContent = stage.label;
    const detail = document.createElement('dd');
    detail.textContent = stage.text;
    items.push(term, detail);
  }
  $('stages').replaceChildren(...items);
}

function cell(text, className) {
  const td = document.createElement('td');
  td.textContent = text;
  if (className) td.className = className;
  return td;
}

function showConversions(rows) {
  const body = $('conversions').tBodies[0];
  const lines = rows.map((row) => {
    const tr = document.createElement('tr');
    const letter = row.conversion.slice(1);
    const head = document.createElement('th');
    head.scope = 'row';
    head.textContent = row.conversion;
    // The module's reason names the conversions it is for: "%Y and %#Y: year before 1900 (tm_year -2)".
    tr.append(head, cell(meanings[letter] ?? ''), cell(row.text, row.refusal ? 'refused' : ''),
              cell(row.alternateText, row.alternateRefusal ? 'refused' : ''), cell(row.reason));
    return tr;
  });
  body.replaceChildren(...lines);
}

const q = await load({ tz: stateFromFragment().tz || undefined });
const loadedZone = stateFromFragment().tz ?? '';

// The table depends on the value or the record, not on the pattern: it is made again only when
// they change. Until the page is ready it waits, so that the first text comes first.
let lastTableLine = null;
let tableWaits = true;
function updateTable(state) {
  const tableLine = lineOf({ ...state, pattern: '' });
  if (!tableWaits && tableLine !== lastTableLine) {
    lastTableLine = tableLine;
    showConversions(q.conversions(tableLine) ?? []);
  }
}

function update() {
  const state = readForm();
  showModeFields(state.mode);
  showTrace(q.trace(lineOf(state)));
  updateTable(state);
  const fragment = fragmentOf(state);
  if (location.hash !== fragment) history.replaceState(null, '', fragment);
  $('link').value = location.href;
  const loaded = loadedZone ? `with TZ=${loadedZone}` : 'without TZ';
  $('tz-now').textContent = state.tz === loadedZone ? `This page loaded ${loaded}.`
                                                    : `This page loaded ${loaded}; reload to use the new one.`;
}

writeForm(stateFromFragment());
update();
performance.mark('quorvane-first-text');
// After the first text is painted: the table and the report. data-ready tells scripts that all is
// shown.
requestAnimationFrame(() => setTimeout(() => {
  tableWaits = false;
  updateTable(readForm());
  $('report').textContent = q.report();
  document.body.dataset.ready = 'true';
}));

$('case').addEventListener('submit', (event) => event.preventDefault());
$('case').addEventListener('input', update);
$('case').addEventListener('change', update);
$('tz').addEventListener('input', update);
$('tz-apply').addEventListener('click', () => location.reload());
$('copy').addEventListener('click', async () => {
  try {
    await navigator.clipboard.writeText($('link').value);
    $('copied').textContent = 'Copied.';
  } catch {
    $('link').select();
    $('copied').textContent = 'Select the link and copy it.';
  }
});
window.addEventListener('hashchange', () => {
  // A link to another case, opened in this page. The zone names are read once per load, so a link
  // with another TZ loads the page anew.
  const state = stateFromFragment();
  if ((state.tz ?? '') !== loadedZone) {
    location.reload();
    return;
  }
  writeForm(state);
  update();
});
