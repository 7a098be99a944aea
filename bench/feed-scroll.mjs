// Scrolling the global feed (/app) through 25 pages of 20 items, most with pictures, in Debian's
// Chromium at 1280x800 against the sandbox: reports the long tasks (main-thread work over 50 ms)
// that start while a page is appended: from the arrival of its /feed answer until its last cards are in
// the document plus 200 ms (time for style, layout, paint and image decoding). Goal: none over
// 50 ms while a page is appended. Only pages 2 to 25 are appended; the first replaces the loading state.
// Run after `scripts/setup`, a sandbox build and a client build (scripts/test does all three):
//   node bench/feed-scroll.mjs [--runs 3] [--client client/dist/browser] [--cpu-slowdown 4] [--verbose]
// `--cpu-slowdown N` has Chromium run its main thread N times slower (DevTools' CPU throttling):
// on a fast many-core machine the page's work otherwise fits the goal with room to spare, and the
// figures stop telling anything about the 2-core machines the app is built for.
// It is a benchmark, not a test: scripts/test does not run it.
import { cpus, loadavg } from 'node:os';
import { resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { startSandboxProcess, demoAccounts } from '../e2e/dist/harness/sandbox-process.js';
import { launchChromium } from '../e2e/dist/harness/chromium.js';
import { openSignedIn } from '../e2e/dist/harness/signed-in-page.js';

const TRAIL_RUNNERS = 'c0000000-0000-4000-8000-000000000003';
const PAGE_SIZE = 20; // the client's FEED_PAGE_SIZE
const PAGES = 25;
const EXTRA_ITEMS = 500; // on top of the demo member's own feed, so 25 pages are all full
const LONG_TASK_MS = 50;
const SETTLE_MS = 200;

const { values } = parseArgs({ options: { runs: { type: 'string', default: '3' }, client: { type: 'string' }, 'cpu-slowdown': { type: 'string', default: '1' }, verbose: { type: 'boolean', default: false } } });
const runs = Math.max(1, Number(values.runs) || 1);
const cpuSlowdown = Math.max(1, Number(values['cpu-slowdown']) || 1);
const env = values.client ? { SANDBOX_CLIENT_DIR: resolve(values.client) } : {};

const cards = 'app-discover .list > [data-key]';

/** One visit: open /app, then scroll until PAGES pages are listed. Times are the page's own clock. */
async function measure(sandbox) {
  const chromium = await launchChromium();
  try {
    const page = await chromium.context.newPage();
    if (cpuSlowdown > 1) await (await chromium.context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
    await page.addInitScript(() => {
      const bench = (window.__feedBench = { longTasks: [], feedAnswers: [], appends: [] });
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) bench.longTasks.push({ start: entry.startTime, duration: entry.duration });
      }).observe({ type: 'longtask', buffered: true });
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          if (new URL(entry.name).pathname.endsWith('/feed')) bench.feedAnswers.push({ url: entry.name, end: entry.responseEnd });
        }
      }).observe({ type: 'resource', buffered: true });
      // The moment cards enter the list; the observer's callback runs inside the task that added them.
      new MutationObserver((mutations) => {
        let added = 0;
        for (const mutation of mutations) {
          if (!(mutation.target instanceof Element) || !mutation.target.classList.contains('list')) continue;
          for (const node of mutation.addedNodes) if (node instanceof Element && node.hasAttribute('data-key')) added++;
        }
        if (added > 0) bench.appends.push({ at: performance.now(), added });
      }).observe(document, { childList: true, subtree: true });
    });
    await openSignedIn(page, sandbox, demoAccounts.member, '/app');
    await page.locator(cards).nth(PAGE_SIZE - 1).waitFor({ timeout: 60_000 });

    const started = Date.now();
    let listed = await page.locator(cards).count();
    while (listed < PAGES * PAGE_SIZE) {
      await page.evaluate(() => {
        const scroller = document.querySelector('app-discover .scroller');
        scroller.scrollTop = scroller.scrollHeight;
      });
      await page
        .waitForFunction((before) => document.querySelectorAll('app-discover .list > [data-key]').length > before, listed, { polling: 100, timeout: 15_000 })
        .catch(() => undefined);
      listed = await page.locator(cards).count();
      if (Date.now() - started > 240_000) throw new Error(`only ${listed} items after four minutes`);
    }
    await page.waitForTimeout(SETTLE_MS + 300);
    const recorded = await page.evaluate(() => window.__feedBench);
    const images = await page.locator(`${cards} img`).count();
    return { ...attribute(recorded), items: listed, images };
  } finally {
    await chromium.close();
  }
}

/**
 * Pairs each later page's /feed answer with the appends after it (the client may add a page's cards
 * over a few frames). A page's window runs from its answer until 200 ms after its last cards entered
 * the list, or until the next answer if that comes sooner; a long task belongs to the window in which
 * it starts, so no task counts twice.
 */
function attribute({ longTasks, feedAnswers, appends }) {
  const laterPages = feedAnswers.filter((answer) => new URL(answer.url).searchParams.has('cursor'));
  const windows = [];
  laterPages.forEach((answer, index) => {
    const next = laterPages[index + 1]?.end ?? Infinity;
    const own = appends.filter((entry) => entry.at >= answer.end && entry.at < next);
    if (own.length === 0) return;
    const from = answer.end;
    const to = Math.min(own[own.length - 1].at + SETTLE_MS, next);
    const tasks = longTasks.filter((task) => task.start >= from && task.start < to).map((task) => task.duration);
    windows.push({
      appendMs: own[0].at - answer.end,
      allInMs: own[own.length - 1].at - answer.end,
      longest: Math.max(0, ...tasks),
      overGoal: tasks.filter((d) => d > LONG_TASK_MS).length,
    });
  });
  const firstAppend = appends[0]?.at ?? 0;
  const afterFirstPage = longTasks.filter((task) => task.start > firstAppend + SETTLE_MS).map((task) => task.duration);
  return {
    pages: feedAnswers.length,
    appended: windows.length,
    longestWhileAppending: Math.max(0, ...windows.map((w) => w.longest)),
    tasksOverGoalWhileAppending: windows.reduce((sum, w) => sum + w.overGoal, 0),
    pagesWithLongTask: windows.filter((w) => w.overGoal > 0).length,
    perAppend: windows.map((w) => Math.round(w.longest)),
    tasksOverGoalAfterFirstPage: afterFirstPage.filter((d) => d > LONG_TASK_MS).length,
    longestAfterFirstPage: Math.max(0, ...afterFirstPage),
    medianAppendMs: median(windows.map((w) => w.appendMs)),
    medianAllInMs: median(windows.map((w) => w.allInMs)),
  };
}

function median(list) {
  if (list.length === 0) return 0;
  const sorted = [...list].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const sandbox = await startSandboxProcess(env);
try {
  const seeded = await sandbox.api('POST', '/test-control/feed/bulk', { userEmail: demoAccounts.member, count: EXTRA_ITEMS, withImages: true, communityId: TRAIL_RUNNERS });
  if (seeded.status !== 201) throw new Error(`feed items: ${seeded.status} ${seeded.body.message}`);
  console.log(`machine: ${cpus().length} cores, load average ${loadavg()[0].toFixed(1)} at start${cpuSlowdown > 1 ? `; main thread slowed ${cpuSlowdown} times` : ''}`);
  const results = [];
  for (let run = 1; run <= runs; run++) {
    const result = await measure(sandbox);
    results.push(result);
    console.log(
      `run ${run}: ${result.pages} pages, ${result.items} items (${result.images} images); ` +
        `longest task while a page was appended ${Math.round(result.longestWhileAppending)} ms, ` +
        `${result.tasksOverGoalWhileAppending} tasks over ${LONG_TASK_MS} ms in ${result.pagesWithLongTask} of ${result.appended} appends; ` +
        `after the first page ${result.tasksOverGoalAfterFirstPage} tasks over ${LONG_TASK_MS} ms (longest ${Math.round(result.longestAfterFirstPage)} ms); ` +
        `answer to first cards ${Math.round(result.medianAppendMs)} ms, to the page's last ${Math.round(result.medianAllInMs)} ms (medians)`,
    );
    if (values.verbose) console.log(`  longest task per append (pages 2 to ${result.appended + 1}): ${result.perAppend.join(' ')} ms`);
  }
  const longest = median(results.map((r) => r.longestWhileAppending));
  const over = median(results.map((r) => r.tasksOverGoalWhileAppending));
  console.log(`load average ${loadavg()[0].toFixed(1)} at the end`);
  console.log(
    `median of ${runs} run(s): ${median(results.map((r) => r.pages))} pages, ${median(results.map((r) => r.items))} items; ` +
      `longest task while a page was appended ${Math.round(longest)} ms; tasks over ${LONG_TASK_MS} ms while appending ${over}`,
  );
  const passed = results.every((r) => r.tasksOverGoalWhileAppending === 0);
  console.log(`goal "no long task over ${LONG_TASK_MS} ms while a page is appended": ${passed ? 'PASS' : 'FAIL'}${passed ? '' : ` (in ${results.filter((r) => r.tasksOverGoalWhileAppending > 0).length} of ${runs} runs)`}`);
} finally {
  await sandbox.stop();
}
