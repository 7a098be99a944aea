import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, demoPassword } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const WELCOME = 'a0000000-0000-4000-8000-000000000001';
const PRO_DEEP_DIVE = 'a0000000-0000-4000-8000-000000000003';
const SAM_STATUS = 'b0000000-0000-4000-8000-000000000001';
const MIA_STATUS = 'b0000000-0000-4000-8000-000000000002';
const welcomePath = `/app/community/${MARKET_MINDS}/post/${WELCOME}`;

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

/** The chips under the article, e.g. "❤️ 2 · 😮 1". */
const chips = (page: Page) =>
  page
    .locator('app-post-view footer app-reaction-chips .chip')
    .evaluateAll((nodes) => nodes.map((node) => node.firstChild?.textContent?.trim() + ' ' + node.childNodes[1]?.textContent?.trim()).join(' · '));

async function pick(page: Page, label: string): Promise<void> {
  await page.locator('app-post-view app-reaction-picker button.main').hover();
  await page.locator(`app-post-view app-reaction-picker .option[title="${label}"]`).click();
}

browserTest('a member reacts on a post: the row opens on hover, choices replace each other, survive a reload and come back after a failure', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, welcomePath);
  await page.locator('app-post-view h1', { hasText: 'Welcome to Market Minds' }).waitFor();
  assert.equal(await chips(page), '👍 2 · ❤️ 1');
  const answered = () => page.waitForResponse((response) => response.url().endsWith('/like'));
  let done = answered();
  await pick(page, 'Love');
  await done;
  assert.equal(await chips(page), '👍 2 · ❤️ 2');
  done = answered();
  await pick(page, 'Wow');
  await done;
  assert.equal(await chips(page), '👍 2 · ❤️ 1 · 😮 1');
  await page.reload();
  await page.locator('app-post-view app-reaction-picker button.main[aria-pressed="true"]', { hasText: 'Wow' }).waitFor();
  await screenshot(page, 'post-with-reactions-and-comments.png');

  let refused = 0;
  await page.route('**/like', (route) => {
    refused++;
    return route.fulfill({ status: 500, json: { success: false } });
  });
  await page.locator('app-post-view app-reaction-picker button.main').click();
  await page.waitForFunction(() => document.querySelector('app-post-view app-reaction-picker button.main')?.getAttribute('aria-pressed') === 'true');
  for (let waited = 0; refused === 0 && waited < 10_000; waited += 100) await page.waitForTimeout(100);
  assert.equal(refused, 1);
  await page.waitForFunction(() => document.querySelector('app-post-view app-reaction-picker button.main')?.getAttribute('aria-pressed') === 'true');
  assert.equal(await chips(page), '👍 2 · ❤️ 1 · 😮 1');
  await page.unroute('**/like');
  done = answered();
  await page.locator('app-post-view app-reaction-picker button.main').click();
  await done;
  assert.equal(await chips(page), '👍 2 · ❤️ 1');
});

browserTest('a member comments and deletes her comment; an owner deletes another member\'s', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, welcomePath);
  await page.locator('app-post-view #comment-text').fill('  Counting on the weekly notes  ');
  await page.getByRole('button', { name: 'Post Comment' }).click();
  const mine = page.locator('app-post-view .comment', { hasText: 'Counting on the weekly notes' });
  await mine.waitFor();
  await page.locator('app-post-view h2', { hasText: 'Comments (3)' }).waitFor();
  await mine.getByRole('button', { name: 'Delete comment' }).click();
  await mine.waitFor({ state: 'detached' });
  await page.locator('app-post-view h2', { hasText: 'Comments (2)' }).waitFor();

  const owner = await page.context().newPage();
  await openSignedIn(owner, sandbox, demoAccounts.creator, welcomePath);
  const sams = owner.locator('app-post-view .comment', { hasText: 'Sam' }).first();
  await sams.getByRole('button', { name: 'Delete comment' }).click();
  await owner.locator('app-post-view h2', { hasText: 'Comments (1)' }).waitFor();
});

browserTest('a paying member may only report another member\'s comment; a failed report stays open and a retry sends it', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, 'sam@nestwick.test', welcomePath);
  const priyas = page.locator('app-post-view .comment', { hasText: 'Priya' }).first();
  assert.equal(await priyas.getByRole('button', { name: 'Delete comment' }).count(), 0);
  let failOnce = true;
  await page.route('**/api/reports', (route) => {
    if (!failOnce) return route.fallback();
    failOnce = false;
    return route.fulfill({ status: 500, json: { success: false } });
  });
  await priyas.getByRole('button', { name: 'Report comment' }).click();
  const dialog = page.locator('app-report-dialog');
  await dialog.getByText('Report Comment').waitFor();
  await dialog.getByText('Spam or misleading').click();
  await dialog.getByRole('button', { name: 'Submit Report' }).click();
  await dialog.getByRole('alert').getByText('Failed to submit report').waitFor();
  await screenshot(page, 'report-dialog.png');
  await dialog.getByRole('button', { name: 'Submit Report' }).click();
  await dialog.waitFor({ state: 'detached' });
});

browserTest('posts by slug, a paid post and an unknown post', async ({ sandbox, page, apiCalls }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app/community/trail-runners/post/race-report-ridge-30k');
  await page.locator('app-post-view h1', { hasText: 'Race Report: Ridge 30K' }).waitFor();
  assert.ok(apiCalls.includes('GET /api/community/by-slug/trail-runners/posts/race-report-ridge-30k/view'));
  await page.goto(`${sandbox.baseUrl}/app/community/${MARKET_MINDS}/post/${PRO_DEEP_DIVE}`);
  await page.getByText('This post requires a paid subscription to access').waitFor();
  await page.goto(`${sandbox.baseUrl}/app/community/${MARKET_MINDS}/post/a0000000-0000-4000-8000-000000000999`);
  await page.getByText('Post not found').waitFor();
  await page.getByRole('button', { name: 'Go Back' }).click();
  await page.waitForURL((url) => url.pathname === '/app');
});

browserTest('a hostile post body runs nothing and its links never take the page away', async ({ sandbox, page }) => {
  const body = [
    '<p onclick="window.__ran = true">Click <a id="js" href="java&#9;script:window.__ran=true">here</a></p>',
    '<img src="x" onerror="window.__ran = true">',
    '<a id="data" href="data:text/html,<script>parent.__ran=true</script>">data</a>',
    '<svg onload="window.__ran = true"></svg><script>window.__ran = true</script>',
    '<div style="position:fixed;inset:0;background:url(https://evil.example/x.png)">cover</div>',
  ].join('');
  const stored = await sandbox.api('POST', '/test-control/posts', { communityId: MARKET_MINDS, title: 'Hostile', content: body });
  assert.equal(stored.status, 201, JSON.stringify(stored.body));
  let dialogs = 0;
  page.on('dialog', (dialog) => {
    dialogs++;
    void dialog.dismiss();
  });
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}/post/${stored.body.post.id}`);
  await page.locator('app-post-view h1', { hasText: 'Hostile' }).waitFor();
  // Clicked as elements: the (contained) cover lies above them, which the last check is about.
  for (const target of ['.body p', '.body #js', '.body #data']) await page.locator(`app-post-view ${target}`).dispatchEvent('click');
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => (window as unknown as { __ran?: boolean }).__ran === true), false);
  assert.equal(dialogs, 0);
  assert.ok(new URL(page.url()).pathname.includes('/post/'));
  // The cover stays inside the article instead of covering the app.
  const cover = await page.locator('app-post-view .body div').boundingBox();
  const article = await page.locator('app-post-view article').boundingBox();
  assert.ok(cover && article && cover.y >= article.y - 1, 'the fixed element stays inside the post');
});

browserTest('a status post: pictures in the lightbox, a comment appended, and the author deletes her own', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/status/${SAM_STATUS}`);
  await page.locator('app-status-post article').waitFor();
  await page.locator('app-status-post .picture').nth(1).click();
  const lightbox = page.locator('app-image-lightbox');
  await lightbox.getByText('2 / 3').waitFor();
  await page.keyboard.press('ArrowRight');
  await lightbox.getByText('3 / 3').waitFor();
  assert.equal(await lightbox.locator('.next').count(), 0);
  await screenshot(page, 'status-post-lightbox.png');
  await page.keyboard.press('Escape');
  await lightbox.locator('.backdrop').waitFor({ state: 'detached' });

  await page.locator('app-status-post #status-comment').fill('Lovely light');
  await page.locator('app-status-post #status-comment').press('Enter');
  await page.locator('app-status-post .comment').last().getByText('Lovely light').waitFor();

  await page.goto(`${sandbox.baseUrl}/app/status/${MIA_STATUS}`);
  await page.getByRole('button', { name: 'Delete post' }).click();
  await page.waitForURL((url) => url.pathname === '/app');
  const gone = await sandbox.api('GET', `/status-posts/${MIA_STATUS}`, undefined, (await sandbox.api('POST', '/auth/login', { email: demoAccounts.member, password: demoPassword })).body.token);
  assert.equal(gone.status, 404);
});

const PIXEL_FORGE = 'c0000000-0000-4000-8000-000000000002';
const DEVLOG = 'a0000000-0000-4000-8000-000000000004';

browserTest('a post with a cover video plays it in the player; a post without one never fetches the player', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, welcomePath);
  await page.locator('app-post-view h1', { hasText: 'Welcome to Market Minds' }).waitFor();
  assert.equal(await page.locator('app-mux-player').count(), 0);
  assert.equal(await page.evaluate(() => customElements.get('mux-player') === undefined), true, 'no player chunk for a post without video');

  const outside: string[] = [];
  page.on('request', (request) => {
    if (!request.url().startsWith(sandbox.baseUrl) && !request.url().startsWith('data:') && !request.url().startsWith('blob:')) outside.push(request.url());
  });
  await page.goto(`${sandbox.baseUrl}/app/community/${PIXEL_FORGE}/post/${DEVLOG}`);
  await page.locator('app-post-view h1', { hasText: 'Devlog #1' }).waitFor();
  const player = page.locator('app-post-view app-mux-player mux-player');
  await player.waitFor();
  assert.match((await player.getAttribute('src')) ?? '', /\/stream\/NwDemoDevlog01\.m3u8$/);
  // The stand-in stream really plays: the media element learns the four-second length and can start.
  await page.waitForFunction(() => {
    const element = document.querySelector('mux-player') as (HTMLElement & { duration?: number; readyState?: number }) | null;
    return !!element && (element.duration ?? 0) > 3 && (element.readyState ?? 0) >= 2;
  }, undefined, { timeout: 20_000 });
  await screenshot(page, 'post-with-video.png');
  // Chromium also fetches the casting library of the browser's maker, which the cast button needs.
  assert.deepEqual(outside.filter((address) => /mux\.com|litix\.io/.test(new URL(address).hostname)), [], 'the player reports nothing to the video service');
});
