import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, demoPassword } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';

async function hubConnected(page: Page): Promise<void> {
  await page.waitForFunction(() => (window as unknown as { __e2eHubConnected?: boolean }).__e2eHubConnected === true, undefined, { timeout: 20_000 });
}

/** Notes in the page when the hub reports its connection, before the client starts. */
async function watchHubConnection(page: Page): Promise<void> {
  page.on('console', (message) => {
    if (message.text().startsWith('[SignalR] ✓ Connected successfully')) {
      void page.evaluate(() => ((window as unknown as { __e2eHubConnected?: boolean }).__e2eHubConnected = true)).catch(() => undefined);
    }
  });
}

async function unreadBadge(page: Page): Promise<number> {
  const badge = page.locator('app-notification-bell .count');
  if ((await badge.count()) === 0) return 0;
  return Number((await badge.textContent())?.replace('+', '') ?? '0');
}

browserTest('the logo leaves direct-message mode and announces the home page', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await page.locator('app-community-rail .row.dm').click();
  await page.locator('app-community-rail .row.dm.current').waitFor();
  await page.locator('app-top-navbar a.logo').click();
  await page.locator('app-community-rail .row.dm.current').waitFor({ state: 'detached' });
  assert.equal(new URL(page.url()).pathname, '/app');
});

for (const height of [800, 600]) {
  browserTest(`the admin switcher's list reaches down to 16 px above the window's edge (${height} px high)`, async ({ sandbox, page }) => {
    await page.setViewportSize({ width: 1280, height });
    await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/dashboard');
    await page.locator('app-community-switcher .current').click();
    const list = page.locator('app-community-switcher .list');
    await list.waitFor();
    const measured = await list.evaluate((element) => ({ top: element.getBoundingClientRect().top, maxHeight: parseFloat(getComputedStyle(element).maxHeight) }));
    assert.equal(measured.maxHeight, Math.max(200, height - measured.top - 16));
  });
}

browserTest('only the bar itself moves the window: its drop-down panels do not', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  // The rule the desktop host applies to a pressed element.
  const drags = (selector: string, dx = 0) =>
    page.locator(selector).first().evaluate((element, offset) => {
      const box = element.getBoundingClientRect();
      const target = document.elementFromPoint(offset < 0 ? box.left + offset : box.left + box.width / 2, box.top + box.height / 2);
      const noDrag = 'button, a, input, select, textarea, [role="button"], [data-window-no-drag]';
      return Boolean(target?.closest('[data-window-drag-region]') && !target.closest(noDrag));
    }, dx);
  assert.equal(await drags('app-top-navbar .centre', -40), true, 'the bar between its links drags');
  await page.locator('app-notification-bell button.bell').click();
  assert.equal(await drags('app-notification-bell .panel .header'), false, 'the bell panel does not drag');
  await page.locator('app-top-navbar .user-button').click();
  assert.equal(await drags('app-top-navbar .menu-head'), false, 'the user menu does not drag');
});

browserTest('the administered community\'s support-inbox group is joined: its events reach the creator', async ({ sandbox, page }) => {
  await watchHubConnection(page);
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/dashboard');
  await hubConnected(page);
  const deadline = Date.now() + 20_000;
  for (;;) {
    await sandbox.api('POST', '/test-control/hub/send', {
      group: `inbox-admin:${MARKET_MINDS}`,
      target: 'ChatRoomNotification',
      arguments: [{ roomId: 'inbox-room', roomName: 'inbox-check', communityId: MARKET_MINDS, authorName: 'Nora Reed', messageSnippet: 'hello' }],
    });
    if ((await unreadBadge(page)) > 0) break;
    if (Date.now() > deadline) throw new Error('nothing sent to the administrator group reached the page');
    await page.waitForTimeout(250);
  }
  await page.locator('app-notification-bell button.bell').click();
  await page.locator('app-notification-bell .panel .title', { hasText: '#inbox-check' }).waitFor();
});

browserTest('room activity without an author still arrives, and a click reads it even when it leads nowhere', async ({ sandbox, page }) => {
  await watchHubConnection(page);
  const session = await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await hubConnected(page);
  const before = await unreadBadge(page);
  const event = { roomId: '', roomName: 'nowhere', communityId: MARKET_MINDS, messageSnippet: 'no author here' };
  const sent = await sandbox.api('POST', '/test-control/hub/send', { userId: session.user.id, target: 'ChatRoomNotification', arguments: [event] });
  assert.equal(sent.status, 200);
  await page.waitForFunction((previous) => Number(document.querySelector('app-notification-bell .count')?.textContent?.replace('+', '') ?? '0') > previous, before);
  await page.locator('app-notification-bell button.bell').click();
  const entry = page.locator('app-notification-bell .entry', { hasText: '#nowhere' });
  assert.equal((await entry.locator('.message').textContent())?.trim(), 'no author here');
  await entry.click();
  await page.waitForFunction((previous) => Number(document.querySelector('app-notification-bell .count')?.textContent?.replace('+', '') ?? '0') === previous, before);
});

browserTest('colours from the server that are not plain colours never reach a style', async ({ sandbox, page }) => {
  const tracker = `${sandbox.baseUrl}/tracker.png`;
  const fetched: string[] = [];
  page.on('request', (request) => request.url().startsWith(tracker) && fetched.push(request.url()));
  await page.route('**/api/community/mine', async (route) => {
    const response = await route.fetch();
    const body = (await response.json()) as { communities: { bannerColor?: string | null; iconUrl?: string | null }[] };
    const unsafe = [`url(${tracker}?banner)`, `red;background:url(${tracker}?declaration)`, 'expression(alert(1))'];
    body.communities.forEach((community, index) => {
      community.bannerColor = unsafe[index % unsafe.length];
      community.iconUrl = null;
    });
    await route.fulfill({ response, json: body });
  });
  await page.route('**/api/user/profile', async (route) => {
    const response = await route.fetch();
    const body = (await response.json()) as { user: Record<string, unknown> };
    body.user.profileColor = `#fff;background:url(${tracker}?avatar)`;
    body.user.profileImageUrl = null;
    await route.fulfill({ response, json: body });
  });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app');
  await page.locator('app-community-rail .row.community').first().waitFor();
  await page.waitForTimeout(500);
  const styles = await page.evaluate(() => Array.from(document.querySelectorAll<HTMLElement>('[style]')).map((element) => element.getAttribute('style') ?? ''));
  assert.deepEqual(styles.filter((style) => /url\(|expression/i.test(style)), []);
  assert.deepEqual(fetched, []);
  const avatar = await page.locator('app-top-navbar .user-button .avatar').evaluate((element) => getComputedStyle(element).backgroundColor);
  assert.equal(avatar, 'rgb(88, 101, 242)');
});

browserTest('the top bar shows the Nestwick mark', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  const logo = page.locator('app-top-navbar a.logo img');
  await logo.waitFor();
  assert.equal(await logo.evaluate((image) => (image as HTMLImageElement).naturalWidth > 0), true);
  mkdirSync(resultsDir, { recursive: true });
  await page.locator('app-top-navbar').screenshot({ path: join(resultsDir, 'top-bar-mark.png') });
});

browserTest('a password reset elsewhere ends this page\'s live connection: later room events never arrive', async ({ sandbox, page }) => {
  await watchHubConnection(page);
  const session = await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await hubConnected(page);
  const closed = page.waitForEvent('console', { predicate: (message) => /\[SignalR\].*(closed|Reconnecting|reconnect)/i.test(message.text()), timeout: 20_000 });

  const requested = await sandbox.api('POST', '/auth/forgot-password', { email: demoAccounts.member });
  assert.equal(requested.status, 200);
  const email = await sandbox.api('GET', `/test-control/last-email?to=${encodeURIComponent(demoAccounts.member)}`);
  const reset = await sandbox.api('POST', '/auth/reset-password', { token: email.body.email.token, newPassword: `${demoPassword}-2`, confirmPassword: `${demoPassword}-2` });
  assert.equal(reset.status, 200, JSON.stringify(reset.body));
  await closed;

  const before = await unreadBadge(page);
  const event = { roomId: 'r-after', roomName: 'after-reset', communityId: MARKET_MINDS, authorName: 'Sam Stone', messageSnippet: 'too late' };
  await sandbox.api('POST', '/test-control/hub/send', { userId: session.user.id, target: 'ChatRoomNotification', arguments: [event] });
  await page.waitForTimeout(1500);
  assert.equal(await unreadBadge(page), before);
});
