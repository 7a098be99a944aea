import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { repositoryRoot, resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, type SandboxProcess } from '../harness/sandbox-process.js';
import { apiTokenOf, openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const INDIE_SOUND_LAB = 'c0000000-0000-4000-8000-000000000004';
const PRIYA = 'priya@nestwick.test';
const DEMO_VIDEO = join(repositoryRoot, 'sandbox', 'demo-media', 'demo-video.mp4');

interface ReceivedUpload {
  hadAuthorization: boolean;
  hadCookie: boolean;
  contentType: string;
}

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

async function openNewPost(page: Page, sandbox: SandboxProcess): Promise<{ token: string }> {
  const session = await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/content/new');
  await page.locator('app-post-editor input[name="title"]').waitFor();
  return session;
}

async function choose(page: Page, radio: string): Promise<void> {
  await page.locator('app-access-selector [role="radio"]', { hasText: radio }).click();
}

function action(page: Page, label: string) {
  return page.locator('app-post-editor .top-bar').getByRole('button', { name: label, exact: true });
}

function listRow(page: Page, title: string) {
  return page.locator('app-content tbody tr', { has: page.locator('.title', { hasText: title }) });
}

function localInputs(moment: Date): { date: string; time: string } {
  const pad = (value: number) => String(value).padStart(2, '0');
  return {
    date: `${moment.getFullYear()}-${pad(moment.getMonth() + 1)}-${pad(moment.getDate())}`,
    time: `${pad(moment.getHours())}:${pad(moment.getMinutes())}`,
  };
}

browserTest('publishing needs an access choice; a paid post lists as Premium with its plan named', async ({ sandbox, page }) => {
  await openNewPost(page, sandbox);
  await page.locator('input[name="title"]').fill('Sector rotation, explained');
  await action(page, 'Publish').click();
  await page.locator('app-post-editor .error-bar', { hasText: 'Please select an access level' }).waitFor();
  await page.getByText('⚠️ Please select an access level').waitFor();

  await choose(page, 'Paid Plans Only');
  await page.getByText('⚠️ Please select at least one plan').waitFor();
  await page.locator('app-access-selector label', { hasText: 'Pro Investor' }).locator('input').check();
  await action(page, 'Publish').click();
  await page.waitForURL((url) => url.pathname === '/app/admin/content');
  const row = listRow(page, 'Sector rotation, explained');
  await row.waitFor();
  assert.equal(await row.locator('.nw-tone-badge', { hasText: 'Premium' }).getAttribute('title'), 'Pro Investor');
  await row.locator('.nw-tone-badge', { hasText: 'Published' }).waitFor();
  await screenshot(page, 'content-list.png');
});

browserTest('a post scheduled two days ahead stays in the editor, lists as scheduled, stays hidden from Mia until Publish Now', async ({ sandbox, page }) => {
  const session = await openNewPost(page, sandbox);
  await page.locator('input[name="title"]').fill('Earnings preview');
  await choose(page, 'Free');
  await action(page, 'Schedule').click();
  const later = new Date(Date.now() + 2 * 86_400_000);
  const { date, time } = localInputs(later);
  await page.locator('input[name="scheduleDate"]').fill(date);
  await page.locator('input[name="scheduleTime"]').fill(time);
  await page.getByText('Will publish on').waitFor();
  await screenshot(page, 'post-editor-scheduler.png');
  await page.locator('.scheduler-actions').getByRole('button', { name: 'Schedule' }).click();
  await action(page, 'Unschedule').waitFor();
  await action(page, 'Publish Now').waitFor();
  await page.waitForURL((url) => url.pathname.startsWith('/app/admin/content/edit/'));
  const postId = new URL(page.url()).pathname.split('/').at(-1)!;

  const mia = await apiTokenOf(sandbox, demoAccounts.member);
  const hidden = await sandbox.api('GET', `/community/${MARKET_MINDS}/posts/${postId}/view`, undefined, mia);
  assert.notEqual(hidden.status, 200, 'a scheduled post is not for members yet');

  await page.getByTitle('Back to posts').click();
  const row = listRow(page, 'Earnings preview');
  await row.locator('.date', { hasText: 'Scheduled for' }).waitFor();
  await row.locator('.nw-tone-badge', { hasText: 'Scheduled' }).waitFor();
  await page.getByLabel('Items per page').selectOption('50');
  await page.locator('app-content .nw-tone-badge', { hasText: 'Archived' }).first().waitFor();
  await screenshot(page, 'content-list-badges.png');
  await row.click();
  await action(page, 'Publish Now').click();
  await page.waitForURL((url) => url.pathname === '/app/admin/content');
  await listRow(page, 'Earnings preview').locator('.nw-tone-badge', { hasText: 'Published' }).waitFor();
  const shown = await sandbox.api('GET', `/community/${MARKET_MINDS}/posts/${postId}/view`, undefined, mia);
  assert.equal(shown.status, 200);
  void session;
});

browserTest('a video on a new post: an untitled free draft, a PUT without the token, processing, the player, replace, and a failed one', async ({ sandbox, page }) => {
  await openNewPost(page, sandbox);
  await page.locator('.modes [role="radio"]', { hasText: 'Video' }).click();
  await page.locator('app-video-upload input[type="file"]').setInputFiles(DEMO_VIDEO);
  await page.waitForURL((url) => url.pathname.startsWith('/app/admin/content/edit/'));
  const postId = new URL(page.url()).pathname.split('/').at(-1)!;
  assert.equal(await page.locator('input[name="title"]').inputValue(), 'Untitled Post');
  await page.getByText('Processing video...').waitFor();
  await screenshot(page, 'post-video-processing.png');
  await page.locator('app-video-upload app-mux-player').waitFor({ timeout: 20_000 });
  await page.getByText(/Duration: \d+:\d\d/).waitFor();
  await screenshot(page, 'post-video-ready.png');

  const uploads = (await sandbox.api('GET', '/test-control/video-service/uploads')).body.uploads as ReceivedUpload[];
  assert.ok(uploads.length >= 1);
  for (const upload of uploads) assert.ok(!upload.hadAuthorization && !upload.hadCookie && upload.contentType === 'video/mp4', JSON.stringify(upload));

  const creator = await apiTokenOf(sandbox, demoAccounts.creator);
  const draft = await sandbox.api('GET', `/community/${MARKET_MINDS}/posts/${postId}`, undefined, creator);
  assert.deepEqual([draft.body.post.title, draft.body.post.isFree, draft.body.post.status], ['Untitled Post', true, 0]);

  await page.getByRole('button', { name: 'Replace Video' }).click();
  await page.getByText('Drop a video file or click to upload').waitFor();
  // A file that calls itself a video but is none: the video service gives up on it.
  await page.locator('app-video-upload input[type="file"]').setInputFiles({ name: 'broken.mp4', mimeType: 'video/mp4', buffer: Buffer.from('not a video at all') });
  await page.getByText('Processing video...').waitFor();
  await page.getByText('Video processing failed').waitFor({ timeout: 20_000 });
  await screenshot(page, 'post-video-failed.png');
  await page.getByRole('button', { name: 'Try Again' }).click();
  await page.getByText('Drop a video file or click to upload').waitFor();
});

browserTest('three failed status checks in a row stop with the lost-connection text', async ({ sandbox, page }) => {
  const creator = await apiTokenOf(sandbox, demoAccounts.creator);
  const created = await sandbox.api('POST', `/community/${MARKET_MINDS}/posts`, { title: 'Clip', excerpt: '', content: '<p>x</p>', isFree: true, planIds: [], oneTimePurchasePrice: null, status: 0, scheduledPublishAt: null }, creator);
  const postId = String(created.body.post.id);
  await sandbox.api('POST', `/community/${MARKET_MINDS}/posts/${postId}/upload-url`, {}, creator);
  const forced = await sandbox.api('POST', '/test-control/video-service/status', { kind: 'post', recordId: postId, status: 2 });
  assert.equal(forced.status, 200, JSON.stringify(forced.body));

  await openSignedIn(page, sandbox, demoAccounts.creator, `/app/admin/content/edit/${postId}`);
  await page.getByText('Processing video...').waitFor();
  await sandbox.api('POST', '/test-control/route-fault', { method: 'GET', path: `/community/${MARKET_MINDS}/posts/${postId}`, status: 500 });
  await page.getByText('Lost connection while checking video status. Please refresh.').waitFor({ timeout: 25_000 });
}, { SANDBOX_VIDEO_PROCESSING_MS: '600000' });

browserTest('e-mail about a post: the used-up quota shows the limit and sends none; otherwise members get one mail at publication and none for an update', async ({ sandbox, page }) => {
  const bodies: Record<string, unknown>[] = [];
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (/^\/api\/community\/[^/]+\/posts(\/[^/]+)?$/.test(url.pathname) && ['POST', 'PUT'].includes(request.method())) bodies.push(request.postDataJSON());
  });
  const mailsOfMia = async () => ((await sandbox.api('GET', `/test-control/emails?to=${encodeURIComponent(demoAccounts.member)}`)).body.emails as unknown[]).length;

  await sandbox.api('POST', '/test-control/email-broadcast-quota', { communityId: MARKET_MINDS, used: 6 });
  await openNewPost(page, sandbox);
  await page.getByText('Daily email limit reached (6 of 6 used)').waitFor();
  await screenshot(page, 'post-editor-quota.png');
  await page.locator('input[name="title"]').fill('Quiet note');
  await choose(page, 'Free');
  await action(page, 'Publish').click();
  await page.waitForURL((url) => url.pathname === '/app/admin/content');
  assert.equal(bodies.at(-1)?.sendEmailNotification, false);

  await sandbox.api('POST', '/test-control/email-broadcast-quota', { communityId: MARKET_MINDS, used: 0 });
  const before = await mailsOfMia();
  await page.getByRole('button', { name: 'New Post' }).click();
  await page.getByText('6 of 6 remaining today').waitFor();
  await page.locator('input[name="title"]').fill('Big news');
  await choose(page, 'Free');
  assert.equal(await page.locator('input[name="sendEmail"]').isChecked(), true);
  await action(page, 'Publish').click();
  await page.waitForURL((url) => url.pathname === '/app/admin/content');
  assert.equal(bodies.at(-1)?.sendEmailNotification, true);
  assert.equal(await mailsOfMia(), before + 1);

  await listRow(page, 'Big news').click();
  await page.locator('input[name="title"]').fill('Big news, corrected');
  await action(page, 'Update').click();
  await page.waitForURL((url) => url.pathname === '/app/admin/content');
  assert.equal(bodies.at(-1)?.sendEmailNotification, true);
  assert.equal(await mailsOfMia(), before + 1, 'an update mails nobody');
});

browserTest('deleting the only post of page 3 shows page 2', async ({ sandbox, page }) => {
  const creator = await apiTokenOf(sandbox, demoAccounts.creator);
  const existing = await sandbox.api('GET', `/community/${MARKET_MINDS}/posts?page=1&pageSize=10`, undefined, creator);
  const total = Number(existing.body.totalCount);
  // Enough drafts that page 3 (ten per page) holds exactly one post.
  for (let index = total; index < 21; index++) {
    await sandbox.api('POST', `/community/${MARKET_MINDS}/posts`, { title: `Filler ${index}`, excerpt: '', content: '<p>x</p>', isFree: true, planIds: [], oneTimePurchasePrice: null, status: 0, scheduledPublishAt: null }, creator);
  }
  const count = Number((await sandbox.api('GET', `/community/${MARKET_MINDS}/posts?page=1&pageSize=10`, undefined, creator)).body.totalCount);
  assert.equal(count > 20 && count <= 30, true, `count ${count}`);
  const lastPage = Math.ceil(count / 10);
  const onLast = count - (lastPage - 1) * 10;
  for (let index = 0; index < onLast - 1; index++) {
    const last = await sandbox.api('GET', `/community/${MARKET_MINDS}/posts?page=${lastPage}&pageSize=10`, undefined, creator);
    await sandbox.api('DELETE', `/community/${MARKET_MINDS}/posts/${last.body.posts[0].id}`, undefined, creator);
  }

  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/content');
  await page.locator('app-content tbody tr').first().waitFor();
  const next = page.locator('app-admin-pagination').getByRole('button', { name: 'Next' });
  await next.click();
  await page.getByText('Page 2 of 3').waitFor();
  await next.click();
  await page.getByText('Page 3 of 3').waitFor();
  assert.equal(await page.locator('app-content tbody tr').count(), 1);
  await page.locator('app-content tbody tr button.delete').click();
  await page.getByRole('alertdialog').getByRole('button', { name: 'Delete' }).click();
  await page.getByText('Page 2 of 2').waitFor();
  assert.equal(await page.locator('app-content tbody tr').count(), 10);
});

browserTest('refusals: Mia gets 403 from every post operation on Market Minds, and Priya cannot reach its posts through her own community', async ({ sandbox }) => {
  const creator = await apiTokenOf(sandbox, demoAccounts.creator);
  const listed = await sandbox.api('GET', `/community/${MARKET_MINDS}/posts?page=1&pageSize=10`, undefined, creator);
  const postId = String(listed.body.posts[0].id);
  const body = { title: 'Taken', excerpt: '', content: '<p>x</p>', isFree: true, planIds: [], oneTimePurchasePrice: null, status: 0, scheduledPublishAt: null };
  const mia = await apiTokenOf(sandbox, demoAccounts.member);
  const base = `/community/${MARKET_MINDS}`;
  const answers = await Promise.all([
    sandbox.api('GET', `${base}/posts?page=1&pageSize=10`, undefined, mia),
    sandbox.api('GET', `${base}/posts/${postId}`, undefined, mia),
    sandbox.api('POST', `${base}/posts`, body, mia),
    sandbox.api('PUT', `${base}/posts/${postId}`, body, mia),
    sandbox.api('DELETE', `${base}/posts/${postId}`, undefined, mia),
    sandbox.api('GET', `${base}/email-broadcast-status`, undefined, mia),
    sandbox.api('POST', `${base}/posts/${postId}/upload-url`, {}, mia),
    sandbox.api('POST', `${base}/posts/${postId}/upload-complete`, {}, mia),
    sandbox.api('POST', `${base}/posts/${postId}/reset-video`, {}, mia),
    (async () => {
      const form = new FormData();
      form.append('file', new Blob([new Uint8Array(64)], { type: 'image/png' }), 'x.png');
      const response = await fetch(`${sandbox.baseUrl}/api${base}/posts/upload-image`, { method: 'POST', headers: { authorization: `Bearer ${mia}` }, body: form });
      return { status: response.status, body: (await response.json()) as Record<string, unknown> };
    })(),
  ]);
  for (const answer of answers) assert.equal(answer.status, 403, JSON.stringify(answer.body));

  const priya = await apiTokenOf(sandbox, PRIYA);
  const across = await sandbox.api('GET', `/community/${INDIE_SOUND_LAB}/posts/${postId}`, undefined, priya);
  assert.equal(across.status, 404);
  const still = await sandbox.api('GET', `${base}/posts/${postId}`, undefined, creator);
  assert.equal(still.body.post.title, listed.body.posts[0].title);
});

browserTest('the creator formats a post with bold, a heading from the slash menu and a link; Mia reads the same formatting', async ({ sandbox, page, t }) => {
  await openNewPost(page, sandbox);
  await page.locator('input[name="title"]').fill('Formatted notes');
  const surface = page.locator('app-rich-editor .ProseMirror');
  await surface.click();
  await page.keyboard.press('Control+B');
  await page.keyboard.type('Bold');
  await page.keyboard.press('Control+B');
  await page.keyboard.type(' move');
  await page.keyboard.press('Enter');
  await page.keyboard.type('/hea');
  await page.getByRole('listbox', { name: 'Commands' }).waitFor();
  await screenshot(page, 'post-editor-slash-menu.png');
  await page.keyboard.press('Enter');
  await page.keyboard.type('Section');
  await page.keyboard.press('Enter');
  await page.keyboard.type('Read the notes');
  for (let index = 0; index < 5; index++) await page.keyboard.press('Shift+ArrowLeft');
  const bubble = page.getByRole('toolbar', { name: 'Text formatting' });
  await bubble.waitFor();
  await screenshot(page, 'post-editor-bubble-menu.png');
  await bubble.getByRole('button', { name: 'Add link' }).click();
  await page.getByLabel('Insert Link').fill('example.com/notes');
  await page.getByLabel('Insert Link').press('Enter');
  await surface.locator('a[href="https://example.com/notes"]').waitFor();
  await page.setViewportSize({ width: 700, height: 800 });
  await screenshot(page, 'post-editor-700.png');
  await page.setViewportSize({ width: 1280, height: 800 });

  await choose(page, 'Free');
  await action(page, 'Publish').click();
  await page.waitForURL((url) => url.pathname === '/app/admin/content');
  const row = listRow(page, 'Formatted notes');
  await row.locator('.nw-tone-badge', { hasText: 'Published' }).waitFor();
  const postId = String(await row.locator('button.copy').getAttribute('title'));

  const mia = await page.context().browser()!.newContext({ viewport: { width: 1280, height: 800 } });
  t.after(() => mia.close());
  const reader = await mia.newPage();
  await openSignedIn(reader, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}/post/${postId}`);
  const body = reader.locator('.rich-content').first();
  await body.locator('strong', { hasText: 'Bold' }).waitFor();
  await body.locator('h2', { hasText: 'Section' }).waitFor();
  const link = body.locator('a', { hasText: 'notes' });
  assert.equal(await link.getAttribute('href'), 'https://example.com/notes');
  assert.equal(await link.getAttribute('target'), '_blank');
});

browserTest('a picture dropped into the editor uploads and shows; a cover one byte over 10 MiB is refused', async ({ sandbox, page }) => {
  await openNewPost(page, sandbox);
  const surface = page.locator('app-rich-editor .ProseMirror');
  await surface.click();
  await page.keyboard.type('A picture follows.');
  const png = readFileSync(join(repositoryRoot, 'src', 'config', 'icons', '32x32.png')).toString('base64');
  await surface.evaluate((element, data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], 'chart.png', { type: 'image/png' }));
    // The editor places a drop by the pointer, so it must fall inside the text.
    const box = element.getBoundingClientRect();
    element.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true, clientX: box.left + 20, clientY: box.top + 12 }));
  }, png);
  await surface.locator('img[src*="/uploads/"]').waitFor();

  await page.locator('.modes [role="radio"]', { hasText: 'Image' }).click();
  await page.locator('input[name="coverFile"]').setInputFiles({ name: 'cover.png', mimeType: 'image/png', buffer: Buffer.alloc(10 * 1024 * 1024 + 1) });
  await page.locator('app-post-editor .error-bar', { hasText: 'Image must be less than 10MB' }).waitFor();
});

browserTest('a post whose upload never finished offers to restart it, and a restart gives the drop zone again', async ({ sandbox, page }) => {
  const interrupted = 'a0000000-0000-4000-8000-000000000320';
  await openSignedIn(page, sandbox, demoAccounts.creator, `/app/admin/content/edit/${interrupted}`);
  await page.getByText('Upload was interrupted').waitFor();
  await page.getByText("The previous upload didn't complete").waitFor();
  await screenshot(page, 'post-video-interrupted.png');
  await page.getByRole('button', { name: 'Restart Upload' }).click();
  await page.getByText('Drop a video file or click to upload').waitFor();
});
