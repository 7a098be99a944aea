// Typing into a long post in Debian's Chromium at 1280x800 against the sandbox: a draft of 20,000
// words (400 paragraphs of 50, with bold, links and a list now and then) is opened in the post editor;
// the creator clicks at its end and types 300 characters, one key at a time, then presses Enter and
// types again at the top. A `longtask` observer records every task over 50 ms while typing (opening
// the page is reported apart). Goal: no long task over 50 ms per keystroke.
// Run after `scripts/setup`, a sandbox build and a client build (scripts/test does all three):
//   node bench/editor-typing.mjs [--runs 3] [--words 20000] [--client client/dist/browser] [--cpu-slowdown N]
// It is a benchmark, not a test: scripts/test does not run it.
import { cpus, loadavg } from 'node:os';
import { resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { startSandboxProcess, demoAccounts, demoPassword } from '../e2e/dist/harness/sandbox-process.js';
import { launchChromium } from '../e2e/dist/harness/chromium.js';
import { openSignedIn } from '../e2e/dist/harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const LONG_TASK_MS = 50;
const TYPED = 'The yield curve flattened again this week, and the banks reported on Tuesday. ';

const { values } = parseArgs({
  options: {
    runs: { type: 'string', default: '3' },
    words: { type: 'string', default: '20000' },
    client: { type: 'string' },
    'cpu-slowdown': { type: 'string', default: '1' },
  },
});
const runs = Math.max(1, Number(values.runs) || 1);
const words = Math.max(50, Number(values.words) || 20000);
const cpuSlowdown = Math.max(1, Number(values['cpu-slowdown']) || 1);
const env = values.client ? { SANDBOX_CLIENT_DIR: resolve(values.client) } : {};

function longPost(wordCount) {
  const base = 'markets moved sideways while investors weighed the outlook for rates earnings and the dollar across sectors'.split(' ');
  const paragraphs = [];
  for (let written = 0, index = 0; written < wordCount; index++) {
    const line = Array.from({ length: 50 }, (_, k) => base[(index + k) % base.length]);
    if (index % 7 === 0) line[3] = `<strong>${line[3]}</strong>`;
    if (index % 11 === 0) line[9] = `<a href="https://example.org/notes/${index}">${line[9]}</a>`;
    paragraphs.push(index % 13 === 0 ? `<ul><li>${line.slice(0, 25).join(' ')}</li><li>${line.slice(25).join(' ')}</li></ul>` : `<p>${line.join(' ')}</p>`);
    written += 50;
  }
  return paragraphs.join('');
}

async function measure(sandbox, postId) {
  const chromium = await launchChromium();
  try {
    const page = await chromium.context.newPage();
    await page.setViewportSize({ width: 1280, height: 800 });
    const cdp = await chromium.context.newCDPSession(page);
    if (cpuSlowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
    await page.addInitScript(() => {
      const bench = (window.__editorBench = { phase: 'open', longTasks: [] });
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) bench.longTasks.push({ duration: entry.duration, phase: bench.phase });
      }).observe({ type: 'longtask', buffered: true });
    });
    const opened = Date.now();
    await openSignedIn(page, sandbox, demoAccounts.creator, `/app/admin/content/edit/${postId}`);
    const surface = page.locator('app-rich-editor .ProseMirror');
    await surface.locator('p').nth(300).waitFor({ timeout: 60_000 });
    const openMs = Date.now() - opened;
    await page.waitForTimeout(500);
    await page.evaluate(() => (window.__editorBench.phase = 'typing'));

    await surface.locator('p').last().click();
    await page.keyboard.press('End');
    const started = Date.now();
    for (const key of TYPED.repeat(4).slice(0, 300)) await page.keyboard.type(key);
    await page.keyboard.press('Control+Home');
    await page.keyboard.press('Enter');
    for (const key of TYPED) await page.keyboard.type(key);
    const typingMs = Date.now() - started;
    await page.waitForTimeout(300);
    const { longTasks } = await page.evaluate(() => window.__editorBench);
    const typing = longTasks.filter((task) => task.phase === 'typing').map((task) => task.duration);
    const opening = longTasks.filter((task) => task.phase === 'open').map((task) => task.duration);
    const keys = 300 + 1 + TYPED.length;
    return { openMs, typingMs, keys, typing, opening };
  } finally {
    await chromium.close();
  }
}

const sandbox = await startSandboxProcess(env);
try {
  const login = await sandbox.api('POST', '/auth/login', { email: demoAccounts.creator, password: demoPassword });
  const token = login.body.token;
  const content = longPost(words);
  const created = await sandbox.api(
    'POST',
    `/community/${MARKET_MINDS}/posts`,
    { title: 'A very long post', excerpt: '', content, isFree: true, planIds: [], oneTimePurchasePrice: null, status: 0, scheduledPublishAt: null },
    token,
  );
  if (created.status !== 201 && created.status !== 200) throw new Error(`could not create the long post: ${JSON.stringify(created.body).slice(0, 300)}`);
  const postId = created.body.post.id;
  console.log(`editor typing: ${words} words (${(content.length / 1024).toFixed(0)} KiB of HTML), ${runs} run(s), CPU slowdown ${cpuSlowdown}x, ${cpus().length} cores, load ${loadavg()[0].toFixed(2)}`);
  let worst = 0;
  for (let run = 1; run <= runs; run++) {
    const result = await measure(sandbox, postId);
    const longest = Math.max(0, ...result.typing);
    worst = Math.max(worst, longest);
    console.log(
      `run ${run}: opened in ${result.openMs} ms (long tasks while opening: ${result.opening.length}, longest ${Math.round(Math.max(0, ...result.opening))} ms); ` +
        `${result.keys} keys in ${result.typingMs} ms (${(result.typingMs / result.keys).toFixed(1)} ms per key); ` +
        `long tasks while typing: ${result.typing.length}, longest ${Math.round(longest)} ms`,
    );
  }
  const met = worst <= LONG_TASK_MS;
  console.log(`goal (no long task over ${LONG_TASK_MS} ms while typing): ${met ? 'met' : 'missed'} (worst ${Math.round(worst)} ms)`);
  process.exitCode = met ? 0 : 1;
} finally {
  await sandbox.stop();
}
