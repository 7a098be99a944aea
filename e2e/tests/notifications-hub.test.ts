import assert from 'node:assert/strict';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { demoAccounts, demoPassword, type SandboxProcess } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const marketMinds = 'c0000000-0000-4000-8000-000000000001';
const general = 'd0000000-0000-4000-8000-000000000001';

/** Collects the page's console lines; `waitFor` resolves once a line starting with `prefix` has been seen. */
function consoleLines(page: Page): { lines: string[]; waitFor(prefix: string, timeoutMs?: number): Promise<void> } {
  const lines: string[] = [];
  page.on('console', (message) => lines.push(message.text()));
  return {
    lines,
    async waitFor(prefix, timeoutMs = 20_000) {
      const deadline = Date.now() + timeoutMs;
      while (!lines.some((line) => line.startsWith(prefix))) {
        if (Date.now() > deadline) throw new Error(`no console line "${prefix}"; seen:\n${lines.join('\n')}`);
        await page.waitForTimeout(100);
      }
    },
  };
}

/** The bell's list titles, after opening the list. */
async function bellTitles(page: Page): Promise<string[]> {
  const bell = page.locator('app-notification-bell');
  if ((await bell.locator('.panel').count()) === 0) await bell.locator('button.bell').click();
  return bell.locator('.panel .title').allTextContents();
}

/**
 * Sends room activity to the community's hub group until the bell shows it: the client joins
 * the group a moment after connecting, and an event sent before that is simply not received.
 */
async function groupEventArrives(page: Page, sandbox: SandboxProcess, roomName: string): Promise<void> {
  const event = {
    roomId: `e2e-${roomName}`,
    roomName,
    communityId: marketMinds,
    authorName: 'Sam Stone',
    messageSnippet: 'ping',
    timestamp: new Date().toISOString(),
  };
  const deadline = Date.now() + 20_000;
  for (;;) {
    const sent = await sandbox.api('POST', '/test-control/hub/send', { group: `community:${marketMinds}`, target: 'ChatRoomNotification', arguments: [event] });
    assert.equal(sent.status, 200);
    if ((await page.locator('app-notification-bell .panel .title', { hasText: `#${roomName}` }).count()) > 0) return;
    if ((await page.locator('app-notification-bell .panel').count()) === 0) await page.locator('app-notification-bell button.bell').click();
    if (Date.now() > deadline) throw new Error(`room activity "${roomName}" never reached the bell`);
    await page.waitForTimeout(250);
  }
}

browserTest('a mention written by another signed-in user appears live in the bell', async ({ sandbox, page }) => {
  const logs = consoleLines(page);
  const session = await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await logs.waitFor('[SignalR] ✓ Connected successfully. Transport: WebSockets');
  const badge = page.locator('app-notification-bell .count');
  const before = Number((await badge.count()) > 0 ? await badge.textContent() : '0');

  const sam = await sandbox.api('POST', '/auth/login', { email: 'sam@nestwick.test', password: demoPassword });
  assert.equal(sam.status, 200);
  const posted = await sandbox.api(
    'POST',
    `/community/${marketMinds}/chatrooms/${general}/messages`,
    { content: 'Have a look at this chart', mentionedUserIds: [session.user.id] },
    (sam.body as { token: string }).token,
  );
  assert.equal(posted.status, 201);

  // The count can also rise from entries the shell loads at start, so the mention itself is awaited.
  await page.locator('app-notification-bell button.bell').click();
  await page.locator('app-notification-bell .panel .title', { hasText: '@Mentioned in #general' }).first().waitFor();
  assert.ok(Number((await badge.textContent())?.replace('+', '') ?? '0') > before);
  const titles = await bellTitles(page);
  assert.equal(titles[0], '@Mentioned in #general');
  await page.locator('app-notification-bell .message', { hasText: 'Have a look at this chart' }).first().waitFor();
});

browserTest('after the hub drops every connection the client reconnects and rejoins its groups', async ({ sandbox, page }) => {
  const logs = consoleLines(page);
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}`);
  await logs.waitFor('[SignalR] ✓ Connected successfully.');
  await groupEventArrives(page, sandbox, 'before-drop');

  const dropped = await sandbox.api('POST', '/test-control/hub/drop');
  assert.ok((dropped.body as { dropped: number }).dropped >= 1);
  await logs.waitFor('[SignalR] Reconnecting — refreshing token...');
  await logs.waitFor('[SignalR] Reconnected — rejoining groups');
  await groupEventArrives(page, sandbox, 'after-drop');
  assert.ok(!logs.lines.some((line) => line.startsWith('[SignalR] Manual reconnect')));
});

browserTest('when the hub refuses connections beyond the automatic attempts the manual loop recovers', async ({ sandbox, page }) => {
  const logs = consoleLines(page);
  // Every reconnection wait at a hundredth: the ten automatic attempts take about two seconds.
  await page.addInitScript(() => Object.assign(window, { __NESTWICK_TEST_HUB_DELAY_SCALE__: 0.01 }));
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}`);
  await logs.waitFor('[SignalR] ✓ Connected successfully.');
  await groupEventArrives(page, sandbox, 'before-refusal');

  await sandbox.api('POST', '/test-control/hub/refuse', { milliseconds: 5000 });
  await sandbox.api('POST', '/test-control/hub/drop');
  await logs.waitFor('[SignalR] Connection closed');
  await logs.waitFor('[SignalR] Manual reconnect attempt 1 in 5s...');
  await logs.waitFor('[SignalR] Manual reconnect succeeded — rejoining groups', 30_000);
  assert.ok(logs.lines.some((line) => line.startsWith('[SignalR] Manual reconnect failed:')));
  await groupEventArrives(page, sandbox, 'after-refusal');
});

browserTest('an access token that expired while the app was closed is renewed and the hub still connects', async ({ sandbox, page }) => {
  const logs = consoleLines(page);
  const session = await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await logs.waitFor('[SignalR] ✓ Connected successfully.');
  const expired = await sandbox.api('POST', '/test-control/expire-tokens', { email: demoAccounts.member });
  assert.equal(expired.status, 200);

  logs.lines.length = 0;
  await page.reload();
  await logs.waitFor('[SignalR] ✓ Connected successfully.');
  assert.ok(logs.lines.some((line) => line.startsWith('[SignalR] ✗ Connection FAILED to')), 'the first attempt met the expired token');

  const sam = await sandbox.api('POST', '/auth/login', { email: 'sam@nestwick.test', password: demoPassword });
  const posted = await sandbox.api(
    'POST',
    `/community/${marketMinds}/chatrooms/${general}/messages`,
    { content: 'Welcome back', mentionedUserIds: [session.user.id] },
    (sam.body as { token: string }).token,
  );
  assert.equal(posted.status, 201);
  await page.locator('app-notification-bell .count').waitFor();
  const titles = await bellTitles(page);
  assert.equal(titles[0], '@Mentioned in #general');
});
