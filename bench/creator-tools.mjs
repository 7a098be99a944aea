// Two speed goals of the creators' tools, against the sandbox in Debian's Chromium:
// 1. Chat sends are as fast with a webhook whose receiver never answers as with no webhook at all:
//    deliveries run after the send is answered, so the median and 95th percentile of 200 sends
//    should stay within noise of each other.
// 2. A pick list of 200 open positions with 2,000 entries opens on the creator's list page at
//    1280x800 without long tasks (main-thread work over 50 ms).
// Run after `scripts/setup`, the sandbox, browser-test and client builds:
//   node bench/creator-tools.mjs [--sends 200] [--positions 200] [--entries-per-position 10] [--cpu-slowdown N]
import { createServer } from 'node:http';
import { startSandboxProcess, demoAccounts } from '../e2e/dist/harness/sandbox-process.js';
import { launchChromium } from '../e2e/dist/harness/chromium.js';
import { apiTokenOf, openSignedIn } from '../e2e/dist/harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const GENERAL_ROOM = 'd0000000-0000-4000-8000-000000000001';
const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const SENDS = option('sends', 200);
const POSITIONS = option('positions', 200);
const PER_POSITION = option('entries-per-position', 10);
const SLOWDOWN = option('cpu-slowdown', 1);

const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor((p / 100) * values.length))];

async function timeSends(sandbox, token, label) {
  const times = [];
  for (let i = 0; i < SENDS; i++) {
    const started = performance.now();
    const answer = await sandbox.api('POST', `/community/${MARKET_MINDS}/chatrooms/${GENERAL_ROOM}/messages`, { content: `${label} ${i}` }, token);
    times.push(performance.now() - started);
    if (answer.status !== 201) throw new Error(`send ${i}: ${answer.status} ${answer.body.message}`);
  }
  return { median: percentile(times, 50), p95: percentile(times, 95) };
}

// A receiver that takes every delivery and never answers it.
const silent = createServer(() => {});
await new Promise((done) => silent.listen(0, '127.0.0.1', done));
const silentUrl = `http://127.0.0.1:${silent.address().port}/webhooks/nestwick`;

const sandbox = await startSandboxProcess();
const chromium = await launchChromium();
try {
  const sam = await apiTokenOf(sandbox, 'sam@nestwick.test');
  const creator = await apiTokenOf(sandbox, demoAccounts.creator);
  const without = await timeSends(sandbox, sam, 'plain');
  const hook = await sandbox.api('POST', `/community/${MARKET_MINDS}/webhooks`, { name: 'Silent', url: silentUrl, eventTypes: [510] }, creator);
  if (hook.status !== 201) throw new Error(`webhook: ${hook.body.message}`);
  const withHook = await timeSends(sandbox, sam, 'hooked');
  console.log(`chat send without webhooks: median ${without.median.toFixed(1)} ms, p95 ${without.p95.toFixed(1)} ms`);
  console.log(`chat send with a silent receiver: median ${withHook.median.toFixed(1)} ms, p95 ${withHook.p95.toFixed(1)} ms`);

  const list = await sandbox.api('POST', `/community/${MARKET_MINDS}/stock-picks`, { name: 'Bench Book', isFree: true, planIds: [], status: 0, notifyInApp: false, showStopLoss: true, notifyChatRoomIds: [] }, creator);
  if (list.status !== 201) throw new Error(`list: ${list.body.message}`);
  const listId = list.body.list.id;
  for (let n = 0; n < POSITIONS; n++) {
    const ticker = `B${String(n).padStart(3, '0')}`;
    for (let e = 0; e < PER_POSITION; e++) {
      const body = { ticker, assetType: n % 5, action: e === 0 ? 0 : 1, price: 10 + n + e / 10, positionSizePercent: 0.1, isShort: n % 7 === 0 };
      const answer = await sandbox.api('POST', `/community/${MARKET_MINDS}/stock-picks/${listId}/picks`, body, creator);
      if (answer.status !== 201) throw new Error(`${ticker}: ${answer.body.message}`);
    }
  }

  const page = await chromium.context.newPage();
  await page.setViewportSize({ width: 1280, height: 800 });
  if (SLOWDOWN > 1) await (await page.context().newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: SLOWDOWN });
  await page.addInitScript(() => {
    window.__longTasks = [];
    new PerformanceObserver((entries) => window.__longTasks.push(...entries.getEntries().map((entry) => Math.round(entry.duration)))).observe({ type: 'longtask', buffered: true });
  });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/stock-alerts');
  await page.locator('app-stock-alerts .list-row', { hasText: 'Bench Book' }).waitFor({ timeout: 60_000 });
  await page.evaluate(() => (window.__longTasks = []));
  const started = Date.now();
  await page.locator('app-stock-alerts .list-row', { hasText: 'Bench Book' }).locator('.name').click();
  await page.locator('.position-row').nth(POSITIONS - 1).waitFor({ timeout: 60_000 });
  await page.waitForTimeout(500);
  const tasks = await page.evaluate(() => window.__longTasks.splice(0));
  console.log(`list of ${POSITIONS} positions, ${POSITIONS * PER_POSITION} entries: shown in ${Date.now() - started} ms; long tasks ${JSON.stringify(tasks)} (longest ${Math.max(0, ...tasks)} ms; goal: none over 50 ms)`);
} finally {
  await chromium.close();
  await sandbox.stop();
  silent.closeAllConnections();
  silent.close();
}
