// The support inbox and the chat room arrangement under load, in Debian's Chromium at 1280x800
// against the sandbox. Inbox: Trail Runners Club gets 100 threads (Mia's and 99 of its crowd) and
// Mia's thread 1,000 messages; Caleb opens /app/admin/inbox on that community and Mia's thread,
// then Mia sends one message. Goal: the live message causes exactly one quiet reload of the thread
// list (GET .../inbox) and no long task over 50 ms from the send until it is shown. Rooms: Market
// Minds gets 200 rooms in 10 groups; Caleb drags rooms between groups on /app/admin/chat-rooms.
// Goal: no long task over 50 ms during a drop, one reorder PUT per drop.
// Run after the sandbox, browser-test and client builds:
//   node bench/inbox-and-room-arrangement.mjs [--runs 2] [--drops 4] [--cpu-slowdown N]
// It is a benchmark, not a test: scripts/test does not run it.
import { cpus, loadavg } from 'node:os';
import { parseArgs } from 'node:util';
import { startSandboxProcess, demoAccounts, demoPassword } from '../e2e/dist/harness/sandbox-process.js';
import { launchChromium } from '../e2e/dist/harness/chromium.js';
import { openSignedIn } from '../e2e/dist/harness/signed-in-page.js';
import { demoCommunities, demoGeneratedMemberId } from '../sandbox/dist/src/db/demo-ids.js';

const LONG_TASK_MS = 50;
const { values } = parseArgs({
  options: { runs: { type: 'string', default: '2' }, drops: { type: 'string', default: '4' }, 'cpu-slowdown': { type: 'string', default: '1' } },
});
const runs = Math.max(1, Number(values.runs) || 1);
const drops = Math.max(1, Number(values.drops) || 4);
const cpuSlowdown = Math.max(1, Number(values['cpu-slowdown']) || 1);

async function call(sandbox, method, path, body, token) {
  const answer = await sandbox.api(method, path, body, token);
  if (answer.status >= 300 || answer.body.success === false) throw new Error(`${method} ${path}: ${answer.status} ${JSON.stringify(answer.body).slice(0, 200)}`);
  return answer.body;
}

async function tokenOf(sandbox, email) {
  return (await call(sandbox, 'POST', '/auth/login', { email, password: demoPassword })).token;
}

async function prepare(sandbox) {
  const caleb = await tokenOf(sandbox, demoAccounts.creator);
  const mia = await tokenOf(sandbox, demoAccounts.member);
  const trails = demoCommunities.trailRunners;
  for (let n = 1; n <= 99; n++) await call(sandbox, 'POST', `/community/${trails}/inbox/thread-for-member/${demoGeneratedMemberId(n)}`, {}, caleb);
  const { thread } = await call(sandbox, 'GET', `/community/${trails}/inbox/my-thread`, undefined, mia);
  for (let i = 0; i < 1000; i++) {
    await call(sandbox, 'POST', `/community/${trails}/inbox/${thread.id}/messages`, { content: `Training note ${i + 1}: keep the easy runs easy.` }, caleb);
  }
  const markets = demoCommunities.marketMinds;
  for (let g = 0; g < 10; g++) {
    const { groupId } = await call(sandbox, 'POST', `/community/${markets}/chatrooms/groups`, { name: `Group ${g + 1}` }, caleb);
    for (let r = 0; r < 20; r++) await call(sandbox, 'POST', `/community/${markets}/chatrooms`, { name: `room-${g + 1}-${r + 1}`, isFree: true, groupId }, caleb);
  }
  return { caleb, mia, trails, threadId: thread.id };
}

async function withPage(body) {
  const chromium = await launchChromium();
  try {
    const page = await chromium.context.newPage();
    await page.setViewportSize({ width: 1280, height: 800 });
    const cdp = await chromium.context.newCDPSession(page);
    if (cpuSlowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
    await page.addInitScript(() => {
      const bench = (window.__bench = { phase: 'open', longTasks: [] });
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) bench.longTasks.push({ duration: entry.duration, phase: bench.phase });
      }).observe({ type: 'longtask', buffered: true });
    });
    return await body(page);
  } finally {
    await chromium.close();
  }
}

async function measureInbox(sandbox, setup, run) {
  return withPage(async (page) => {
    await page.addInitScript((id) => localStorage.setItem('selectedAdminCommunityId', id), setup.trails);
    let reloads = 0;
    page.on('request', (request) => {
      const url = new URL(request.url());
      if (request.method() === 'GET' && url.pathname === `/api/community/${setup.trails}/inbox`) reloads++;
    });
    await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/inbox');
    const inbox = page.locator('app-admin-inbox');
    await inbox.locator('.thread-row').nth(99).waitFor({ timeout: 60_000 });
    await inbox.locator('.thread-row', { hasText: 'Mia' }).click();
    await inbox.locator('app-inbox-message-bubble').nth(49).waitFor();
    await page.waitForTimeout(1000);
    await page.evaluate(() => (window.__bench.phase = 'live'));
    reloads = 0;
    const text = `Live message ${run} ${Date.now()}`;
    const started = Date.now();
    await call(sandbox, 'POST', `/community/${setup.trails}/inbox/my-thread/messages`, { content: text }, setup.mia);
    await inbox.locator('app-inbox-message-bubble', { hasText: text }).waitFor();
    const shownMs = Date.now() - started;
    await page.waitForTimeout(1500);
    const { longTasks } = await page.evaluate(() => window.__bench);
    return { shownMs, reloads, live: longTasks.filter((task) => task.phase === 'live').map((task) => task.duration) };
  });
}

async function measureRooms(sandbox) {
  return withPage(async (page) => {
    let puts = 0;
    page.on('request', (request) => {
      if (request.method() === 'PUT' && request.url().endsWith('/chatrooms/reorder')) puts++;
    });
    await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/chat-rooms');
    const rows = page.locator('app-chat-rooms app-chat-room-row');
    await rows.nth(200).waitFor({ timeout: 60_000 });
    await page.waitForTimeout(500);
    const perDrop = [];
    const group = (name) => page.locator('app-chat-rooms section.section').filter({ has: page.locator('h2', { hasText: new RegExp(`^${name}$`) }) });
    for (let drop = 0; drop < drops; drop++) {
      await page.evaluate((n) => (window.__bench.phase = `drop-${n}`), drop);
      // Across the border of two groups, both on screen: the last room of one to the top of the next, and back.
      const last = group('GROUP 1').locator('app-chat-room-row').last();
      const first = group('GROUP 2').locator('app-chat-room-row').first();
      await first.scrollIntoViewIfNeeded();
      const source = (drop % 2 === 0 ? last : first).locator('.handle');
      const target = drop % 2 === 0 ? first : last;
      const before = puts;
      const from = await source.boundingBox();
      await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
      await page.mouse.down();
      await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2 + 12, { steps: 4 });
      const to = await target.boundingBox();
      await page.mouse.move(to.x + to.width / 2, to.y + to.height / 2, { steps: 20 });
      await page.mouse.up();
      await page.waitForFunction(() => document.querySelectorAll('.cdk-drag-preview, .cdk-drag-animating').length === 0);
      for (let tries = 0; puts === before && tries < 50; tries++) await page.waitForTimeout(50);
      perDrop.push(puts - before);
      await page.waitForTimeout(300);
    }
    const { longTasks } = await page.evaluate(() => window.__bench);
    return { perDrop, dropping: longTasks.filter((task) => task.phase.startsWith('drop-')).map((task) => task.duration) };
  });
}

const sandbox = await startSandboxProcess();
try {
  const setup = await prepare(sandbox);
  console.log(`support inbox and room arrangement: ${runs} run(s), ${drops} drops per run, CPU slowdown ${cpuSlowdown}x, ${cpus().length} cores, load ${loadavg()[0].toFixed(2)}`);
  let met = true;
  for (let run = 1; run <= runs; run++) {
    const inbox = await measureInbox(sandbox, setup, run);
    const rooms = await measureRooms(sandbox);
    const inboxLongest = Math.max(0, ...inbox.live);
    const roomsLongest = Math.max(0, ...rooms.dropping);
    const inboxMet = inbox.reloads === 1 && inboxLongest <= LONG_TASK_MS;
    const roomsMet = rooms.perDrop.every((n) => n === 1) && roomsLongest <= LONG_TASK_MS;
    met &&= inboxMet && roomsMet;
    console.log(
      `run ${run}: live message shown in ${inbox.shownMs} ms, thread list reloads ${inbox.reloads}, long tasks ${inbox.live.length} (longest ${Math.round(inboxLongest)} ms); ` +
        `room drops: PUTs ${rooms.perDrop.join(', ')}, long tasks ${rooms.dropping.length} (longest ${Math.round(roomsLongest)} ms)`,
    );
  }
  console.log(`goal (one quiet reload and no long task over ${LONG_TASK_MS} ms for a live message; no long task over ${LONG_TASK_MS} ms and one PUT per drop): ${met ? 'met' : 'missed'}`);
  process.exitCode = met ? 0 : 1;
} finally {
  await sandbox.stop();
}
