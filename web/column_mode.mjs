// The page's column mode: a column pasted as a spreadsheet copies it (one value a line), each
// line's text beside it at once, and the texts to copy or download. The lines are read as qvfmt
// --file reads them (q.readColumn) and formatted by the library's column call (q.formatColumn);
// the page's pattern applies. Plugged into the page as explorer.mjs says at its top.
const linkKey = 'columnRoute';
const shownProblems = 3;

const stylesheet = new URL('column_mode.css', import.meta.url).href;

// What a line without a value is, in the page's words.
const lineWords = {
  notValue: 'holds neither a day count nor a date YYYY-MM-DD HH:MM:SS',
  tooLong: 'is longer than 4096 bytes',
  refusedDate: 'is a date that SetFields refuses: the value is invalid',
};

// A line as a message shows it: at most 40 characters, controls as \u escapes.
function shownLine(text) {
  const cut = text.length > 40 ? `${text.slice(0, 40)}…` : text;
  return JSON.stringify(cut);
}

function element(tag, attributes = {}, text) {
  const made = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, value);
  if (text !== undefined) made.textContent = text;
  return made;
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
    if (value === 'routine') radio.defaultChecked = radio.checked = true;
    label.append(radio, ` ${words}`);
    routes.append(label);
  }
  const pair = element('div', { class: 'column-pair' });
  const valuesLabel = element('label', { for: 'column-values' }, 'Values, one a line');
  const textsLabel = element('label', { for: 'column-texts' }, 'Texts');
  const values = element('textarea', {
    id: 'column-values', wrap: 'off', spellcheck: 'false', autocapitalize: 'off', autocorrect: 'off',
    placeholder: 'Paste a column: day counts (45292.75, nan, -0) or dates (2024-01-01 18:00:00), one a line',
  });
  const texts = element('textarea', { id: 'column-texts', wrap: 'off', readonly: '', tabindex: '-1' });
  pair.append(valuesLabel, textsLabel, values, texts);
  const summary = element('p', { id: 'column-summary', role: 'status' });
  const actions = element('div', { class: 'row' });
  const copy = element('button', { type: 'button', id: 'column-copy' }, 'Copy the texts');
  const download = element('button', { type: 'button', id: 'column-download' }, 'Download the texts');
  const copied = element('span', { id: 'column-copied', role: 'status' });
  actions.append(copy, download, copied);
  root.append(routes, pair, summary, actions);

  // The two boxes scroll together, line beside line.
  values.addEventListener('scroll', () => {
    texts.scrollTop = values.scrollTop;
    texts.scrollLeft = 0;
  });

  // The column as last read, kept while its text stays the same.
  let readText = null;
  let read = { days: new Float64Array(0), statuses: [], lines: [] };
  let rawLines = new Map();

  const route = () => root.querySelector('input[name=column-route]:checked').value;

  function describe(column, pattern) {
    const count = read.lines.length;
    if (count === 0) {
      summary.className = '';
      summary.textContent = 'Paste a column of values into the box on the left.';
      return;
    }
    const parts = [`${count} ${count === 1 ? 'line' : 'lines'}`];
    const problems = [];
    const refused = new Map();
    for (let i = 0; i < count; ++i) {
      if (read.lines[i] !== 'value') problems.push(i);
      const outcome = column.outcomes[i];
      if (read.lines[i] !== 'notValue' && read.lines[i] !== 'tooLong' && outcome.kind === 'refused') {
        if (!refused.has(outcome.errno)) refused.set(outcome.errno, []);
        refused.get(outcome.errno).push(i);
      }
    }
    const lines = (indices) => indices.slice(0, shownProblems).map((i) => i + 1).join(', ') +
                               (indices.length > shownProblems ? ', …' : '');
    for (const [errno, indices] of refused) {
      parts.push(indices.length === count ? `the engine refuses "${pattern}" for every value (${errno})`
                                          : `${indices.length} refused by the engine (${errno}): line ${lines(indices)}`);
    }
    if (problems.length > 0) {
      const first = problems.slice(0, shownProblems).map((i) => {
        const text = read.lines[i] === 'tooLong' ? '' : ` ${shownLine(rawLines.get(i) ?? '')}`;
        return `line ${i + 1}${text} ${lineWords[read.lines[i]]}`;
      });
      parts.push(`${problems.length} to look at: ${first.join('; ')}${problems.length > shownProblems ? '; …' : ''}`);
    }
    summary.className = refused.size > 0 || problems.length > 0 ? 'refusal' : '';
    summary.textContent = `${parts.join('. ')}.`;
  }

  copy.addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(texts.value);
      copied.textContent = 'Copied.';
    } catch {
      texts.focus();
      texts.select();
      copied.textContent = 'Select the texts and copy them.';
    }
  });
  download.addEventListener('click', () => {
    const link = element('a', { href: URL.createObjectURL(new Blob([texts.value], { type: 'text/plain;charset=utf-8' })),
                                download: 'quorvane-texts.txt' });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    copied.textContent = 'Downloaded as quorvane-texts.txt.';
  });
  // A change of route is a change of the form, which updates the page by itself.

  return {
    read: () => ({ [linkKey]: route() }),
    write(state) {
      const wanted = state[linkKey] === 'direct' ? 'direct' : 'routine';
      for (const radio of root.querySelectorAll('input[name=column-route]')) radio.checked = radio.value === wanted;
    },
    update(state) {
      if (values.value !== readText) {
        readText = values.value;
        read = q.readColumn(readText);
        rawLines = firstLines(readText, read, shownProblems);
      }
      const column = q.formatColumn(read.days, state.pattern, { route: route(), status: read.statuses });
      const shown = column.texts;
      for (let i = 0; i < shown.length; ++i) {
        if (read.lines[i] === 'notValue' || read.lines[i] === 'tooLong') shown[i] = '';
      }
      texts.value = shown.length === 0 ? '' : `${shown.join('\n')}\n`;
      texts.scrollTop = values.scrollTop;
      describe(column, state.pattern);
      copied.textContent = '';
    },
  };
}

// The text of the first `wanted` lines without a value, by their index, for the messages.
function firstLines(text, read, wanted) {
  const found = new Map();
  let at = 0;
  for (let i = 0; i < read.lines.length && found.size < wanted; ++i) {
    const end = text.indexOf('\n', at);
    if (read.lines[i] !== 'value') found.set(i, text.slice(at, end < 0 ? text.length : end).replace(/\r$/, ''));
    at = end + 1;
  }
  return found;
}
