// A program against quorvane.d.ts, compiled by tsc --strict --noEmit from a folder where the
// package is installed (tests/web/package_test.sh): what each call gives is used as its type says,
// and the calls the types must refuse are marked so (tsc fails on a mark that refuses nothing).
import { load, fromDate, toDate } from 'quorvane';
import type { ConversionRow, EngineReply, ErrnoName, Quorvane, Trace, ValueReply } from 'quorvane';

const q: Quorvane = await load({ tz: 'UTC' });

const reply: ValueReply = q.format({ days: fromDate(new Date('2024-01-05T07:05:00Z')), pattern: '%Y' });
if ('text' in reply) {
  const days: number = reply.days;
  if (reply.errno === null) {
    const none: null = reply.reason;
    console.log(reply.text, days, none);
  } else {
    const name: ErrnoName = reply.errno;
    const empty: '' = reply.text;
    const reason: string = reply.reason;
    console.log(name, empty, reason);
  }
} else if (reply.exception === 'COleException') {
  const scode: string = reply.scode;
  console.log(scode);
}

const engine: EngineReply = q.engine({ tm: [0, 0, 0, 1, 0, 124, 1, 0, 0], pattern: '%A', capacity: 64 });
const count: number = engine.result;
const trace: Trace = q.trace({ days: 1, pattern: '%Y' });
const rows: ConversionRow[] = q.conversions({ days: 1 });
const engineRows: ConversionRow[] = q.conversions({ tm: null });
const line = q.conversions('{"days": 1, "pattern": ""}');
const lineRows: ConversionRow[] = Array.isArray(line) ? line : [];
const parsed = q.parse('12/29/1900', '%m/%d/%Y');
const parsedDays: number | null = parsed.tm !== null ? parsed.days : parsed.text_at;
const report: string = q.report();
const back: Date = toDate(trace.result + count);
console.log(rows.length + engineRows.length + lineRows.length, parsedDays, report, back.toISOString(), q.batch(new Uint8Array(0)));

// @ts-expect-error: a day count is a number, never a string
q.format({ days: '-0', pattern: '' });
// @ts-expect-error: a value request needs its pattern
q.format({ days: 45000 });
// @ts-expect-error: a status is one of three words
q.format({ status: 'odd', pattern: '' });
// @ts-expect-error: a record has nine fields
q.engine({ tm: [0, 0, 0, 1, 0, 124, 1, 0], pattern: '%Y' });
// @ts-expect-error: a value request's trace is a Trace, never a refusal
const refused: { error: string } = q.trace({ days: 1, pattern: '%Y' });
// @ts-expect-error: the reply's days are never a string
const word: string = (reply as { days: number }).days;
// @ts-expect-error: fromDate takes a Date
fromDate(Date.now());
console.log(refused, word);
