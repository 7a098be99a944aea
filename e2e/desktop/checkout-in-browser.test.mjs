// Paying from the desktop app: the sales page hands the checkout to the user's browser, the
// browser pays on the payment stand-in, and the stand-in's return link brings the running app
// forward, and the sales page, read again, leads to the community home with the new plan.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync } from 'node:fs';
import { request } from 'node:https';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { accentButton } from './accent-button.mjs';
import { DesktopSession, sleep, startHost, waitFor } from './desktop-session.mjs';
import { signInByKeyboard } from './host-sign-in.mjs';
import { DEMO_PASSWORD, SandboxSession } from './sandbox-session.mjs';

const buildDir = resolve(process.env.NESTWICK_BUILD_DIR ?? join(import.meta.dirname, '../../build'));
const hostExecutable = join(buildDir, 'nestwick-desktop-sandbox');
const resultsDir = resolve(import.meta.dirname, '../results');

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const PRO_INVESTOR = 'f1000000-0000-4000-8000-000000000002';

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
  const shot = name ? join(resultsDir, name) : join(mkdtempSync(join(tmpdir(), 'nestwick-shot-')), 'window.png');
  mkdirSync(resultsDir, { recursive: true });
  execFileSync('import', ['-window', windowId, shot], { env: desktop.baseEnv() });
  return shot;
}

/** A browser's press on the stand-in's Pay button: a form post from its own page. */
function payInBrowser(address) {
  const url = new URL(address);
  return new Promise((done, fail) => {
    const post = request({
      host: '127.0.0.1', port: url.port, servername: url.hostname, path: `${url.pathname}/confirm`, method: 'POST',
      headers: { host: url.host, origin: url.origin, 'content-type': 'application/x-www-form-urlencoded', 'content-length': 0 },
      // The stand-in's certificate is made for this sandbox; the app is what this test checks.
      rejectUnauthorized: false,
    }, (response) => {
      response.resume();
      response.on('end', () => done({ status: response.statusCode, location: response.headers.location }));
    });
    post.on('error', fail);
    post.end();
  });
}

function fetchStandIn(address) {
  const url = new URL(address);
  return new Promise((done, fail) => {
    const get = request({
      host: '127.0.0.1', port: url.port, servername: url.hostname, path: url.pathname, method: 'GET',
      headers: { host: url.host }, rejectUnauthorized: false,
    }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => done({ status: response.statusCode, body }));
    });
    get.on('error', fail);
    get.end();
  });
}

const countOf = (list, entry) => list.filter((item) => item === entry).length;

test('a plan bought in the browser: the app hands over the checkout, and the return link brings back a paid member', async () => {
  const user = desktop.newUser('buyer');
  const host = startHost(hostExecutable, [`nestwick://app/community/${MARKET_MINDS}/upgrade`], { ...user.env, NESTWICK_TRACE_BRIDGE: '1' });
  try {
    const windowId = await signInByKeyboard(desktop, host, 'member@nestwick.test');
    await waitFor(async () => (await sandbox.requests()).includes(`GET /api/community/${MARKET_MINDS}/home`),
      { timeoutMs: 20000, what: `the sales page\n${host.output}` });
    await sleep(1500);

    // The plans sit below the page's first screen: scroll the page with the wheel.
    const { width, height } = desktop.geometry(windowId);
    desktop.x('xdotool', ['mousemove', '--window', windowId, String(Math.round(width * 0.7)), String(Math.round(height / 2))]);
    for (let step = 0; step < 8; step++) desktop.x('xdotool', ['click', '5']);
    await sleep(800);
    const subscribe = await waitFor(() => accentButton(windowShot(windowId), 480), { what: 'the plan\'s subscribe button' });
    windowShot(windowId, 'desktop-sales-page.png');
    desktop.x('xdotool', ['mousemove', '--window', windowId, String(subscribe.x), String(subscribe.y), 'click', '1']);

    // The checkout opens in the browser, once, and the app stays where it was.
    const checkout = await waitFor(() => user.openedAddresses().find((address) => address.includes('/pay/')),
      { timeoutMs: 20000, what: `the checkout in the browser\n${host.output}` });
    assert.match(checkout, /^https:\/\/checkout\.pay\.localhost:\d+\/pay\/[^/]+$/);
    await sleep(1000);
    assert.equal(user.openedAddresses().length, 1, 'one checkout per click');
    const requests = await sandbox.requests();
    assert.equal(countOf(requests, `POST /api/stripe/checkout/${MARKET_MINDS}`), 1, requests.join('\n'));

    const page = await fetchStandIn(checkout);
    assert.equal(page.status, 200);
    assert.match(page.body, /Pro Investor/);
    const paid = await payInBrowser(checkout);
    assert.equal(paid.status, 303);
    const returned = await fetchStandIn(new URL(paid.location, checkout).href);
    const link = /href="(nestwick:\/\/[^"]+)"/.exec(returned.body)?.[1]?.replaceAll('&amp;', '&');
    assert.equal(link, `nestwick://app/community/${MARKET_MINDS}?checkout=success`);

    // The browser had the focus meanwhile. The link only brings the running copy forward; coming
    // back is what makes the sales page read the community again and lead to its home.
    desktop.x('xdotool', ['windowminimize', '--sync', windowId]);
    const homeLoads = countOf(await sandbox.requests(), `GET /api/community/${MARKET_MINDS}/home`);
    const second = startHost(hostExecutable, [link], user.env);
    assert.equal(await second.exited, 0);
    await waitFor(() => /Normal/.test(desktop.netState(windowId)), { what: 'the window back' });
    await waitFor(async () => countOf(await sandbox.requests(), `GET /api/community/${MARKET_MINDS}/home`) > homeLoads,
      { what: `the community home loading afresh\n${host.output}` });

    const session = await sandbox.api('POST', '/auth/login', { email: 'member@nestwick.test', password: DEMO_PASSWORD });
    const mine = await sandbox.api('GET', '/stripe/my-subscriptions', undefined, session.token);
    const bought = mine.subscriptions.find((entry) => entry.communityId === MARKET_MINDS);
    assert.equal(bought?.planId, PRO_INVESTOR, JSON.stringify(mine));
    await sleep(1500);
    windowShot(windowId, 'desktop-after-checkout.png');
  } finally {
    await host.stop();
  }
});
