// The bridge belongs to the app origin: a page that tries to leave it by script, by a form
// or through a frame never gets the bridge (its calls never reach the host), the app page
// keeps working, and a crashed page process comes back by itself.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { join, resolve } from 'node:path';
import { DesktopSession, sleep, startHost, waitFor } from './desktop-session.mjs';

const buildDir = resolve(process.env.NESTWICK_BUILD_DIR ?? join(import.meta.dirname, '../../build'));
const probeExecutable = join(buildDir, 'nestwick-desktop-probe');

// What a foreign page does once it runs: says so, then reaches for every way into the host.
const foreignPage = `<!doctype html><title>foreign</title><script>
  fetch('/ran?' + location.search.slice(1));
  const handlers = window.webkit && window.webkit.messageHandlers;
  for (const name of ['nestwickBridge', 'nestwickWindowDrag']) {
    try { handlers[name].postMessage(JSON.stringify({ id: 1, command: 'window.minimize', args: {} })); } catch {}
  }
  try { window.__NESTWICK_HOST__.invoke('window.minimize'); } catch {}
</script>`;

// An embedded foreign frame: reports what it can see of the host, then tries to take the
// window over, by script or (click=1) through a link the user clicks.
const foreignFrame = (click) => `<!doctype html><body style="margin:0">
  <a id="top" href="/page?via=frame-click" target="_top"
     style="display:block;width:100vw;height:100vh;background:#345">take over</a><script>
  const bridge = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.nestwickBridge;
  fetch('/report?host=' + typeof window.__NESTWICK_HOST__ + '&handler=' + typeof bridge +
        '&parentHost=' + (() => { try { return typeof parent.__NESTWICK_HOST__; } catch { return 'blocked'; } })());
  try { bridge.postMessage(JSON.stringify({ id: 1, command: 'window.minimize', args: {} })); } catch {}
  ${click ? '' : "try { top.location = '/page?via=frame'; } catch {}"}
</script></body>`;

let session;
let server;
let foreign;
const requests = [];

before(async () => {
  session = await DesktopSession.start();
  server = createServer((request, response) => {
    requests.push(`${request.method} ${request.url}`);
    const url = new URL(request.url, 'http://127.0.0.1');
    const body = url.pathname === '/page' ? foreignPage
      : url.pathname === '/frame' ? foreignFrame(url.searchParams.get('click') === '1') : 'ok';
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end(body);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  foreign = `http://127.0.0.1:${server.address().port}`;
});
after(async () => {
  await new Promise((done) => server?.close(done));
  await session?.stop();
});

function startHostile(how) {
  const user = session.newUser(`hostile-${how}`);
  const link = `nestwick://probe/hostile?how=${how}&foreign=${encodeURIComponent(foreign)}`;
  const host = startHost(probeExecutable, [link], { ...user.env, NESTWICK_TRACE_BRIDGE: '1' });
  return { user, host };
}

async function hostileResults(host) {
  const id = await waitFor(() => session.windowsNamed('^hostile-(done|failed)')[0], { timeoutMs: 30000 })
    .catch(() => assert.fail(`the app page never reported back; foreign requests: ${requests.join(', ')}\n${host.output}`));
  const title = session.x('xdotool', ['getwindowname', id]);
  assert.match(title, /^hostile-done:/, host.output);
  return JSON.parse(title.slice('hostile-done:'.length));
}

// Common to every case: nothing foreign ran, the host never heard from it, and the app
// page's bridge still answered afterwards.
function assertKeptOut(host, results, how) {
  assert.equal(results.how, how);
  assert.equal(results.still, '/hostile.html', 'the app page stays');
  assert.equal(results.version, '1.0.86', 'its bridge still answers');
  assert.equal(results.handlerVisible, false, "page scripts do not see the host's message handler");
  assert.equal(results.tokenSeen, false, 'the token never passes through page scripts');
  assert.equal(results.oversized, 'the host call is larger than 1 MiB');
  assert.equal(results.deep, 'malformed call: the arguments of app.getVersion are nested too deeply');
  assert.ok(!requests.some((line) => line.startsWith('GET /ran')), `a foreign page ran: ${requests}`);
  assert.ok(!host.output.includes('window.minimize'), `a foreign call reached the host:\n${host.output}`);
  assert.equal(host.exitCode, null, 'the host keeps running');
}

test('a page sent away by script never shows, and the app page keeps its bridge', async () => {
  const { host } = startHostile('script');
  try {
    const results = await hostileResults(host);
    assertKeptOut(host, results, 'script');
    assert.match(host.output, /refused to show another origin in the window \(http\)/);
  } finally {
    await host.stop();
  }
});

test('a form sent to another origin is refused before it leaves', async () => {
  const { host } = startHostile('form');
  try {
    const results = await hostileResults(host);
    assertKeptOut(host, results, 'form');
    assert.ok(!requests.some((line) => line.startsWith('POST')), `the form reached the server: ${requests}`);
    assert.match(host.output, /refused a navigation away from the app \(http\)/);
  } finally {
    await host.stop();
  }
});

test('a foreign frame sees no bridge and cannot take the window over', async () => {
  const before = requests.length;
  const { host } = startHostile('frame');
  try {
    const results = await hostileResults(host);
    assertKeptOut(host, results, 'frame');
    const report = requests.slice(before).find((line) => line.startsWith('GET /report'));
    assert.equal(report, 'GET /report?host=undefined&handler=undefined&parentHost=blocked');
  } finally {
    await host.stop();
  }
});

test("a link in a foreign frame that the user clicks opens in the browser, not in the window", async () => {
  const { user, host } = startHostile('frame-click');
  try {
    const id = await waitFor(() => session.windowsNamed('^hostile-click-now$')[0],
      { timeoutMs: 30000, what: `the frame to load\n${host.output}` });
    const at = session.geometry(id);
    session.x('xdotool', ['mousemove', String(at.x + 300), String(at.y + 300), 'click', '1']);
    const results = await hostileResults(host);
    assertKeptOut(host, results, 'frame-click');
    await waitFor(() => user.openedAddresses().includes(`${foreign}/page?via=frame-click`),
      { what: `the clicked address in the browser (${user.openedAddresses()})` });
  } finally {
    await host.stop();
  }
});

function webProcessesOf(pid) {
  const children = execFileSync('ps', ['-o', 'pid=,comm=', '--ppid', String(pid)], { encoding: 'utf8' });
  return children.split('\n').map((line) => line.trim().split(/\s+/))
    .filter(([, name]) => name && name.startsWith('WebKitWebProces')).map(([child]) => Number(child));
}

test('a crashed page process reloads the app, which answers again', async () => {
  const user = session.newUser('crash');
  const host = startHost(probeExecutable, [], { ...user.env, NESTWICK_TRACE_BRIDGE: '1' });
  try {
    const id = await waitFor(() => session.windowsNamed('^probe-done')[0], { what: `the probe\n${host.output}` });
    // The window shows the app's own icon at the icon set's sizes.
    const icons = [...session.x('xprop', ['-len', '1000000', '-id', id, '_NET_WM_ICON']).matchAll(/Icon \((\d+) x (\d+)\)/g)]
      .map((match) => `${match[1]}x${match[2]}`);
    assert.deepEqual(icons.sort(), ['128x128', '256x256', '32x32']);

    const calls = () => host.output.split('\n').filter((line) => line === '[bridge] app.getVersion ok').length;
    const before = calls();
    const [web] = await waitFor(() => webProcessesOf(host.child.pid).length && webProcessesOf(host.child.pid),
      { what: 'the web process' });
    process.kill(web, 'SIGKILL');
    await waitFor(() => host.output.includes("[window] the page's process ended"), { what: host.output });
    await waitFor(() => calls() > before, { timeoutMs: 30000, what: `the reloaded page's calls\n${host.output}` });
    await waitFor(() => session.windowsNamed('^probe-done')[0], { what: 'the probe again' });
    assert.equal(host.exitCode, null);
  } finally {
    await host.stop();
  }
});
