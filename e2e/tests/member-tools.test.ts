import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { expectAccessible } from '../harness/accessibility-check.js';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const TRAIL_RUNNERS = 'c0000000-0000-4000-8000-000000000003';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

const postEmails = (page: Page) => page.getByRole('switch', { name: 'Post Emails' });
const eventEmails = (page: Page) => page.getByRole('switch', { name: 'Event Emails' });

async function checkedState(page: Page, name: 'Post Emails' | 'Event Emails'): Promise<string | null> {
  return page.getByRole('switch', { name }).getAttribute('aria-checked');
}

browserTest('a notification switch stays as chosen after a reload; a refused change flips back', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}/preferences`);
  await page.getByRole('heading', { name: 'Notification Settings' }).waitFor();
  await page.getByText('Choose which email notifications you want to receive from this community.').waitFor();
  assert.equal(await checkedState(page, 'Post Emails'), 'true');

  const saved = page.waitForResponse((response) => response.request().method() === 'PUT' && response.url().endsWith('/email-preferences'));
  await postEmails(page).click();
  assert.equal((await saved).status(), 200);
  assert.equal(await checkedState(page, 'Post Emails'), 'false');
  await page.reload();
  await page.getByRole('heading', { name: 'Notification Settings' }).waitFor();
  await page.waitForFunction(() => document.querySelector('[role="switch"]')?.getAttribute('aria-checked') === 'false');
  assert.deepEqual([await checkedState(page, 'Post Emails'), await checkedState(page, 'Event Emails')], ['false', 'true']);
  await screenshot(page, 'community-preferences.png');
  await expectAccessible(page, 'notification settings');

  await sandbox.api('POST', '/test-control/route-fault', { method: 'PUT', path: `/community/${MARKET_MINDS}/email-preferences`, status: 500, times: 1 });
  const refused = page.waitForResponse((response) => response.request().method() === 'PUT' && response.url().endsWith('/email-preferences'));
  await eventEmails(page).click();
  assert.equal((await refused).status(), 500);
  await page.waitForFunction(() => document.querySelectorAll('[role="switch"]')[1]?.getAttribute('aria-checked') === 'true');
  assert.equal(await checkedState(page, 'Post Emails'), 'false');
  assert.equal(await page.getByRole('alert').count(), 0);
});

browserTest('a failed load of the notification settings offers a retry instead of switches', async ({ sandbox, page, apiCalls }) => {
  await sandbox.api('POST', '/test-control/route-fault', { method: 'GET', path: `/community/${MARKET_MINDS}/email-preferences`, status: 500, times: 1 });
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}/preferences`);
  await page.getByText("Couldn't load your notification settings.").waitFor();
  assert.equal(await page.getByRole('switch').count(), 0);
  await page.getByRole('button', { name: 'Try Again' }).click();
  await postEmails(page).waitFor();
  assert.equal(await checkedState(page, 'Post Emails'), 'true');
  assert.ok(!apiCalls.some((call) => call.startsWith('PUT ') && call.includes('/email-preferences')));
});

browserTest('the referral program: link copied, one payout for a double click, figures reloaded', async ({ sandbox, page, apiCalls }) => {
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: sandbox.baseUrl });
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}`);
  await page.locator('app-community-sidebar').getByRole('link', { name: 'Referral Program' }).click();
  await page.waitForURL((url) => url.pathname === `/app/community/${MARKET_MINDS}/affiliate`);
  await page.getByRole('heading', { name: 'Your Referral Link' }).waitFor();
  const link = await page.getByRole('textbox', { name: 'Your referral link' }).inputValue();
  assert.match(link, /\/c\/market-minds\?ref=[A-Za-z0-9]+$/);
  const stat = (label: string) => page.locator('.stat', { hasText: label }).locator('.stat-value');
  await stat('Referrals').waitFor();
  assert.deepEqual([await stat('Referrals').textContent(), await stat('Conversions').textContent()], ['5', '2']);
  const available = Number((await stat('Available').textContent())!.replace('$', ''));
  assert.ok(available > 5, `available ${available}`);
  const rows = page.locator('tbody tr');
  assert.ok((await rows.count()) >= 4);
  await screenshot(page, 'affiliate-dashboard.png');
  await expectAccessible(page, 'referral program');

  await page.getByRole('button', { name: 'Copy Link' }).click();
  await page.getByRole('button', { name: 'Copied!' }).waitFor();
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
  await page.getByRole('button', { name: 'Copy Link' }).waitFor({ timeout: 4000 });

  await page.getByRole('button', { name: 'Request Payout' }).click();
  const amount = page.getByRole('spinbutton', { name: 'Payout Amount' });
  assert.equal(Number(await amount.inputValue()), available);
  await amount.fill('0');
  assert.equal(await page.getByRole('button', { name: 'Submit Request' }).isDisabled(), true);
  await amount.fill('5');
  await page.getByRole('button', { name: 'Submit Request' }).dblclick();
  await page.getByText('Payout request submitted successfully!').waitFor();
  assert.equal(apiCalls.filter((call) => call === `POST /api/affiliate/${MARKET_MINDS}/request-payout`).length, 1);
  await page.waitForFunction(
    (expected) => document.querySelector('.stat-value.money')?.textContent?.trim() === expected,
    `$${(available - 5).toFixed(2)}`,
  );
});

browserTest('the referral program of Trail Runners is off: only the not-available state', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${TRAIL_RUNNERS}/affiliate`);
  await page.getByRole('heading', { name: 'Referral Program Not Available' }).waitFor();
  await page.getByText('The referral program is not currently enabled for this community.').waitFor();
  assert.equal(await page.getByRole('alert').count(), 0);
  assert.equal(await page.getByRole('button', { name: 'Copy Link' }).count(), 0);
  await screenshot(page, 'affiliate-not-available.png');
});

browserTest('a pick list read clears its sidebar badge, shows P/L, and "Crypto" off hides a whole year', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}`);
  const sidebar = page.locator('app-community-sidebar');
  const listLink = sidebar.getByRole('link', { name: /Core Portfolio/ });
  await listLink.locator('.badge').waitFor();
  await listLink.click();
  await page.waitForURL((url) => /\/app\/community\/[^/]+\/picks\/[^/]+$/.test(url.pathname));
  await page.getByRole('heading', { name: 'Core Portfolio' }).waitFor();
  await listLink.locator('.badge').waitFor({ state: 'detached' });
  await page.getByText('For informational purposes only. Not financial advice.').waitFor();

  // Prices come once; every open card with an entry price then has its P/L in green or red.
  const pnl = page.locator('section[aria-labelledby="open-heading"] .pnl');
  await pnl.first().waitFor();
  for (const text of await pnl.allTextContents()) assert.match(text.trim(), /^[+-]\d+\.\d{2}%$/);
  const short = page.locator('section[aria-labelledby="open-heading"] article', { has: page.locator('app-colour-badge', { hasText: 'SHORT' }) });
  assert.ok((await short.count()) >= 1);
  await short.first().locator('.fact', { hasText: 'SL' }).waitFor();

  const chips = page.locator('.chip');
  const before = await chips.allTextContents();
  assert.ok(before.some((text) => text.includes('Crypto')));
  const years = page.locator('.year-label');
  const yearsBefore = await years.allTextContents();
  assert.equal(yearsBefore.length, 2);
  await chips.filter({ hasText: 'Crypto' }).click();
  // The year of crypto trades alone goes as the filter applies.
  await years.nth(1).waitFor({ state: 'detached' });
  assert.deepEqual(await chips.allTextContents(), before);
  assert.equal((await years.allTextContents()).length, 1);
  assert.equal(await page.locator('section[aria-labelledby="open-heading"] .badge', { hasText: 'Crypto' }).count(), 0);
  await page.locator('.year-toggle').first().click();
  await page.locator('section[aria-labelledby="closed-heading"] article').first().waitFor();
  // Opening the year scrolled the page; the picture shows it from its heading.
  await page.locator('app-stock-pick-list').evaluate((element) => {
    for (let node: Element | null = element; node; node = node.parentElement) node.scrollTop = 0;
  });
  await screenshot(page, 'pick-list-filtered.png');
  await expectAccessible(page, 'pick list');

  // Read on the server too: a new shell shows no badge.
  await page.reload();
  await page.getByRole('heading', { name: 'Core Portfolio' }).waitFor();
  await sidebar.getByRole('link', { name: /Core Portfolio/ }).waitFor();
  assert.equal(await sidebar.getByRole('link', { name: /Core Portfolio/ }).locator('.badge').count(), 0);
});

browserTest("a visitor opens Mia's referral link and registers; her referral count rises", async ({ sandbox, page }) => {
  const login = await sandbox.api('POST', '/auth/login', { email: demoAccounts.member, password: 'E2e-demo-pass-1' });
  const token = String(login.body.token);
  const mine = await sandbox.api('GET', `/affiliate/${MARKET_MINDS}/my-link`, undefined, token);
  assert.equal(mine.body.success, true);
  const link = new URL(String(mine.body.referralLink));
  assert.equal(link.pathname, '/c/market-minds');
  assert.equal(link.searchParams.get('ref'), mine.body.referralCode);
  const before = await sandbox.api('GET', `/affiliate/${MARKET_MINDS}/my-stats`, undefined, token);

  // The link as shared, opened on this sandbox's address.
  await page.goto(`${sandbox.baseUrl}${link.pathname}${link.search}`);
  await page.locator('app-community-hero').getByRole('button', { name: 'Join for Free' }).click();
  await page.waitForURL((url) => url.pathname === '/register');
  await page.locator('input[name="email"]').fill('referred.visitor@example.test');
  await page.locator('input[name="firstName"]').fill('Rita');
  await page.locator('input[name="lastName"]').fill('Referred');
  await page.locator('input[name="password"]').fill('a-good-password');
  await page.locator('input[name="confirmPassword"]').fill('a-good-password');
  await page.locator('input[name="terms"]').check();
  await page.locator('button[type="submit"]').click();
  await page.waitForURL((url) => !url.pathname.startsWith('/register'));

  const after = await sandbox.api('GET', `/affiliate/${MARKET_MINDS}/my-stats`, undefined, token);
  assert.equal(after.body.stats.referralCount, before.body.stats.referralCount + 1);
});
