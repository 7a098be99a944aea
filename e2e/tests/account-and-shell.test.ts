import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, demoPassword, type SandboxProcess } from '../harness/sandbox-process.js';
import { openSignedIn, signInThroughForm } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const PIXEL_FORGE = 'c0000000-0000-4000-8000-000000000002';
const TRAIL_RUNNERS = 'c0000000-0000-4000-8000-000000000003';

const path = (page: Page) => new URL(page.url()).pathname;

async function lastEmailLink(sandbox: SandboxProcess, to: string): Promise<string> {
  const answer = await sandbox.api('GET', `/test-control/last-email?to=${encodeURIComponent(to)}`);
  assert.equal(answer.status, 200);
  const link = String(answer.body.email?.link ?? "");
  assert.ok(link, 'the e-mail carries a link');
  return link;
}

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

browserTest('a new user registers, chooses interests, lands in the shell and signs out', async ({ sandbox, page, apiCalls }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(`${sandbox.baseUrl}/register`);
  await page.locator('input[name="email"]').fill('zoe@example.test');
  await page.locator('input[name="firstName"]').fill('Zoë');
  await page.locator('input[name="lastName"]').fill('Ångström');
  await page.locator('input[name="password"]').fill('a-good-password');
  await page.locator('input[name="confirmPassword"]').fill('a-good-password');
  await page.locator('button[type="submit"]').click();
  await page.getByRole('alert').getByText('You must agree to the Terms of Service to create an account').waitFor();
  await page.locator('input[name="terms"]').check();
  await page.locator('button[type="submit"]').dblclick();
  await page.waitForURL((url) => url.pathname === '/app/onboarding/interests');
  assert.equal(apiCalls.filter((call) => call === 'POST /api/auth/register').length, 1);

  await page.getByText('What are you into?').waitFor();
  const topics = page.locator('.topic');
  await topics.first().waitFor();
  assert.ok((await topics.count()) >= 3);
  for (let i = 0; i < 3; i++) await topics.nth(i).click();
  await page.getByText('3 topics selected').waitFor();
  await page.locator('.continue').click();
  await page.waitForURL((url) => url.pathname === '/app');
  await page.locator('.mode-button').getByText('Create A Community').waitFor();
  await page.getByText('Please verify your email address.').waitFor();

  await page.locator('.user-button').click();
  await page.locator('.user-menu .sign-out').click();
  await page.waitForURL((url) => url.pathname === '/login');
  const keys = await page.evaluate(() => ['auth_token', 'current_user'].map((k) => localStorage.getItem(k)));
  assert.deepEqual(keys, [null, null]);
});

browserTest('a failed topic load can be retried and the selection still offers signing out', async ({ sandbox, page }) => {
  await sandbox.api('POST', '/test-control/route-fault', { method: 'GET', path: '/community/browse', status: 500, times: 1 });
  await openSignedIn(page, sandbox, 'newcomer@nestwick.test', '/app');
  await page.waitForURL((url) => url.pathname === '/app/onboarding/interests');
  await page.locator('.load-error').getByRole('alert').waitFor();
  await page.locator('.retry').click();
  await page.locator('.topic').first().waitFor();
  await page.locator('.sign-out').click();
  await page.waitForURL((url) => url.pathname === '/login');
});

browserTest('signing in with a return address opens it', async ({ sandbox, page }) => {
  await page.goto(`${sandbox.baseUrl}/app/community/${PIXEL_FORGE}?tab=posts`);
  await page.waitForURL((url) => url.pathname === '/login');
  await page.locator('input[name="email"]').fill(demoAccounts.member);
  await page.locator('input[name="password"]').fill(demoPassword);
  await page.locator('button[type="submit"]').click();
  await page.waitForURL((url) => url.pathname === `/app/community/${PIXEL_FORGE}`);
  // The page opens the asked tab and then takes it out of the address.
  await page.locator('app-community-tab-bar .tab.active[data-tab="posts"]').waitFor();
  await page.locator('.context-sidebar').getByText('Pixel Forge').first().waitFor();
});

browserTest('a forgotten password is reset through the e-mailed link', async ({ sandbox, page }) => {
  await page.goto(`${sandbox.baseUrl}/forgot-password`);
  await page.locator('input[name="email"]').fill(demoAccounts.member);
  await page.locator('button[type="submit"]').click();
  await page.getByText('Check your inbox!').waitFor();
  const link = await lastEmailLink(sandbox, demoAccounts.member);
  const target = new URL(link);
  await page.goto(`${sandbox.baseUrl}${target.pathname}${target.search}`);
  await page.locator('input[name="newPassword"]').fill('brand-new-pass');
  await page.locator('input[name="confirmPassword"]').fill('brand-new-pass2');
  await page.locator('button[type="submit"]').click();
  await page.getByRole('alert').getByText('Passwords do not match').waitFor();
  await page.locator('input[name="confirmPassword"]').fill('brand-new-pass');
  await page.locator('button[type="submit"]').click();
  await page.getByText('Password has been reset successfully! Redirecting to login...').waitFor();
  await page.waitForURL((url) => url.pathname === '/login');
  await signInThroughForm(page, sandbox, demoAccounts.member, 'brand-new-pass');
  assert.equal(path(page), '/app');
});

browserTest('the verification link confirms the e-mail and the banner goes away', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, 'pending@nestwick.test', '/app');
  await page.getByText('Please verify your email address.').waitFor();
  await page.locator('.resend').click();
  await page.getByText('Verification email sent! Check your inbox.').waitFor();
  const link = new URL(await lastEmailLink(sandbox, 'pending@nestwick.test'));
  await page.goto(`${sandbox.baseUrl}${link.pathname}${link.search}`);
  await page.getByText('Email Verified!').waitFor();
  await page.goto(`${sandbox.baseUrl}/app`);
  await page.locator('.mode-button').waitFor();
  await page.waitForLoadState('networkidle');
  assert.equal(await page.getByText('Please verify your email address.').count(), 0);
});

browserTest('a creator switches communities in the rail and in the admin switcher; the admin choice survives a reload', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app');
  await page.locator('app-community-rail .row.community').first().waitFor();
  await screenshot(page, 'shell-1280.png');

  await page.locator('app-community-rail .row.community', { hasText: 'Trail Runners Club' }).click();
  await page.waitForURL((url) => url.pathname === `/app/community/${TRAIL_RUNNERS}`);
  await page.locator('app-community-sidebar').getByText('Community Home').waitFor();
  await page.locator('app-community-rail .row.community', { hasText: 'Market Minds' }).click();
  await page.waitForURL((url) => url.pathname === `/app/community/${MARKET_MINDS}`);
  await page.locator('app-community-sidebar').getByText('MARKET PICKS').waitFor();
  await screenshot(page, 'shell-community-1280.png');

  await page.locator('.mode-button').getByText('Backstage Admin').click();
  await page.waitForURL((url) => url.pathname === '/app/admin/dashboard');
  await page.locator('app-admin-header h1').getByText('Dashboard').waitFor();
  await page.locator('app-community-switcher .current').click();
  await page.locator('app-community-switcher .entry', { hasText: 'Pixel Forge' }).click();
  await page.locator('app-community-switcher .current', { hasText: 'Pixel Forge' }).waitFor();
  assert.equal(await page.locator('[data-item="stock-alerts"]').count(), 0);
  await page.locator('app-community-switcher .current').click();
  await page.locator('app-community-switcher .entry', { hasText: 'Market Minds' }).click();
  await page.locator('[data-item="stock-alerts"]').waitFor();
  await page.locator('app-admin-navigation .section-head', { hasText: 'TOOLS' }).click();
  await screenshot(page, 'shell-admin-1280.png');

  await page.reload();
  await page.locator('app-community-switcher .current', { hasText: 'Market Minds' }).waitFor();
  assert.equal(await page.evaluate(() => localStorage.getItem('selectedAdminCommunityId')), MARKET_MINDS);
  assert.equal(await page.locator('app-admin-navigation a', { hasText: 'Email Members' }).count(), 0);
});

browserTest('narrow windows hide the rail behind the menu and show the tab bar', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 700, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await page.locator('app-bottom-tab-bar').getByText('Communities').waitFor();
  assert.equal(await page.locator('app-top-navbar .centre').isVisible(), false);
  assert.equal(await page.locator('app-community-rail').isVisible(), false);
  await screenshot(page, 'shell-700.png');
  await page.locator('app-top-navbar .menu').click();
  await page.locator('app-community-rail').getByText('Trail Runners Club').waitFor({ state: 'visible' });
  await screenshot(page, 'shell-700-menu.png');
  await page.locator('.sidebar-backdrop').click({ position: { x: 650, y: 400 } });
  await page.locator('app-community-rail').waitFor({ state: 'hidden' });
});

browserTest('the sign-in page at 1280 and 700 pixels wide', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(`${sandbox.baseUrl}/login`);
  await page.getByText('Welcome back!').waitFor();
  assert.equal(await page.locator('app-account-layout .panel').isVisible(), true);
  await screenshot(page, 'login-1280.png');
  await page.setViewportSize({ width: 700, height: 800 });
  assert.equal(await page.locator('app-account-layout .panel').isVisible(), false);
  await screenshot(page, 'login-700.png');
});
