import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const PIXEL_FORGE = 'c0000000-0000-4000-8000-000000000002';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

browserTest('a visitor through an invitation link: the code is kept, the address cleaned, and joining leads to registration with both', async ({ sandbox, page }) => {
  await page.goto(`${sandbox.baseUrl}/c/market-minds?ref=MIA1`);
  await page.locator('app-community-hero h1', { hasText: 'Market Minds' }).waitFor();
  await page.waitForURL((url) => url.pathname === '/c/market-minds' && url.search === '');
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('ref_market-minds') ?? 'null'));
  assert.equal(stored?.code, 'MIA1');
  assert.equal(await page.title(), 'Market Minds - Nestwick');
  const structured = await page.evaluate(() => JSON.parse(document.getElementById('community-structured-data')?.textContent ?? '{}'));
  assert.equal(structured['@type'], 'Organization');
  await screenshot(page, 'community-public-visitor.png');

  await page.locator('app-community-hero').getByRole('button', { name: 'Join for Free' }).click();
  await page.waitForURL((url) => url.pathname === '/register');
  const query = new URL(page.url()).searchParams;
  assert.deepEqual([query.get('community'), query.get('ref')], ['market-minds', 'MIA1']);
});

browserTest('the public page pinned to its plans; a narrow window', async ({ sandbox, page }) => {
  await page.goto(`${sandbox.baseUrl}/c/market-minds?tab=membership`);
  await page.getByRole('heading', { name: 'Choose Your Plan' }).waitFor();
  await page.waitForURL((url) => url.search === '');
  await screenshot(page, 'community-public-membership.png');
  await page.setViewportSize({ width: 700, height: 800 });
  await page.getByRole('heading', { name: 'Choose Your Plan' }).waitFor();
  await screenshot(page, 'community-public-700.png');
});

browserTest('a member on the public page lands on the member home, also with an expired token; pinned to the plans she stays', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/c/market-minds');
  await page.waitForURL((url) => url.pathname === `/app/community/${MARKET_MINDS}`);
  await page.locator('app-community-home app-community-hero h1', { hasText: 'Market Minds' }).waitFor();

  // The member home is left first: a renewal it started while being unloaded would spend the
  // refresh token that the next document needs.
  await page.goto('about:blank');
  await sandbox.api('POST', '/test-control/expire-tokens', { email: demoAccounts.member });
  await page.goto(`${sandbox.baseUrl}/c/market-minds`);
  await page.waitForURL((url) => url.pathname === `/app/community/${MARKET_MINDS}`);

  await page.goto(`${sandbox.baseUrl}/c/market-minds?tab=membership`);
  await page.getByRole('heading', { name: 'Choose Your Plan' }).waitFor();
  await page.waitForTimeout(500);
  assert.equal(new URL(page.url()).pathname, '/c/market-minds');
});

browserTest('joining from the public page sends one request however often it is clicked, then opens the member home', async ({ sandbox, page, apiCalls }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/c/pixel-forge');
  const join = page.locator('app-community-hero').getByRole('button', { name: 'Join for Free' });
  await join.waitFor();
  await sandbox.api('POST', '/test-control/route-fault', { method: 'POST', path: `/community/${PIXEL_FORGE}/join`, delayMs: 800, times: 1 });
  await join.dblclick();
  await join.click({ timeout: 1000 }).catch(() => undefined);
  await page.waitForURL((url) => url.pathname === `/app/community/${PIXEL_FORGE}`);
  assert.equal(apiCalls.filter((call) => call === `POST /api/community/${PIXEL_FORGE}/join`).length, 1);
});
