// What the figure scripts share: a numeric option taken out of the command line, and the median.
//   const args = process.argv.slice(2);
//   const loads = takeNumber(args, '--loads', 15);   // args no longer holds '--loads N'
//   median([3, 1, 2]);                                // 2

// The number after `name` in `args`, both removed from it; `fallback` when `name` is absent.
export function takeNumber(args, name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args.splice(at, 2)[1]) : fallback;
}

// The middle value, or the mean of the two middle values of an even count.
export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
