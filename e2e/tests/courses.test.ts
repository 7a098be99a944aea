import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

// The sandbox's fixed demo ids (sandbox/src/db/demo-ids.ts).
const fixedId = (prefix: string) => (n: number) => `${prefix}-0000-4000-8000-${String(n).padStart(12, '0')}`;
const communityId = fixedId('c0000000');
const courseId = fixedId('e9000000');
const lessonId = fixedId('eb000000');

const marketMinds = communityId(1);
const trailRunners = communityId(3);
const investingBasics = courseId(1);
const readingStatements = courseId(2);
const firstUltraPlan = courseId(4);
/** Investing Basics' lesson outside any section: the last one to walk through. */
const firstPortfolio = lessonId(6);
/** First Ultra Plan, sortOrder 4: Mia's first incomplete lesson. */
const ultraFirstIncomplete = lessonId(24);

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  // Rows slide in one after the other: the picture shows them in place.
  await page.evaluate(() => Promise.all(document.getAnimations().map((animation) => animation.finished)));
  await page.screenshot({ path: join(resultsDir, name) });
}

/** Clicks the button, saves the download it starts, and returns the file's text and page size. */
async function downloadCertificate(page: Page, click: () => Promise<void>, keepAs: string): Promise<{ name: string; text: string; pageSize: string }> {
  const download = page.waitForEvent('download');
  await click();
  const saved = await download;
  const folder = mkdtempSync(join(tmpdir(), 'nestwick-certificate-'));
  const file = join(folder, saved.suggestedFilename());
  await saved.saveAs(file);
  mkdirSync(resultsDir, { recursive: true });
  execFileSync('cp', [file, join(resultsDir, keepAs)]);
  const text = execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' });
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  const pageSize = /Page size:\s+([^\n]+)/.exec(info)?.[1]?.trim() ?? '';
  assert.match(info, /Pages:\s+1\n/);
  return { name: saved.suggestedFilename(), text, pageSize };
}

/** The texts appear in this order in the file. */
function assertInOrder(text: string, expected: string[]): void {
  let from = 0;
  for (const part of expected) {
    const at = text.indexOf(part, from);
    assert.ok(at >= 0, `"${part}" missing after position ${from} in:\n${text}`);
    from = at + part.length;
  }
}

browserTest('Mia downloads the Investing Basics certificate from the course page and from her certificates', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}/course/${investingBasics}`);
  await page.getByRole('heading', { name: 'Certificate Earned!' }).waitFor();
  // Delivered order, numbered within the section; every lesson done, so every circle is a tick.
  const accountRows = page.locator('app-course-view .group').first().locator('.row-title');
  assert.deepEqual(await accountRows.allTextContents(), ['Opening Your First Account', 'Why Invest at All', 'Retirement and Brokerage Accounts']);
  assert.match((await page.locator('.stats').textContent()) ?? '', /6 lessons.*2 sections.*1 video.*1h 3m/);
  assert.match((await page.locator('.hero-button').textContent()) ?? '', /Course Completed/);
  await screenshot(page, 'course-view.png');

  const fromCourse = await downloadCertificate(page, () => page.getByRole('button', { name: 'Download Certificate' }).click(), 'certificate-from-course.pdf');
  assert.equal(fromCourse.name, 'Investing-Basics-Certificate.pdf');
  assert.match(fromCourse.pageSize, /^841\.89 x 595\.28 pts/);
  assertInOrder(fromCourse.text, [
    'CERTIFICATE OF COMPLETION',
    'Mia Fischer',
    'has successfully completed',
    'Investing Basics',
    'Presented by',
    'Caleb Brooks',
    'Instructed by Dana Whitfield',
    ', 20',
    'Powered by Nestwick',
  ]);

  await page.goto(`${sandbox.baseUrl}/app/certificates`);
  const card = page.locator('app-certificates .card', { hasText: 'Investing Basics' });
  await card.waitFor();
  assert.match((await card.textContent()) ?? '', /Market Minds.*Instructor: Dana Whitfield/);
  await screenshot(page, 'certificates.png');
  const fromList = await downloadCertificate(page, () => card.getByRole('button', { name: 'Download Certificate' }).click(), 'certificate-from-list.pdf');
  assert.equal(fromList.name, 'Investing-Basics-Certificate.pdf');
  assertInOrder(fromList.text, ['CERTIFICATE OF COMPLETION', 'Mia Fischer', 'has successfully completed', 'Investing Basics', 'Presented by', 'Market Minds', 'Instructed by Dana Whitfield', 'Powered by Nestwick']);

  await card.getByRole('link', { name: 'View Course' }).click();
  await page.waitForURL(`**/app/community/${marketMinds}/course/${investingBasics}`);
});

browserTest('unmarking and marking the last lesson opens the course-completed dialog; the drawer walks the course by sortOrder', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}/course/${investingBasics}/lesson/${firstPortfolio}`);
  const toggle = page.locator('button.complete');
  await toggle.waitFor();
  assert.match((await toggle.textContent()) ?? '', /Completed/);
  assert.equal((await page.locator('.counter').textContent())?.trim(), '6 / 6');
  await page.getByText('Portfolio Tracker.csv').waitFor();
  assert.match((await page.locator('app-lesson-resources').textContent()) ?? '', /1\.5 KB/);

  await toggle.click();
  await page.getByRole('button', { name: 'Mark as Complete' }).waitFor();
  assert.equal(await page.getByRole('dialog').count(), 0);
  await page.getByRole('button', { name: 'Mark as Complete' }).click();
  const dialog = page.getByRole('dialog');
  await dialog.getByRole('heading', { name: 'Course Completed!' }).waitFor();
  assert.match((await dialog.textContent()) ?? '', /Investing Basics/);
  await screenshot(page, 'lesson-completed-dialog.png');
  await dialog.getByRole('button', { name: 'Continue Browsing' }).click();
  await dialog.waitFor({ state: 'detached' });

  await page.getByRole('button', { name: 'All lessons' }).click();
  const drawer = page.locator('aside.drawer');
  assert.deepEqual(
    (await drawer.locator('.row-title').allTextContents()).slice(0, 3),
    ['Why Invest at All', 'Retirement and Brokerage Accounts', 'Opening Your First Account'],
  );
  await screenshot(page, 'lesson-drawer.png');
  await drawer.getByRole('button', { name: /Why Invest at All/ }).click();
  await page.waitForURL(`**/lesson/${lessonId(1)}`);
  await page.locator('.lesson h1', { hasText: 'Why Invest at All' }).waitFor();
  assert.equal((await page.locator('.counter').textContent())?.trim(), '1 / 6');
  await page.locator('.step.next', { hasText: 'Retirement and Brokerage Accounts' }).waitFor();
});

browserTest('Continue on First Ultra Plan opens the first incomplete lesson by sortOrder; a paid course shows its refusal', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${trailRunners}/course/${firstUltraPlan}`);
  const hero = page.locator('.hero-button');
  await hero.waitFor();
  assert.match((await hero.textContent()) ?? '', /Continue Course/);
  assert.match((await page.locator('.progress-text').textContent()) ?? '', /31% complete/);
  await hero.click();
  await page.waitForURL(`**/lesson/${ultraFirstIncomplete}`);
  assert.equal((await page.locator('.counter').textContent())?.trim(), '4 / 16');

  await page.goto(`${sandbox.baseUrl}/app/community/${marketMinds}/course/${readingStatements}`);
  const refusal = page.getByRole('alert');
  await refusal.waitFor();
  assert.match((await refusal.textContent()) ?? '', /Upgrade to access this course/);
  await refusal.getByRole('link', { name: 'See membership options' }).click();
  await page.waitForURL((url) => url.pathname === `/app/community/${marketMinds}`);
});

browserTest('a lesson whose course fails to load stays usable, without its place in the course', async ({ page, sandbox, apiCalls }) => {
  await page.route(`**/api/community/${marketMinds}/courses/${investingBasics}/view`, (route) => route.fulfill({ status: 500, body: '{}' }));
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}/course/${investingBasics}/lesson/${lessonId(4)}`);
  await page.locator('.lesson h1', { hasText: 'What an Index Fund Holds' }).waitFor();
  await page.locator('app-lesson-view app-mux-player').waitFor();
  assert.equal(await page.locator('.counter').count(), 0);
  assert.equal(await page.locator('.steps').count(), 0);
  await page.getByRole('button', { name: 'Completed' }).click();
  await page.getByRole('button', { name: 'Mark as Complete' }).waitFor();
  assert.ok(apiCalls.includes(`DELETE /api/community/${marketMinds}/courses/lessons/${lessonId(4)}/complete`));
});
