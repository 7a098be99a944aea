import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { apiTokenOf, openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
/** The demo's open dispute over a charge of the cancelled subscriber: product not received. */
const NEEDS_RESPONSE = 'f7000000-0000-4000-8000-000000000001';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

browserTest('the creator filters open disputes, opens one in the test dashboard beside the app, and sees it won once closed', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  const session = await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/disputes');
  const listed = await sandbox.api('GET', `/community/${MARKET_MINDS}/disputes?openOnly=false&page=1&pageSize=50`, undefined, session.token);
  const { openCount, totalCount } = listed.body as { openCount: number; totalCount: number };
  assert.ok(openCount > 0 && totalCount > openCount, `the demo has open and closed disputes: ${openCount} of ${totalCount}`);

  const list = page.locator('app-disputes');
  await list.locator('tbody tr').first().waitFor();
  await list.locator('.counter', { hasText: 'open' }).getByText(String(openCount), { exact: true }).waitFor();
  await list.locator('.counter', { hasText: 'total' }).getByText(String(totalCount), { exact: true }).waitFor();
  await list.getByText(`of ${totalCount}`).waitFor();

  await list.getByLabel('Show only open disputes').check();
  await list.getByText(`Showing 1–${openCount} of ${openCount}`).waitFor();
  assert.equal(await list.locator('tbody tr').count(), openCount);
  await screenshot(page, 'disputes-open-only.png');

  const row = list.locator('tbody tr', { hasText: 'product not received' });
  // The row's link takes the keyboard there.
  await row.locator('a').focus();
  await page.keyboard.press('Enter');
  await page.waitForURL((url) => url.pathname === `/app/admin/disputes/${NEEDS_RESPONSE}`);

  const detail = page.locator('app-dispute-detail');
  await detail.getByText('Evidence due ').first().waitFor();
  await detail.getByText('Submit evidence via your Stripe dashboard before this date or the dispute will default against you.').waitFor();
  const shown = await sandbox.api('GET', `/community/${MARKET_MINDS}/disputes/${NEEDS_RESPONSE}`, undefined, session.token);
  const chargeId = String(shown.body.dispute.stripeChargeId);
  const testCharge = `${sandbox.baseUrl}/payment-dashboard/test/payments/${encodeURIComponent(chargeId)}`;
  for (const label of ['Open in Stripe →', 'Open in Stripe dashboard →']) {
    assert.equal(await detail.getByRole('link', { name: label }).getAttribute('href'), testCharge);
  }
  await detail.getByText('What to do').waitFor();
  await screenshot(page, 'dispute-detail-open.png');

  const popup = page.waitForEvent('popup');
  await detail.getByRole('link', { name: 'Open in Stripe →' }).click();
  const dashboard = await popup;
  await dashboard.waitForLoadState('domcontentloaded');
  assert.equal(dashboard.url(), testCharge);
  await dashboard.close();
  assert.equal(new URL(page.url()).pathname, `/app/admin/disputes/${NEEDS_RESPONSE}`, 'the app window stays where it was');

  const closed = await sandbox.api('POST', `/test-control/disputes/${NEEDS_RESPONSE}/status`, { status: 'Won' });
  assert.equal(closed.status, 200, JSON.stringify(closed.body));
  await page.reload();
  await detail.locator('.nw-tone-badge', { hasText: /^Won$/ }).waitFor();
  await detail.getByText(' · Resolved ').waitFor();
  assert.equal(await detail.getByText('What to do').count(), 0);
  assert.equal(await detail.getByRole('link', { name: 'Open in Stripe →' }).count(), 0);
  await screenshot(page, 'dispute-detail-won.png');

  await detail.getByRole('button', { name: 'Back to disputes' }).click();
  await page.waitForURL((url) => url.pathname === '/app/admin/disputes');
  await list.locator('tbody tr', { hasText: 'product not received' }).locator('.nw-tone-badge', { hasText: /^Won$/ }).waitFor();
});

browserTest('Mia, a plain member of Market Minds, is refused its disputes list and a dispute', async ({ sandbox }) => {
  const token = await apiTokenOf(sandbox, demoAccounts.member);
  const answers = await Promise.all([
    sandbox.api('GET', `/community/${MARKET_MINDS}/disputes?openOnly=false&page=1&pageSize=10`, undefined, token),
    sandbox.api('GET', `/community/${MARKET_MINDS}/disputes/${NEEDS_RESPONSE}`, undefined, token),
  ]);
  for (const answer of answers) assert.equal(answer.status, 403, JSON.stringify(answer.body));
});
