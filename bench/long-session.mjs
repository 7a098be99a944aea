// A long chat session in the desktop host and, for comparison, in Debian's Chromium in app mode,
// both showing the sandbox build of the client (its debug counters on) against the sandbox on
// 127.0.0.1:5080, under Xvfb at 1280x800. Mia signs in, opens Market Minds #general, and receives
// MESSAGES chat messages from other members over the hub at a steady rate, always in the room she
// is looking at, while the page (bench/long-session-page.js) moves between rooms and communities
// every few hundred messages and opens and closes the bell at each move. Reported per program:
//   - memory by PSS of the whole process tree at the sign-in page, with Market Minds open, and at the end;
//   - PSS growth from the first to the last thousand messages (means of samples every 100 messages);
//   - long tasks over 50 ms while a chat view is shown (Chromium's 'longtask' entries; in WebKit,
//     which has none, a 20 ms heartbeat's lateness);
//   - the leak counters (subscriptions, timers, hub stream subscribers and joined groups, elements)
//     at every stop, compared between the first and the last visit of each view;
//   - in the host, the time from request to response for the largest script of the build (fetch, no cache).
// Goals: PSS at most 0.55 of Chromium's at each moment, growth at most 10 %, no long task over
// 50 ms in the chat view, no counter higher at the last visit of a view than at its first.
// Run after scripts/test (or scripts/run) built build/nestwick-desktop-sandbox and client/dist/browser:
//   node bench/long-session.mjs [--messages 10000] [--rate 50] [--stop-seconds 6] [--only host|chromium] [--build DIR]
// Port 5080 and 5443 must be free. It is a benchmark, not a test: scripts/test does not run it.
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { DesktopSession, sleep, startHost, waitFor } from '../e2e/desktop/desktop-session.mjs';
import { DEMO_PASSWORD, SandboxSession } from '../e2e/desktop/sandbox-session.mjs';

const root = resolve(import.meta.dirname, '..');
const { values } = parseArgs({
  options: {
    messages: { type: 'string', default: '10000' },
    rate: { type: 'string', default: '50' },
    'stop-seconds': { type: 'string', default: '6' },
    only: { type: 'string' },
    build: { type: 'string', default: 'build' },
  },
});
const MESSAGES = Number(values.messages);
const RATE = Number(values.rate);
const STOP_MS = Number(values['stop-seconds']) * 1000;
const SETTLE_MS = 4000;
const SAMPLE_EVERY = 100;
const buildDir = resolve(root, values.build);
const hostExecutable = join(buildDir, 'nestwick-desktop-sandbox');
const clientDir = join(root, 'client/dist/browser');
const { chromium } = createRequire(join(root, 'e2e/package.json'))('playwright-core');

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const TRAIL_RUNNERS = 'c0000000-0000-4000-8000-000000000003';
const PLAN = [
  { community: 'Market Minds', room: 'general' },
  { community: 'Market Minds', room: 'charts' },
  { community: 'Trail Runners Club', room: 'general' },
];

// Every process below `pid`, with it.
function processTree(pid) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; i++) for (const [child, parent] of parents) if (parent === tree[i]) tree.push(child);
  return tree;
}

// What each process of the tree holds by PSS, by mapping (the file's name, [heap], [anon]...), largest first, in KiB.
function treeBreakdown(pid) {
  const processes = [];
  for (const member of processTree(pid)) {
    try {
      const name = readFileSync(`/proc/${member}/comm`, 'utf8').trim();
      const mappings = new Map();
      let current = '[anon]';
      for (const line of readFileSync(`/proc/${member}/smaps`, 'utf8').split('\n')) {
        const header = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(line);
        if (header) {
          current = (header[1] || '[anon]').replace(/^.*\//, '');
          continue;
        }
        const pss = /^Pss:\s+(\d+)/.exec(line);
        if (pss) mappings.set(current, (mappings.get(current) ?? 0) + Number(pss[1]));
      }
      const total = [...mappings.values()].reduce((sum, kib) => sum + kib, 0);
      processes.push({ name, pss: total, top: [...mappings].sort((a, b) => b[1] - a[1]).slice(0, 6) });
    } catch { /* gone */ }
  }
  return processes.sort((a, b) => b.pss - a.pss);
}

// Every process below `pid`, with it; PSS summed in KiB.
function treePss(pid) {
  let pss = 0;
  for (const member of processTree(pid)) {
    try {
      pss += Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${member}/smaps_rollup`, 'utf8'))[1]);
    } catch { /* gone */ }
  }
  return pss;
}

function largestScript() {
  let best = null;
  for (const name of readdirSync(clientDir)) {
    if (!name.endsWith('.js')) continue;
    const size = statSync(join(clientDir, name)).size;
    if (!best || size > best.size) best = { name, size };
  }
  return best;
}

/** Lines "[long-session] kind {json}" from a program's output, as they come. */
class PageReports {
  events = [];
  #seen = 0;
  #buffers = new Map();
  /** `stream` keeps the lines of two outputs apart. */
  feed(chunk, stream = 'out') {
    let buffer = (this.#buffers.get(stream) ?? '') + chunk;
    let newline;
    while ((newline = buffer.indexOf('\n')) >= 0) {
      const line = buffer.slice(0, newline);
      buffer = buffer.slice(newline + 1);
      const match = /\[long-session\] (\S+) (.*)$/.exec(line);
      if (match) {
        try {
          this.events.push({ kind: match[1], data: JSON.parse(match[2]), at: Date.now() });
        } catch { /* a line cut by the console's own formatting */ }
      }
    }
    this.#buffers.set(stream, buffer);
  }
  /** The next event of this kind not yet taken. */
  async next(kind, timeoutMs = 90000) {
    const found = await waitFor(() => {
      const index = this.events.findIndex((event, i) => i >= this.#seen && event.kind === kind);
      return index >= 0 ? index + 1 : 0;
    }, { timeoutMs, what: `the page's "${kind}" (${this.errors().join('; ') || 'no error reported'})` });
    this.#seen = found;
    return this.events[found - 1];
  }
  latest(kind) {
    return this.events.filter((event) => event.kind === kind).at(-1);
  }
  errors() {
    return this.events.filter((event) => event.kind === 'error').map((event) => event.data.message);
  }
}

async function signIn(sandbox, email) {
  const answer = await sandbox.api('POST', '/auth/login', { email, password: DEMO_PASSWORD });
  if (!answer.token && !answer.accessToken) throw new Error(`sign-in of ${email}: ${JSON.stringify(answer)}`);
  return answer.token ?? answer.accessToken;
}

async function roomIds(sandbox, token, communityId) {
  const answer = await sandbox.api('GET', `/community/${communityId}/chatrooms`, undefined, token);
  return new Map((answer.rooms ?? []).map((room) => [room.name, room.id]));
}

/** Drives one program through the session; `pid` gives the process tree to measure. */
/** `probe` (Chromium only) reads the engine's own counters every thousand messages. */
async function session(name, reports, pid, senders, probe = null) {
  const result = { name, samples: [], longTasks: [], counts: [] };
  await reports.next('sign-in-page');
  await sleep(SETTLE_MS / 2);
  result.signInPss = treePss(pid());
  result.signInBreakdown = treeBreakdown(pid());
  await reports.next('community-open');
  await sleep(SETTLE_MS / 2);
  result.communityPss = treePss(pid());
  result.communityBreakdown = treeBreakdown(pid());
  await reports.next('start');
  const started = Date.now();
  let sent = 0;
  const pending = [];
  while (sent < MESSAGES) {
    const due = started + (sent / RATE) * 1000;
    if (Date.now() < due) await sleep(Math.max(0, due - Date.now()));
    const current = reports.latest('room')?.data ?? PLAN[0];
    const sender = senders.get(current.community);
    const roomId = sender.rooms.get(current.room);
    pending.push(senders.api('POST', `/community/${sender.communityId}/chatrooms/${roomId}/messages`, { content: `Message ${sent + 1} of the long session: the range keeps tightening into the close.` }, sender.token));
    sent += 1;
    if (sent % SAMPLE_EVERY === 0) result.samples.push({ sent, pss: treePss(pid()) });
    if (probe && sent % 1000 === 0) result.engine = [...(result.engine ?? []), { sent, ...(await probe()) }];
    if (pending.length > 200) await Promise.all(pending.splice(0, pending.length));
  }
  await Promise.all(pending);
  await sleep(SETTLE_MS);
  result.endPss = treePss(pid());
  result.endBreakdown = treeBreakdown(pid());
  result.seconds = (Date.now() - started) / 1000;
  result.longTasks = reports.events.filter((event) => event.kind === 'longtask').map((event) => event.data);
  result.longTaskMethod = reports.latest('longtask-method')?.data.method;
  result.counts = reports.events.filter((event) => event.kind === 'counts').map((event) => event.data);
  result.probe = reports.latest('probe')?.data;
  result.errors = reports.errors();
  return result;
}

async function runHost(desktop, sandbox, senders, config) {
  const scriptFile = join(mkdtempSync(join(tmpdir(), 'long-session-')), 'page.js');
  writeFileSync(scriptFile, config);
  const user = desktop.newUser('long-session-host');
  const host = startHost(hostExecutable, [], { ...user.env, NESTWICK_BENCHMARK_SCRIPT: scriptFile });
  const reports = new PageReports();
  // WebKit writes the page's console where the host writes its own lines.
  host.child.stdout.on('data', (chunk) => reports.feed(String(chunk), 'out'));
  host.child.stderr.on('data', (chunk) => reports.feed(String(chunk), 'err'));
  try {
    return await session('host', reports, () => host.child.pid, senders);
  } catch (error) {
    console.error(host.output.split('\n').filter((line) => !line.includes('preloaded')).slice(-40).join('\n'));
    throw error;
  } finally {
    await host.stop();
    rmSync(scriptFile, { force: true });
  }
}

async function runChromium(desktop, sandbox, senders, config) {
  const profile = mkdtempSync(join(tmpdir(), 'long-session-chromium-'));
  const browser = spawn('/usr/bin/chromium', [
    '--app=about:blank', `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--window-size=1280,800',
    '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--password-store=basic',
  ], { env: desktop.baseEnv(), stdio: ['ignore', 'ignore', 'pipe'] });
  let errors = '';
  browser.stderr.on('data', (chunk) => { errors += chunk; });
  const reports = new PageReports();
  try {
    const endpoint = await waitFor(() => (/DevTools listening on (ws:\/\/\S+)/.exec(errors) || [])[1], { timeoutMs: 60000, what: 'Chromium' });
    const cdp = await chromium.connectOverCDP(endpoint);
    const context = cdp.contexts()[0];
    await context.addInitScript({ content: config });
    const page = context.pages()[0] ?? (await context.newPage());
    page.on('console', (message) => reports.feed(`${message.text()}\n`));
    // App mode shows one window of the app; the init script must be in place before its document loads.
    await page.goto('http://127.0.0.1:5080/login');
    try {
      // Live DOM nodes (detached ones too), listeners and the JavaScript heap after a collection.
      const cdpSession = await context.newCDPSession(page);
      const probe = async () => {
        await cdpSession.send('HeapProfiler.collectGarbage');
        const dom = await cdpSession.send('Memory.getDOMCounters');
        const heap = await cdpSession.send('Runtime.getHeapUsage');
        return { nodes: dom.nodes, listeners: dom.jsEventListeners, heapMiB: Number((heap.usedSize / 1048576).toFixed(1)) };
      };
      const result = await session('chromium', reports, () => browser.pid, senders, probe);
      await cdp.close();
      return result;
    } catch (error) {
      await page.screenshot({ path: join(tmpdir(), 'long-session-chromium.png') }).catch(() => undefined);
      console.error(reports.events.slice(-20).map((event) => `${event.kind} ${JSON.stringify(event.data)}`).join('\n'), `\n${page.url()}`);
      throw error;
    }
  } finally {
    browser.kill('SIGTERM');
    await sleep(500);
    rmSync(profile, { recursive: true, force: true });
  }
}

const mib = (kib) => kib / 1024;
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
function growth(result) {
  const first = result.samples.filter((sample) => sample.sent <= 1000).map((sample) => sample.pss);
  const last = result.samples.filter((sample) => sample.sent > MESSAGES - 1000).map((sample) => sample.pss);
  return mean(last) / mean(first) - 1;
}
function chatLongTasks(result) {
  return result.longTasks.filter((task) => task.ms > 50 && task.where !== 'switching' && task.where !== 'sign-in' && task.where !== 'start');
}
/** Counters that ended higher at a view's last visit than at its first (after the first round). */
function leaks(result) {
  const byView = new Map();
  for (const entry of result.counts) {
    if (!entry.counts) continue;
    if (!byView.has(entry.where)) byView.set(entry.where, []);
    byView.get(entry.where).push(entry.counts);
  }
  const found = [];
  for (const [view, visits] of byView) {
    if (visits.length < 5) continue;
    // The first visit sets things up once (caches, first loads), and a count read while a request or
    // a frame is under way can be a few higher: a counter grew when even its lowest reading over the
    // last three visits is above its highest over visits two to four.
    const early = visits.slice(1, 4);
    const late = visits.slice(-3);
    for (const key of Object.keys(visits.at(-1))) {
      const allowance = key === 'elements' ? 50 : 0;
      const before = Math.max(...early.map((counts) => counts[key] ?? 0));
      const after = Math.min(...late.map((counts) => counts[key] ?? 0));
      if (after > before + allowance) found.push(`${view} ${key} ${before} → ${after} (${visits.length} visits)`);
    }
  }
  return { found, views: [...byView].map(([view, visits]) => ({ view, visits: visits.length, first: visits[1] ?? visits[0], last: visits.at(-1) })) };
}

const script = largestScript();
const config = readFileSync(join(root, 'bench/long-session-page.js'), 'utf8').replace('const config = __LONG_SESSION_CONFIG__;', () => `const config = ${JSON.stringify({
  email: 'member@nestwick.test', password: DEMO_PASSWORD, plan: PLAN, stopMs: STOP_MS, settleMs: SETTLE_MS, countsAfterMs: 2000,
  probeScript: script?.name,
})};`);

// Chromium reads the client from the sandbox: a copy, so a rebuild meanwhile cannot change it mid-run.
const clientCopy = mkdtempSync(join(tmpdir(), 'long-session-client-'));
cpSync(clientDir, clientCopy, { recursive: true });
process.env.SANDBOX_CLIENT_DIR = clientCopy;
const desktop = await DesktopSession.start();
const sandbox = await SandboxSession.start(buildDir);
const results = [];
try {
  const sam = await signIn(sandbox, 'sam@nestwick.test');
  const nora = await signIn(sandbox, 'nora@nestwick.test');
  const caleb = await signIn(sandbox, 'creator@nestwick.test');
  const senders = new Map([
    ['Market Minds', { token: sam, communityId: MARKET_MINDS, rooms: await roomIds(sandbox, caleb, MARKET_MINDS) }],
    ['Trail Runners Club', { token: nora, communityId: TRAIL_RUNNERS, rooms: await roomIds(sandbox, nora, TRAIL_RUNNERS) }],
  ]);
  senders.api = (...args) => sandbox.api(...args);
  for (const [community, room] of PLAN.map((stop) => [stop.community, stop.room])) {
    if (!senders.get(community).rooms.get(room)) throw new Error(`no room ${room} in ${community}`);
  }
  if (values.only !== 'chromium') results.push(await runHost(desktop, sandbox, senders, config));
  if (values.only !== 'host') results.push(await runChromium(desktop, sandbox, senders, config));
} finally {
  await sandbox.stop();
  await desktop.stop();
  rmSync(clientCopy, { recursive: true, force: true });
}

console.log(`\n${new Date().toISOString().slice(0, 10)}, ${cpus().length} cores, load average ${loadavg().map((v) => v.toFixed(1)).join(' ')}; ${MESSAGES} messages at ${RATE}/s, a stop every ${STOP_MS / 1000} s`);
for (const result of results) {
  const tasks = chatLongTasks(result);
  const leak = leaks(result);
  console.log(`\n${result.name}: ${result.seconds.toFixed(0)} s; PSS sign-in ${mib(result.signInPss).toFixed(1)} MiB, Market Minds ${mib(result.communityPss).toFixed(1)} MiB, end ${mib(result.endPss).toFixed(1)} MiB; growth first→last thousand ${(growth(result) * 100).toFixed(1)} %`);
  console.log(`  long tasks over 50 ms in the chat view (${result.longTaskMethod}): ${tasks.length}${tasks.length ? `, longest ${Math.max(...tasks.map((task) => task.ms))} ms` : ''}; while switching: ${result.longTasks.filter((task) => task.where === 'switching').length}`);
  for (const view of leak.views) console.log(`  ${view.view}: ${view.visits} visits; ${JSON.stringify(view.first)} → ${JSON.stringify(view.last)}`);
  console.log(leak.found.length ? `  counters that grew: ${leak.found.join('; ')}` : '  no counter grew between visits of the same view');
  console.log(`  PSS every thousand messages (MiB): ${result.samples.filter((sample) => sample.sent % 1000 === 0).map((sample) => mib(sample.pss).toFixed(0)).join(' ')}`);
  if (result.engine) console.log(`  engine after a collection, every thousand messages: ${result.engine.map((entry) => `${entry.sent}: ${entry.nodes} nodes, ${entry.listeners} listeners, ${entry.heapMiB} MiB heap`).join('; ')}`);
  if (result.probe) console.log(`  largest script ${script.name} (${script.size} bytes): fetch median ${result.probe.medianMs.toFixed(1)} ms (min ${result.probe.minMs.toFixed(1)}, max ${result.probe.maxMs.toFixed(1)})`);
  if (result.errors.length) console.log(`  page errors: ${result.errors.join('; ')}`);
  for (const [moment, breakdown] of [['sign-in', result.signInBreakdown], ['Market Minds', result.communityBreakdown], ['end', result.endBreakdown]]) {
    console.log(`  PSS by process and mapping at ${moment} (MiB):`);
    for (const process of breakdown.filter((entry) => entry.pss > 1024)) {
      console.log(`    ${process.name} ${mib(process.pss).toFixed(1)}: ${process.top.map(([mapping, kib]) => `${mapping} ${mib(kib).toFixed(1)}`).join(', ')}`);
    }
  }
}
const host = results.find((result) => result.name === 'host');
const other = results.find((result) => result.name === 'chromium');
if (host && other) {
  console.log('\n| measure | host | Chromium app mode | host / Chromium |');
  console.log('|---|---|---|---|');
  for (const [label, key] of [['PSS at the sign-in page (MiB)', 'signInPss'], ['PSS with Market Minds open (MiB)', 'communityPss'], [`PSS after ${MESSAGES} messages (MiB)`, 'endPss']]) {
    console.log(`| ${label} | ${mib(host[key]).toFixed(1)} | ${mib(other[key]).toFixed(1)} | ${(host[key] / other[key]).toFixed(2)} |`);
  }
  console.log(`| PSS growth, first to last thousand messages | ${(growth(host) * 100).toFixed(1)} % | ${(growth(other) * 100).toFixed(1)} % | |`);
}
