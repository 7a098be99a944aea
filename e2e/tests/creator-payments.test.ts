import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { apiTokenOf, openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const PIXEL_FORGE = 'c0000000-0000-4000-8000-000000000002';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

async function switchTo(page: Page, name: string): Promise<void> {
  await page.locator('app-community-switcher .current').click();
  await page.locator('app-community-switcher .entry', { hasText: name }).first().click();
  await page.locator('app-community-switcher .current .name', { hasText: name }).waitFor();
  // Switching lands on the community's dashboard.
  await page.locator('app-admin-navigation a', { hasText: 'Payments & Payouts' }).first().click();
  await page.waitForURL((url) => url.pathname === '/app/admin/payments');
}

browserTest('a connected community shows its account, figures and subscriptions as the records have them', async ({ sandbox, page }) => {
  const session = await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/payments');
  const status = await sandbox.api('GET', `/stripe/connect/status/${MARKET_MINDS}`, undefined, session.token);
  const stats = await sandbox.api('GET', `/stripe/payments/${MARKET_MINDS}/stats`, undefined, session.token);
  const subscriptions = await sandbox.api('GET', `/stripe/payments/${MARKET_MINDS}/subscriptions?page=1&pageSize=10`, undefined, session.token);
  assert.equal(status.body.status.isConnected, true);
  const payments = page.locator('app-payments');
  await payments.getByText(String(status.body.status.accountId)).waitFor();
  await payments.getByText(' Charges Enabled ').waitFor();
  const dollars = (amount: number) => amount.toLocaleString('en-US', { style: 'currency', currency: 'USD' });
  await payments.locator('.stat', { hasText: 'Est. MRR' }).getByText(dollars(stats.body.stats.mrrEstimate)).waitFor();
  await payments.locator('.stat', { hasText: 'Active Subscribers' }).getByText(String(stats.body.stats.activeSubscriptions), { exact: true }).waitFor();
  assert.ok(subscriptions.body.totalCount > 0);
  await payments.locator('tbody tr').first().waitFor();
  assert.equal(await payments.locator('tbody tr').count(), Math.min(10, subscriptions.body.totalCount));
  const first = subscriptions.body.subscriptions[0];
  await payments.locator('tbody tr').first().getByText(String(first.memberEmail)).waitFor();
  const pastDue = payments.locator('tbody .nw-tone-badge', { hasText: /^PastDue$/ });
  if ((await pastDue.count()) > 0) assert.match((await pastDue.first().getAttribute('class')) ?? '', /yellow/);
  await screenshot(page, 'payments-connected.png');
});

browserTest('Pixel Forge connects: the stand-in completes onboarding and the page welcomes the creator back, connected', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/payments');
  await page.locator('app-payments .account-line').waitFor();
  await switchTo(page, 'Pixel Forge');
  const connect = page.getByRole('button', { name: 'Connect with Stripe' });
  await connect.waitFor();
  await page.getByText('% platform fee on each transaction.').waitFor();
  await screenshot(page, 'payments-not-connected.png');

  await connect.click();
  await page.waitForURL((url) => url.hostname.endsWith('pay.localhost') && url.protocol === 'https:');
  await page.getByRole('button', { name: 'Complete', exact: true }).click();
  await page.getByText('Welcome back from Stripe! Checking your account status...').waitFor();
  await page.waitForURL((url) => url.pathname === '/app/admin/payments' && url.search === '');
  await page.locator('app-payments .connected').waitFor();
  await page.getByText(' Payouts Enabled ').waitFor();
  await screenshot(page, 'payments-returned.png');
  // The welcome goes after five seconds.
  await page.getByText('Welcome back from Stripe!').waitFor({ state: 'detached', timeout: 8000 });
  assert.equal(page.url().includes('stripe_'), false);
  const status = await sandbox.api('GET', `/stripe/connect/status/${PIXEL_FORGE}`, undefined, await apiTokenOf(sandbox, demoAccounts.creator));
  assert.equal(status.body.status.onboardingComplete, true);
});

browserTest('an expired onboarding link and addresses off the payment service are told, not followed', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/payments?stripe_refresh=true');
  await page.getByText('Stripe onboarding link expired. Click below to try again.').waitFor();
  await page.waitForURL((url) => url.pathname === '/app/admin/payments' && url.search === '');
  await switchTo(page, 'Pixel Forge');

  for (const onboardingUrl of ['http://connect.pay.localhost/onboarding/x', 'https://connect.pay.localhost.evil.test/onboarding/x', 'javascript:alert(1)']) {
    await page.route('**/api/stripe/connect/onboarding/**', (route) => route.fulfill({ json: { success: true, onboardingUrl } }), { times: 1 });
    await page.getByRole('button', { name: 'Connect with Stripe' }).click();
    await page.getByText('Failed to start Stripe onboarding').waitFor();
    assert.equal(new URL(page.url()).pathname, '/app/admin/payments');
    await page.locator('.alert.error button.close').click();
  }
  await screenshot(page, 'payments-onboarding-refused.png');
});

browserTest('an unfinished account asks to finish setting up; verification still pending asks for it on the connected page', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, 'nora@nestwick.test', '/app/admin/payments');
  await page.locator('app-community-switcher .current .name', { hasText: 'Trail Runners Club' }).waitFor();
  await page.getByText('Finish Setting Up Stripe').waitFor();
  await screenshot(page, 'payments-unfinished.png');
  await page.getByRole('button', { name: 'Continue Stripe Setup' }).click();
  await page.waitForURL((url) => url.hostname.endsWith('pay.localhost'));
  await page.getByRole('button', { name: 'Complete with verification pending' }).click();
  await page.getByText('Additional Verification Required').waitFor();
  await page.getByText('Charges Pending').waitFor();
  await page.getByRole('button', { name: 'Complete Verification' }).waitFor();
  await screenshot(page, 'payments-verification.png');
});
