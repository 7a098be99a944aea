import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { apiTokenOf, openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const INDIE_SOUND_LAB = 'c0000000-0000-4000-8000-000000000004';
const PRIYA = 'priya@nestwick.test';
const SAM = 'sam@nestwick.test';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

function rowOf(page: Page, email: string) {
  return page.locator('app-members tbody tr', { has: page.locator('.email', { hasText: email }) });
}

async function searchFor(page: Page, text: string): Promise<void> {
  await page.locator('input[name="search"]').fill(text);
  await page.locator('input[name="search"]').press('Enter');
}

browserTest('the creator filters members, makes Priya admin, cancels Sam\'s subscription, blocks and unblocks, and exports the list', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/members');
  const paidCard = page.locator('.stat', { hasText: 'Paid Members' });
  await paidCard.waitFor();
  await page.locator('app-members tbody tr').first().waitFor();
  await paidCard.click();
  await page.getByText('Showing paid members').waitFor();
  await screenshot(page, 'members-filter.png');
  await paidCard.click();
  await page.getByText('Showing paid members').waitFor({ state: 'detached' });

  await searchFor(page, 'priya');
  const priya = rowOf(page, PRIYA);
  await priya.getByRole('button', { name: 'Manage' }).click();
  const dialog = page.locator('app-member-manage-dialog');
  await dialog.locator('select[name="role"]').selectOption('2');
  await screenshot(page, 'members-manage-member.png');
  await dialog.getByRole('button', { name: 'Save Changes' }).click();
  await dialog.waitFor({ state: 'detached' });
  await priya.locator('.nw-tone-badge', { hasText: 'Admin' }).waitFor();

  await searchFor(page, 'sam@');
  const sam = rowOf(page, SAM);
  await sam.getByRole('button', { name: 'Manage' }).click();
  await dialog.getByRole('button', { name: 'Cancel Subscription' }).click();
  await dialog.getByRole('button', { name: 'Yes, Cancel' }).click();
  await dialog.getByText('Cancels at end of period (').waitFor();
  await screenshot(page, 'members-manage-paid.png');
  await dialog.getByRole('button', { name: 'Close' }).click();

  await sam.getByRole('button', { name: 'Manage' }).click();
  await dialog.getByRole('button', { name: 'Block', exact: true }).click();
  await page.getByRole('alertdialog').getByRole('button', { name: 'Block Member' }).click();
  await dialog.waitFor({ state: 'detached' });
  await searchFor(page, '');
  await page.locator('.stat', { hasText: 'Blocked' }).click();
  await page.getByText('Showing blocked members').waitFor();
  await rowOf(page, SAM).waitFor();
  await rowOf(page, SAM).getByRole('button', { name: 'Manage' }).click();
  await dialog.getByText('Unblock Member').first().waitFor();
  await screenshot(page, 'members-manage-blocked.png');
  await dialog.getByRole('button', { name: 'Unblock', exact: true }).click();
  await page.getByRole('alertdialog').getByRole('button', { name: 'Unblock Member' }).click();
  await dialog.waitFor({ state: 'detached' });
  await rowOf(page, SAM).waitFor({ state: 'detached' });

  // Sam's revenue lists what he paid.
  await page.locator('.stat', { hasText: 'Blocked' }).click();
  await page.getByText('Showing blocked members').waitFor({ state: 'detached' });
  await searchFor(page, 'sam@');
  await rowOf(page, SAM).locator('button.revenue').click();
  const revenue = page.locator('.revenue-panel');
  await revenue.locator('.payments li').first().waitFor();
  await revenue.getByText('Total Revenue').waitFor();
  await screenshot(page, 'members-revenue.png');
  await revenue.getByRole('button', { name: 'Close' }).click();
  await revenue.waitFor({ state: 'detached' });
  await searchFor(page, '');

  await page.locator('app-members tbody tr').first().waitFor();
  const download = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Export CSV' }).click();
  const file = await download;
  assert.equal(file.suggestedFilename(), `members-${new Date().toISOString().slice(0, 10)}.csv`);
  const csv = readFileSync((await file.path())!, 'utf8');
  assert.ok(csv.startsWith('\uFEFF'));
  assert.ok(csv.includes(PRIYA) && csv.includes(SAM));
  const shownTotal = Number((await page.locator('.stat', { hasText: 'Total Members' }).locator('strong').textContent()) ?? 0);
  assert.equal(csv.trim().split(/\r?\n/).length - 1, shownTotal);

  await page.locator('app-members tbody tr').first().waitFor();
  await page.setViewportSize({ width: 700, height: 800 });
  await screenshot(page, 'members-700.png');
});

browserTest('members refusals: Mia and Priya get 403 on Market Minds, a membership id under another community is unknown, the owner cannot be blocked', async ({ sandbox }) => {
  const creator = await apiTokenOf(sandbox, demoAccounts.creator);
  const listed = await sandbox.api('GET', `/community/${MARKET_MINDS}/members?page=1&pageSize=100`, undefined, creator);
  assert.equal(listed.status, 200);
  const owner = listed.body.members.find((entry: { role: number }) => entry.role === 3);
  const someone = listed.body.members.find((entry: { role: number }) => entry.role === 0);
  for (const email of [demoAccounts.member, PRIYA]) {
    const token = await apiTokenOf(sandbox, email);
    const base = `/community/${MARKET_MINDS}/members`;
    const answers = await Promise.all([
      sandbox.api('GET', `${base}?page=1&pageSize=10`, undefined, token),
      sandbox.api('GET', `${base}/${someone.id}`, undefined, token),
      sandbox.api('PUT', `${base}/${someone.id}`, { role: 2 }, token),
      sandbox.api('POST', `${base}/${someone.id}/block`, {}, token),
      sandbox.api('GET', `${base}/${someone.id}/revenue`, undefined, token),
      sandbox.api('GET', `${base}/export`, undefined, token),
    ]);
    for (const answer of answers) assert.equal(answer.status, 403, `${email}: ${JSON.stringify(answer.body)}`);
  }
  const priya = await apiTokenOf(sandbox, PRIYA);
  const across = await sandbox.api('GET', `/community/${INDIE_SOUND_LAB}/members/${someone.id}`, undefined, priya);
  assert.equal(across.status, 404);
  const ownerBlock = await sandbox.api('POST', `/community/${MARKET_MINDS}/members/${owner.id}/block`, {}, creator);
  assert.equal(ownerBlock.status, 403);
});
