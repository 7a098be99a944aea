// A creator's money and people tools in the desktop app: payout onboarding goes to the user's
// browser and its return link brings the app back to a payments page that reads the account
// again; the member list's export lands in the download folder.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { request } from 'node:https';
import { join, resolve } from 'node:path';
import { accentButton } from './accent-button.mjs';
import { DesktopSession, sleep, startHost, waitFor } from './desktop-session.mjs';
import { signInByKeyboard } from './host-sign-in.mjs';
import { DEMO_PASSWORD, SandboxSession } from './sandbox-session.mjs';

const buildDir = resolve(process.env.NESTWICK_BUILD_DIR ?? join(import.meta.dirname, '../../build'));
const hostExecutable = join(buildDir, 'nestwick-desktop-sandbox');
const resultsDir = resolve(import.meta.dirname, '../results');

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const TRAIL_RUNNERS = 'c0000000-0000-4000-8000-000000000003';
// The members page's " Export CSV " button, as the page lays it out in a 1280-pixel-wide window.
const EXPORT_BUTTON = { x: 1185, y: 244 };

let desktop;
let sandbox;
before(async () => {
  desktop = await DesktopSession.start();
  sandbox = await SandboxSession.start(buildDir);
});
after(async () => {
  await sandbox?.stop();
  await desktop?.stop();
});

function windowShot(windowId, name) {
  mkdirSync(resultsDir, { recursive: true });
  const shot = join(resultsDir, name);
  execFileSync('import', ['-window', windowId, shot], { env: desktop.baseEnv() });
  return shot;
}

/** A request to the payment stand-in as the user's browser makes it. */
function standIn(address, method = 'GET') {
  const url = new URL(address);
  return new Promise((done, fail) => {
    const sent = request({
      host: '127.0.0.1', port: url.port, servername: url.hostname, path: url.pathname, method,
      headers: { host: url.host, origin: url.origin, 'content-type': 'application/x-www-form-urlencoded', 'content-length': 0 },
      // The stand-in's certificate is made for this sandbox; the app is what this test checks.
      rejectUnauthorized: false,
    }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => done({ status: response.statusCode, location: response.headers.location, body }));
    });
    sent.on('error', fail);
    sent.end();
  });
}

const countOf = (list, entry) => list.filter((item) => item === entry).length;

test('payout onboarding opens in the browser, and its return link brings the app back to a connected account', async () => {
  const user = desktop.newUser('onboarding');
  const host = startHost(hostExecutable, ['nestwick://app/admin/payments'], { ...user.env, NESTWICK_TRACE_BRIDGE: '1' });
  try {
    const windowId = await signInByKeyboard(desktop, host, 'nora@nestwick.test');
    const statusRequest = `GET /api/stripe/connect/status/${TRAIL_RUNNERS}`;
    await waitFor(async () => (await sandbox.requests()).includes(statusRequest), { timeoutMs: 20000, what: `the payments page\n${host.output}` });
    await sleep(1500);
    const button = await waitFor(() => accentButton(windowShot(windowId, 'desktop-payments-setup.png'), 480), { what: 'the onboarding button' });
    desktop.x('xdotool', ['mousemove', '--window', windowId, String(button.x), String(button.y), 'click', '1']);

    const onboarding = await waitFor(() => user.openedAddresses().find((address) => address.includes('/onboarding/')),
      { timeoutMs: 20000, what: `the onboarding page in the browser\n${host.output}` });
    assert.match(onboarding, /^https:\/\/[a-z.]*pay\.localhost:\d+\/onboarding\/[^/]+$/);
    await sleep(1000);
    assert.equal(user.openedAddresses().length, 1, 'one onboarding page per click');
    assert.equal(countOf(await sandbox.requests(), `POST /api/stripe/connect/onboarding/${TRAIL_RUNNERS}`), 1);

    // Started from the app, the stand-in answers with a page that links back into it.
    const completed = await standIn(`${onboarding}/complete`, 'POST');
    assert.equal(completed.status, 200, completed.body);
    const link = /href="(nestwick:\/\/[^"]+)"/.exec(completed.body)?.[1]?.replaceAll('&amp;', '&');
    assert.equal(link, 'nestwick://app/admin/payments?stripe_return=true');

    // The browser had the focus meanwhile; the link brings the running copy forward, and the page
    // reads the account again.
    desktop.x('xdotool', ['windowminimize', '--sync', windowId]);
    const checks = countOf(await sandbox.requests(), statusRequest);
    const second = startHost(hostExecutable, [link], user.env);
    assert.equal(await second.exited, 0);
    await waitFor(() => /Normal/.test(desktop.netState(windowId)), { what: 'the window back' });
    await waitFor(async () => countOf(await sandbox.requests(), statusRequest) > checks, { what: `the status read again\n${host.output}` });
    await waitFor(async () => countOf(await sandbox.requests(), `GET /api/stripe/payments/${TRAIL_RUNNERS}/stats`) > 0,
      { what: `the figures of a connected account\n${host.output}` });
    await sleep(1500);
    windowShot(windowId, 'desktop-payments-returned.png');
  } finally {
    await host.stop();
  }
});

test("the member list's export is saved into the download folder under the day's name", async () => {
  const user = desktop.newUser('export');
  const host = startHost(hostExecutable, ['nestwick://app/admin/members'], { ...user.env, NESTWICK_TRACE_BRIDGE: '1' });
  try {
    const windowId = await signInByKeyboard(desktop, host, 'creator@nestwick.test');
    await waitFor(async () => (await sandbox.requests()).some((entry) => entry.startsWith(`GET /api/community/${MARKET_MINDS}/members`)),
      { timeoutMs: 20000, what: `the members page\n${host.output}` });
    await sleep(2000);
    assert.equal(desktop.geometry(windowId).width, 1280);
    windowShot(windowId, 'desktop-members.png');
    desktop.x('xdotool', ['mousemove', '--window', windowId, String(EXPORT_BUTTON.x), String(EXPORT_BUTTON.y), 'click', '1']);

    const name = `members-${new Date().toISOString().slice(0, 10)}.csv`;
    const saved = join(user.env.HOME, 'Downloads', name);
    await waitFor(() => existsSync(saved) && readFileSync(saved, 'utf8').includes('sam@nestwick.test'), { what: `${saved}\n${host.output}` });
    const text = readFileSync(saved, 'utf8');
    assert.ok(text.startsWith('\uFEFF'), 'UTF-8 with its mark, for spreadsheets');
    const login = await sandbox.api('POST', '/auth/login', { email: 'creator@nestwick.test', password: DEMO_PASSWORD });
    const listed = await sandbox.api('GET', `/community/${MARKET_MINDS}/members?page=1&pageSize=1`, undefined, login.token);
    assert.equal(text.trim().split(/\r?\n/).length, listed.totalCount + 1, 'a header and one row a member');
  } finally {
    await host.stop();
  }
});
