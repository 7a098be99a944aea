import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const PIXEL_FORGE = 'c0000000-0000-4000-8000-000000000002';
const TRAIL_RUNNERS = 'c0000000-0000-4000-8000-000000000003';
const RACE_REPORT = 'a0000000-0000-4000-8000-000000000005';
const home = (id: string, query = '') => `/app/community/${id}${query}`;

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

const activeTab = (page: Page, tab: string) => page.locator(`app-community-tab-bar .tab.active[data-tab="${tab}"]`).waitFor();
const chooseTab = (page: Page, tab: string) => page.locator(`app-community-tab-bar .tab[data-tab="${tab}"]`).click();
const monthLabel = (page: Page) => page.locator('#calendar-month').textContent();
const cell = (page: Page, day: number) => page.locator('app-community-events-tab .cell').nth(day - 1);
const count = (calls: string[], call: string) => calls.filter((entry) => entry === call).length;

browserTest('the first visit opens the welcome page once; later visits keep the tab chosen last', async ({ sandbox, page, apiCalls }) => {
  const seen = `POST /api/community/${MARKET_MINDS}/welcome-page-seen`;
  await openSignedIn(page, sandbox, demoAccounts.member, home(MARKET_MINDS));
  await activeTab(page, 'getting-started');
  await page.locator('app-community-getting-started-tab .rich-content').waitFor();
  assert.equal(count(apiCalls, seen), 1);

  await chooseTab(page, 'shop');
  await page.locator('app-community-shop-tab').waitFor();
  await page.reload();
  await activeTab(page, 'shop');
  await page.locator('app-community-shop-tab').getByText('Pro Deep Dive: Semiconductors').waitFor();
  assert.equal(count(apiCalls, seen), 1, 'a later visit neither forces the welcome page nor tells the server again');
  await screenshot(page, 'community-shop.png');
});

browserTest('the address opens a month of the calendar and is cleaned; a month out of range opens the current one', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, home(MARKET_MINDS, '?tab=events&eventsView=month&calYear=2025&calMonth=11'));
  await activeTab(page, 'events');
  await page.waitForFunction(() => document.querySelector('#calendar-month')?.textContent?.trim() === 'December 2025');
  await page.waitForURL((url) => url.search === '');

  await page.goto(`${sandbox.baseUrl}${home(MARKET_MINDS, '?tab=events&eventsView=month&calYear=2025&calMonth=12')}`);
  await page.locator('#calendar-month').waitFor();
  const current = await page.evaluate(() => new Date().toLocaleDateString('en-US', { month: 'long', year: 'numeric' }));
  assert.equal((await monthLabel(page))?.trim(), current);
  await page.waitForURL((url) => url.search === '');
});

browserTest(
  'the month calendar in New York: local days, "+3 more", year wrap, a late month ignored, and the way back from an event',
  async ({ sandbox, page }) => {
    const created = await sandbox.api('POST', '/test-control/events', {
      communityId: MARKET_MINDS,
      events: [
        // 02:00 UTC on 1 December is still 30 November in New York.
        { title: 'Late Night Session', eventDateUtc: '2026-12-01T02:00:00Z' },
        ...[15, 16, 17, 18, 19].map((hour) => ({ title: `Desk Hour ${hour}`, eventDateUtc: `2026-12-10T${hour}:00:00Z` })),
        { title: 'January Meetup', eventDateUtc: '2027-01-10T15:00:00Z' },
      ],
    });
    assert.equal(created.status, 201, created.body.message);

    await openSignedIn(page, sandbox, demoAccounts.member, home(MARKET_MINDS, '?tab=events&eventsView=month&calYear=2026&calMonth=11'));
    await page.waitForFunction(() => document.querySelector('#calendar-month')?.textContent?.trim() === 'December 2026');
    await cell(page, 10).getByText('+3 more').waitFor();
    assert.equal(await cell(page, 10).locator('.cell-title').count(), 2);
    assert.equal(await cell(page, 1).getByText('Late Night Session').count(), 0);

    await page.getByRole('button', { name: 'Previous month' }).click();
    await page.waitForFunction(() => document.querySelector('#calendar-month')?.textContent?.trim() === 'November 2026');
    await cell(page, 30).getByText('Late Night Session').waitFor();

    await page.getByRole('button', { name: 'Next month' }).click();
    await page.getByRole('button', { name: 'Next month' }).click();
    await page.waitForFunction(() => document.querySelector('#calendar-month')?.textContent?.trim() === 'January 2027');
    await cell(page, 10).getByText('January Meetup').waitFor();
    await page.getByRole('button', { name: 'Previous month' }).click();
    await page.waitForFunction(() => document.querySelector('#calendar-month')?.textContent?.trim() === 'December 2026');
    await cell(page, 10).getByText('+3 more').waitFor();

    // January answers late; by then December is on display again and keeps its events.
    await sandbox.api('POST', '/test-control/route-fault', { method: 'GET', path: `/community/${MARKET_MINDS}/events/month`, delayMs: 1500, times: 1 });
    await page.getByRole('button', { name: 'Next month' }).click();
    await page.getByRole('button', { name: 'Previous month' }).click();
    await page.waitForTimeout(2000);
    assert.equal((await monthLabel(page))?.trim(), 'December 2026');
    await cell(page, 10).getByText('+3 more').waitFor();
    assert.equal(await page.locator('app-community-events-tab').getByText('January Meetup').count(), 0);

    await cell(page, 10).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByText('December 10, 2026').waitFor();
    assert.equal(await dialog.locator('app-event-card').count(), 5);
    await screenshot(page, 'community-month-day-dialog.png');
    await dialog.locator('app-event-card').first().click();
    await page.locator('app-event-view h1', { hasText: 'Desk Hour 15' }).waitFor();
    await page.getByText('10:00 AM').first().waitFor();
    await screenshot(page, 'event-page.png');
    await page.getByRole('button', { name: 'Back' }).first().click();
    await page.waitForFunction(() => document.querySelector('#calendar-month')?.textContent?.trim() === 'December 2026');
  },
  {},
  { timezoneId: 'America/New_York' },
);

browserTest('posts page in as the list scrolls, once a page, up to the count, even after the token expired', async ({ sandbox, page, apiCalls }) => {
  const feed = `GET /api/community/${PIXEL_FORGE}/posts/feed`;
  await openSignedIn(page, sandbox, demoAccounts.member, home(PIXEL_FORGE, '?tab=posts'));
  const cards = page.locator('app-community-posts-tab app-post-card');
  await cards.nth(19).waitFor();
  assert.equal(await cards.count(), 20);
  assert.equal(count(apiCalls, feed), 0);

  await sandbox.api('POST', '/test-control/expire-tokens', { email: demoAccounts.member });
  await page.locator('app-community-posts-tab .sentinel').scrollIntoViewIfNeeded();
  await cards.nth(24).waitFor();
  await page.locator('app-community-posts-tab .sentinel').scrollIntoViewIfNeeded();
  await page.waitForTimeout(800);
  assert.equal(await cards.count(), 25);
  // The first try was refused with the expired token; the renewed one brought the page.
  assert.ok(count(apiCalls, 'POST /api/auth/refresh') >= 1);
  assert.equal(apiCalls.filter((call) => call === feed).length, 2, 'one refused and one renewed request, nothing after the last page');
});

browserTest('inline comments of a card load two, then seven', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, home(TRAIL_RUNNERS, '?tab=posts'));
  const card = page.locator('app-post-card', { hasText: 'Race Report: Ridge 30K' });
  await card.getByRole('button', { name: /Comment/ }).click();
  await card.locator('app-comment-preview .comment').nth(1).waitFor();
  assert.equal(await card.locator('app-comment-preview .comment').count(), 2);
  await card.getByRole('button', { name: 'View more comments' }).click();
  await card.locator('app-comment-preview .comment').nth(6).waitFor();
  assert.equal(await card.locator('app-comment-preview .comment').count(), 7);
  await screenshot(page, 'community-posts.png');

  // In a narrow window the tabs scroll sideways behind buttons at the ends that have more.
  await page.setViewportSize({ width: 700, height: 800 });
  await page.locator('app-community-tab-bar').scrollIntoViewIfNeeded();
  await page.getByRole('button', { name: 'Scroll tabs right' }).waitFor();
  assert.equal(await page.getByRole('button', { name: 'Scroll tabs left' }).count(), 0);
  await page.getByRole('button', { name: 'Scroll tabs right' }).click();
  await page.getByRole('button', { name: 'Scroll tabs left' }).waitFor();
  await screenshot(page, 'community-posts-700.png');
  await card.getByRole('heading', { name: 'Race Report: Ridge 30K' }).click();
  await page.waitForURL((url) => url.pathname === `/app/community/${TRAIL_RUNNERS}/post/${RACE_REPORT}`);
});

browserTest('joining a community: a failure says so and keeps the page; then the member badge and the rail entry', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, home(PIXEL_FORGE));
  const join = page.getByRole('button', { name: 'Join for Free' });
  await sandbox.api('POST', '/test-control/route-fault', { method: 'POST', path: `/community/${PIXEL_FORGE}/join`, status: 500, times: 1 });
  await join.click();
  await page.getByRole('alert').getByText(/Simulated failure|Failed to join community/).waitFor();
  await page.locator('app-community-hero h1', { hasText: 'Pixel Forge' }).waitFor();

  await join.click();
  await page.locator('app-community-hero .member-badge', { hasText: 'Member' }).waitFor();
  await page.locator('app-community-rail, .rail').getByText('Pixel Forge').first().waitFor();
});

browserTest('a free trial goes through the payment page and comes back as the member\'s plan; a plain-http address is refused', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, home(MARKET_MINDS, '?tab=membership'));
  await page.locator('app-community-membership-box').getByRole('button', { name: /Start 7-day free trial/ }).click();
  await page.waitForURL((url) => url.hostname === 'checkout.pay.localhost');
  await page.getByText('Sandbox checkout — no real payment').waitFor();
  await page.getByRole('button', { name: 'Pay' }).click();
  await page.getByText('Payment successful! Your subscription is now active.').waitFor();
  await page.locator('app-community-membership-box').getByText('Your Plan').waitFor();
  await page.waitForURL((url) => url.pathname === `/app/community/${MARKET_MINDS}` && !url.search.includes('checkout'));

  await page.route(`**/api/stripe/checkout/${PIXEL_FORGE}`, (route) =>
    route.fulfill({ json: { success: true, checkoutUrl: 'http://checkout.pay.localhost/c/plain' } }),
  );
  await page.goto(`${sandbox.baseUrl}${home(PIXEL_FORGE, '?tab=membership')}`);
  await page.getByRole('button', { name: 'Join for Free' }).click();
  await page.locator('app-community-hero .member-badge').waitFor();
  await page.locator('app-community-membership-tab').getByRole('button', { name: /Subscribe Now/ }).click();
  await page.getByRole('alert').getByText('Failed to start checkout').first().waitFor();
  await page.locator('app-community-membership-tab').getByRole('button', { name: /Subscribe Now/ }).waitFor();
});

browserTest('a community\'s videos and podcasts: durations, the empty category, episodes, the private feed copied and renewed', async ({ sandbox, page, apiCalls }) => {
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: sandbox.baseUrl });
  await openSignedIn(page, sandbox, demoAccounts.member, home(TRAIL_RUNNERS, '?tab=videos'));
  const videos = page.locator('app-community-videos-tab');
  await videos.getByText('No videos in this category yet.').waitFor();
  assert.deepEqual(await videos.locator('.duration').allTextContents(), ['0:59', '2:05', '59:59']);

  await chooseTab(page, 'podcasts');
  const podcasts = page.locator('app-community-podcasts-tab');
  await podcasts.locator('.show-card', { hasText: 'Trail Talk' }).click();
  await podcasts.locator('.episode').first().waitFor();
  assert.equal(await podcasts.locator('.episode').count(), 2);
  await podcasts.getByText('Listen in your favorite app').waitFor();
  await podcasts.getByRole('button', { name: 'Copy RSS' }).click();
  await podcasts.getByRole('button', { name: 'Copied!' }).waitFor();
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(copied, /\/podcast-feeds\/[^/]+\/[^/]+\.xml$/);
  await screenshot(page, 'community-podcasts.png');

  await podcasts.getByRole('button', { name: 'Regenerate feed URL' }).click();
  await page.locator('app-confirm-dialog').getByRole('button', { name: 'Confirm' }).click();
  await page.waitForFunction(() => document.querySelector('app-community-podcasts-tab .regenerate')?.hasAttribute('disabled') === false);
  assert.equal(count(apiCalls, `POST /api/community/${TRAIL_RUNNERS}/podcast-library/feed-token/regenerate`), 1);
  assert.equal((await fetch(copied)).status, 404, 'the old feed address stops working');
  await podcasts.getByRole('button', { name: 'All Podcasts' }).click();
  await podcasts.locator('.show-card').nth(1).waitFor();
});

browserTest('a chat row shows the chat, "Community Home" brings the page back, and quick switching ends on the last community', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, home(MARKET_MINDS, '?tab=chat'));
  await page.locator('app-community-chat-tab .row', { hasText: 'general' }).first().click();
  await page.locator('app-channel-chat header', { hasText: 'general' }).first().waitFor();
  assert.equal(await page.locator('app-community-hero').isVisible(), false);
  await page.getByRole('link', { name: 'Community Home' }).click();
  await page.locator('app-community-hero h1', { hasText: 'Market Minds' }).waitFor();

  await sandbox.api('POST', '/test-control/route-fault', { method: 'GET', path: `/community/${TRAIL_RUNNERS}/home`, delayMs: 1500, times: 2 });
  await page.locator('.rail, app-community-rail').getByText('Trail Runners Club').first().click();
  await page.locator('.rail, app-community-rail').getByText('Market Minds').first().click();
  await page.waitForTimeout(2200);
  await page.locator('app-community-hero h1', { hasText: 'Market Minds' }).waitFor();
  assert.equal(new URL(page.url()).pathname, home(MARKET_MINDS));
});
