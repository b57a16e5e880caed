// Types of quorvane.mjs: Quorvane's routines compiled to WebAssembly.
//
// A call given a malformed request throws a TypeError (a value of the wrong type, a key that is
// unknown or missing) or a RangeError (a value of the right type that the call does not take), its
// message naming the call and the argument: "q.format: pattern is missing". Only q.batch, and
// q.trace and q.conversions given a string, read batch lines, whose refusals come back as the
// module's replies, as qvfmt --batch writes them.

/** A day count: days from 1899-12-30 00:00:00, the fraction being the time of day. Before that
 * day the whole part still names the day and the fraction runs forwards from its midnight (-1.25
 * is 1899-12-29 06:00). Any number: NaN, the infinities and -0 included (as in qvfmt, -0 takes
 * the zero path and NaN has no calendar date). */
export type DayCount = number;

/** The nine fields of a broken-down time, each an integer from -2147483648 to 2147483647
 * (RangeError otherwise), in this order: tm_sec, tm_min, tm_hour, tm_mday, tm_mon (from 0),
 * tm_year (from 1900), tm_wday (from Sunday), tm_yday (from 0), tm_isdst. */
export type TimeRecord = [number, number, number, number, number, number, number, number, number];

/** [year, month, day, hour, minute, second], for SetFields, which takes the low 16 bits of each.
 * Integers from -2147483648 to 2147483647. */
export type CivilDate = [number, number, number, number, number, number];

export type DateStatus = 'valid' | 'invalid' | 'null';

/** The names of errno that the engine sets. */
export type ErrnoName = 'EINVAL' | 'ERANGE' | 'EILSEQ' | 'ENOMEM';

/** A date-time value through a route: the zero-date routine (FormatDateTime, the default) or the
 * value's own Format ("direct"). Give `days` or `date` (not both); with neither the value is the
 * zero value. A status given is put on the value after it is made. The pattern holds no U+0000 and
 * no lone surrogate (RangeError); null, an absent pattern, goes on the direct route only. */
export interface ValueRequest {
  days?: DayCount;
  date?: CivilDate;
  status?: DateStatus;
  route?: 'routine' | 'direct';
  pattern: string | null;
}

/** One call of the engine, FormatTimeFields, with a buffer of `capacity` characters (the
 * terminator included; 256 when left out; an integer from 0 to 4294967295). A null record or
 * pattern goes to the engine as null. */
export interface EngineRequest {
  tm: TimeRecord | null;
  pattern: string | null;
  capacity?: number;
}

/** The reply to a value request: the text, the value's status and day count (after SetFields for
 * a date), errno of the engine's call inside the route and why the engine refused it (both null
 * when the engine took the call or was not called; a refusal leaves the empty text); or the
 * failure that the value raised. */
export type ValueReply =
  | { text: string; status: DateStatus; days: DayCount; errno: null; reason: null }
  | { text: ''; status: DateStatus; days: DayCount; errno: ErrnoName; reason: string }
  | { exception: 'COleException'; scode: string }
  | { exception: 'CMemoryException' };

/** The reply to an engine request: the text, the engine's count, errno's name (null when the
 * engine left it untouched) and the number of invalid-argument reports raised. */
export interface EngineReply {
  text: string;
  result: number;
  errno: ErrnoName | null;
  reports: number;
}

export interface TraceStage {
  /** "pattern", "value", "path", "workingPattern", "substituteDate", "record", "capacity",
   * "engine", "text" or "raised". */
  key: 'pattern' | 'value' | 'path' | 'workingPattern' | 'substituteDate' | 'record' | 'capacity' | 'engine'
    | 'text' | 'raised';
  /** As qvfmt --trace labels the line: "working pattern", "substitute date", ... */
  label: string;
  text: string;
}

/** The stages of one call, as qvfmt --trace shows them, and what they come to. */
export interface Trace {
  stages: TraceStage[];
  text: string;
  /** For a value request only. */
  status?: DateStatus;
  /** For a value request made from a date only: why SetFields refuses the date ("there is no such
   * day (February 2024 has 29 days)"), empty when it takes it. */
  dateRefusal?: string;
  /** False when the value's Format answered without calling the engine. */
  engineCalled: boolean;
  result: number;
  /** errno's name, or null when untouched. */
  errno: ErrnoName | null;
  /** What that errno means, in words. */
  meaning: string;
  reports: number;
  /** Why the engine refused the call, in words ("%Y: year before 1900 (tm_year -1)"); empty when
   * it did not. */
  refusal: string;
  /** The failure raised ("COleException 0x80070057 E_INVALIDARG"), or null. */
  raised: string | null;
}

/** One conversion of the engine, formatted for a value or a record, plain and with '#'. */
export interface ConversionRow {
  conversion: string;
  /** The group it is shown in ("date", "time", "names", "pictures", "percent sign"): the rows come
   * in the order to show them, a group's rows together. */
  group: string;
  /** What it prints, in words, and what '#' changes (empty where it changes nothing). */
  meaning: string;
  alternateMeaning: string;
  text: string;
  refusal: string;
  alternateText: string;
  alternateRefusal: string;
  /** Why the row is refused, a reason that plain and '#' share said once ("%Y and %#Y: year
   * before 1900 (tm_year -2)"); empty when neither is. */
  reason: string;
}

/** A batch line the module refused: why, and the same words without the column of the line they
 * end with. */
export interface RequestError {
  error: string;
  reason: string;
}

/** A text read back by a pattern: the nine fields (those the text names none of as given, else
 * 0) and the value SetFields makes of them, `days` and `status` null when the pattern names no
 * date; or where and why the text stops matching, the places in UTF-16 units from 0 (the string's
 * own indices). */
export type ParseReply =
  | { tm: TimeRecord; days: DayCount | null; status: DateStatus | null }
  | { tm: null; errno: 'EINVAL' | 'ERANGE' | 'EILSEQ'; text_at: number; pattern_at: number; reason: string };

/** What q.trace and q.conversions give for a report line ({"report": true}): the report, or the
 * failure raised while it was built. */
export type ReportAnswer = { text: string } | { raised: 'CMemoryException' };

/** What the one-value call did for a value of a column: formatted (the text, possibly empty), the
 * empty text of a null value, the invalid text, a refusal by the engine (the text is empty), or a
 * failure raised (no text). errno is what format's reply says for the value. */
export type ColumnOutcome =
  | { readonly kind: 'formatted' | 'null' | 'invalid'; readonly errno: null }
  | { readonly kind: 'refused'; readonly errno: string }
  | { readonly kind: 'raised'; readonly exception: 'COleException'; readonly scode: string }
  | { readonly kind: 'raised'; readonly exception: 'CMemoryException' };

export interface ColumnOptions {
  /** The zero-date routine (FormatDateTime, the default) or the value's own Format. */
  route?: 'routine' | 'direct';
  /** One status for every value, or one for each (as readColumn gives them); valid by default. */
  status?: DateStatus | readonly DateStatus[];
}

/** A column's texts and outcomes, one of each a value, in the order of the values. */
export interface ColumnReply {
  texts: string[];
  outcomes: ColumnOutcome[];
}

/** What a line of a pasted column holds: a value, a date that SetFields refuses (the value is
 * invalid), neither, or more than 4096 bytes. */
export type ColumnLine = 'value' | 'refusedDate' | 'notValue' | 'tooLong';

/** A pasted column read, one entry a line: the day counts and statuses for formatColumn (a line
 * without a value has day count 0, valid), and what each line holds. */
export interface ColumnLines {
  days: Float64Array;
  statuses: DateStatus[];
  lines: ColumnLine[];
}

export interface Quorvane {
  /** The reply line that `qvfmt --batch` writes for the line, byte for byte, without its line feed:
   * refusals as the protocol's own {"error": ...} replies. A string goes in as UTF-8, a lone
   * surrogate as U+FFFD; bytes go in as they are. Line feeds inside `line` separate lines; the
   * replies are then separated by line feeds too. */
  batch(line: string | Uint8Array): string;
  /** A value through its route, as a batch value line. */
  format(request: ValueRequest): ValueReply;
  /** One call of the engine, as a batch engine line. */
  engine(request: EngineRequest): EngineReply;
  /** The stages of one call (an engine request is one with `tm`). The value request's pattern
   * must be a string. */
  trace(request: ValueRequest | EngineRequest): Trace;
  /** The same for a batch line, whose refusal is the module's reply. */
  trace(line: string): Trace | RequestError | ReportAnswer;
  /** Every conversion of the engine for the value or record of a request; its pattern, if given,
   * is not used. */
  conversions(request: Partial<ValueRequest> | Omit<EngineRequest, 'pattern'> | EngineRequest): ConversionRow[];
  /** The same for a batch line, whose refusal is the module's reply. */
  conversions(line: string): ConversionRow[] | RequestError | ReportAnswer;
  /** Reads `text` back by `pattern`, the inverse of the engine, as `qvfmt --parse` does; `tm`,
   * when given, holds the fields the text names none of. The text is read whole (a U+0000 in it
   * is a character no pattern matches); a lone surrogate in it, or a U+0000 in the pattern, throws
   * a RangeError. */
  parse(text: string, pattern: string, tm?: TimeRecord): ParseReply;
  /** The two-line report, each line ended by a line feed:
   * "Format for '%m%d%y %H%M%S' = 123099 000000\nFormat for '%m/%d/%Y %H:%M:%S' = 12/30/1899 00:00:00\n". */
  report(): string;
  /** A column of day counts through one route at once, by the library's column call: for each
   * value the text and outcome that format({days, status, route, pattern}) gives. Throws a
   * TypeError for arguments of another kind. */
  formatColumn(days: Float64Array | readonly number[], pattern: string, options?: ColumnOptions): ColumnReply;
  /** A column as a spreadsheet copies it, one value a line, read as qvfmt --file reads its lines:
   * a day count as --days takes it or a date as --date takes it; CR LF and a byte-order mark are
   * taken, and a last line feed starts no line. */
  readColumn(text: string): ColumnLines;
}

export interface LoadOptions {
  /** TZ for %Z and %z. Left out, node's own TZ (process.env.TZ) is taken, as a process takes its
   * environment's; a browser has none. null: no TZ. Without TZ, or with TZ empty, the names are
   * the host's short names in English ("UTC", "EST" and "EDT"; "GMT+1" where it knows no
   * abbreviation), as a system's. The names are read at the first %Z or %z and stay fixed for the
   * module's life, as for a process. */
  tz?: string | null;
  /** The module's bytes, or its URL (by default quorvane-core.wasm beside quorvane.mjs). */
  wasm?: Uint8Array | ArrayBuffer | URL | string;
}

export function load(options?: LoadOptions): Promise<Quorvane>;

/** The day count of a Date, by its UTC fields to the second: milliseconds are dropped (the second
 * that getUTCSeconds shows is kept, also before 1970), so that the count formats as the Date's UTC
 * date and time and is the one that SetFields makes of them. An invalid Date gives NaN. Dates
 * outside the years 100 to 9999 give a count too, which the value formats as the invalid text.
 *
 *   fromDate(new Date('2000-01-01T18:00:00.999Z'))   // 36526.75
 *   fromDate(new Date('1899-12-29T06:00:00Z'))       // -1.25
 *
 * TypeError when `date` is not a Date. */
export function fromDate(date: Date): DayCount;

/** The Date of a day count, to the nearest second (as the value's conversions read a count), its
 * UTC fields those of the count: toDate(-1.25) is 1899-12-29T06:00:00.000Z, toDate(0.5) and
 * toDate(-0.5) are both 1899-12-30T12:00:00.000Z. NaN, the infinities and counts beyond a Date's
 * range give an invalid Date. TypeError when `days` is not a number. */
export function toDate(days: DayCount): Date;
