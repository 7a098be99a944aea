import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page, Request } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import type { SandboxProcess } from '../harness/sandbox-process.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

/** A 1x1 PNG: uploads are typed by their bytes. */
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==', 'base64');

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

const cards = (page: Page) => page.locator('app-discover [data-key]');
const keys = (page: Page) => cards(page).evaluateAll((nodes) => nodes.map((node) => node.getAttribute('data-key') ?? ''));

/** Every feed request the page sends, in order. */
function watchFeed(page: Page): Request[] {
  const requests: Request[] = [];
  page.on('request', (request) => {
    if (new URL(request.url()).pathname === '/api/feed') requests.push(request);
  });
  return requests;
}

const cursorOf = (request: Request) => new URL(request.url()).searchParams.get('cursor');

/** The number of items the sandbox holds for the member, straight from the API. */
async function feedSize(sandbox: SandboxProcess, token: string): Promise<number> {
  const answer = await sandbox.api('GET', '/feed?pageSize=50', undefined, token);
  assert.equal(answer.status, 200);
  return Number(answer.body.totalCount);
}

async function waitForCount(page: Page, count: number): Promise<void> {
  await page.waitForFunction((n) => document.querySelectorAll('app-discover [data-key]').length === n, count);
}

/** Scrolls the feed's sentinel into view, which asks for the next page. */
async function scrollToEnd(page: Page): Promise<void> {
  await page.locator('app-discover .sentinel').evaluate((sentinel) => sentinel.scrollIntoView({ block: 'end' }));
}

/** A one-finger pull from the top of the feed, through the browser's touch input. */
async function pullToRefresh(page: Page): Promise<void> {
  await page.locator('app-discover .scroller').evaluate((scroller) => (scroller.scrollTop = 0));
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  const box = (await page.locator('app-discover .feed').boundingBox())!;
  const x = box.x + box.width / 2;
  const y = box.y + 120;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  for (let step = 1; step <= 10; step++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y: y + step * 22 }] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

function assertNoDuplicates(shown: string[]): void {
  assert.equal(new Set(shown).size, shown.length, `duplicate keys in ${shown.join(', ')}`);
}

browserTest('Mia’s feed pages three times by scrolling, each page once, to the last item', async ({ sandbox, page }) => {
  const feed = watchFeed(page);
  const { token } = await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  const total = await feedSize(sandbox, token);
  assert.ok(total > 40 && total <= 60, `three pages of 20: ${total}`);

  await waitForCount(page, 20);
  const scroller = await page.locator('app-discover .scroller').evaluate((element) => ({ client: element.clientHeight, scroll: element.scrollHeight }));
  assert.ok(scroller.client > 500 && scroller.client < 800 && scroller.scroll > scroller.client, `the feed scrolls in its own box: ${JSON.stringify(scroller)}`);
  await scrollToEnd(page);
  await waitForCount(page, 40);
  await scrollToEnd(page);
  await waitForCount(page, total);
  await scrollToEnd(page);
  await page.waitForTimeout(800);

  assert.equal(feed.length, 3);
  assert.equal(cursorOf(feed[0]!), null);
  assert.ok(cursorOf(feed[1]!) && cursorOf(feed[2]!) && cursorOf(feed[1]!) !== cursorOf(feed[2]!));
  assert.ok(feed.every((request) => new URL(request.url()).searchParams.get('pageSize') === '20'));
  const shown = await keys(page);
  assert.equal(shown.length, total);
  assertNoDuplicates(shown);
});

browserTest('a pull to refresh during a slow later page leaves the new list without duplicates', async ({ sandbox, page }) => {
  const feed = watchFeed(page);
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await waitForCount(page, 20);

  await sandbox.api('POST', '/test-control/route-fault', { method: 'GET', path: '/feed', delayMs: 2500, times: 1 });
  await scrollToEnd(page);
  await page.locator('app-discover .more .spinner').waitFor();
  assert.ok(cursorOf(feed[1]!), 'the later page is on its way');

  await pullToRefresh(page);
  for (let waited = 0; feed.length < 3 && waited < 40; waited++) await page.waitForTimeout(50);
  assert.equal(feed.length, 3, 'the pull asked for the first page again');
  assert.equal(cursorOf(feed[2]!), null);

  // The old later page answers after the refresh: it belongs to the list that is gone.
  await page.waitForTimeout(3000);
  let shown = await keys(page);
  assert.equal(shown.length, 20);
  assertNoDuplicates(shown);

  await scrollToEnd(page);
  await waitForCount(page, 40);
  shown = await keys(page);
  assertNoDuplicates(shown);
});

browserTest('a locked post in the feed is blurred and a click on it does nothing', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await waitForCount(page, 20);
  const locked = page.locator('app-post-card article.locked').first();
  // An appended page is drawn a few cards per frame: each page is waited for until the list settles.
  const settled = async () => {
    for (let last = -1, now = await cards(page).count(); now !== last; await page.waitForTimeout(200)) [last, now] = [now, await cards(page).count()];
  };
  for (let more = 0; more < 3 && (await locked.count()) === 0; more++) {
    const before = await cards(page).count();
    await scrollToEnd(page);
    await page.waitForFunction((n) => document.querySelectorAll('app-discover [data-key]').length > n, before);
    await settled();
  }
  await locked.scrollIntoViewIfNeeded();
  await locked.getByText('Premium — Subscribe to unlock').waitFor();
  const blur = await locked.locator('.content').evaluate((content) => getComputedStyle(content).filter);
  assert.match(blur, /blur/);

  // Pictures of the cards above may still arrive and move the list: each click is aimed afresh.
  for (const at of [(box: { height: number }) => 20, (box: { height: number }) => box.height / 2]) {
    await locked.scrollIntoViewIfNeeded();
    const box = (await locked.boundingBox())!;
    await page.mouse.click(box.x + box.width / 2, box.y + at(box));
  }
  await page.waitForTimeout(600);
  assert.equal(new URL(page.url()).pathname, '/app');
  assert.equal(await locked.locator('.title').evaluate((title) => title === document.activeElement), false);
});

browserTest('Post stays disabled while a picture uploads, then the post with two pictures goes on top', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await waitForCount(page, 20);
  await page.getByRole('button', { name: "What's on your mind?" }).click();
  const text = page.getByRole('textbox', { name: "What's on your mind?" });
  await text.waitFor();
  assert.equal(await text.evaluate((area) => area === document.activeElement), true);
  await text.fill('Two pictures from the long run');
  await screenshot(page, 'feed-composer.png');

  await sandbox.api('POST', '/test-control/route-fault', { method: 'POST', path: '/status-posts/upload-image', delayMs: 2000, times: 2 });
  const post = page.locator('app-status-composer button.post');
  await page.locator('app-status-composer input[type=file]').setInputFiles([
    { name: 'one.png', mimeType: 'image/png', buffer: PNG },
    { name: 'two.png', mimeType: 'image/png', buffer: PNG },
  ]);
  assert.equal(await post.isDisabled(), true);
  await page.waitForTimeout(1000);
  assert.equal(await post.isDisabled(), true, 'still disabled while the uploads run');
  await page.locator('app-status-composer .images .picture').nth(1).waitFor();
  await page.waitForFunction(() => !document.querySelector<HTMLButtonElement>('app-status-composer button.post')?.disabled);

  await post.click();
  const first = cards(page).first();
  await first.getByText('Two pictures from the long run').waitFor();
  assert.match((await first.getAttribute('data-key')) ?? '', /^status-/);
  assert.equal(await first.locator('.picture img').count(), 2);
  assert.equal(await page.locator('app-status-composer textarea').count(), 0, 'the composer closed');
});

browserTest('an expired token is renewed and the feed still loads', async ({ sandbox, page, apiCalls }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await waitForCount(page, 20);
  await sandbox.api('POST', '/test-control/expire-tokens', { email: demoAccounts.member });
  const statuses: number[] = [];
  page.on('response', (response) => {
    if (new URL(response.url()).pathname === '/api/feed') statuses.push(response.status());
  });
  await page.reload();
  await waitForCount(page, 20);
  // The feed's own request may be the one that meets the expired token, or wait for a renewal already running.
  assert.equal(statuses.at(-1), 200);
  assert.ok(statuses.every((status) => status === 200 || status === 401), statuses.join(', '));
  assert.equal(apiCalls.filter((call) => call === 'POST /api/auth/refresh').length, 1);
  assert.equal(await page.getByText('Failed to load feed').count(), 0);
});

browserTest('the feed at 700 pixels wide keeps one column', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 700, height: 900 });
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await waitForCount(page, 20);
  await page.waitForLoadState('networkidle');
  const widths = await page.locator('app-discover .feed').evaluate((feed) => ({ feed: feed.getBoundingClientRect().width, page: document.documentElement.scrollWidth }));
  assert.ok(widths.page <= 700, `no sideways scrolling: ${widths.page}`);
  assert.ok(widths.feed > 300, `the feed fills the width: ${widths.feed}`);
  await screenshot(page, 'feed-700.png');
});
