// Types of quorvane.mjs: Quorvane's routines compiled to WebAssembly.

/** A day count: days from 1899-12-30, the fraction being the time of day. Strings are the words a
 * JSON number cannot carry: "nan", "inf", "-inf", "-0". */
export type DayCount = number | 'nan' | 'inf' | '-inf' | '-0';

/** The nine fields of a broken-down time, in this order: tm_sec, tm_min, tm_hour, tm_mday,
 * tm_mon (from 0), tm_year (from 1900), tm_wday (from Sunday), tm_yday (from 0), tm_isdst. */
export type TimeRecord = [number, number, number, number, number, number, number, number, number];

export type DateStatus = 'valid' | 'invalid' | 'null';

/** A date-time value through a route: the zero-date routine (FormatDateTime, the default) or the
 * value's own Format ("direct"). Give `days` or `date` ([year, month, day, hour, minute, second],
 * set with SetFields); with neither the value is the zero value. */
export interface ValueRequest {
  days?: DayCount;
  date?: [number, number, number, number, number, number];
  status?: DateStatus;
  route?: 'routine' | 'direct';
  pattern: string | null;
}

/** One call of the engine, FormatTimeFields, with a buffer of `capacity` characters (the
 * terminator included; 256 when left out). */
export interface EngineRequest {
  tm: TimeRecord | null;
  pattern: string | null;
  capacity?: number;
}

/** The reply to a value request: the text and the value's status and day count; or the failure
 * that was raised; or why the request was refused. */
export type ValueReply =
  | { text: string; status: DateStatus; days: DayCount }
  | { exception: 'COleException'; scode: string }
  | { exception: 'CMemoryException' }
  | { error: string };

/** The reply to an engine request: the text, the engine's count, errno's name (null when the
 * engine left it untouched) and the number of invalid-argument reports raised; or why the request
 * was refused. */
export type EngineReply =
  | { text: string; result: number; errno: string | null; reports: number }
  | { error: string };

export interface TraceStage {
  /** "pattern", "value", "path", "workingPattern", "substituteDate", "record", "capacity",
   * "engine", "text" or "raised". */
  key: string;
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
  /** errno's name ("EINVAL", "ERANGE", ...), or null when untouched. */
  errno: string | null;
  /** What that errno means, in words. */
  meaning: string;
  reports: number;
  /** Why the engine refused the call, in words ("year before 1900 (tm_year -1)"); empty when it
   * did not. */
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

/** A request the module refused: why, and the same words without the column of the request's
 * text they end with (for requests whose text the caller composed). */
export interface RequestError {
  error: string;
  reason?: string;
}

/** A text read back by a pattern: the nine fields (those the text names none of as given, else
 * 0) and the value SetFields makes of them, `days` and `status` null when the pattern names no
 * date; or where and why the text stops matching, the places in UTF-16 units from 0 (the string's
 * own indices); or why the request was refused. */
export type ParseReply =
  | { tm: TimeRecord; days: DayCount | null; status: DateStatus | null }
  | { tm: null; errno: 'EINVAL' | 'ERANGE' | 'EILSEQ'; text_at: number; pattern_at: number; reason: string }
  | { error: string };

export interface Quorvane {
  /** The reply line that `qvfmt --batch` writes for the line, byte for byte, without its line feed.
   * Line feeds inside `line` separate lines; the replies are then separated by line feeds too. */
  batch(line: string | Uint8Array): string;
  format(request: ValueRequest): ValueReply;
  engine(request: EngineRequest): EngineReply;
  trace(request: ValueRequest | EngineRequest | string): Trace | RequestError;
  conversions(request: Omit<ValueRequest, 'pattern'> | Omit<EngineRequest, 'pattern'> | string): ConversionRow[];
  /** Reads `text` back by `pattern`, the inverse of the engine, as `qvfmt --parse` does. */
  parse(text: string, pattern: string, tm?: TimeRecord): ParseReply;
  /** The two-line report, a line feed between the lines. */
  report(): string;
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
