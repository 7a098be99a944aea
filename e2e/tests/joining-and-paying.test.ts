import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const PRO_INVESTOR = 'f1000000-0000-4000-8000-000000000002';
const TRAIL_ELITE = 'f1000000-0000-4000-8000-000000000009';
const MIA_CLUB_MEMBER = 'f2000000-0000-4000-8000-000000000002';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

const rows = (page: Page) => page.locator('app-explore a.community-row');

browserTest('Explore: a late answer for a category left is dropped, and a long category pages in to its count', async ({ sandbox, page }) => {
  const bulk = await sandbox.api('POST', '/test-control/communities/bulk', { category: 'Gaming', count: 45 });
  assert.ok(bulk.status < 300, bulk.body.message);
  await openSignedIn(page, sandbox, demoAccounts.member, '/app/explore');
  await page.locator('app-explore .category-card[data-category="Music"]').waitFor();
  await screenshot(page, 'explore.png');

  await sandbox.api('POST', '/test-control/route-fault', { method: 'GET', path: '/community/browse', delayMs: 1500, times: 1 });
  await page.locator('app-explore .category-card[data-category="Music"]').click();
  await page.locator('app-explore button.clear').click();
  await page.locator('app-explore .category-card[data-category="Technology"]').click();
  await page.waitForTimeout(2000);
  await page.locator('app-explore .category-title h1', { hasText: 'Technology' }).waitFor();
  assert.deepEqual((await rows(page).locator('.community-name').allTextContents()).map((name) => name.trim()), ['Pixel Forge']);
  assert.equal(await page.locator('app-explore').getByText('Indie Sound Lab').count(), 0);

  await page.goto(`${sandbox.baseUrl}/app/explore?category=Gaming`);
  await rows(page).nth(19).waitFor();
  for (const expected of [40, 45]) {
    await rows(page).last().scrollIntoViewIfNeeded();
    await rows(page).nth(expected - 1).waitFor();
  }
  await page.waitForTimeout(500);
  assert.equal(await rows(page).count(), 45);
  await page.locator('app-explore .count-badge', { hasText: '45 communities' }).waitFor();
});

browserTest('the paid journey: sales page, the payment stand-in, the member\'s plan, a trial on the memberships page, cancelled and taken back', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}/upgrade`);
  const plan = page.locator(`app-upgrade li.plan[data-plan="${PRO_INVESTOR}"]`);
  await plan.locator('button.subscribe').waitFor();
  await screenshot(page, 'sales-page.png');
  await plan.locator('button.subscribe').click();
  await page.waitForURL((url) => url.hostname === 'checkout.pay.localhost');
  await page.getByText('Sandbox checkout — no real payment').waitFor();
  await screenshot(page, 'checkout-stand-in.png');
  await page.getByRole('button', { name: 'Pay' }).click();

  await page.getByText('Payment successful! Your subscription is now active.').waitFor();
  await page.locator('app-community-membership-box').getByText('Your Plan').waitFor();

  await page.goto(`${sandbox.baseUrl}/app/memberships`);
  const card = page.locator('[data-subscription]', { hasText: 'Market Minds' });
  await card.locator('.badge', { hasText: 'Trial' }).waitFor();
  await card.locator('button.cancel').click();
  await card.locator('button.confirm-cancel').click();
  await card.locator('.badge', { hasText: 'Canceling' }).waitFor();
  await card.locator('button.reactivate').click();
  await card.locator('.badge', { hasText: 'Trial' }).waitFor();
});

browserTest('a plan changed on the memberships page; leaving the payment page with Cancel changes nothing', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app/memberships');
  const club = page.locator(`[data-subscription="${MIA_CLUB_MEMBER}"]`);
  await club.locator('button.change-plan').click();
  await page.locator(`app-change-plan-panel button.option[data-option="${TRAIL_ELITE}"]`).click();
  await page.locator('app-change-plan-panel').getByRole('button', { name: 'Confirm Change' }).click();
  await club.locator('.plan-name', { hasText: 'Trail Elite' }).waitFor();

  await page.goto(`${sandbox.baseUrl}/app/community/${MARKET_MINDS}/upgrade`);
  await page.locator(`app-upgrade li.plan[data-plan="${PRO_INVESTOR}"] button.subscribe`).click();
  await page.waitForURL((url) => url.hostname === 'checkout.pay.localhost');
  await page.getByRole('button', { name: 'Cancel' }).click();
  await page.getByText('Payment was canceled. You can try again anytime.').waitFor();
  await page.goto(`${sandbox.baseUrl}/app/memberships`);
  await club.waitFor();
  assert.equal(await page.locator('[data-subscription]', { hasText: 'Market Minds' }).count(), 0);
});

browserTest('a member\'s subscriptions in every state, each with the actions its state allows', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.payingMember, '/app/memberships');
  const cards = page.locator('app-memberships article.subscription');
  await cards.nth(3).waitFor();
  await page.waitForTimeout(300);
  await screenshot(page, 'memberships-leo.png');
  const badges = (await cards.locator('.badge').allTextContents()).map((text) => text.trim()).sort();
  assert.deepEqual(badges, ['Canceled', 'Canceling', 'PastDue', 'Trial']);
  assert.equal(await cards.filter({ hasText: 'Payment past due' }).count(), 1);
  assert.equal(await cards.locator('button.reactivate').count(), 1);
  assert.equal(await cards.filter({ has: page.locator('.badge', { hasText: 'Trial' }) }).locator('button.change-plan').count(), 1);
});
