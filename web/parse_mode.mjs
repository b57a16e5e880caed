// The page's parse mode: a text read back by the page's pattern, the engine's inverse. It shows the
// nine fields the text names, the value they make, and the text formatted back; or where the text
// stops matching, marked in the text and in the pattern, and why. Every answer is q.parse's (the
// explorer library's parse line); this file adds only the page's words around them. Plugged into
// the page by the mode hook of explorer.mjs.
const fieldNames = ['tm_sec', 'tm_min', 'tm_hour', 'tm_mday', 'tm_mon', 'tm_year', 'tm_wday', 'tm_yday', 'tm_isdst'];

const markup = `
  <h2>Read a text back</h2>
  <div class="row">
    <label for="parse-text">Text</label>
    <input id="parse-text" value="12/29/1900 23:59:59" spellcheck="false" autocapitalize="off" autocorrect="off">
  </div>
  <div class="row">
    <label for="parse-record">Record</label>
    <input id="parse-record" placeholder="0,0,0,0,0,0,0,0,0" inputmode="numeric" spellcheck="false"
           aria-describedby="parse-record-help">
    <small id="parse-record-help">S,M,H,MDAY,MON,YEAR,WDAY,YDAY,ISDST: the fields the text names none of;
    left empty, they are 0</small>
  </div>
  <div id="parse-outcome" aria-live="polite">
    <p id="parse-verdict"></p>
    <dl class="parse-marked">
      <dt>text</dt><dd><code id="parse-marked-text"></code></dd>
      <dt>pattern</dt><dd><code id="parse-marked-pattern"></code></dd>
    </dl>
    <dl id="parse-fields" aria-label="The fields read">
      ${fieldNames.map((name) => `<div><dt>${name}</dt><dd></dd></div>`).join('')}
    </dl>
    <p id="parse-value"></p>
    <p id="parse-back"></p>
  </div>`;

const style = `
  #parse-outcome mark { background: var(--refused-panel); color: inherit; outline: 2px solid var(--refused);
                        border-radius: 2px; }
  #parse-outcome mark.end { padding: 0 0.2em; }
  #parse-outcome .unread { opacity: 0.55; }
  #parse-verdict.refusal { color: var(--refused); font-weight: 600; }
  #parse-outcome .parse-marked { display: grid; grid-template-columns: max-content 1fr; gap: 0.2em 1em; }
  #parse-outcome .parse-marked dd { margin: 0; white-space: pre-wrap; overflow-wrap: anywhere; }
  #parse-fields { display: flex; flex-wrap: wrap; gap: 0.3em 1.2em; margin: 0.8em 0; }
  #parse-fields div { display: flex; gap: 0.4em; }
  #parse-fields dt { color: var(--muted); }
  #parse-fields dd { margin: 0; font-weight: 600; font-variant-numeric: tabular-nums; }
  #parse-fields[hidden] { display: none; }`;

// The record typed, as nine 32-bit integers; undefined when left empty, null when it is not one.
function recordOf(text) {
  if (text.trim() === '') return undefined;
  const parts = text.split(',').map((part) => part.trim());
  const numbers = parts.map((part) => (/^-?\d+$/.test(part) ? Number(part) : NaN));
  const fits = numbers.every((n) => Number.isInteger(n) && n >= -2147483648 && n <= 2147483647);
  return parts.length === fieldNames.length && fits ? numbers : null;
}

// `text` into `code`: what was read, the character where reading stopped marked (a mark standing
// alone at the end when the place is the end), and what was left unread. `length` is the marked
// run's length at `at`, in UTF-16 units; undefined marks nothing.
function showMarked(code, text, at, length) {
  const nodes = [];
  const plain = (part, className) => {
    const span = document.createElement('span');
    span.textContent = part;
    if (className) span.className = className;
    return span;
  };
  if (at === undefined) {
    nodes.push(plain(text));
  } else {
    const mark = document.createElement('mark');
    const end = Math.min(at + length, text.length);
    mark.textContent = at < text.length ? text.slice(at, end) : '\u00a0';
    if (at >= text.length) {
      mark.className = 'end';
      mark.title = 'the end';
    }
    nodes.push(plain(text.slice(0, at)), mark, plain(text.slice(end), 'unread'));
  }
  code.replaceChildren(...nodes);
}

// The length of the place a failure names: a whole character in the text (a surrogate pair is
// two units), a whole conversion ("%#d") in the pattern.
function characterLength(text, at) {
  return at < text.length && text.codePointAt(at) > 0xffff ? 2 : 1;
}
function conversionLength(pattern, at) {
  if (pattern[at] !== '%') return characterLength(pattern, at);
  return Math.min(pattern[at + 1] === '#' ? 3 : 2, pattern.length - at);
}

export function start({ q, root }) {
  root.innerHTML = markup;
  const sheet = document.createElement('style');
  sheet.textContent = style;
  root.prepend(sheet);
  const $ = (id) => root.querySelector(`#${id}`);
  const cells = [...$('parse-fields').querySelectorAll('dd')];

  function show({ verdict, refused, text, textAt, pattern, patternAt, tm, value, back }) {
    $('parse-verdict').textContent = verdict;
    $('parse-verdict').className = refused ? 'refusal' : '';
    showMarked($('parse-marked-text'), text, textAt, textAt === undefined ? 0 : characterLength(text, textAt));
    showMarked($('parse-marked-pattern'), pattern, patternAt,
               patternAt === undefined ? 0 : conversionLength(pattern, patternAt));
    cells.forEach((cell, i) => { cell.textContent = tm ? String(tm[i]) : ''; });
    $('parse-fields').hidden = !tm;
    $('parse-value').textContent = value ?? '';
    $('parse-back').textContent = back ?? '';
  }

  return {
    read: () => ({ text: $('parse-text').value, record: $('parse-record').value }),
    write(state) {
      const input = $('parse-text');
      input.value = typeof state.text === 'string' ? state.text : input.defaultValue;
      $('parse-record').value = typeof state.record === 'string' ? state.record : '';
    },
    update(state) {
      const text = $('parse-text').value;
      const pattern = state.pattern;
      const record = recordOf($('parse-record').value);
      if (record === null) {
        show({ verdict: 'The record holds nine whole numbers that fit in 32 bits, separated by commas '
                        + '(S,M,H,MDAY,MON,YEAR,WDAY,YDAY,ISDST), or nothing.',
               refused: true, text, pattern });
        return;
      }
      let reply;
      try {
        reply = q.parse(text, pattern, record);
      } catch (error) {
        // What q.parse refuses (a lone surrogate, a pattern holding U+0000), in its words without the call.
        show({ verdict: `The text cannot be read: ${error.message.replace(/^q\.parse: /, '')}.`, refused: true,
               text, pattern });
        return;
      }
      if (reply.tm === null) {
        show({ verdict: `The text stops matching where marked, at ${reply.text_at} in the text and ${reply.pattern_at} `
                        + `in the pattern (UTF-16 units from 0): ${reply.reason} (${reply.errno}).`,
               refused: true, text, textAt: reply.text_at, pattern, patternAt: reply.pattern_at });
        return;
      }
      const value = reply.days === null
        ? 'The pattern names no date, so the fields make no value.'
        : `The value: day count ${reply.days}, ${reply.status}`
          + (reply.status === 'valid' ? '.' : ' (SetFields refuses these fields).');
      const formatted = q.engine({ tm: reply.tm, pattern });
      const back = formatted.errno === null ? `Formatted back by the pattern: “${formatted.text}”.` : '';
      show({ verdict: 'The text reads by the pattern.', text, pattern, tm: reply.tm, value, back });
    },
  };
}
