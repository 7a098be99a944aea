// Start-up and memory of the desktop host against Debian's Chromium in app mode showing
// the same client build, measured in one run on this machine so the figures are a ratio.
//   node bench/desktop-vs-chromium.mjs [--runs N] [--build DIR]
// Needs: a host build (scripts/test-host or scripts/run), client/dist/browser, Xvfb,
// openbox, chromium, and e2e/node_modules (playwright-core) from scripts/setup.
import { execFileSync, spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, readdirSync, statSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { DesktopSession, sleep, startHost, waitFor } from '../e2e/desktop/desktop-session.mjs';

const root = resolve(import.meta.dirname, '..');
const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const runs = Number(option('runs', '5'));
const buildDir = resolve(root, option('build', 'build'));
const clientDir = join(root, 'client/dist/browser');
const hostExecutable = join(buildDir, 'nestwick-desktop');
const { chromium } = createRequire(join(root, 'e2e/package.json'))('playwright-core');

const SETTLE_MS = 3000;
// The same moment in both: the first contentful paint once the routed page exists.
const firstRenderScript = `new Promise((resolve) => {
  const painted = () => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    resolve(performance.timeOrigin + (paint ? paint.startTime : performance.now()));
  };
  const check = () => document.querySelector('router-outlet + *')
    ? requestAnimationFrame(() => requestAnimationFrame(painted)) : setTimeout(check, 5);
  check();
})`;

// Every process below `pid`, with it; RSS and PSS summed in KiB.
function treeMemory(pid) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; i++) {
    for (const [child, parent] of parents) if (parent === tree[i]) tree.push(child);
  }
  let rss = 0;
  let pss = 0;
  for (const member of tree) {
    try {
      const rollup = readFileSync(`/proc/${member}/smaps_rollup`, 'utf8');
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)[1]);
      pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
    } catch { /* gone or not ours */ }
  }
  return { rss, pss, processes: tree.length };
}

function serveClient() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
    '.png': 'image/png', '.ico': 'image/x-icon', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    let file = join(clientDir, path);
    if (!file.startsWith(clientDir) || !existsSync(file) || statSync(file).isDirectory()) file = join(clientDir, 'index.html');
    response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

async function measureHost(session, run) {
  const user = session.newUser(`bench-host-${run}`);
  const started = Date.now();
  const host = startHost(hostExecutable, [], { ...user.env, NESTWICK_REPORT_FIRST_RENDER: '1' });
  try {
    const rendered = await waitFor(() => Number((/\[benchmark\] first render at ([\d.]+)/.exec(host.output) || [])[1]),
      { timeoutMs: 60000, what: `the host's first render\n${host.output}` });
    await sleep(SETTLE_MS);
    return { startMs: rendered - started, ...treeMemory(host.child.pid) };
  } finally {
    await host.stop();
  }
}

async function measureChromium(session, address, run) {
  const profile = mkdtempSync(join(tmpdir(), `bench-chromium-${run}-`));
  const started = Date.now();
  const browser = spawn('/usr/bin/chromium', [
    `--app=${address}`, `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--window-size=1280,800',
    '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--password-store=basic',
  ], { env: session.baseEnv(), stdio: ['ignore', 'ignore', 'pipe'] });
  let errors = '';
  browser.stderr.on('data', (chunk) => { errors += chunk; });
  try {
    const endpoint = await waitFor(() => (/DevTools listening on (ws:\/\/\S+)/.exec(errors) || [])[1],
      { timeoutMs: 60000, what: 'Chromium' });
    const cdp = await chromium.connectOverCDP(endpoint);
    const page = await waitFor(() => cdp.contexts().flatMap((c) => c.pages()).find((p) => p.url().startsWith(address)),
      { what: 'the app page' });
    const rendered = await page.evaluate(firstRenderScript);
    await sleep(SETTLE_MS);
    const memory = treeMemory(browser.pid);
    await cdp.close();
    return { startMs: rendered - started, ...memory };
  } finally {
    browser.kill('SIGTERM');
    await sleep(500);
    rmSync(profile, { recursive: true, force: true });
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mib = (kib) => (kib / 1024).toFixed(1);

if (!existsSync(hostExecutable) || !existsSync(join(clientDir, 'index.html'))) {
  console.error(`needs ${hostExecutable} and ${clientDir}: run scripts/test-host (or scripts/run) first`);
  process.exit(1);
}
const session = await DesktopSession.start();
const server = await serveClient();
const address = `http://127.0.0.1:${server.address().port}/login`;
const host = [];
const browser = [];
try {
  for (let run = 0; run < runs; run++) {
    host.push(await measureHost(session, run));
    browser.push(await measureChromium(session, address, run));
    console.log(`run ${run + 1}: host ${host.at(-1).startMs.toFixed(0)} ms, ${mib(host.at(-1).pss)} MiB PSS; ` +
      `chromium ${browser.at(-1).startMs.toFixed(0)} ms, ${mib(browser.at(-1).pss)} MiB PSS`);
  }
} finally {
  server.close();
  await session.stop();
}

const stripped = join(tmpdir(), 'nestwick-desktop-stripped');
execFileSync('strip', ['-o', stripped, hostExecutable]);
const size = statSync(stripped).size;
rmSync(stripped);

const row = (name, pick, format) => {
  const h = median(host.map(pick));
  const c = median(browser.map(pick));
  return `| ${name} | ${format(h)} | ${format(c)} | ${(h / c).toFixed(2)} |`;
};
console.log(`\nMedians of ${runs} runs (${new Date().toISOString().slice(0, 10)}, ${session.display ? 'Xvfb' : ''}):`);
console.log('| measure | host | Chromium app mode | host / Chromium |');
console.log('|---|---|---|---|');
console.log(row('start to first rendered route (ms)', (r) => r.startMs, (v) => v.toFixed(0)));
console.log(row('memory at sign-in, PSS (MiB)', (r) => r.pss, mib));
console.log(row('memory at sign-in, RSS (MiB)', (r) => r.rss, mib));
console.log(`| processes | ${median(host.map((r) => r.processes))} | ${median(browser.map((r) => r.processes))} | |`);
console.log(`\nStripped executable with the client inside: ${(size / 1024).toFixed(0)} KiB`);
