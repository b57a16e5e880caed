// The page's column mode: a column pasted as a spreadsheet copies it (one value a line), each
// line's text beside it at once, and the texts to copy or download. The lines are read as qvfmt
// --file reads them (q.readColumn) and formatted by the library's column call (q.formatColumn);
// the page's pattern applies. Plugged into the page as explorer.mjs says at its top.
//
// The view draws only the rows in sight, so that a column of any length shows at once: a browser
// lays out a text box of 100,000 lines in about a second. For the same reason a paste too long for
// the box (over kBoxBytes) is kept here and shown in the view alone.
const linkKey = 'columnRoute';
const shownProblems = 3;
const kBoxBytes = 64 * 1024;
const kRowPixels = 24;  // a row's height, as column_mode.css sets it
const stylesheet = new URL('column_mode.css', import.meta.url).href;

// What a line is, when it is not a value, in the page's words.
const lineWords = {
  notValue: 'holds neither a day count nor a date YYYY-MM-DD HH:MM:SS',
  tooLong: 'is longer than 4096 bytes',
  refusedDate: 'is a date that SetFields refuses: the value is invalid',
};

function element(tag, attributes = {}, text) {
  const made = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, value);
  if (text !== undefined) made.textContent = text;
  return made;
}

// A line as a message shows it: at most 40 characters, in quotes, controls escaped.
const quoted = (text) => JSON.stringify(text.length > 40 ? `${text.slice(0, 40)}…` : text);

// The lines of a column as q.readColumn counts them: a last line feed starts no line; a CR before a
// line feed is not shown.
function splitLines(text) {
  if (text === '') return [];
  const lines = text.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  return lines.map((line) => (line.endsWith('\r') ? line.slice(0, -1) : line));
}

export function start({ q, root }) {
  if (!document.querySelector(`link[href="${stylesheet}"]`)) {
    document.head.append(element('link', { rel: 'stylesheet', href: stylesheet }));
  }
  root.classList.add('column-mode');

  const routes = element('fieldset', { class: 'inline' });
  routes.append(element('legend', {}, 'Route'));
  for (const [value, words] of [['routine', 'the zero-date routine, FormatDateTime'], ['direct', "the value's Format"]]) {
    const label = element('label');
    const radio = element('input', { type: 'radio', name: 'column-route', value });
    radio.defaultChecked = value === 'routine';
    radio.checked = radio.defaultChecked;
    label.append(radio, ` ${words}`);
    routes.append(label);
  }
  const entryRow = element('div', { class: 'column-entry' });
  const entryLabel = element('label', { for: 'column-values' }, 'Values');
  const box = element('textarea', {
    id: 'column-values', rows: '4', wrap: 'off', spellcheck: 'false', autocapitalize: 'off', autocorrect: 'off',
    placeholder: 'Paste a column (day counts such as 45292.75, nan, -0, or dates such as 2024-01-01 18:00:00), one a line',
  });
  const held = element('p', { id: 'column-held', hidden: '' });
  entryRow.append(entryLabel, box, held);

  const head = element('div', { class: 'column-row column-head', 'aria-hidden': 'true' });
  head.append(element('span', {}, 'Line'), element('span', {}, 'Value'), element('span', {}, 'Text'));
  const view = element('div', { id: 'column-view', role: 'table', 'aria-label': 'Each value and its text', tabindex: '0' });
  const spacer = element('div', { class: 'column-spacer' });
  const rows = element('div', { class: 'column-rows' });
  spacer.append(rows);
  view.append(spacer);
  const summary = element('p', { id: 'column-summary', role: 'status' });
  const actions = element('div', { class: 'row' });
  const copy = element('button', { type: 'button', id: 'column-copy' }, 'Copy the texts');
  const download = element('button', { type: 'button', id: 'column-download' }, 'Download the texts');
  const said = element('span', { id: 'column-said', role: 'status' });
  actions.append(copy, download, said);
  root.append(routes, entryRow, head, view, summary, actions);

  // The column: the box's text, or a paste too long for it.
  let column = '';
  let pasted = false;
  let readText = null;
  let read = { days: new Float64Array(0), statuses: [], lines: [] };
  let values = [];
  let texts = [];
  const route = () => root.querySelector('input[name=column-route]:checked').value;

  // The rows in sight, and a few either side.
  function draw() {
    const height = kRowPixels;
    const first = Math.max(0, Math.floor(view.scrollTop / height) - 5);
    const last = Math.min(values.length, first + Math.ceil((view.clientHeight || 400) / height) + 10);
    spacer.style.height = `${values.length * height}px`;
    rows.style.transform = `translateY(${first * height}px)`;
    const made = [];
    for (let i = first; i < last; ++i) {
      const row = element('div', { class: 'column-row', role: 'row', 'data-line': String(i + 1) });
      if (read.lines[i] !== 'value') row.classList.add('column-problem');
      row.append(element('span', { role: 'cell' }, String(i + 1)), element('span', { role: 'cell' }, values[i]),
                 element('span', { role: 'cell' }, texts[i]));
      made.push(row);
    }
    rows.replaceChildren(...made);
  }
  view.addEventListener('scroll', () => requestAnimationFrame(draw));

  function describe(outcomes, pattern) {
    const count = read.lines.length;
    if (count === 0) {
      summary.className = '';
      summary.textContent = 'Paste a column of values into the box above.';
      return;
    }
    const parts = [`${count} ${count === 1 ? 'line' : 'lines'}`];
    const problems = [];
    const refused = new Map();
    for (let i = 0; i < count; ++i) {
      if (read.lines[i] !== 'value') problems.push(i);
      if ((read.lines[i] === 'value' || read.lines[i] === 'refusedDate') && outcomes[i].kind === 'refused') {
        if (!refused.has(outcomes[i].errno)) refused.set(outcomes[i].errno, []);
        refused.get(outcomes[i].errno).push(i);
      }
    }
    const some = (indices) => indices.slice(0, shownProblems).map((i) => i + 1).join(', ') +
                              (indices.length > shownProblems ? ', …' : '');
    for (const [errno, indices] of refused) {
      parts.push(indices.length === count ? `the engine refuses ${quoted(pattern)} for every value (${errno})`
                                          : `the engine refuses ${indices.length} of them (${errno}): line ${some(indices)}`);
    }
    if (problems.length > 0) {
      const first = problems.slice(0, shownProblems).map((i) => {
        const text = read.lines[i] === 'tooLong' ? '' : ` ${quoted(values[i])}`;
        return `line ${i + 1}${text} ${lineWords[read.lines[i]]}`;
      });
      parts.push(`${problems.length} to look at: ${first.join('; ')}${problems.length > shownProblems ? '; …' : ''}`);
    }
    summary.className = refused.size > 0 || problems.length > 0 ? 'refusal' : '';
    summary.textContent = `${parts.join('. ')}.`;
  }

  const result = () => (texts.length === 0 ? '' : `${texts.join('\n')}\n`);

  // A paste goes into the column; one too long for the box is held here and the box emptied.
  box.addEventListener('paste', (event) => {
    pasted = false;
    const text = event.clipboardData?.getData('text/plain');
    if (text === undefined || text.length + box.value.length <= kBoxBytes) return;
    event.preventDefault();
    column = box.value.slice(0, box.selectionStart) + text + box.value.slice(box.selectionEnd);
    pasted = true;
    box.value = '';
    box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }));
  });
  box.addEventListener('input', (event) => {
    // Typing after a long paste starts a new column.
    if (event.inputType !== 'insertFromPaste' || !pasted) {
      pasted = false;
      column = box.value;
    }
  });

  copy.addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(result());
      said.textContent = 'Copied.';
    } catch {
      said.textContent = 'The browser refused the clipboard: download the texts instead.';
    }
  });
  download.addEventListener('click', () => {
    const link = element('a', { href: URL.createObjectURL(new Blob([result()], { type: 'text/plain;charset=utf-8' })),
                                download: 'quorvane-texts.txt' });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    said.textContent = 'Downloaded as quorvane-texts.txt.';
  });

  return {
    read: () => ({ [linkKey]: route() }),
    write(state) {
      const wanted = state[linkKey] === 'direct' ? 'direct' : 'routine';
      for (const radio of root.querySelectorAll('input[name=column-route]')) radio.checked = radio.value === wanted;
    },
    update(state) {
      if (column !== readText) {
        readText = column;
        read = q.readColumn(column);
        values = splitLines(column);
        view.scrollTop = 0;
        held.hidden = !pasted;
        held.textContent = pasted ? `${read.lines.length} pasted lines, shown below; what you type here starts a new column.`
                                  : '';
      }
      const formatted = q.formatColumn(read.days, state.pattern, { route: route(), status: read.statuses });
      texts = formatted.texts;
      for (let i = 0; i < texts.length; ++i) {
        if (read.lines[i] === 'notValue' || read.lines[i] === 'tooLong') texts[i] = '';
      }
      draw();
      describe(formatted.outcomes, state.pattern);
      said.textContent = '';
    },
  };
}
