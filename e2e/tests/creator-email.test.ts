import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, type SandboxProcess } from '../harness/sandbox-process.js';
import { apiTokenOf, openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const PRO_INVESTOR = 'f1000000-0000-4000-8000-000000000002';
const SAM = 'sam@nestwick.test';
const NORA = 'nora@nestwick.test';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

async function mailsTo(sandbox: SandboxProcess, address: string): Promise<{ subject: string; body: string }[]> {
  return (await sandbox.api('GET', `/test-control/emails?to=${encodeURIComponent(address)}`)).body.emails;
}

/** A paid plan bought through the checkout test control, as the payment service would report it. */
async function subscribe(sandbox: SandboxProcess, email: string, planId: string): Promise<void> {
  const token = await apiTokenOf(sandbox, email);
  const started = await sandbox.api('POST', `/stripe/checkout/${MARKET_MINDS}`, { billingPlanId: planId, billingInterval: 'month' }, token);
  assert.equal(started.status, 200, started.body.message);
  const sessionId = /\/pay\/(cs_[0-9a-f]+)$/.exec(String(started.body.checkoutUrl))?.[1];
  assert.ok(sessionId, started.body.checkoutUrl);
  const completed = await sandbox.api('POST', `/test-control/checkout-sessions/${sessionId}/complete`, {});
  assert.equal(completed.status, 200, completed.body.message);
}

async function typeInEditor(page: Page, scope: string, text: string): Promise<void> {
  await page.locator(`${scope} app-rich-editor [contenteditable="true"]`).click();
  await page.keyboard.type(text);
}

browserTest('a tier e-mail reaches the tier\'s member only, and its history detail reads "1 / 1 delivered"', async ({ sandbox, page }) => {
  const creator = await apiTokenOf(sandbox, demoAccounts.creator);
  const plan = await sandbox.api('POST', `/community/${MARKET_MINDS}/billing-plans`, { name: 'Inner Circle', priceMonthly: 49, isFree: false }, creator);
  assert.equal(plan.status, 201, plan.body.message);
  await subscribe(sandbox, SAM, plan.body.plan.id);

  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/email-members');
  await page.locator('app-email-members .history-row').first().waitFor();
  await page.locator('.card', { hasText: 'Sent Today' }).getByText('2', { exact: true }).waitFor();
  await page.locator('.card', { hasText: 'Remaining' }).getByText('available today').waitFor();
  await screenshot(page, 'email-members.png');

  await page.locator('input[name="subject"]').fill('Inner Circle briefing');
  await page.locator('button.send:disabled').waitFor();
  await typeInEditor(page, 'app-email-members', 'Only for the inner circle.');
  await page.locator('button.send:enabled').waitFor();
  await page.getByLabel('Specific Tiers').check();
  await page.locator('button.send:disabled').waitFor();
  await page.getByRole('group', { name: 'Select Tiers' }).getByText('Inner Circle').click();
  assert.deepEqual(
    (await page.getByRole('group', { name: 'Select Tiers' }).locator('label').allInnerTexts()).map((text) => text.replace(/\s+/g, ' ').trim()),
    ['Pro Investor $19/mo', 'Inner Circle $49/mo'],
  );
  await page.locator('button.send:enabled').click();
  await page.locator('.nw-banner.success', { hasText: 'Email broadcast queued successfully!' }).waitFor();
  assert.equal(await page.locator('input[name="subject"]').inputValue(), '', 'the form is cleared');

  await sandbox.api('POST', '/test-control/mail/run', {});
  assert.equal((await mailsTo(sandbox, SAM)).filter((mail) => mail.subject === 'Inner Circle briefing').length, 1);
  assert.equal((await mailsTo(sandbox, demoAccounts.member)).filter((mail) => mail.subject === 'Inner Circle briefing').length, 0);

  await page.reload();
  const row = page.locator('app-email-members .history-row', { hasText: 'Inner Circle briefing' });
  await row.locator('.nw-tone-badge', { hasText: 'Sent' }).waitFor();
  await row.click();
  const dialog = page.getByRole('dialog');
  await dialog.getByText('1 / 1 delivered').waitFor();
  await dialog.locator('.rich-content', { hasText: 'Only for the inner circle.' }).waitFor();
  assert.equal(await dialog.getByText('Failures').count(), 0, 'no failures, no line for them');
  await page.locator('.card', { hasText: 'Sent Today' }).getByText('3', { exact: true }).waitFor();
});

browserTest('the history detail shows a failure count and renders a hostile message without running its script', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/email-members');
  await page.locator('.history-row', { hasText: 'Your Pro Investor watch list' }).click();
  const dialog = page.getByRole('dialog');
  await dialog.getByText('4 / 5 delivered').waitFor();
  await dialog.locator('.failures', { hasText: '1' }).waitFor();
  await dialog.getByRole('button', { name: 'Close' }).click();

  await page.locator('.history-row', { hasText: 'Quarterly notes (imported)' }).click();
  await dialog.getByText('Quarterly notes are out.').waitFor();
  await screenshot(page, 'email-history-detail.png');
  const link = dialog.getByRole('link', { name: 'Read the notes' });
  if ((await link.count()) > 0) {
    const href = (await link.getAttribute('href')) ?? '';
    assert.doesNotMatch(href.replace(/\s/g, ''), /^javascript:/i);
    await link.click({ modifiers: ['Control'] }).catch(() => undefined);
  }
  assert.equal(await dialog.locator('[onerror]').count(), 0);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => (window as unknown as { __hostileRan?: boolean }).__hostileRan), undefined);
});

browserTest('at the daily limit the cards say so and every compose control is off', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, NORA, '/app/admin/email-members');
  await page.getByText('Daily email broadcast limit reached. You can send more emails tomorrow.').waitFor();
  await page.locator('.card', { hasText: 'Remaining' }).getByText('limit reached').waitFor();
  assert.equal(await page.locator('input[name="subject"]').isDisabled(), true);
  assert.equal(await page.getByLabel('All Paid Members').isDisabled(), true);
  assert.equal(await page.getByLabel('Specific Tiers').isDisabled(), true);
  assert.equal(await page.getByRole('button', { name: 'Send Email' }).isDisabled(), true);
  assert.equal(await page.locator('app-email-members app-rich-editor [contenteditable="true"]').count(), 0, 'the body is read-only');
  await screenshot(page, 'email-members-limit.png');
});

browserTest('a sequence with days 1, 3 and 7 proposes day 8; a new subscriber gets day 1 a day later, nothing while paused, day 3 once resumed', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/email-sequences');
  await page.locator('app-email-sequences tr', { hasText: 'Welcome Series' }).getByText('Pro Investor').waitFor();
  await page.locator('app-email-sequences tr', { hasText: 'Win-back' }).getByText('Paused').waitFor();
  await page.getByRole('button', { name: 'Create Sequence' }).click();
  await page.locator('input[name="sequenceName"]').fill('Onboarding drip');
  await page.getByRole('dialog').getByRole('button', { name: 'Create Sequence' }).click();
  await page.locator('app-email-sequence-detail h1', { hasText: 'Onboarding drip' }).waitFor();
  await page.getByText('No steps yet. Add your first step to get started.').waitFor();

  for (const day of [1, 3, 7]) {
    await page.getByRole('button', { name: 'Add Step' }).click();
    await page.locator('input[name="delayDays"]').fill(String(day));
    await page.locator('input[name="stepSubject"]').fill(`Drip day ${day}`);
    await typeInEditor(page, '.step-editor', `Hello on day ${day}.`);
    await page.getByRole('button', { name: 'Create Step' }).click();
    await page.locator('.step .step-subject', { hasText: `Drip day ${day}` }).waitFor();
  }
  assert.deepEqual(await page.locator('.step .day').allInnerTexts(), ['Day 1', 'Day 3', 'Day 7']);
  await page.getByRole('button', { name: 'Add Step' }).click();
  assert.equal(await page.locator('input[name="delayDays"]').inputValue(), '8');
  await page.getByRole('button', { name: 'Cancel' }).click();
  await screenshot(page, 'email-sequence-steps.png');

  const drips = async () => (await mailsTo(sandbox, demoAccounts.member)).filter((mail) => mail.subject.startsWith('Drip day')).map((mail) => mail.subject);
  await subscribe(sandbox, demoAccounts.member, PRO_INVESTOR);
  await sandbox.api('POST', '/test-control/mail/run', {});
  assert.deepEqual(await drips(), []);
  await sandbox.api('POST', '/test-control/clock/advance', { days: 1 });
  assert.deepEqual(await drips(), ['Drip day 1']);

  await page.locator('.settings-head .switch').click();
  await page.locator('.settings-head', { hasText: 'Paused' }).waitFor();
  await sandbox.api('POST', '/test-control/clock/advance', { days: 2 });
  assert.deepEqual(await drips(), ['Drip day 1'], 'nothing while paused');
  await page.locator('.settings-head .switch').click();
  await page.locator('.settings-head', { hasText: 'Active' }).waitFor();
  await sandbox.api('POST', '/test-control/mail/run', {});
  assert.deepEqual(await drips(), ['Drip day 1', 'Drip day 3']);
  await page.reload();
  await page.locator('.step', { hasText: 'Drip day 3' }).getByText('1 sent').waitFor();
});

browserTest('a member\'s token is refused on sending and on creating a sequence', async ({ sandbox }) => {
  const mia = await apiTokenOf(sandbox, demoAccounts.member);
  const sent = await sandbox.api('POST', `/community/${MARKET_MINDS}/email-broadcast`, { subject: 'Hi', htmlBody: '<p>x</p>', sendToAll: true }, mia);
  assert.equal(sent.status, 403);
  const created = await sandbox.api('POST', `/community/${MARKET_MINDS}/email-sequences`, { name: 'Mine', targetAllPaid: true }, mia);
  assert.equal(created.status, 403);
});
