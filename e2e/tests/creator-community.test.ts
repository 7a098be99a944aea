import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, demoPassword, type SandboxProcess } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const PIXEL_FORGE = 'c0000000-0000-4000-8000-000000000002';
const PRIYA = 'priya@nestwick.test';
const DESCRIPTION =
  'Weekly option trades explained step by step: sizing, risk and the patience it takes. Members share their plans and review them together.';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

async function tokenOf(sandbox: SandboxProcess, email: string): Promise<string> {
  const answer = await sandbox.api('POST', '/auth/login', { email, password: demoPassword });
  assert.equal(answer.status, 200);
  return String(answer.body.token);
}

function dollars(amount: number): string {
  return `$${Math.round(amount).toLocaleString('en-US')}`;
}

async function metricValue(page: Page, label: string): Promise<string> {
  const card = page.locator('.metric').filter({ has: page.locator('.metric-label', { hasText: label }) });
  return ((await card.locator('.metric-value').textContent()) ?? '').trim();
}

browserTest('Mia creates her first community: every error at once, one request for a double click, the overlay, then its dashboard', async ({ sandbox, page, apiCalls }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await page.getByRole('button', { name: 'Create A Community' }).click();
  await page.waitForURL((url) => url.pathname === '/app/admin/create-community');
  await page.getByRole('button', { name: 'Launch My Community' }).click();
  for (const error of [
    'Your community needs a name!',
    'Please select a community type',
    'Tell the world what your community is about!',
    'You must agree to the Creator Agreement to create a community.',
  ]) {
    await page.getByText(error).waitFor();
  }
  await page.locator('input[name="name"]').fill('Op');
  await page.getByRole('button', { name: 'Launch My Community' }).click();
  await page.getByText('Name must be at least 3 characters').waitFor();
  await screenshot(page, 'create-community-errors.png');

  await page.locator('input[name="name"]').fill('Options Desk');
  await page.locator('select[name="category"]').selectOption('Finance & Investing');
  await page.locator('textarea[name="description"]').fill(DESCRIPTION);
  await page.locator('input[name="agreement"]').check();
  await sandbox.api('POST', '/test-control/route-fault', { method: 'POST', path: '/community', delayMs: 600, times: 1 });
  await page.getByRole('button', { name: 'Launch My Community' }).dblclick();
  await page.getByText('Your Community Is Live!').waitFor();
  await screenshot(page, 'create-community-live.png');
  assert.equal(apiCalls.filter((call) => call === 'POST /api/community').length, 1);

  await page.waitForURL((url) => url.pathname === '/app/admin/dashboard');
  await page.locator('app-community-switcher .current .name', { hasText: 'Options Desk' }).waitFor();
  await page.locator('.metric').first().waitFor();
  assert.equal(await metricValue(page, 'Total Members'), '1');
  assert.equal(await metricValue(page, 'MRR'), '$0');
});

browserTest('the dashboard shows the records: cards and bars equal the sandbox figures, Pixel Forge draws 3-pixel bars, quick switches end on the last', async ({ sandbox, page }) => {
  const session = await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/dashboard');
  const figures = await sandbox.api('GET', `/community/${MARKET_MINDS}/dashboard`, undefined, session.token);
  assert.equal(figures.status, 200);
  const dashboard = figures.body.dashboard;
  await page.locator('app-community-switcher .current .name', { hasText: 'Market Minds' }).waitFor();
  await page.locator('.metric').first().waitFor();
  assert.equal(await metricValue(page, 'MRR'), dollars(dashboard.mrr));
  assert.equal(await metricValue(page, 'Total Members'), String(dashboard.totalMembers));
  assert.ok(dashboard.mrr > 0 && dashboard.totalMembers > 40, 'Market Minds has paying members and history');
  const lastMonth = dashboard.memberGrowthByMonth.at(-1);
  await page.locator(`.bar-column[aria-label="${lastMonth.month}: ${lastMonth.value}"]`).last().waitFor();
  await screenshot(page, 'dashboard-market-minds.png');

  const switchTo = async (name: string) => {
    await page.locator('app-community-switcher .current').click();
    await page.locator('app-community-switcher .entry', { hasText: name }).first().click();
  };
  await switchTo('Pixel Forge');
  await page.locator('app-community-switcher .current .name', { hasText: 'Pixel Forge' }).waitFor();
  await page.locator('.metric').first().waitFor();
  const heights = await page.locator('.bar.revenue').evaluateAll((bars) => bars.map((bar) => (bar as HTMLElement).style.height));
  assert.deepEqual(heights, Array(6).fill('3px'));
  assert.equal(await metricValue(page, 'MRR'), '$0');
  await screenshot(page, 'dashboard-pixel-forge.png');

  // Pixel Forge's figures answer late; the page must end on Market Minds, chosen after it.
  await sandbox.api('POST', '/test-control/route-fault', { method: 'GET', path: `/community/${MARKET_MINDS}/dashboard`, delayMs: 300, times: 1 });
  await sandbox.api('POST', '/test-control/route-fault', { method: 'GET', path: `/community/${PIXEL_FORGE}/dashboard`, delayMs: 1200, times: 1 });
  await switchTo('Market Minds');
  await switchTo('Pixel Forge');
  await switchTo('Market Minds');
  await page.waitForTimeout(1800);
  assert.equal(await metricValue(page, 'Total Members'), String(dashboard.totalMembers));
  assert.equal(await metricValue(page, 'MRR'), dollars(dashboard.mrr));

  await page.setViewportSize({ width: 700, height: 800 });
  await page.locator('.metric').first().waitFor();
  await screenshot(page, 'dashboard-700.png');
});

browserTest('who administers nothing is turned away: the page sends Mia to /app, and the sandbox refuses her and Priya everything on Market Minds', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app/admin/settings');
  await page.waitForURL((url) => url.pathname === '/app');

  const creator = await tokenOf(sandbox, demoAccounts.creator);
  const before = await sandbox.api('GET', '/community/mine', undefined, creator);
  const body = { name: 'Taken Over', description: DESCRIPTION, commentsEnabled: true, defaultTheme: 'dark' };
  for (const email of [demoAccounts.member, PRIYA]) {
    const token = await tokenOf(sandbox, email);
    const base = `/community/${MARKET_MINDS}`;
    const answers = await Promise.all([
      sandbox.api('PUT', `${base}/settings`, body, token),
      sandbox.api('DELETE', `${base}/banner`, undefined, token),
      sandbox.api('GET', `${base}/custom-domain-status`, undefined, token),
      sandbox.api('GET', `${base}/dashboard`, undefined, token),
      sandbox.api('GET', base, undefined, token),
      ...['icon', 'banner'].map(async (kind) => {
        const form = new FormData();
        form.append('file', new Blob([new Uint8Array(64)], { type: 'image/png' }), 'x.png');
        const response = await fetch(`${sandbox.baseUrl}/api${base}/${kind}`, { method: 'POST', headers: { authorization: `Bearer ${token}` }, body: form });
        return { status: response.status, body: (await response.json()) as Record<string, unknown> };
      }),
    ]);
    for (const answer of answers) {
      assert.equal(answer.status, 403, `${email}: ${JSON.stringify(answer.body)}`);
      assert.equal(typeof answer.body.message, 'string');
    }
  }
  const after = await sandbox.api('GET', '/community/mine', undefined, creator);
  assert.deepEqual(after.body, before.body);
});
