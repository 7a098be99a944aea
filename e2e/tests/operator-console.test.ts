import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, demoPassword, type SandboxProcess } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const PAYOUT_TICKET = 'ab000000-0000-4000-8000-000000000001';
const DARK_MODE_REQUEST = 'ac000000-0000-4000-8000-000000000001';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

/** A second tab of the same browser, signed in as someone else (the tabs share local storage). */
async function openAs(page: Page, sandbox: SandboxProcess, email: string, path: string): Promise<Page> {
  const other = await page.context().newPage();
  other.setDefaultTimeout(15_000);
  await openSignedIn(other, sandbox, email, path);
  return other;
}

function calls(apiCalls: string[], call: string): number {
  return apiCalls.filter((entry) => entry === call).length;
}

browserTest('the operator edits a limit and a member switch, reads a hostile post safely and adds an onboarding community once', async ({ sandbox, page, apiCalls }) => {
  await openSignedIn(page, sandbox, demoAccounts.operator, '/master-admin');
  await page.getByRole('heading', { name: 'Platform Dashboard' }).waitFor();
  for (const card of ['Total Users', 'Communities', 'Community Posts', 'Blog Posts', 'Paid Members']) await page.locator('.card', { hasText: card }).waitFor();
  await page.locator('.card', { hasText: 'Total Users' }).getByText(/^\+\d+ this month$/).waitFor();
  await screenshot(page, 'console-dashboard.png');

  await page.getByRole('link', { name: 'Communities', exact: true }).click();
  await page.locator('app-master-admin-communities tbody tr').first().waitFor();
  await page.getByRole('searchbox', { name: 'Search communities' }).fill('MARKET');
  await page.getByRole('searchbox', { name: 'Search communities' }).press('Enter');
  await page.waitForFunction(() => document.querySelectorAll('app-master-admin-communities tbody tr').length === 1);
  await screenshot(page, 'console-communities.png');

  await page.getByRole('button', { name: 'Edit the daily email limit of Market Minds' }).click();
  const limit = page.getByRole('spinbutton', { name: 'Daily email limit of Market Minds' });
  await limit.fill('-1');
  await limit.press('Enter');
  await page.getByText('Enter a whole number from 0 to 1000.').waitFor();
  assert.equal(calls(apiCalls, `PUT /api/master-admin/communities/${MARKET_MINDS}/email-limit`), 0, '-1 is not sent');
  assert.ok(await limit.isVisible(), 'the editor stays open');
  await limit.fill('2');
  const saved = page.waitForResponse((response) => response.url().endsWith('/email-limit'));
  await limit.press('Enter');
  assert.equal((await saved).status(), 200);
  await page.getByRole('button', { name: 'Edit the daily email limit of Market Minds' }).filter({ hasText: '2/2' }).waitFor();

  await page.locator('app-master-admin-communities tbody tr', { hasText: 'Market Minds' }).locator('td').nth(2).click();
  await page.getByRole('heading', { name: 'Market Minds' }).waitFor();
  await page.getByRole('searchbox', { name: 'Search members' }).fill('member@nestwick');
  await page.getByRole('searchbox', { name: 'Search members' }).press('Enter');
  const mia = page.locator('app-master-admin-community-members tbody tr', { hasText: demoAccounts.member });
  await page.waitForFunction(() => document.querySelectorAll('app-master-admin-community-members tbody tr').length === 1);
  const postSwitch = mia.getByRole('switch', { name: 'Post emails for Mia Fischer' });
  assert.equal(await postSwitch.isChecked(), true);
  const switched = page.waitForResponse((response) => response.url().endsWith('/email-preferences'));
  await postSwitch.click();
  assert.equal((await switched).status(), 200);
  await page.waitForFunction(() => !(document.querySelector('[aria-label="Post emails for Mia Fischer"]') as HTMLInputElement).checked);
  const miaId = (await sandbox.api('POST', '/auth/login', { email: demoAccounts.member, password: demoPassword })).body.user.id;
  await sandbox.api('POST', '/test-control/route-fault', { method: 'PUT', path: `/master-admin/communities/${MARKET_MINDS}/members/${miaId}/email-preferences`, status: 500, times: 1 });
  const eventSwitch = mia.getByRole('switch', { name: 'Event emails for Mia Fischer' });
  const refused = page.waitForResponse((response) => response.url().endsWith('/email-preferences'));
  await eventSwitch.click();
  assert.equal((await refused).status(), 500);
  await page.getByRole('alert').filter({ hasText: 'Simulated failure (500)' }).waitFor();
  assert.equal(await eventSwitch.isChecked(), true, 'a refused switch shows the stored value');
  await screenshot(page, 'console-members.png');

  await page.getByRole('link', { name: 'Communities' }).first().click();
  await page.locator('app-master-admin-communities tbody tr', { hasText: 'Market Minds' }).getByRole('button', { name: 'Content' }).click();
  await page.getByRole('tab', { name: 'Posts' }).waitFor();
  await page.getByRole('searchbox', { name: 'Search posts' }).fill('Imported');
  await page.getByRole('searchbox', { name: 'Search posts' }).press('Enter');
  await page.getByRole('button', { name: 'Imported: Quarterly Newsletter' }).click();
  const dialog = page.getByRole('dialog');
  await dialog.locator('.rich-content', { hasText: 'Rates held steady this quarter.' }).waitFor();
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => (window as unknown as { __hostileRan?: boolean }).__hostileRan), undefined, 'no script of the post ran');
  assert.equal(await dialog.locator('img[onerror]').count(), 0);
  await screenshot(page, 'console-content-dialog.png');
  await page.mouse.click(5, 795);
  await dialog.waitFor({ state: 'detached' });
  await page.getByRole('tab', { name: 'Events' }).click();
  await page.locator('app-master-admin-community-content tbody tr').first().waitFor();
  await page.getByRole('tab', { name: 'Posts' }).click();
  await page.getByRole('tab', { name: 'Events' }).click();
  assert.equal(calls(apiCalls, `GET /api/master-admin/communities/${MARKET_MINDS}/events`), 1, 'each tab loads once');

  await page.getByRole('link', { name: 'Onboarding' }).click();
  await page.locator('.rows li', { hasText: 'Market Minds' }).waitFor();
  const search = page.getByRole('searchbox', { name: 'Search communities to add' });
  await search.fill('market');
  await search.press('Enter');
  await page.getByText('No matching communities found (or all matches are already selected).').waitFor();
  await search.fill('pixel');
  await search.press('Enter');
  await page.getByRole('button', { name: 'Add Pixel Forge' }).click();
  await page.getByRole('status').filter({ hasText: 'Saved' }).waitFor();
  await page.getByText('No matching communities found (or all matches are already selected).').waitFor();
  assert.equal(calls(apiCalls, 'PUT /api/master-admin/onboarding-communities'), 1);
  await page.getByRole('status').filter({ hasText: 'Saved' }).waitFor({ state: 'detached' });

  const caleb = await openAs(page, sandbox, demoAccounts.creator, '/app/admin/email-members');
  await caleb.locator('.card', { hasText: 'Daily Limit' }).getByText('2', { exact: true }).waitFor();
  await caleb.close();
  const member = await openAs(page, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}/preferences`);
  await member.getByRole('heading', { name: 'Notification Settings' }).waitFor();
  await member.waitForFunction(() => document.querySelector('[role="switch"]')?.getAttribute('aria-checked') === 'false');
  assert.equal(await member.getByRole('switch', { name: 'Post Emails' }).getAttribute('aria-checked'), 'false');
  assert.equal(await member.getByRole('switch', { name: 'Event Emails' }).getAttribute('aria-checked'), 'true');
});
