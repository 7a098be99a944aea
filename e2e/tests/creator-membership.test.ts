import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { apiTokenOf, openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const COURSE = 'Reading Financial Statements';
const FREE_POST = 'Welcome to Market Minds';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

const card = (page: Page, name: string) => page.locator('app-membership .plan-card', { has: page.locator('.plan-name', { hasText: name }) });

browserTest('the Market Minds owner adds a paid tier that lands last, assigns a course to it, sees a free post locked, refuses bad prices, and deletes the tier', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/membership');
  await page.locator('app-membership .plan-card').first().waitFor();
  const before = await page.locator('app-membership .plan-card').count();

  // A new paid tier.
  await page.getByRole('button', { name: '+ Create Tier' }).first().click();
  const form = page.locator('app-plan-form-panel');
  await form.locator('input[name="name"]').fill('Insider Circle');
  await form.locator('textarea[name="description"]').fill('Weekly calls and the archive.');

  // Bad prices first: the form's own text, then the server's.
  await form.locator('input[name="priceMonthly"]').fill('-5');
  await form.getByRole('button', { name: 'Create Tier' }).click();
  await form.getByText('Monthly price must be greater than $0 for paid plans').waitFor();
  await form.locator('input[name="priceMonthly"]').fill('1000000000');
  await form.getByRole('button', { name: 'Create Tier' }).click();
  await form.getByText('priceMonthly must be at most 100000').waitFor();

  await form.locator('input[name="priceMonthly"]').fill('24.5');
  await form.locator('input[name="priceYearly"]').fill('245');
  await form.locator('input[name="trialDays"]').fill('7');
  await form.locator('select[name="badgeLabel"]').selectOption('Best Value');
  await form.locator('input[name="newFeature"]').fill('Weekly call');
  await form.locator('input[name="newFeature"]').press('Enter');
  await form.locator('input[name="newFeature"]').fill('Trade archive');
  await form.getByRole('button', { name: 'Add', exact: true }).click();
  await form.getByText('Trade archive').waitFor();
  await screenshot(page, 'membership-form.png');
  await form.getByRole('button', { name: 'Create Tier' }).click();
  await form.waitFor({ state: 'detached' });

  const cards = page.locator('app-membership .plan-card');
  await cards.nth(before).waitFor();
  assert.equal(await cards.count(), before + 1);
  const insider = cards.last();
  assert.equal((await insider.locator('.plan-name').textContent())?.trim(), 'Insider Circle');
  const shown = (await insider.textContent()) ?? '';
  for (const text of ['$24.50', '/ month', '$245', 'Best Value', 'Active', 'Subscribers', 'MRR', '$0', '✓', 'Weekly call']) assert.ok(shown.includes(text), text);

  // The content panel: a course saved is ticked on reopening; a free post is ticked and locked.
  await insider.getByRole('button', { name: 'Content of Insider Circle' }).click();
  const panel = page.locator('app-plan-content-panel');
  await panel.getByText('Content for Insider Circle').waitFor();
  const course = panel.locator('label.choice', { hasText: COURSE }).locator('input');
  await course.waitFor();
  assert.equal(await course.isChecked(), false);
  await course.check();
  await panel.getByText('1 items selected').waitFor();
  const freePost = panel.locator('label.choice', { hasText: FREE_POST });
  assert.equal(await freePost.locator('input').isChecked(), true);
  assert.equal(await freePost.locator('input').isDisabled(), true);
  assert.ok(((await freePost.textContent()) ?? '').includes('(Free)'));
  await screenshot(page, 'membership-content.png');
  await panel.getByRole('button', { name: 'Save' }).click();
  await panel.waitFor({ state: 'detached' });

  await card(page, 'Insider Circle').getByRole('button', { name: 'Content of Insider Circle' }).click();
  await panel.locator('label.choice', { hasText: COURSE }).waitFor();
  assert.equal(await panel.locator('label.choice', { hasText: COURSE }).locator('input').isChecked(), true);
  assert.equal(await panel.locator('label.choice', { hasText: FREE_POST }).locator('input').isChecked(), true);
  await panel.getByText('1 items selected').waitFor();
  await panel.getByRole('button', { name: 'Cancel' }).click();
  await panel.waitFor({ state: 'detached' });

  // The server agrees: the course is the plan's, the free post is not.
  const token = await apiTokenOf(sandbox, demoAccounts.creator);
  const plans = await sandbox.api('GET', `/community/${MARKET_MINDS}/billing-plans`, undefined, token);
  const created = plans.body.plans.find((plan: { name: string }) => plan.name === 'Insider Circle');
  assert.equal(created.sortOrder, before);
  const content = await sandbox.api('GET', `/community/${MARKET_MINDS}/content-access/plans/${created.id}/content`, undefined, token);
  assert.deepEqual(
    content.body.courses.map((item: { title?: string; name?: string }) => item.title ?? item.name),
    [COURSE],
  );
  assert.equal(content.body.posts.length, 0);

  // Delete in place.
  await card(page, 'Insider Circle').getByRole('button', { name: 'Delete Insider Circle' }).click();
  await card(page, 'Insider Circle').locator('button', { hasText: 'Confirm Delete' }).click();
  await card(page, 'Insider Circle').waitFor({ state: 'detached' });
  assert.equal(await page.locator('app-membership .plan-card').count(), before);

  await page.setViewportSize({ width: 700, height: 800 });
  await screenshot(page, 'membership-700.png');
  await page.getByRole('button', { name: '+ Create Tier' }).first().click();
  await form.locator('input[name="name"]').waitFor();
  await screenshot(page, 'membership-form-700.png');
  await page.keyboard.press('Escape');
  await form.waitFor({ state: 'detached' });
});
