// Reading a long chat history in Debian's Chromium at 1280x800 against the sandbox: 10,000 mixed
// messages in Market Minds' free room "charts" (text of every length, same-author runs, replies,
// reactions, demo pictures, files, link previews, a processing video, deleted messages). The member
// opens the room, pages back to the first message (scrolled to the top again after every page), then
// scrolls to the end in 200-pixel steps, one a frame, and back to the top. A `longtask` observer
// records every task over 50 ms with the phase it started in (the app's own start before the room is
// opened is reported apart: it is not the chat's); a sampler counts the message rows in the document
// every frame. Goals: no long task over 50 ms from opening the room on, at most about 150 rows in the document.
// Run after `scripts/setup`, a sandbox build and a client build (scripts/test does all three):
//   node bench/chat-history.mjs [--runs 3] [--client client/dist/browser] [--cpu-slowdown N] [--profile out.cpuprofile] [--verbose]
// `--profile` records a CPU profile of the last run through CDP (open it in DevTools' Performance panel)
// and writes the run's long tasks and phases beside it. It is a benchmark, not a test: scripts/test does not run it.
import { writeFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { startSandboxProcess, demoAccounts, demoPassword } from '../e2e/dist/harness/sandbox-process.js';
import { launchChromium } from '../e2e/dist/harness/chromium.js';
import { openSignedIn } from '../e2e/dist/harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const CHARTS = 'd0000000-0000-4000-8000-000000000011';
const MESSAGES = 10_000;
const FIRST_PART = 100; // seeded first, so the rest can answer some of them
const SPACING_MS = 45_000; // under the five minutes that start a new block, so same-author runs stay compact
const STEP_PX = 200;
const LONG_TASK_MS = 50;
const ROW_GOAL = 150;
const REACTED_EVERY = 40;

const { values } = parseArgs({
  options: {
    runs: { type: 'string', default: '3' },
    client: { type: 'string' },
    'cpu-slowdown': { type: 'string', default: '1' },
    profile: { type: 'string' },
    verbose: { type: 'boolean', default: false },
  },
});
const runs = Math.max(1, Number(values.runs) || 1);
const cpuSlowdown = Math.max(1, Number(values['cpu-slowdown']) || 1);
const env = values.client ? { SANDBOX_CLIENT_DIR: resolve(values.client) } : {};

const sentence = 'Watching the 50-day average on the daily chart; volume is thin and the range keeps tightening into the close.';
const longText = Array.from({ length: 6 }, () => sentence).join(' ');
const lines = 'Plan for tomorrow:\n1. Wait for the open to settle\n2. Entry above yesterday’s high\n3. Stop under the gap\n4. Half off at 2R';

/** The mix every message takes its fields from in turn (n % length); plain text is most of a real chat. */
function variants(baseUrl, answered) {
  const picture = (name) => `${baseUrl}/demo-media/${name}`;
  const file = (name, fileName, fileContentType, fileSize) => ({ fileUrl: `${baseUrl}/media/${name}`, fileName, fileContentType, fileSize });
  const replyTo = (k) => answered[k % answered.length];
  return [
    {},
    { content: 'Nice.' },
    { content: sentence },
    { content: 'Anyone else long here?' },
    { content: longText },
    { content: lines },
    { content: '\u200b', imageUrls: [picture('market-chart.svg')] },
    { content: 'Agreed 👍' },
    { content: 'Same setup as last week, see the chart above.', replyToMessageId: replyTo(1) },
    { content: 'The guide I mentioned.', ...file('index-fund-guide.pdf', 'Index Fund Guide.pdf', 'application/pdf', 48_213) },
    { content: sentence.slice(0, 60) },
    {
      content: 'Good read on fund costs: https://www.example.org/articles/fund-costs',
      linkPreview: {
        url: 'https://www.example.org/articles/fund-costs',
        siteName: 'Example Finance',
        title: 'What Fund Costs Do to Thirty Years of Saving',
        description: 'A one-point fee difference, compounded, in three charts.',
        imageUrl: picture('market-chart.svg'),
      },
    },
    { isDeleted: true },
    { content: `${sentence} ${sentence}` },
    { content: 'lol' },
    { content: 'Two charts from this morning', imageUrls: [picture('meetup-1.svg'), picture('meetup-2.svg')] },
    { content: longText, replyToMessageId: replyTo(2) },
    { content: 'Tracker for the week', ...file('portfolio-tracker.csv', 'Portfolio Tracker.csv', 'text/csv', 1_204) },
    { content: 'https://www.example.org/quotes/SPY is what I watch' },
    {
      content: 'Earnings calendar: https://www.example.org/calendar',
      linkPreview: { url: 'https://www.example.org/calendar', siteName: 'Example Markets', title: 'Earnings this week', description: 'Forty companies report, five of them over a trillion.' },
    },
    { content: 'Replay of this morning coming up.', videoStatus: 2 },
    { content: 'Stopped out, on to the next one.' },
    { content: 'Four angles on the same move', imageUrls: [picture('studio-1.svg'), picture('studio-2.svg'), picture('studio-3.svg'), picture('race-day-1.svg')] },
    { content: 'Exactly.', replyToMessageId: replyTo(3) },
    { isDeleted: true, content: 'gone' },
    { content: `${lines}\n\n${sentence}` },
    { content: 'Morning all ☕' },
    { content: 'Checklist', ...file('tracker-bundle.zip', 'Tracker Bundle.zip', 'application/zip', 3_410) },
    { content: sentence.slice(0, 90) },
    { content: 'ok' },
  ];
}

/** Seeds the room once for all runs; answers the id of its first message. */
async function seed(sandbox) {
  const tokens = {};
  for (const email of [demoAccounts.member, 'sam@nestwick.test', 'leo@nestwick.test']) {
    const answer = await sandbox.api('POST', '/auth/login', { email, password: demoPassword });
    if (answer.status !== 200) throw new Error(`sign-in of ${email}: ${answer.status}`);
    tokens[email] = answer.body.token;
  }
  // Runs of one author (n % length takes turns through the list) so that compact rows follow headers.
  const authorEmails = ['sam@nestwick.test', 'sam@nestwick.test', 'leo@nestwick.test', 'creator@nestwick.test', 'creator@nestwick.test', 'creator@nestwick.test', 'priya@nestwick.test', demoAccounts.member];
  const startAt = Date.now() - (MESSAGES + 10) * SPACING_MS;
  const first = await sandbox.api('POST', '/test-control/chat/messages', {
    roomId: CHARTS,
    count: FIRST_PART,
    authorEmails,
    startAt: new Date(startAt).toISOString(),
    spacingMs: SPACING_MS,
    contentPrefix: 'Early message',
    variants: [{ content: 'The first message of the charts room.' }, {}, { content: sentence }, { content: 'Welcome!' }],
  });
  if (first.status !== 201) throw new Error(`seeding: ${first.status} ${first.body.message}`);
  const rest = await sandbox.api('POST', '/test-control/chat/messages', {
    roomId: CHARTS,
    count: MESSAGES - FIRST_PART,
    authorEmails,
    startAt: new Date(startAt + FIRST_PART * SPACING_MS).toISOString(),
    spacingMs: SPACING_MS,
    contentPrefix: 'Message',
    variants: variants(sandbox.baseUrl, first.body.messageIds.slice(0, 20)),
  });
  if (rest.status !== 201) throw new Error(`seeding: ${rest.status} ${rest.body.message}`);
  const ids = [...first.body.messageIds, ...rest.body.messageIds];
  const emoji = ['👍', '🔥', '😂', '🚀'];
  let reactions = 0;
  for (let n = 3; n < ids.length; n += REACTED_EVERY) {
    const people = Object.entries(tokens).slice(0, 1 + (n % 3));
    for (const [index, [, token]] of people.entries()) {
      const answer = await sandbox.api('POST', `/community/${MARKET_MINDS}/chatrooms/${CHARTS}/messages/${ids[n]}/reactions`, { emoji: emoji[(n + index) % (index === 0 ? emoji.length : 2)] }, token);
      if (answer.status === 200) reactions++;
    }
  }
  return { firstId: ids[0], lastId: ids.at(-1), count: ids.length, reactions };
}

/** One visit: open the room, page back to its first message, scroll down and back in steps. */
async function measure(sandbox, seeded, profilePath) {
  const chromium = await launchChromium();
  try {
    const page = await chromium.context.newPage();
    const cdp = await chromium.context.newCDPSession(page);
    if (cpuSlowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
    await page.addInitScript(() => {
      const bench = (window.__chatBench = { phase: 'start', phases: [{ name: 'start', at: 0 }], longTasks: [], pages: 0, maxRows: 0, maxRowsPhase: 'start', samples: 0, rowSum: 0, lastIndex: -1 });
      bench.setPhase = (name) => {
        bench.phase = name;
        bench.phases.push({ name, at: performance.now() });
      };
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) bench.longTasks.push({ start: entry.startTime, duration: entry.duration, phase: bench.phase });
      }).observe({ type: 'longtask', buffered: true });
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) if (/\/chatrooms\/[^/]+\/messages(\?|$)/.test(new URL(entry.name).pathname + new URL(entry.name).search)) bench.pages++;
      }).observe({ type: 'resource', buffered: true });
      const sample = () => {
        const rows = document.querySelectorAll('app-chat-message-row').length;
        if (rows > 0) {
          bench.samples++;
          bench.rowSum += rows;
          if (rows > bench.maxRows) {
            bench.maxRows = rows;
            bench.maxRowsPhase = bench.phase;
          }
          const last = document.querySelector('app-chat-message-list .window > .row:last-child');
          bench.lastIndex = Math.max(bench.lastIndex, Number(last?.getAttribute('data-index') ?? -1));
        }
        requestAnimationFrame(sample);
      };
      requestAnimationFrame(sample);
    });
    let profileOffset = 0;
    if (profilePath) {
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
    }

    await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}`);
    const room = page.locator('app-channel-list .room .open', { hasText: 'charts' });
    await room.waitFor({ timeout: 60_000 });
    await page.waitForTimeout(1000);
    if (profilePath) {
      await cdp.send('Profiler.start');
      profileOffset = await page.evaluate(() => performance.now());
    }
    await page.evaluate(() => window.__chatBench.setPhase('open'));
    await room.click();
    await page.locator(`#message-${seeded.lastId}`).waitFor({ timeout: 60_000 });
    await page.waitForTimeout(1000);

    const started = Date.now();
    await page.evaluate(() => window.__chatBench.setPhase('paging'));
    const scroller = 'app-chat-message-list .scroller';
    // Scrolled to the top again after each page: the list keeps the message that was under the reader in place.
    while (!(await page.locator(`#message-${seeded.firstId}`).count())) {
      const before = await page.evaluate(() => window.__chatBench.pages);
      await page.evaluate(async (selector) => {
        const element = document.querySelector(selector);
        const frame = () => new Promise((done) => requestAnimationFrame(done));
        if (element.scrollTop === 0) {
          element.scrollTop = 80;
          await frame();
        }
        element.scrollTop = 0;
      }, scroller);
      await page
        .waitForFunction((count) => window.__chatBench.pages > count && !document.querySelector('app-chat-message-list .older'), before, { polling: 'raf', timeout: 15_000 })
        .catch(() => undefined);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      if (Date.now() - started > 300_000) throw new Error('the first message was not reached in five minutes');
    }
    const pagingMs = Date.now() - started;
    await page.waitForTimeout(500);

    const scrolling = await page.evaluate(
      async ({ selector, step }) => {
        const element = document.querySelector(selector);
        const bench = window.__chatBench;
        const frame = () => new Promise((done) => requestAnimationFrame(done));
        const atEnd = () => element.scrollTop + element.clientHeight >= element.scrollHeight - 1;
        element.scrollTop = 0;
        await frame();
        await frame();
        bench.setPhase('down');
        let down = 0;
        let t = performance.now();
        // A measured row may grow the list under the reader: the end is where a step no longer moves.
        for (let still = 0; still < 3 && down < 20_000; down++) {
          const from = element.scrollTop;
          element.scrollTop = from + step;
          await frame();
          still = atEnd() && element.scrollTop === from ? still + 1 : 0;
        }
        const downMs = performance.now() - t;
        const height = element.scrollHeight;
        bench.setPhase('up');
        let up = 0;
        t = performance.now();
        for (; element.scrollTop > 0 && up < 20_000; up++) {
          element.scrollTop = Math.max(0, element.scrollTop - step);
          await frame();
        }
        const upMs = performance.now() - t;
        await frame();
        await frame();
        bench.setPhase('done');
        return { down, up, downMs, upMs, height };
      },
      { selector: scroller, step: STEP_PX },
    );
    await page.waitForTimeout(300);
    const recorded = await page.evaluate(() => {
      const { setPhase, ...rest } = window.__chatBench;
      return rest;
    });
    const reachedFirst = (await page.locator(`#message-${seeded.firstId}`).count()) > 0;
    let profile = null;
    if (profilePath) {
      profile = (await cdp.send('Profiler.stop')).profile;
      writeFileSync(profilePath, JSON.stringify(profile));
      // The page's own record beside it, for reading the profile against the tasks and phases later.
      writeFileSync(`${profilePath}.tasks.json`, JSON.stringify({ profileOffset, longTasks: recorded.longTasks, phases: recorded.phases }));
    }
    return { ...summarise(recorded), pagingMs, scrolling, reachedFirst, profiled: profile !== null, rawLongTasks: recorded.longTasks };
  } finally {
    await chromium.close();
  }
}

// 'start' is the app's own start and the community page before the room is opened: reported, not the chat's.
const PHASES = ['open', 'paging', 'down', 'up'];

function summarise(recorded) {
  const startTasks = recorded.longTasks.filter((task) => task.phase === 'start' && task.duration > LONG_TASK_MS);
  const over = recorded.longTasks.filter((task) => task.phase !== 'start' && task.duration > LONG_TASK_MS);
  const byPhase = {};
  for (const name of PHASES) {
    const own = over.filter((task) => task.phase === name);
    byPhase[name] = { count: own.length, longest: Math.max(0, ...own.map((task) => task.duration)) };
  }
  const worst = over.reduce((a, b) => (b.duration > (a?.duration ?? 0) ? b : a), null);
  return {
    pages: recorded.pages,
    rowsReached: recorded.lastIndex + 1,
    overGoal: over.length,
    longest: worst?.duration ?? 0,
    longestPhase: worst?.phase ?? '-',
    byPhase,
    startOver: startTasks.length,
    startLongest: Math.max(0, ...startTasks.map((task) => task.duration)),
    maxRows: recorded.maxRows,
    maxRowsPhase: recorded.maxRowsPhase,
    meanRows: recorded.samples ? recorded.rowSum / recorded.samples : 0,
  };
}

function median(list) {
  if (list.length === 0) return 0;
  const sorted = [...list].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const ms = (value) => `${Math.round(value)} ms`;

const sandbox = await startSandboxProcess(env);
try {
  const seeded = await seed(sandbox);
  console.log(`machine: ${cpus().length} cores, load average ${loadavg()[0].toFixed(1)} at start${cpuSlowdown > 1 ? `; main thread slowed ${cpuSlowdown} times` : ''}`);
  console.log(`seeded ${seeded.count} messages into Market Minds #charts (${seeded.reactions} reactions)`);
  const results = [];
  for (let run = 1; run <= runs; run++) {
    const result = await measure(sandbox, seeded, run === runs ? values.profile : undefined);
    results.push(result);
    const phases = PHASES.map((name) => `${name} ${result.byPhase[name].count}${result.byPhase[name].count ? ` (longest ${ms(result.byPhase[name].longest)})` : ''}`).join(', ');
    console.log(
      `run ${run}: ${result.pages} pages loaded in ${(result.pagingMs / 1000).toFixed(1)} s, ${result.rowsReached} rows reached (first message ${result.reachedFirst ? 'reached' : 'NOT reached'}); ` +
        `${result.overGoal} long tasks over ${LONG_TASK_MS} ms, longest ${ms(result.longest)} (${result.longestPhase}); by phase: ${phases}; ` +
        `before the room was opened (app start) ${result.startOver} over ${LONG_TASK_MS} ms${result.startOver ? ` (longest ${ms(result.startLongest)})` : ''}; ` +
        `rows in the document at most ${result.maxRows} (${result.maxRowsPhase}), on average ${Math.round(result.meanRows)}; ` +
        `${result.scrolling.down} steps down in ${(result.scrolling.downMs / 1000).toFixed(1)} s and ${result.scrolling.up} up in ${(result.scrolling.upMs / 1000).toFixed(1)} s over ${result.scrolling.height} px`,
    );
    if (values.verbose) {
      const over = result.rawLongTasks.filter((task) => task.duration > LONG_TASK_MS);
      console.log(`  long tasks: ${over.map((task) => `${task.phase}@${Math.round(task.start)}:${Math.round(task.duration)}`).join(' ')}`);
    }
    if (result.profiled) console.log(`  CPU profile of this run (from opening the room) in ${values.profile}, its long tasks and phases on the page's clock in ${values.profile}.tasks.json`);
  }
  console.log(`load average ${loadavg()[0].toFixed(1)} at the end`);
  const m = (pick) => median(results.map(pick));
  console.log(
    `median of ${runs} run(s): ${m((r) => r.pages)} pages, ${m((r) => r.rowsReached)} rows reached; ` +
      `${m((r) => r.overGoal)} long tasks over ${LONG_TASK_MS} ms (longest ${ms(m((r) => r.longest))}); ` +
      `by phase ${PHASES.map((name) => `${name} ${m((r) => r.byPhase[name].count)}`).join(', ')}; at most ${m((r) => r.maxRows)} rows in the document`,
  );
  const tasksPass = results.every((r) => r.overGoal === 0);
  const rowsPass = results.every((r) => r.maxRows <= ROW_GOAL);
  console.log(`goal "no long task over ${LONG_TASK_MS} ms from opening the room on": ${tasksPass ? 'PASS' : `FAIL (in ${results.filter((r) => r.overGoal > 0).length} of ${runs} runs)`}`);
  console.log(`goal "at most about ${ROW_GOAL} rows in the document": ${rowsPass ? 'PASS' : `FAIL (in ${results.filter((r) => r.maxRows > ROW_GOAL).length} of ${runs} runs)`}`);
} finally {
  await sandbox.stop();
}
