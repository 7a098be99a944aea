import assert from 'node:assert/strict';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn, signInThroughForm } from '../harness/signed-in-page.js';

/** Collects the API requests the page sends with a bearer token, i.e. the ones renewal applies to. */
function watchSignedInCalls(page: Page): string[] {
  const calls: string[] = [];
  page.on('request', (request) => {
    if (request.headers()['authorization']?.startsWith('Bearer ')) calls.push(new URL(request.url()).pathname);
  });
  return calls;
}

const storedToken = (page: Page) => page.evaluate(() => localStorage.getItem('auth_token'));

browserTest('a signed-out visit to /app ends on /login with the return address', async ({ sandbox, page }) => {
  await page.goto(`${sandbox.baseUrl}/app`);
  await page.waitForURL((url) => url.pathname === '/login');
  assert.equal(new URL(page.url()).searchParams.get('returnUrl'), '/app');
  await page.locator('input[name="email"]').waitFor();
});

browserTest('signing in as the demo member through the form reaches /app', async ({ sandbox, page }) => {
  await signInThroughForm(page, sandbox, demoAccounts.member);
  assert.equal(new URL(page.url()).pathname, '/app');
  await page.getByText('Mia', { exact: false }).first().waitFor();
  assert.ok(await storedToken(page));
  const user = JSON.parse((await page.evaluate(() => localStorage.getItem('current_user'))) ?? '{}');
  assert.equal(user.email, demoAccounts.member);
});

browserTest('a wrong password keeps the user on /login with the server\'s message', async ({ sandbox, page }) => {
  await page.goto(`${sandbox.baseUrl}/login`);
  await page.locator('input[name="email"]').fill(demoAccounts.member);
  await page.locator('input[name="password"]').fill('wrong-password');
  await page.locator('button[type="submit"]').click();
  await page.getByRole('alert').getByText('Invalid email or password').waitFor();
  assert.equal(new URL(page.url()).pathname, '/login');
});

browserTest('an expired access token is renewed once and the page still loads', async ({ sandbox, page, apiCalls }) => {
  const signedInCalls = watchSignedInCalls(page);
  const session = await openSignedIn(page, sandbox, demoAccounts.member, '/login');
  await sandbox.api('POST', '/test-control/expire-tokens', { email: demoAccounts.member });
  await page.goto(`${sandbox.baseUrl}/app`);
  await page.waitForLoadState('networkidle');
  assert.ok(signedInCalls.length > 0, 'the shell loads data with the session');
  assert.equal(new URL(page.url()).pathname, '/app');
  assert.equal(apiCalls.filter((call) => call === 'POST /api/auth/refresh').length, 1);
  const renewed = await storedToken(page);
  assert.ok(renewed && renewed !== session.token);
  assert.equal((await sandbox.api('GET', '/user/profile', undefined, renewed)).status, 200);
});

browserTest('a failed renewal signs out and returns to /login with the address', async ({ sandbox, page }) => {
  const signedInCalls = watchSignedInCalls(page);
  await openSignedIn(page, sandbox, demoAccounts.member, '/login');
  await sandbox.api('POST', '/test-control/expire-tokens', { email: demoAccounts.member, includeRefreshTokens: true });
  await page.goto(`${sandbox.baseUrl}/app`);
  await page.waitForLoadState('networkidle');
  assert.ok(signedInCalls.length > 0, 'the shell loads data with the session');
  await page.waitForURL((url) => url.pathname === '/login');
  assert.equal(new URL(page.url()).searchParams.get('returnUrl'), '/app');
  const keys = await page.evaluate(() => ['auth_token', 'auth_refresh_token', 'current_user'].map((k) => localStorage.getItem(k)));
  assert.deepEqual(keys, [null, null, null]);
});

browserTest('a refused renewal that the hub started while pages waited behind it signs out once, keeping the page', async ({ sandbox, page }) => {
  let connected = false;
  page.on('console', (message) => message.text().startsWith('[SignalR] ✓ Connected successfully') && (connected = true));
  let releaseRefresh: () => void = () => undefined;
  const refreshHeld = new Promise<void>((resolve) => {
    void page.route('**/api/auth/refresh', async (route) => {
      resolve();
      await new Promise<void>((release) => (releaseRefresh = release));
      await route.fulfill({ status: 401, json: { success: false, message: 'Invalid refresh token' } });
    });
  });
  const logins: string[] = [];
  page.on('framenavigated', (frame) => frame === page.mainFrame() && new URL(frame.url()).pathname === '/login' && logins.push(frame.url()));

  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await page.waitForFunction(() => document.querySelector('app-top-navbar .user-button') !== null);
  for (let waited = 0; !connected && waited < 20_000; waited += 100) await page.waitForTimeout(100);
  assert.ok(connected, 'the hub connected');

  // The hub loses its connection and renews before reconnecting; meanwhile a page's request is refused.
  await sandbox.api('POST', '/test-control/expire-tokens', { email: demoAccounts.member });
  await sandbox.api('POST', '/test-control/hub/drop');
  await refreshHeld;
  const refused = page.waitForResponse((response) => response.url().endsWith('/api/notifications?pageSize=20') && response.status() === 401);
  await page.locator('app-notification-bell button.bell').click();
  await page.locator('app-notification-bell .view-all').click();
  await refused;
  releaseRefresh();

  await page.waitForURL((url) => url.pathname === '/login');
  assert.equal(new URL(page.url()).searchParams.get('returnUrl'), '/app/notifications');
  await page.waitForTimeout(500);
  assert.equal(logins.length, 1);
});
