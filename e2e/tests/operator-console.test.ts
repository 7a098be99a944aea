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

  await page.getByRole('button', { name: /edit the daily email limit of Market Minds/ }).click();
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
  await page.getByRole('button', { name: /edit the daily email limit of Market Minds/ }).filter({ hasText: '2/2' }).waitFor();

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

browserTest('blog: a post published for tomorrow is listed Scheduled, a draft sends no date, an 11 MB hero is refused unsent, last week\'s post saves with its past date', async ({ sandbox, page, apiCalls }) => {
  await openSignedIn(page, sandbox, demoAccounts.operator, '/master-admin/blog');
  await page.locator('tr', { hasText: 'What We Are Building Next' }).getByText('Scheduled').waitFor();

  await page.getByRole('link', { name: 'New Post' }).click();
  await page.getByRole('heading', { name: 'New Post' }).waitFor();
  await page.locator('input[name="title"]').fill('Tomorrow on Nestwick');
  await page.locator('select[name="category"]').selectOption('Platform News');
  await page.locator('select[name="status"]').selectOption('Published');
  await page.getByText('Leave empty to publish immediately. Set a future date to schedule.').waitFor();
  const tomorrow = await page.evaluate(() => {
    const at = new Date(Date.now() + 26 * 3600_000);
    const pad = (n: number) => String(n).padStart(2, '0');
    return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}T${pad(at.getHours())}:${pad(at.getMinutes())}`;
  });
  await page.locator('input[name="publishDate"]').fill(tomorrow);
  await page.getByRole('button', { name: 'Create Post' }).click();
  await page.getByText('Title and content are required.').waitFor();
  await page.locator('app-rich-editor [contenteditable="true"]').click();
  await page.keyboard.type('What ships tomorrow.');

  const hero = page.getByLabel('Hero image');
  await hero.setInputFiles({ name: 'huge.png', mimeType: 'image/png', buffer: Buffer.alloc(11 * 1024 * 1024) });
  await page.getByText('Hero image must be under 10MB.').waitFor();
  assert.equal(calls(apiCalls, 'POST /api/master-admin/blog/upload-image'), 0, 'the big file is not sent');
  await screenshot(page, 'console-blog-editor.png');

  const created = page.waitForRequest((request) => request.method() === 'POST' && request.url().endsWith('/master-admin/blog'));
  await page.getByRole('button', { name: 'Create Post' }).click();
  assert.ok((await created).postDataJSON().publishedAt, 'a published post with a date sends it');
  await page.waitForURL(/\/master-admin\/blog$/);
  await page.locator('tr', { hasText: 'Tomorrow on Nestwick' }).getByText('Scheduled').waitFor();

  await page.getByRole('link', { name: 'New Post' }).click();
  await page.locator('input[name="title"]').fill('Draft with a date');
  await page.locator('select[name="category"]').selectOption('Creator Tips');
  await page.locator('select[name="status"]').selectOption('Published');
  await page.locator('input[name="publishDate"]').fill(tomorrow);
  await page.locator('select[name="status"]').selectOption('Draft');
  await page.locator('app-rich-editor [contenteditable="true"]').click();
  await page.keyboard.type('Not yet.');
  const draft = page.waitForRequest((request) => request.method() === 'POST' && request.url().endsWith('/master-admin/blog'));
  await page.getByRole('button', { name: 'Create Post' }).dblclick();
  const body = (await draft).postDataJSON();
  assert.equal(body.status, 'Draft');
  assert.equal('publishedAt' in body, false, 'a draft sends no date');
  await page.waitForURL(/\/master-admin\/blog$/);
  await page.locator('tr', { hasText: 'Draft with a date' }).locator('.nw-tone-badge', { hasText: 'Draft' }).waitFor();
  assert.equal(calls(apiCalls, 'POST /api/master-admin/blog'), 2, 'a double click saves once');

  // Published a week ago: saving it again as it is must not trip over its past date.
  await page.getByRole('button', { name: 'Edit Nestwick for Desktop Is Here' }).click();
  await page.getByRole('heading', { name: 'Edit Post' }).waitFor();
  await page.waitForFunction(() => (document.querySelector('input[name="publishDate"]') as HTMLInputElement | null)?.value !== '');
  await page.locator('input[name="title"]').fill('Nestwick for Desktop Is Here!');
  await page.getByRole('button', { name: 'Update Post' }).click();
  await page.waitForURL(/\/master-admin\/blog$/);
  await page.locator('tr', { hasText: 'Nestwick for Desktop Is Here!' }).locator('.nw-tone-badge', { hasText: 'Published' }).waitFor();

  await page.getByRole('button', { name: 'Delete Draft with a date' }).click();
  await page.getByRole('alertdialog').getByRole('button', { name: 'Delete' }).click();
  await page.locator('tr', { hasText: 'Draft with a date' }).waitFor({ state: 'detached' });
});

browserTest('tickets, requests, reports and probes: a reply and close the creator then sees, Implemented, a dismissal, ten probes kept, a warmup after the token expired', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.operator, '/master-admin/support-tickets');
  await page.getByRole('button', { name: 'Payout delayed' }).click();
  await page.getByRole('heading', { name: 'Payout delayed' }).waitFor();
  const update = page.getByRole('button', { name: 'Update Status' });
  assert.equal(await update.isDisabled(), true, 'no change, no update');
  await page.getByRole('textbox', { name: 'Reply' }).fill('We released the payout this morning.');
  await page.getByRole('button', { name: 'Send Reply' }).click();
  await page.locator('.message', { hasText: 'We released the payout this morning.' }).getByText('Admin').waitFor();
  assert.equal(await page.getByRole('textbox', { name: 'Reply' }).inputValue(), '');
  await page.getByLabel('Status').selectOption({ label: 'Closed' });
  await update.click();
  await page.locator('.badges').getByText('Closed').waitFor();
  assert.equal(await update.isDisabled(), true);
  await screenshot(page, 'console-ticket-detail.png');

  await page.goto(`${sandbox.baseUrl}/master-admin/feature-requests/${DARK_MODE_REQUEST}`);
  await page.getByRole('heading', { name: 'Dark mode for the shop' }).waitFor();
  await page.getByLabel('Status').selectOption({ label: 'Implemented' });
  await page.getByRole('button', { name: 'Update Status' }).click();
  await page.locator('.badges').getByText('Implemented').waitFor();

  await page.getByRole('link', { name: 'Reported Content' }).click();
  const firstReport = page.locator('app-master-admin-reported-content tbody tr').first();
  await firstReport.waitFor();
  const before = await page.locator('app-master-admin-reported-content tbody tr').count();
  const firstText = await firstReport.innerText();
  await firstReport.getByRole('button', { name: 'Dismiss' }).click();
  await page.waitForFunction((n) => document.querySelectorAll('app-master-admin-reported-content tbody tr').length === n - 1, before);
  await page.getByLabel('Status').selectOption('Dismissed');
  await page.locator('app-master-admin-reported-content tbody tr', { hasText: firstText.split('\n')[0]! }).first().waitFor();

  await page.getByRole('link', { name: 'Diagnostics' }).click();
  const probe = page.getByRole('button', { name: 'Probe Redis' });
  for (let n = 1; n <= 11; n++) {
    const answered = page.waitForResponse((response) => response.url().endsWith('/health/redis'));
    await probe.click();
    await answered;
    await page.waitForFunction(
      (count) => document.querySelectorAll('.entry').length === count && [...document.querySelectorAll('button')].some((b) => b.textContent?.trim() === 'Probe Redis' && !b.disabled),
      Math.min(n, 10),
    );
  }
  assert.equal(await page.locator('.entry').count(), 10, 'the eleventh probe removes the oldest');
  await page.locator('.entry').first().getByText('Healthy').waitFor();
  await screenshot(page, 'console-diagnostics.png');

  await sandbox.api('POST', '/test-control/expire-tokens', { email: demoAccounts.operator });
  await page.getByRole('button', { name: 'Start Warmup' }).click();
  await page.getByText(/^Feed warmup queued for \d+ users$/).waitFor();

  const caleb = await openAs(page, sandbox, demoAccounts.creator, `/app/admin/support-tickets/${PAYOUT_TICKET}`);
  await caleb.locator('.message', { hasText: 'We released the payout this morning.' }).getByText('Admin').waitFor();
  await caleb.getByText('This ticket has been closed.').waitFor();
  await caleb.close();
});

browserTest('at 700 px the menu button opens the sidebar and a choice closes it; without master access the console refuses', async ({ sandbox, page, apiCalls }) => {
  await page.setViewportSize({ width: 700, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.operator, '/master-admin');
  await page.getByRole('heading', { name: 'Platform Dashboard' }).waitFor();
  const sidebar = page.getByRole('navigation', { name: 'Console' });
  assert.equal(await sidebar.isVisible(), false);
  await page.getByRole('button', { name: 'Menu' }).click();
  await sidebar.getByRole('link', { name: 'Blog' }).waitFor({ state: 'visible' });
  await page.waitForTimeout(250);
  await screenshot(page, 'console-frame-700.png');
  await sidebar.getByRole('link', { name: 'Blog' }).click();
  await page.waitForURL(/\/master-admin\/blog$/);
  await sidebar.waitFor({ state: 'hidden' });
  await page.getByRole('link', { name: 'Back to App' }).waitFor();

  const caleb = await openAs(page, sandbox, demoAccounts.creator, '/master-admin');
  await caleb.waitForURL((url) => url.pathname === '/app');
  // The shell stores the profile it reads at start: tamper only once that answer is in.
  await caleb.waitForLoadState('networkidle');
  const tampered = await caleb.evaluate(() => {
    const user = JSON.parse(localStorage.getItem('current_user') ?? '{}');
    localStorage.setItem('current_user', JSON.stringify({ ...user, masterAccess: true }));
    return true;
  });
  assert.ok(tampered);
  const refusals: number[] = [];
  caleb.on('response', (response) => {
    if (new URL(response.url()).pathname.startsWith('/api/master-admin')) refusals.push(response.status());
  });
  await caleb.goto(`${sandbox.baseUrl}/master-admin`);
  await caleb.getByText('Unable to load platform stats.').waitFor();
  await caleb.getByRole('link', { name: 'Communities', exact: true }).click();
  await caleb.getByText('Master access required').waitFor();
  assert.equal(await caleb.locator('app-master-admin-communities tbody tr').count(), 0, 'no data shows');
  assert.ok(refusals.length >= 2 && refusals.every((status) => status === 403), JSON.stringify(refusals));
  assert.ok(apiCalls.length > 0);
});
