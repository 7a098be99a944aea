// Expanding a repeating event into its occurrences, as a create of the event editor does: a daily
// series of exactly 500 (the most a series may have), a weekly one of 500, and a monthly one from
// the 31st, then the refusal of a daily series twenty years long (stopped at 501). Reports the
// median, 95th percentile and slowest after a warm-up (goal: 500 occurrences in under 100 ms).
// Run after a sandbox build (scripts/test-sandbox or `cd sandbox && npm run build`):
//   node bench/event-series.mjs [--runs 200]
// It is a benchmark, not a test: scripts/test does not run it.
import { performance } from 'node:perf_hooks';
import { parseArgs } from 'node:util';
import { expandSeries, RecurrenceType } from '../sandbox/dist/src/events/event-series.js';

const GOAL_MS = 100;
const DAY_MS = 86_400_000;
const { values } = parseArgs({ options: { runs: { type: 'string', default: '200' } } });
const runs = Math.max(1, Number(values.runs) || 1);

const first = new Date(Date.UTC(2030, 0, 31, 17, 30));
const cases = [
  ['daily, 500', RecurrenceType.Daily, new Date(first.getTime() + 499 * DAY_MS), 500],
  ['weekly, 500', RecurrenceType.Weekly, new Date(first.getTime() + 499 * 7 * DAY_MS), 500],
  ['monthly from the 31st, 500', RecurrenceType.Monthly, new Date(Date.UTC(2071, 7, 31, 17, 30)), 500],
  ['daily for twenty years (refused)', RecurrenceType.Daily, new Date(first.getTime() + 20 * 365 * DAY_MS), null],
];

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
let failed = false;
for (const [name, type, end, expected] of cases) {
  const got = expandSeries(first, type, end);
  if ((got?.length ?? null) !== expected) throw new Error(`${name}: expected ${expected} occurrences, got ${got?.length ?? null}`);
  for (let i = 0; i < 20; i++) expandSeries(first, type, end);
  const times = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    expandSeries(first, type, end);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const median = percentile(times, 50);
  if (median >= GOAL_MS) failed = true;
  console.log(`${name}: median ${median.toFixed(3)} ms, p95 ${percentile(times, 95).toFixed(3)} ms, slowest ${times.at(-1).toFixed(3)} ms`);
}
console.log(failed ? `goal missed: a series took ${GOAL_MS} ms or more` : `goal met: every series under ${GOAL_MS} ms`);
