import assert from 'node:assert/strict';
import type { Page, Route } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { demoAccounts, demoPassword } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

/** Holds back the first request matching `pattern` (and `method`) until `release` is called. */
async function holdBack(page: Page, pattern: string, method: string): Promise<{ arrived: Promise<void>; release(answer?: (route: Route) => Promise<void>): void }> {
  let release: (answer?: (route: Route) => Promise<void>) => void = () => undefined;
  let arrivedResolve: () => void = () => undefined;
  const arrived = new Promise<void>((resolve) => (arrivedResolve = resolve));
  const released = new Promise<((route: Route) => Promise<void>) | undefined>((resolve) => (release = resolve));
  let held = false;
  await page.route(pattern, async (route) => {
    if (held || route.request().method() !== method) return route.fallback();
    held = true;
    arrivedResolve();
    const answer = await released;
    await (answer ? answer(route) : route.continue()).catch(() => undefined);
  });
  return { arrived, release };
}

/** Signs in on the sign-in page already shown, in the same document: late answers of the previous session are still under way. */
async function signInOnShownPage(page: Page, email: string): Promise<void> {
  await page.locator('input[name="email"]').fill(email);
  await page.locator('input[name="password"]').fill(demoPassword);
  await page.locator('button[type="submit"]').click();
  await page.waitForURL((url) => !url.pathname.startsWith('/login'));
}

async function signOutFromMenu(page: Page): Promise<void> {
  await page.locator('app-top-navbar .user-button').click();
  await page.locator('app-top-navbar .sign-out').click();
  await page.waitForURL((url) => url.pathname === '/login');
}

const storedUser = (page: Page) => page.evaluate(() => localStorage.getItem('current_user'));

const cases: { name: string; path: string; method: string; user?: Record<string, unknown>; start?: (page: Page) => Promise<void> }[] = [
  { name: 'the profile refresh of the shell', path: '**/api/user/profile', method: 'GET' },
  {
    name: 'a theme change being saved',
    path: '**/api/user/profile',
    method: 'PUT',
    user: { themePreference: 'light' },
    start: async (page) => {
      await page.locator('app-top-navbar .user-button').click();
      await page.locator('app-top-navbar .theme-toggle').click();
      await page.locator('app-top-navbar .user-button').click();
    },
  },
];

for (const { name, path, method, user, start } of cases) {
  browserTest(`an answer to ${name} arriving after sign-out leaves the client signed out`, async ({ sandbox, page }) => {
    const held = await holdBack(page, path, method);
    const session = await openSignedIn(page, sandbox, demoAccounts.member, '/app');
    await page.locator('app-top-navbar .user-button').waitFor();
    await start?.(page);
    await held.arrived;
    await signOutFromMenu(page);
    // The answer the platform gave before the session ended.
    held.release((route) => route.fulfill({ json: { success: true, user: { ...session.user, ...user } } }));
    await page.waitForTimeout(1000);
    assert.equal(await storedUser(page), null);
    assert.equal(new URL(page.url()).pathname, '/login');
    await page.goto(`${sandbox.baseUrl}/app`);
    await page.waitForURL((url) => url.pathname === '/login');
  });
}

browserTest('the previous user\'s notifications arriving after the next sign-in never fill the bell', async ({ sandbox, page }) => {
  const held = await holdBack(page, '**/api/notifications', 'GET');
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await held.arrived;
  await signOutFromMenu(page);
  const ownNotifications = page.waitForResponse((response) => response.url().endsWith('/api/notifications'));
  await signInOnShownPage(page, demoAccounts.creator);
  await ownNotifications;
  await page.locator('app-top-navbar .user-button').waitFor();
  held.release(async (route) =>
    route.fulfill({
      json: { success: true, notifications: [{ id: 'previous-user', type: 'mention', title: 'Meant for the previous user', createdAt: new Date().toISOString(), isRead: false }] },
    }),
  );
  await page.waitForTimeout(1000);
  await page.locator('app-notification-bell button.bell').click();
  assert.equal(await page.locator('app-notification-bell .panel .title', { hasText: 'Meant for the previous user' }).count(), 0);
});

browserTest('a refusal of the previous session after the next sign-in is neither resent nor renewed', async ({ sandbox, page, apiCalls }) => {
  const held = await holdBack(page, '**/api/user/profile', 'GET');
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await held.arrived;
  await signOutFromMenu(page);
  await signInOnShownPage(page, demoAccounts.creator);
  await page.locator('app-top-navbar .user-button').waitFor();
  const callsBefore = apiCalls.length;
  held.release(async (route) => route.fulfill({ status: 401, json: { success: false, message: 'Unauthorized' } }));
  await page.waitForTimeout(1500);
  const later = apiCalls.slice(callsBefore);
  assert.deepEqual(later.filter((call) => call === 'POST /api/auth/refresh' || call === 'GET /api/user/profile'), []);
  assert.equal(new URL(page.url()).pathname.startsWith('/app'), true);
  const user = JSON.parse((await storedUser(page)) ?? '{}') as { email?: string };
  assert.equal(user.email, demoAccounts.creator);
});
