import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

browserTest('the link page: a stored javascript link refused on save and never followed; the middle of three removed sends 0 and 1; /links/nope unavailable', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/linktree');
  const rows = page.locator('app-linktree .link-row');
  await rows.nth(3).waitFor();
  assert.deepEqual(await rows.locator('input.title').evaluateAll((inputs) => inputs.map((input) => (input as HTMLInputElement).value)), [
    'Free Market Newsletter',
    'YouTube Channel',
    'Email Caleb',
    'Old Promo',
  ]);
  await page.locator('app-linktree .public-url', { hasText: 'https://nestwick.com/links/market-minds' }).waitFor();
  await page.getByRole('button', { name: 'Save Changes' }).click();
  await page.getByRole('alert').getByText('Link 4 ("Old Promo"): the address must start with http://, https:// or mailto:').waitFor();
  await screenshot(page, 'linktree-editor.png');

  const visitor = await page.context().newPage();
  await visitor.setViewportSize({ width: 390, height: 844 });
  await visitor.goto(`${sandbox.baseUrl}/links/market-minds`);
  await visitor.getByRole('heading', { name: 'Market Minds' }).waitFor();
  assert.equal(await visitor.title(), 'Market Minds Links');
  const newsletter = visitor.getByRole('link', { name: 'Free Market Newsletter' });
  assert.deepEqual([await newsletter.getAttribute('target'), await newsletter.getAttribute('rel')], ['_blank', 'noopener noreferrer']);
  assert.equal(await visitor.getByRole('link', { name: 'Join Market Minds' }).getAttribute('href'), '/c/market-minds');
  assert.equal(await visitor.getByRole('link', { name: 'Old Promo' }).count(), 0, 'the script address is no link');
  await visitor.getByText('Old Promo').click();
  assert.equal(visitor.url(), `${sandbox.baseUrl}/links/market-minds`);
  await screenshot(visitor, 'linktree-public.png');
  await visitor.goto(`${sandbox.baseUrl}/links/nope`);
  await visitor.getByText('This link tree is not available.').waitFor();
  await visitor.close();

  await rows.nth(3).getByRole('button', { name: 'Remove link' }).click();
  await rows.nth(1).getByRole('button', { name: 'Remove link' }).click();
  const sent = page.waitForRequest((request) => request.method() === 'PUT' && request.url().endsWith(`/community/${MARKET_MINDS}/linktree`));
  await page.getByRole('button', { name: 'Save Changes' }).click();
  const body = (await sent).postDataJSON();
  assert.deepEqual(
    body.links.map((link: { title: string; sortOrder: number }) => [link.title, link.sortOrder]),
    [
      ['Free Market Newsletter', 0],
      ['Email Caleb', 1],
    ],
  );
  await page.getByText('Saved!').waitFor();
  await page.locator('input[name="backgroundColor"]').fill('#zzzzzz');
  await page.getByRole('button', { name: 'Save Changes' }).click();
  await page.getByRole('alert').getByText('Background color must be "#" followed by six hexadecimal digits').waitFor();
});

browserTest('affiliates: only the requested payout offers Approve, which pays it; a 51 % commission is refused with its reason', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/affiliates');
  await page.locator('.stat', { hasText: 'Pending Payouts' }).getByText('$3.80').waitFor();
  await page.locator('input[name="commissionPercent"]').fill('51');
  await page.getByRole('button', { name: 'Save Settings' }).click();
  await page.getByRole('alert').getByText('Commission percentage must be a whole number from 1 to 50 %').waitFor();

  await page.getByRole('tab', { name: 'Payouts' }).click();
  const rows = page.locator('app-affiliates .payout-row');
  await rows.nth(2).waitFor();
  assert.equal(await page.getByRole('button', { name: 'Approve' }).count(), 1, 'buttons only for the requested one');
  const sam = rows.filter({ hasText: 'Sam' });
  await sam.getByText('requested').waitFor();
  await screenshot(page, 'affiliates-payouts.png');
  await sam.getByRole('button', { name: 'Approve' }).click();
  await sam.getByText('paid').waitFor();
  assert.equal(await page.getByRole('button', { name: 'Approve' }).count(), 0);
  await page.locator('.stat', { hasText: 'Pending Payouts' }).getByText('$0.00').waitFor();
});
