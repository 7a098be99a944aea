import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Locator, Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { repositoryRoot, resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const DEMO_VIDEO = join(repositoryRoot, 'sandbox', 'demo-media', 'demo-video.mp4');

interface StructureItem {
  type: string;
  id: string;
  lessonIds?: string[];
}

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

function topButton(page: Page, host: string, label: string): Locator {
  return page.locator(`${host} .top-bar`).getByRole('button', { name: label, exact: true });
}

function lessonRow(page: Page, title: string): Locator {
  return page.locator('app-course-lesson-row', { has: page.locator('.title', { hasText: title }) });
}

function section(page: Page, title: string): Locator {
  return page.locator('app-course-structure-panel .section', { has: page.locator('.section-title', { hasText: title }) });
}

/** The lesson titles of a section, or of the ungrouped list, top to bottom. */
async function titlesOf(list: Locator): Promise<string[]> {
  return list.locator('app-course-lesson-row .title').allTextContents();
}

/** CDK drags follow the pointer: press on the handle, move past its threshold, glide to the target in steps, let go. */
async function drag(page: Page, handle: Locator, target: Locator, pause?: () => Promise<void>): Promise<void> {
  const from = (await handle.boundingBox())!;
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2 + 12, { steps: 4 });
  const to = (await target.boundingBox())!;
  await page.mouse.move(to.x + to.width / 2, to.y + to.height / 2, { steps: 20 });
  await page.mouse.move(to.x + to.width / 2, to.y + to.height / 2 + 2, { steps: 2 });
  if (pause) await pause();
  await page.mouse.up();
}

async function addSection(page: Page, name: string): Promise<void> {
  await page.getByRole('button', { name: 'Add Section', exact: true }).click();
  await page.locator('app-section-name-dialog input[name="sectionName"]').fill(name);
  await page.getByRole('button', { name: 'Create Section' }).click();
  await section(page, name).waitFor();
}

/** A published lesson written in the lesson editor, then back to the course. */
async function publishLesson(page: Page, title: string, sectionId?: string): Promise<void> {
  await page.locator('app-lesson-editor input[name="title"]').fill(title);
  if (sectionId) await page.locator('select[name="section"]').selectOption(sectionId);
  await topButton(page, 'app-lesson-editor', 'Publish').click();
  await page.waitForURL('**/app/admin/courses/lesson/edit/**');
  await topButton(page, 'app-lesson-editor', 'Course').click();
  await lessonRow(page, title).waitFor();
}

async function newFreeCourse(page: Page, title: string): Promise<string> {
  await page.getByRole('button', { name: 'New Course' }).click();
  await page.locator('app-course-editor input[name="title"]').fill(title);
  await page.locator('app-access-selector [role="radio"]', { hasText: 'Free' }).click();
  await topButton(page, 'app-course-editor', 'Publish').click();
  await page.waitForURL('**/app/admin/courses/edit/**');
  await page.getByRole('heading', { name: 'Lessons', exact: true }).waitFor();
  return page.url().split('/').at(-1)!;
}

/** A file that starts as a PDF does, padded to the size asked for. */
function pdfBytes(size: number): Buffer {
  const bytes = Buffer.alloc(size, 0x20);
  bytes.write('%PDF-1.4\n');
  bytes.write('\n%%EOF\n', size - 7);
  return bytes;
}

async function confirmDelete(page: Page): Promise<void> {
  await page.locator('app-confirm-dialog').getByRole('button', { name: 'Delete', exact: true }).click();
}

browserTest('a new course with sections and lessons, ordered by dragging, kept on reload and shown to members in that order', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  const reorders: StructureItem[][] = [];
  page.on('request', (request) => {
    if (request.method() === 'PUT' && request.url().endsWith('/reorder') && !request.url().endsWith('/lessons/reorder')) reorders.push(request.postDataJSON().items);
  });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/courses');
  await page.locator('app-courses tbody tr').first().waitFor();
  await screenshot(page, 'creator-courses-list.png');

  const courseId = await newFreeCourse(page, 'Swing Trading Playbook');
  await page.getByText('No lessons yet. Add your first lesson to get started.').waitFor();
  await addSection(page, 'Setups');
  await addSection(page, 'Exits');
  await page.getByText(' Drop here to ungroup ').waitFor();
  const setupsId = (await page.locator('app-course-structure-panel .lessons').first().getAttribute('id'))!.replace('lessons-', '');

  await section(page, 'Setups').getByRole('button', { name: 'Add a lesson to Setups' }).click();
  await page.waitForURL(`**/app/admin/courses/lesson/new/${courseId}?groupId=${setupsId}`);
  await page.getByText('Save the lesson first, then upload a video').waitFor();
  assert.equal(await page.locator('select[name="section"]').inputValue(), setupsId);
  await publishLesson(page, 'Breakouts');
  for (const title of ['Pullbacks', 'Gaps']) {
    await page.getByRole('button', { name: 'Add Lesson', exact: true }).click();
    await page.locator('app-lesson-editor input[name="title"]').waitFor();
    await publishLesson(page, title, setupsId);
  }
  assert.deepEqual(await titlesOf(section(page, 'Setups')), ['Breakouts', 'Pullbacks', 'Gaps']);

  // Into the empty section, with a look at the drag on its way.
  await drag(page, lessonRow(page, 'Pullbacks').locator('.handle'), section(page, 'Exits').getByText(' Drag lessons here '), () =>
    screenshot(page, 'creator-course-editor-dragging.png'),
  );
  await page.waitForFunction(() => document.querySelectorAll('.cdk-drag-preview').length === 0);
  assert.deepEqual(await titlesOf(section(page, 'Exits')), ['Pullbacks']);
  await drag(page, lessonRow(page, 'Breakouts').locator('.handle'), page.getByText(' Drop here to ungroup '));
  await page.locator('app-course-structure-panel .ungrouped app-course-lesson-row', { hasText: 'Breakouts' }).waitFor();
  await page.waitForFunction(() => true);
  await screenshot(page, 'creator-course-editor.png');

  await assert.doesNotReject(async () => {
    for (let tries = 0; reorders.length < 2 && tries < 50; tries++) await page.waitForTimeout(100);
  });
  assert.equal(reorders.length, 2, 'one reorder per drop');
  const [setups, exits, ungrouped] = reorders.at(-1)!;
  assert.deepEqual([setups!.type, exits!.type, ungrouped!.type], ['group', 'group', 'lesson']);
  assert.equal(reorders.at(-1)!.length, 3);

  await page.reload();
  await section(page, 'Setups').waitFor();
  assert.deepEqual(await titlesOf(section(page, 'Setups')), ['Gaps']);
  assert.deepEqual(await titlesOf(section(page, 'Exits')), ['Pullbacks']);
  assert.deepEqual(await titlesOf(page.locator('app-course-structure-panel .ungrouped')), ['Breakouts']);

  // Mia, a member, in a tab of her own.
  const mia = await page.context().newPage();
  await openSignedIn(mia, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}/course/${courseId}`);
  await mia.locator('app-course-view .row-title').first().waitFor();
  assert.deepEqual(await mia.locator('app-course-view .row-title').allTextContents(), ['Gaps', 'Pullbacks', 'Breakouts']);
  await mia.close();
});

browserTest('a refused reorder keeps the order and says so; a deleted section leaves its lessons at the end of the ungrouped list', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/courses');
  const courseId = await newFreeCourse(page, 'Risk Basics');
  await addSection(page, 'Sizing');
  const sizingId = (await page.locator('app-course-structure-panel .lessons').first().getAttribute('id'))!.replace('lessons-', '');
  for (const [title, sectionId] of [['Stops', undefined], ['One percent rule', sizingId], ['Kelly', sizingId]] as const) {
    await page.getByRole('button', { name: 'Add Lesson', exact: true }).click();
    await page.locator('app-lesson-editor input[name="title"]').waitFor();
    await publishLesson(page, title, sectionId);
  }

  await sandbox.api('POST', '/test-control/route-fault', { method: 'PUT', path: `/community/${MARKET_MINDS}/courses/${courseId}/reorder`, status: 500, times: 1 });
  await drag(page, lessonRow(page, 'Kelly').locator('.handle'), lessonRow(page, 'Stops'));
  await page.locator('app-course-editor .error-bar', { hasText: 'Failed to save lesson order' }).waitFor();
  assert.deepEqual(await titlesOf(section(page, 'Sizing')), ['One percent rule']);
  assert.deepEqual((await titlesOf(page.locator('app-course-structure-panel .ungrouped'))).sort(), ['Kelly', 'Stops']);

  await section(page, 'Sizing').getByRole('button', { name: 'Delete section Sizing' }).click();
  await page.getByText('Delete this section? Its lessons will become ungrouped.').waitFor();
  await confirmDelete(page);
  await section(page, 'Sizing').waitFor({ state: 'detached' });
  const ungrouped = await titlesOf(page.locator('app-course-structure-panel'));
  assert.equal(ungrouped.at(-1), 'One percent rule');
  assert.equal(await page.getByText('Ungrouped Lessons').count(), 0);

  await page.setViewportSize({ width: 700, height: 800 });
  await screenshot(page, 'creator-course-editor-700.png');
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
  assert.ok(overflow <= 0, `the editor is wider than the window by ${overflow}px`);
});

browserTest('the course editor refuses a broken colour and long titles, the list opens a course and deletes one', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/courses/new');
  await page.locator('app-course-editor input[name="title"]').fill('x'.repeat(300));
  await page.locator('app-access-selector [role="radio"]', { hasText: 'Free' }).click();
  await page.locator('input[name="heroColor"]').fill('#zzz');
  await topButton(page, 'app-course-editor', 'Save Draft').click();
  await page.locator('.error-bar', { hasText: 'Hero color must be a hex color such as #5865f2' }).waitFor();
  await page.locator('.swatch[aria-label="#ec4899"]').click();
  await topButton(page, 'app-course-editor', 'Save Draft').click();
  await page.locator('.error-bar', { hasText: 'title must be at most 200 characters' }).waitFor();
  await page.locator('app-course-editor input[name="title"]').fill('Short one');
  await topButton(page, 'app-course-editor', 'Save Draft').click();
  await page.waitForURL('**/app/admin/courses/edit/**');

  // Files: a large one and a page are the server's to refuse, in its words.
  const chooser = page.locator('app-course-resources input[type="file"]');
  const huge = join(tmpdir(), `course-resource-${process.pid}.pdf`);
  writeFileSync(huge, pdfBytes(60 * 1024 * 1024));
  await chooser.setInputFiles(huge);
  await page.locator('.error-bar', { hasText: 'File must be under 50MB' }).waitFor();
  await chooser.setInputFiles({ name: 'page.html', mimeType: 'text/html', buffer: Buffer.from('<script>alert(1)</script>') });
  await page.locator('.error-bar', { hasText: 'This type of file cannot be attached' }).waitFor();

  await topButton(page, 'app-course-editor', 'Courses').click();
  const row = page.locator('app-courses tbody tr', { hasText: 'Short one' });
  await row.getByRole('button', { name: 'Delete Short one' }).click();
  await page.getByText('Are you sure you want to delete this course?').waitFor();
  await confirmDelete(page);
  await row.waitFor({ state: 'detached' });
});

browserTest('a lesson: saved before a video, a small MP4 through processing to the player, and a resource added and deleted', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/courses');
  const courseId = await newFreeCourse(page, 'Chart Reading');
  await page.getByRole('button', { name: 'Add Lesson', exact: true }).click();
  await page.waitForURL(`**/app/admin/courses/lesson/new/${courseId}`);
  await page.getByText('Save the lesson first, then upload a video').waitFor();
  assert.equal(await page.locator('select[name="section"]').count(), 0);
  await screenshot(page, 'creator-lesson-editor-new.png');

  await page.locator('app-lesson-editor input[name="title"]').fill('Candles');
  await topButton(page, 'app-lesson-editor', 'Save Draft').click();
  await page.waitForURL('**/app/admin/courses/lesson/edit/**');
  await page.getByText('Drop a video file or click to upload').waitFor();
  await screenshot(page, 'creator-lesson-editor-no-video.png');

  const huge = page.locator('app-video-upload input[type="file"]');
  await huge.evaluate((input: HTMLInputElement) => {
    const file = new File([new Uint8Array(8)], 'huge.mp4', { type: 'video/mp4' });
    Object.defineProperty(file, 'size', { value: 600 * 1024 * 1024 });
    const transfer = new DataTransfer();
    transfer.items.add(file);
    const zone = input.closest('.nw-drop-zone')!;
    const drop = new DragEvent('drop', { bubbles: true, cancelable: true });
    Object.defineProperty(drop, 'dataTransfer', { value: { files: [file] } });
    zone.dispatchEvent(drop);
  });
  await page.locator('.error-bar', { hasText: 'Video file must be under 500MB' }).waitFor();

  await page.locator('app-video-upload input[type="file"]').setInputFiles(DEMO_VIDEO);
  await page.getByText('Processing video...').waitFor();
  await screenshot(page, 'creator-lesson-editor-processing.png');
  await page.locator('app-video-upload app-mux-player').waitFor({ timeout: 20_000 });
  await page.getByText('Duration: ').waitFor();
  await screenshot(page, 'creator-lesson-editor-ready.png');

  await page.locator('app-course-resources input[type="file"]').setInputFiles({ name: 'candles.pdf', mimeType: 'application/pdf', buffer: pdfBytes(3 * 1024) });
  const file = page.locator('app-course-resources li', { hasText: 'candles.pdf' });
  await file.waitFor();
  assert.match((await file.textContent()) ?? '', /📄.*candles\.pdf.*3\.0 KB/);
  await file.getByRole('button', { name: 'Delete candles.pdf' }).click();
  await page.getByText('Delete this resource?').waitFor();
  await confirmDelete(page);
  await file.waitFor({ state: 'detached' });

  await page.reload();
  await page.locator('app-video-upload app-mux-player').waitFor({ timeout: 20_000 });
  assert.equal(await page.locator('app-course-resources li').count(), 0);
});
