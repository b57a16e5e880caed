// The explorer page: reads the case from the form, asks the module, shows its answers, and keeps the
// case in the link. Every text, errno, stage, refusal and meaning comes from the module; the page
// adds only its own words for a case it cannot ask about.
//
// Modes. The choice "mode" in #mode-choice picks what the page explores; "value" and "engine" are
// this file's. Another mode lives in a module file of its own and plugs in with no change here:
//   1. a choice in #mode-choice naming its module:
//        <label><input type="radio" name="mode" value="column" data-module="column_mode.mjs"> a column</label>
//   2. a container for it in the form, after #result, shown only while it is chosen:
//        <section id="mode-column" data-modes="column"></section>
//      (any element with data-modes="..." is shown only in the modes it names; the pattern and the
//      sections without data-modes are shown in every mode);
//   3. the module, listed among the site's files in web/CMakeLists.txt, exporting
//        start({ q, root, pattern, changed }) -> { read(), write(state), update(state) }
//      q is the loaded quorvane.mjs, root its container, pattern the page's #pattern, changed() to
//      call when it changes something itself. read() gives its own keys of the link as strings,
//      write(state) puts them back from a link (state holds every key of the link, strings or
//      undefined), update(state) shows its answer for the whole case (state.pattern included); it
//      is called after every change while the mode is chosen. Its fields inside the form update
//      the page by themselves. It shows a refusal with the class "refusal", in its own words.
import { load } from './quorvane.mjs';

const $ = (id) => document.getElementById(id);
const fields = ['tm_sec', 'tm_min', 'tm_hour', 'tm_mday', 'tm_mon', 'tm_year', 'tm_wday', 'tm_yday', 'tm_isdst'];
const modeChoices = () => [...document.getElementsByName('mode')];

// The modes of their own modules, started when first chosen: name -> their object.
const modes = new Map();
async function startMode(name) {
  const choice = modeChoices().find((radio) => radio.value === name);
  if (!choice?.dataset.module || modes.has(name)) return;
  const module = await import(new URL(choice.dataset.module, import.meta.url).href);
  modes.set(name, module.start({ q, root: $(`mode-${name}`), pattern: $('pattern'), changed: () => update() }));
}

// The case as the form holds it, and as the link's fragment spells it.
function readForm() {
  const mode = document.querySelector('input[name=mode]:checked').value;
  const state = { mode, pattern: $('pattern').value, tz: $('tz').value };
  if (mode === 'engine') {
    state.tm = fields.map((name) => $(name).value).join(',');
    state.capacity = $('capacity').value;
  } else if (mode === 'value') {
    state.source = $('source').value;
    state.days = $('days').value;
    state.date = $('date').value;
    state.status = $('status').value;
    state.route = document.querySelector('input[name=route]:checked').value;
  } else {
    Object.assign(state, modes.get(mode)?.read());
  }
  return state;
}

// Whether a number field takes the text as it is. Set as a field's value, text that the field
// refuses gives a warning in the console; set as the value attribute of a field apart, it is
// dropped quietly, so the browser's own rule decides and is written nowhere here.
const trial = document.createElement('input');
function fieldTakes(input, text) {
  if (input.type === 'text') return true;
  trial.type = input.type;
  trial.setAttribute('value', text);
  return trial.value === text;
}

// Puts a case into the form. The link may be anything: a choice that is not one of the field's
// own falls back to the field's default, text that a number field cannot hold leaves the field
// empty (so the page says what is missing), and a key left out gives the field's default.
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
  for (const mode of modes.values()) mode.write(state);
}

function stateFromFragment() {
  return Object.fromEntries(new URLSearchParams(location.hash.slice(1)));
}

function fragmentOf(state) {
  return '#' + new URLSearchParams(state).toString();
}

// A date and time as six whole numbers: "YYYY-MM-DD HH:MM:SS", a 'T' also between date and time,
// the seconds or the whole time left out. Any numbers pass: SetFields is the one to judge them.
const dateForm = /^\s*([+-]?\d+)-([+-]?\d+)-([+-]?\d+)(?:(?:\s+|T)([+-]?\d+):([+-]?\d+)(?::([+-]?\d+))?)?\s*$/;
function dateNumbers(text) {
  const match = dateForm.exec(text);
  return match ? match.slice(1, 7).map((part) => Number(part ?? 0)) : null;
}

// A field's text in a message: in quotes, a long one cut, so that the message stays short.
const quoted = (text) => `“${text.length > 40 ? `${text.slice(0, 40)}…` : text}”`;

// The page's own words for a field the module cannot take, by the key of the request it went into.
const problems = {
  days: (state) => `The day count ${quoted(state.days)} is not one a value can hold: write a number of days from `
                   + '1899-12-30 (45292.5 is noon on 2024-01-01), or nan, inf, -inf or -0.',
  date: () => 'Each of the six numbers of the date must be a whole number that fits in 32 bits.',
  tm: () => 'Each field of the record must be a whole number that fits in 32 bits.',
  capacity: (state) => `The capacity ${quoted(state.capacity)} must be a whole number of characters, from 0 to 4294967295.`,
  pattern: () => 'The pattern holds the character U+0000, which would end it early: the routines read a '
                 + 'pattern up to its first U+0000.',
};
const fieldOfKey = { days: 'days', date: 'date', capacity: 'capacity', pattern: 'pattern' };

// The request of the case: a batch line, each key's place in it (to tell which key the module
// refuses), or a problem the page finds itself, in its own words, and the field it is in.
// A day count goes in as typed when it is a JSON number, so the module reads exactly what the
// field says; anything else goes in as a string, which the module takes only for its words
// ("nan", "-0", ...) and else refuses.
const jsonNumber = /^-?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?$/;
function requestOf(state) {
  const parts = [];
  const add = (key, json) => parts.push([key, `"${key}":${json}`]);
  if (state.mode === 'engine') {
    const tm = state.tm.split(',');
    const empty = fields.find((_, i) => (tm[i] ?? '').trim() === '');
    if (empty) return { problem: `${empty} is empty: the record holds nine whole numbers.`, field: empty };
    add('tm', `[${tm.map(Number).join(',')}]`);
    if (state.capacity.trim() === '') return { problem: 'The capacity is empty.', field: 'capacity' };
    add('capacity', String(Number(state.capacity)));
  } else {
    if (state.source === 'days') {
      const word = state.days.trim();
      add('days', jsonNumber.test(word) ? word : JSON.stringify(word));
    } else if (state.source === 'date') {
      const date = dateNumbers(state.date);
      if (!date) {
        return { problem: `${quoted(state.date)} is not a date and time as the page reads one: write six whole numbers `
                          + 'as YYYY-MM-DD HH:MM:SS, such as 2024-02-30 10:00:00.', field: 'date' };
      }
      add('date', JSON.stringify(date));
    } else {
      add('days', '0');
    }
    if (state.status) add('status', JSON.stringify(state.status));
    add('route', JSON.stringify(state.route));
  }
  add('pattern', JSON.stringify(state.pattern));
  // The places count UTF-8 bytes from 1, as the module's columns do.
  const encoder = new TextEncoder();
  let place = 2;
  const places = parts.map(([key, text]) => {
    const start = place;
    place += encoder.encode(text).length + 1;
    return [key, start, place - 1];
  });
  return { line: `{${parts.map(([, text]) => text).join(',')}}`, places };
}

// The page's words for the module's refusal of its request: found by the key at the column it
// names, never the module's protocol text, which speaks of a line the user did not write.
function problemOf(request, reply, state) {
  const column = Number(/ at column (\d+)$/.exec(reply.error)?.[1] ?? 0);
  const [key] = request.places.find(([, start, end]) => column >= start && column <= end) ?? [];
  if (key && problems[key]) return { problem: problems[key](state), field: fieldOfKey[key] };
  return { problem: 'The page cannot ask about this case: change a field and try again.' };
}

function showModeFields(mode) {
  for (const element of document.querySelectorAll('[data-modes]')) {
    element.hidden = !element.dataset.modes.split(' ').includes(mode);
  }
  $('days-row').hidden = $('source').value !== 'days';
  $('date-row').hidden = $('source').value !== 'date';
}

// Marks the field a problem is in, and no other.
function markField(id) {
  for (const input of document.querySelectorAll('#case [aria-invalid]')) input.removeAttribute('aria-invalid');
  if (id) $(id).setAttribute('aria-invalid', 'true');
}

function showProblem({ problem, field }) {
  $('result').dataset.outcome = 'refused';
  $('text').value = '';
  $('verdict').textContent = problem;
  $('errno').textContent = '';
  $('errno-meaning').textContent = '';
  $('made').textContent = '';
  $('stages').replaceChildren();
  markField(field);
}

// The errno line, each word once: "errno EINVAL (invalid argument): the engine refuses ...",
// "errno untouched: the engine took the call".
function showErrno(trace) {
  const [name, ...explanation] = trace.meaning.split(': ');
  if (trace.errno) {
    $('errno').textContent = trace.errno;
    $('errno-meaning').textContent = ` (${name}): ${explanation.join(': ')}`;
  } else {
    $('errno').textContent = 'untouched';
    $('errno-meaning').textContent = trace.engineCalled ? `: ${explanation.join(': ')}` : ': the engine was not called';
  }
}

function showTrace(trace, state) {
  markField(null);
  const refused = Boolean(trace.errno || trace.raised);
  $('result').dataset.outcome = refused ? 'refused' : 'text';
  $('text').value = trace.text;
  showErrno(trace);
  $('verdict').textContent = trace.raised ? `Refused: the call raised ${trace.raised} and gave no text.`
                             : trace.errno ? `Refused: ${trace.refusal || 'the engine gives no reason the page can find.'}`
                             : '';
  // A date that SetFields refuses makes an invalid value, which is then formatted as any other.
  $('made').textContent = !trace.dateRefusal ? ''
    : `SetFields refuses the date ${quoted(state.date.trim())}: ${trace.dateRefusal}. `
      + (state.status ? `The status is then set to ${state.status}.` : 'The value is invalid.');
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

function cell(text, label, className) {
  const td = document.createElement('td');
  td.textContent = text;
  td.dataset.label = label;
  if (className) td.className = className;
  return td;
}

// The table, a group of rows for each group of the module's rows (they come in the order to show
// them), each row with a button that puts its conversion into the pattern.
function showConversions(rows) {
  const table = $('conversions');
  const groups = [];
  for (const row of rows) {
    if (groups.length === 0 || groups.at(-1).name !== row.group) {
      const body = document.createElement('tbody');
      const heading = document.createElement('tr');
      const name = document.createElement('th');
      name.scope = 'rowgroup';
      name.colSpan = 5;
      name.textContent = row.group;
      heading.className = 'group';
      heading.append(name);
      body.append(heading);
      groups.push({ name: row.group, body });
    }
    const tr = document.createElement('tr');
    const head = document.createElement('th');
    head.scope = 'row';
    const insert = document.createElement('button');
    insert.type = 'button';
    insert.className = 'insert';
    insert.dataset.insert = row.conversion;
    insert.textContent = row.conversion;
    insert.title = `Put ${row.conversion} into the pattern`;
    head.append(insert);
    const meaning = row.alternateMeaning ? `${row.meaning}; with '#': ${row.alternateMeaning}` : row.meaning;
    // The module's reason names the conversions it is for: "%Y and %#Y: year before 1900 (tm_year -2)".
    tr.append(head, cell(meaning, 'Meaning', 'meaning'), cell(row.text, 'Text', row.refusal ? 'refused' : ''),
              cell(row.alternateText, "With '#'", row.alternateRefusal ? 'refused' : ''),
              cell(row.reason, 'Refused because', 'reason'));
    groups.at(-1).body.append(tr);
  }
  table.replaceChildren(table.tHead, ...groups.map((group) => group.body));
}

// Puts a conversion into the pattern in place of its selection, the cursor after it.
function insertConversion(conversion) {
  const pattern = $('pattern');
  pattern.setRangeText(conversion, pattern.selectionStart ?? pattern.value.length,
                       pattern.selectionEnd ?? pattern.value.length, 'end');
  pattern.focus();
  update();
}

const q = await load({ tz: stateFromFragment().tz || undefined });
const loadedZone = stateFromFragment().tz ?? '';

// The table depends on the value or the record, not on the pattern: it is made again only when
// they change. Until the page is ready it waits, so that the first text comes first.
let lastTableLine = null;
let tableWaits = true;
function updateTable(state) {
  if (state.mode !== 'value' && state.mode !== 'engine') return;
  const request = requestOf({ ...state, pattern: '' });
  const tableLine = request.line ?? '';
  if (!tableWaits && tableLine !== lastTableLine) {
    lastTableLine = tableLine;
    // A line the module refuses has no table (its refusal is the trace's).
    const rows = request.line ? q.conversions(request.line) : [];
    showConversions(Array.isArray(rows) ? rows : []);
  }
}

function update() {
  const state = readForm();
  showModeFields(state.mode);
  if (modes.has(state.mode)) {
    modes.get(state.mode).update(state);
  } else {
    const request = requestOf(state);
    if (request.problem) {
      showProblem(request);
    } else {
      const trace = q.trace(request.line);
      if (trace.error) showProblem(problemOf(request, trace, state));
      else showTrace(trace, state);
    }
    updateTable(state);
  }
  const fragment = fragmentOf(state);
  if (location.hash !== fragment) history.replaceState(null, '', fragment);
  $('link').value = location.href;
  const loaded = loadedZone ? `with TZ=${loadedZone}` : 'without TZ';
  $('tz-now').textContent = state.tz === loadedZone ? `This page loaded ${loaded}.`
                                                    : `This page loaded ${loaded}; reload to use the new one.`;
}

// A mode's module is started before its case is written into the form.
async function showCase(state) {
  await startMode(state.mode);
  writeForm(state);
  update();
}

await showCase(stateFromFragment());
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
$('case').addEventListener('change', async (event) => {
  if (event.target.name === 'mode') await startMode(event.target.value);
  update();
});
$('tz').addEventListener('input', update);
$('tz-apply').addEventListener('click', () => location.reload());
$('conversions').addEventListener('click', (event) => {
  const button = event.target.closest('button.insert');
  if (button) insertConversion(button.dataset.insert);
});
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
  showCase(state);
});
