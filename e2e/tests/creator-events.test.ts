import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { launchChromium } from '../harness/chromium.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, type SandboxProcess } from '../harness/sandbox-process.js';
import { apiTokenOf, openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
/** A demo event of Market Minds. */
const WEEKLY_MARKET_REVIEW = 'e2000000-0000-4000-8000-000000000001';
const DAY = 24 * 60 * 60 * 1000;

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

/** A date input's value for a day some days ahead of today, in the page's zone. */
async function localDayAhead(page: Page, days: number): Promise<string> {
  return page.evaluate((ahead) => {
    const day = new Date(Date.now() + ahead);
    const pad = (value: number) => String(value).padStart(2, '0');
    return `${day.getFullYear()}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`;
  }, days * DAY);
}

async function openNewEvent(page: Page, sandbox: SandboxProcess): Promise<{ token: string }> {
  const session = await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/events/new');
  await page.locator('app-event-editor input[name="title"]').waitFor();
  return session;
}

async function fillEvent(page: Page, title: string, date: string, time: string): Promise<void> {
  await page.locator('input[name="title"]').fill(title);
  await page.locator('input[name="eventDate"]').fill(date);
  await page.locator('input[name="eventTime"]').fill(time);
  await page.locator('app-access-selector [role="radio"]', { hasText: 'Free' }).click();
}

function saveButton(page: Page, label: 'Save Event' | 'Update Event') {
  return page.locator('app-event-editor .top-bar').getByRole('button', { name: label, exact: true });
}

/** The demo community has more coming events than a page holds, so the list is narrowed first. */
async function searchList(page: Page, text: string): Promise<void> {
  const search = page.locator('app-events input[name="search"]');
  await search.fill(text);
  const answered = page.waitForResponse((response) => response.url().includes('filter=upcoming') && response.url().includes('search='));
  await search.press('Enter');
  await answered;
  await page.locator('app-events section.section').first().getByText('Loading...').waitFor({ state: 'detached' });
}

function upcomingRows(page: Page, title: string) {
  return page.locator('app-events section.section').first().locator('tbody tr', { has: page.locator('.title', { hasText: title }) });
}

browserTest('a weekly event until a day lists each occurrence as recurring; one occurrence is updated alone, then the series is deleted', async ({ sandbox, page }) => {
  await openNewEvent(page, sandbox);
  const first = await localDayAhead(page, 7);
  const last = await localDayAhead(page, 28);
  await fillEvent(page, 'Options desk hour', first, '18:00');
  await page.locator('select[name="repeats"]').selectOption({ label: 'Weekly' });
  await page.locator('input[name="until"]').fill(last);
  await page.evaluate(() => document.querySelector('main')?.scrollTo(0, 0));
  await screenshot(page, 'creator-event-editor-repeat.png');
  const created = page.waitForResponse((response) => response.request().method() === 'POST' && response.url().endsWith(`/community/${MARKET_MINDS}/events`));
  await saveButton(page, 'Save Event').click();
  assert.equal((await created).status(), 201);
  await page.waitForURL(/\/app\/admin\/events\/edit\//);
  await saveButton(page, 'Update Event').waitFor();

  await page.locator('app-event-editor button[title="Back to events"]').click();
  await searchList(page, 'Options desk');
  const rows = upcomingRows(page, 'Options desk hour');
  await rows.nth(3).waitFor();
  assert.equal(await rows.count(), 4);
  for (let index = 0; index < 4; index++) {
    const badge = rows.nth(index).locator('.recurring');
    assert.equal((await badge.textContent())?.trim(), 'Weekly');
    assert.equal(await badge.getAttribute('title'), 'Recurring event');
  }
  await screenshot(page, 'creator-events-list.png');

  await rows.nth(1).click();
  await page.getByText('Repeats weekly (4 events in series)').waitFor();
  await page.locator('input[name="title"]').fill('Options desk hour (moved)');
  await saveButton(page, 'Update Event').click();
  const dialog = page.locator('app-confirm-dialog');
  await dialog.getByText('Update Recurring Event').waitFor();
  await screenshot(page, 'creator-event-series-dialog.png');
  const update = page.waitForRequest((request) => request.method() === 'PUT');
  await dialog.getByRole('button', { name: 'This Event Only', exact: true }).click();
  assert.equal((await update).postDataJSON().updateScope, 'single');
  await page.locator('app-event-editor .save-state', { hasText: 'Saved' }).waitFor();

  await page.locator('app-event-editor button[title="Back to events"]').click();
  await searchList(page, 'Options desk');
  await upcomingRows(page, 'Options desk hour (moved)').waitFor();
  assert.equal(await upcomingRows(page, 'Options desk hour').count(), 4);
  assert.equal(await upcomingRows(page, 'Options desk hour (moved)').count(), 1);

  await upcomingRows(page, 'Options desk hour').first().getByRole('button', { name: /^Delete / }).click();
  await dialog.getByText('Delete Recurring Event').waitFor();
  const removal = page.waitForRequest((request) => request.method() === 'DELETE');
  await dialog.getByRole('button', { name: 'Entire Series', exact: true }).click();
  assert.match((await removal).url(), /scope=series$/);
  await upcomingRows(page, 'Options desk hour').first().waitFor({ state: 'detached' });
  assert.equal(await upcomingRows(page, 'Options desk hour').count(), 0);
});

browserTest('an Until day before the first date is refused before sending; the server\'s refusals of a long title or series show', async ({ sandbox, page, apiCalls }) => {
  await openNewEvent(page, sandbox);
  const first = await localDayAhead(page, 10);
  await fillEvent(page, 'Earnings recap', first, '12:00');
  await page.locator('select[name="repeats"]').selectOption({ label: 'Weekly' });
  await page.locator('input[name="until"]').fill(await localDayAhead(page, 9));
  await saveButton(page, 'Save Event').click();
  await page.locator('app-event-editor .error-bar', { hasText: 'Recurrence end date must be after the event date' }).waitFor();
  assert.equal(apiCalls.filter((call) => call.startsWith('POST /api/community/')).length, 0);
  assert.equal(await saveButton(page, 'Save Event').isEnabled(), true);

  await page.locator('select[name="repeats"]').selectOption({ label: 'Daily' });
  await page.locator('input[name="until"]').fill(await localDayAhead(page, 20 * 365));
  await saveButton(page, 'Save Event').click();
  await page.locator('app-event-editor .error-bar', { hasText: /500/ }).waitFor();

  await page.locator('select[name="repeats"]').selectOption({ label: 'Does not repeat' });
  await page.locator('input[name="title"]').fill('x'.repeat(300));
  await saveButton(page, 'Save Event').click();
  await page.locator('app-event-editor .error-bar', { hasText: 'Title must be at most 200 characters' }).waitFor();
  assert.equal(await saveButton(page, 'Save Event').isEnabled(), true);
  assert.match(page.url(), /\/app\/admin\/events\/new$/);
});

browserTest(
  'an event made in New York shows the same instant in Berlin',
  async ({ sandbox, page }) => {
    const { token } = await openNewEvent(page, sandbox);
    await page.getByText('America/New_York').waitFor();
    // A winter day in both zones: New York is 6 hours behind Berlin.
    await fillEvent(page, 'Transatlantic open', '2028-01-20', '09:30');
    await saveButton(page, 'Save Event').click();
    await page.waitForURL(/\/app\/admin\/events\/edit\//);
    const eventId = page.url().split('/').pop()!;
    const stored = await sandbox.api('GET', `/community/${MARKET_MINDS}/events/${eventId}`, undefined, token);
    assert.equal(new Date(String(stored.body.event.eventDateUtc)).toISOString(), '2028-01-20T14:30:00.000Z');

    const berlin = await launchChromium({ timezoneId: 'Europe/Berlin' });
    try {
      const there = await berlin.context.newPage();
      await openSignedIn(there, sandbox, demoAccounts.creator, `/app/admin/events/edit/${eventId}`);
      await there.getByText('Europe/Berlin').waitFor();
      await there.waitForFunction(() => document.querySelector<HTMLInputElement>('input[name="title"]')?.value === 'Transatlantic open');
      assert.equal(await there.locator('input[name="eventDate"]').inputValue(), '2028-01-20');
      assert.equal(await there.locator('input[name="eventTime"]').inputValue(), '15:30');
      await there.goto(`${sandbox.baseUrl}/app/admin/events`);
      await searchList(there, 'Transatlantic');
      await upcomingRows(there, 'Transatlantic open').getByText('Jan 20, 2028, 3:30 PM').waitFor();
    } finally {
      await berlin.close();
    }
  },
  {},
  { timezoneId: 'America/New_York' },
);

browserTest('a member is refused every event administration operation', async ({ sandbox }) => {
  const token = await apiTokenOf(sandbox, demoAccounts.member);
  const events = `/community/${MARKET_MINDS}/events`;
  const body = {
    title: 'Not mine',
    description: '',
    eventDateUtc: new Date(Date.now() + 7 * DAY).toISOString(),
    isFree: true,
    planIds: [],
    oneTimePurchasePrice: null,
    recurrenceType: 0,
    sendEmailNotification: false,
  };
  const answers = [
    await sandbox.api('GET', `${events}?filter=upcoming&page=1&pageSize=10`, undefined, token),
    await sandbox.api('POST', events, body, token),
    await sandbox.api('PUT', `${events}/${WEEKLY_MARKET_REVIEW}`, { ...body, updateScope: 'single' }, token),
    await sandbox.api('DELETE', `${events}/${WEEKLY_MARKET_REVIEW}?scope=series`, undefined, token),
  ];
  assert.deepEqual(
    answers.map((answer) => answer.status),
    [403, 403, 403, 403],
  );
});
