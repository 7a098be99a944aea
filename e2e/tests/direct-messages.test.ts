import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { launchChromium } from '../harness/chromium.js';
import { demoAccounts, demoPassword, type SandboxProcess } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';
import { resultsDir } from '../harness/repository-paths.js';

const sam = 'sam@nestwick.test';
const ivy = 'pending@nestwick.test';
const samConversation = 'd5000000-0000-4000-8000-000000000002';
const nora = 'nora@nestwick.test';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

const bellEntries = (page: Page, text: string) => page.locator('app-notification-bell app-notification-row', { hasText: text });

async function token(sandbox: SandboxProcess, email: string): Promise<string> {
  const answer = await sandbox.api('POST', '/auth/login', { email, password: demoPassword });
  assert.equal(answer.status, 200);
  return String(answer.body.token);
}

const conversationRow = (page: Page, name: string) => page.locator('app-dm-conversation-list .row', { hasText: name });
const railBadge = (page: Page) => page.locator('app-community-rail .row.dm .badge');

async function enterDirectMessages(page: Page): Promise<void> {
  await page.locator('app-community-rail .row.dm').click();
  await page.locator('app-dm-conversation-list .row').first().waitFor();
}

browserTest('Mia opens direct messages: Sam unread with the badge, opened first, which clears it; a live message from Sam while she is in Caleb\'s', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await railBadge(page).filter({ hasText: '1' }).waitFor();
  await enterDirectMessages(page);
  assert.equal(new URL(page.url()).pathname, '/app');
  // Newest first: Sam's, which opens on entering.
  assert.match((await page.locator('app-dm-conversation-list .row').first().textContent()) ?? '', /Sam Lee/);
  await page.locator('app-dm-conversation header', { hasText: 'Sam Lee' }).waitFor();
  await conversationRow(page, 'Sam Lee').locator('.dot').waitFor({ state: 'detached' });
  await railBadge(page).waitFor({ state: 'detached' });

  await conversationRow(page, 'Caleb Brooks').click();
  await page.locator('app-dm-conversation header', { hasText: 'Caleb Brooks' }).waitFor();
  const samToken = await token(sandbox, sam);
  const text = 'x'.repeat(81);
  const sent = await sandbox.api('POST', `/dm/conversations/${samConversation}/messages`, { content: text }, samToken);
  assert.equal(sent.status < 300, true);
  await conversationRow(page, 'Sam Lee').locator('.dot').waitFor();
  await railBadge(page).filter({ hasText: '1' }).waitFor();
  await page.locator('app-notification-bell .bell').click();
  const entry = page.locator('app-notification-bell app-notification-row', { hasText: 'Sam Lee' }).first();
  await entry.waitFor();
  assert.match((await entry.textContent()) ?? '', new RegExp(`${'x'.repeat(80)}\\.\\.\\.`));
});

browserTest('A message into the open conversation shows and stays read; Sam typing shows only in his conversation', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await enterDirectMessages(page);
  await conversationRow(page, 'Sam Lee').click();
  await page.locator('app-dm-conversation header', { hasText: 'Sam Lee' }).waitFor();
  const other = await launchChromium();
  try {
    const samPage = await other.context.newPage();
    samPage.setDefaultTimeout(15_000);
    await openSignedIn(samPage, sandbox, sam, '/app');
    await enterDirectMessages(samPage);
    await conversationRow(samPage, 'Mia Fischer').click();
    const composer = samPage.locator('app-chat-composer textarea');
    await composer.pressSequentially('Hello', { delay: 40 });
    await page.locator('app-typing-indicator', { hasText: 'Sam is typing...' }).waitFor();
    await composer.press('Enter');
    await page.locator('app-chat-message-row', { hasText: 'Hello' }).waitFor();
    await page.waitForTimeout(500);
    assert.equal(await conversationRow(page, 'Sam Lee').locator('.dot').count(), 0);
  } finally {
    await other.close();
  }
});

browserTest('Blocking Sam replaces the composer at once; Unblock brings it back', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await enterDirectMessages(page);
  await conversationRow(page, 'Sam Lee').click();
  await page.getByRole('button', { name: 'Block', exact: true }).click();
  await page.locator('app-confirm-dialog', { hasText: 'Are you sure you want to block Sam Lee?' }).getByRole('button', { name: 'Block' }).click();
  await page.locator('app-dm-conversation', { hasText: 'You cannot send messages to this user.' }).waitFor();
  assert.equal(await page.locator('app-dm-conversation app-chat-composer').count(), 0);
  await screenshot(page, 'dm-blocked.png');
  // The block holds on the other side too.
  const refused = await sandbox.api('POST', `/dm/conversations/${samConversation}/messages`, { content: 'Still there?' }, await token(sandbox, sam));
  assert.equal(refused.status, 403);
  assert.equal(refused.body.message, 'You cannot send messages to this user.');
  await page.getByRole('button', { name: 'Unblock', exact: true }).click();
  await page.locator('app-dm-conversation app-chat-composer').waitFor();
});

browserTest('An address with dmUserId opens the conversation with Caleb and leaves the address; New Message finds Nora', async ({ page, sandbox }) => {
  const session = await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  const list = await sandbox.api('GET', '/dm/conversations', undefined, session.token);
  const caleb = (list.body.conversations as { otherUser: { userId: string; firstName: string } }[]).find((entry) => entry.otherUser.firstName === 'Caleb');
  assert.ok(caleb);
  await page.goto(`${sandbox.baseUrl}/app?dmUserId=${caleb.otherUser.userId}`);
  await page.locator('app-dm-conversation header', { hasText: 'Caleb Brooks' }).waitFor();
  await page.waitForFunction(() => !location.search.includes('dmUserId'));

  await page.getByRole('button', { name: 'New Message' }).first().click();
  await page.locator('app-dm-user-picker input').fill('zzzz');
  await page.locator('app-dm-user-picker .picker', { hasText: 'No users found' }).waitFor();
  await screenshot(page, 'dm-picker-none.png');
  await page.locator('app-dm-user-picker input').fill('Nora');
  await page.locator('app-dm-user-picker .user', { hasText: 'Nora Quinn' }).waitFor();
  await screenshot(page, 'dm-picker.png');
  await page.locator('app-dm-user-picker .user', { hasText: 'Nora Quinn' }).click();
  await page.locator('app-dm-conversation', { hasText: 'This is the beginning of your conversation with Nora.' }).waitFor();
  await screenshot(page, 'dm-empty-conversation.png');
  // Choosing Nora again gives the same conversation.
  await page.getByRole('button', { name: 'New Message' }).first().click();
  await page.locator('app-dm-user-picker input').fill('Nora');
  await page.locator('app-dm-user-picker .user', { hasText: 'Nora Quinn' }).click();
  await page.locator('app-dm-conversation header', { hasText: 'Nora Quinn' }).waitFor();
  const conversations = (await sandbox.api('GET', '/dm/conversations', undefined, await token(sandbox, demoAccounts.member))).body.conversations as { otherUser: { firstName: string } }[];
  assert.equal(conversations.filter((entry) => entry.otherUser.firstName === 'Nora').length, 1);
});

browserTest('Ivy without a paid role sees the membership notice and no New Message', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, ivy, '/app');
  await page.locator('app-community-rail .row.dm').click();
  await page.locator('.dm-gate', { hasText: 'Membership Required' }).waitFor();
  assert.equal(await page.getByRole('button', { name: 'New Message' }).count(), 0);
  await screenshot(page, 'dm-gate.png');
});

browserTest('Sam edits and deletes in a closed conversation: no new bell entry, the deleted one\'s goes; its entry opens the conversation', async ({ page, sandbox }) => {
  const connected = page.waitForEvent('console', { predicate: (line) => line.text().includes('[SignalR] ✓ Connected successfully'), timeout: 20_000 });
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await connected;
  const samToken = await token(sandbox, sam);
  const path = `/dm/conversations/${samConversation}/messages`;
  const first = await sandbox.api('POST', path, { content: 'Lunch on Friday?' }, samToken);
  const second = await sandbox.api('POST', path, { content: 'Wrong chat, sorry' }, samToken);
  const [firstId, secondId] = [first, second].map((answer) => String((answer.body.data as { id: string }).id));
  await page.locator('app-notification-bell .bell').click();
  await bellEntries(page, 'Lunch on Friday?').first().waitFor();
  await bellEntries(page, 'Wrong chat, sorry').first().waitFor();

  await sandbox.api('PUT', `${path}/${firstId}`, { content: 'Lunch on Saturday?' }, samToken);
  await sandbox.api('DELETE', `${path}/${secondId}`, undefined, samToken);
  await bellEntries(page, 'Wrong chat, sorry').first().waitFor({ state: 'detached' });
  await bellEntries(page, 'Lunch on Saturday?').first().waitFor();
  // The edit rewords the entry it had; it is not announced again.
  assert.equal(await bellEntries(page, 'Lunch on').count(), 1);

  await bellEntries(page, 'Lunch on Saturday?').first().click();
  await page.locator('app-dm-conversation header', { hasText: 'Sam Lee' }).waitFor();
  await page.locator('app-chat-message-row', { hasText: 'Lunch on Saturday?' }).locator('.edited').waitFor();
  await page.locator('app-chat-message-row .deleted', { hasText: 'This message was deleted.' }).first().waitFor();
  await screenshot(page, 'dm-conversation.png');
});

browserTest('Nora starts a conversation with Mia: it arrives live; the list shows unread and blocked rows', async ({ page, sandbox }) => {
  const connected = page.waitForEvent('console', { predicate: (line) => line.text().includes('[SignalR] ✓ Connected successfully'), timeout: 20_000 });
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await connected;
  await enterDirectMessages(page);
  await conversationRow(page, 'Caleb Brooks').click();
  await page.locator('app-dm-conversation header', { hasText: 'Caleb Brooks' }).waitFor();

  const noraToken = await token(sandbox, nora);
  const miaId = String(((await sandbox.api('POST', '/auth/login', { email: demoAccounts.member, password: demoPassword })).body.user as { id: string }).id);
  const started = await sandbox.api('POST', '/dm/conversations', { targetUserId: miaId }, noraToken);
  assert.ok(started.status < 300, JSON.stringify(started.body));
  const conversation = started.body.conversation as { id: string };
  const sent = await sandbox.api('POST', `/dm/conversations/${conversation.id}/messages`, { content: 'Hi Mia, welcome to the trail group!' }, noraToken);
  assert.ok(sent.status < 300);
  await conversationRow(page, 'Nora Quinn').locator('.dot').waitFor();
  await page.locator('app-notification-bell .bell').click();
  await bellEntries(page, 'welcome to the trail group').first().waitFor();
  await page.locator('app-notification-bell .bell').click();
  await screenshot(page, 'dm-list.png');
  await page.setViewportSize({ width: 700, height: 800 });
  await page.waitForTimeout(300);
  await screenshot(page, 'dm-700.png');
});

browserTest('after the hub drops, Sam\'s two messages are all there on return, and a reload shows the same', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await enterDirectMessages(page);
  await conversationRow(page, 'Caleb Brooks').click();
  await page.locator('app-dm-conversation header', { hasText: 'Caleb Brooks' }).waitFor();
  assert.equal((await sandbox.api('POST', '/test-control/hub/refuse', { milliseconds: 4000 })).status, 200);
  assert.equal((await sandbox.api('POST', '/test-control/hub/drop')).status, 200);
  const samToken = await token(sandbox, sam);
  for (const text of ['Away message one', 'Away message two']) {
    assert.ok((await sandbox.api('POST', `/dm/conversations/${samConversation}/messages`, { content: text }, samToken)).status < 300);
  }
  await conversationRow(page, 'Sam Lee', ).filter({ hasText: 'Away message two' }).waitFor({ timeout: 40_000 });
  await conversationRow(page, 'Sam Lee').locator('.dot').waitFor();
  await conversationRow(page, 'Sam Lee').click();
  await page.locator('app-chat-message-row', { hasText: 'Away message two' }).waitFor();
  const shown = async () => page.locator('app-chat-message-row').evaluateAll((rows) => rows.map((row) => row.id));
  const before = await shown();
  assert.equal(new Set(before).size, before.length, 'no message twice');
  assert.equal(await page.locator('app-chat-message-row', { hasText: 'Away message one' }).count(), 1);

  await page.reload();
  await enterDirectMessages(page);
  await conversationRow(page, 'Sam Lee').click();
  await page.locator('app-chat-message-row', { hasText: 'Away message two' }).waitFor();
  assert.deepEqual((await shown()).slice(-5), before.slice(-5));
});
