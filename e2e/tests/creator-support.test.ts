import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page, Request } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { launchChromium } from '../harness/chromium.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, demoPassword, type SandboxProcess } from '../harness/sandbox-process.js';
import { apiTokenOf, openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const WEEKLY_NOTES = 'a0000000-0000-4000-8000-000000000002';
const CUSTOM_DOMAIN_TICKET = 'ab000000-0000-4000-8000-000000000002';
const CALENDAR_EXPORT = 'ac000000-0000-4000-8000-000000000002';
/** Switched off: members never see it. */
const ARCHIVE = 'd0000000-0000-4000-8000-000000000012';
const ANNOUNCEMENTS = 'd0000000-0000-4000-8000-000000000002';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

browserTest('Caleb files a ticket and replies, sees closed and implemented cases end, and resolves the post Mia reported', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/support-tickets');
  const list = page.locator('app-support-tickets');
  await list.locator('tbody tr', { hasText: 'Payout delayed' }).waitFor();
  assert.equal(await list.locator('tbody tr', { hasText: 'Custom domain help' }).count(), 0, 'the list opens on open tickets');
  await screenshot(page, 'support-tickets.png');

  await list.getByRole('button', { name: 'New Ticket' }).click();
  const form = page.locator('app-side-panel');
  const community = form.locator('select[name="communityId"]');
  await community.waitFor();
  await community.selectOption({ label: 'Market Minds' });
  await form.getByPlaceholder('Brief description of the issue...').fill('Refund for a member');
  await form.getByPlaceholder('Describe your issue in detail...').fill('A member was charged twice.');
  await form.getByRole('button', { name: 'Create Ticket' }).click();
  await form.waitFor({ state: 'detached' });
  await list.locator('tbody tr', { hasText: 'Refund for a member' }).click();
  const detail = page.locator('app-ticket-detail');
  await detail.getByText('A member was charged twice.').waitFor();
  await detail.getByPlaceholder('Type your reply...').fill('It happened again today.');
  await detail.getByRole('button', { name: 'Send Reply' }).click();
  await detail.locator('.message', { hasText: 'It happened again today.' }).waitFor();
  assert.equal(await detail.getByPlaceholder('Type your reply...').inputValue(), '');

  await page.goto(`${sandbox.baseUrl}/app/admin/support-tickets/${CUSTOM_DOMAIN_TICKET}`);
  await detail.locator('.closed').waitFor();
  assert.equal(await detail.locator('.closed').textContent(), ' This ticket has been closed. ');
  assert.equal(await detail.getByPlaceholder('Type your reply...').count(), 0);
  await detail.locator('.message.team .nw-tone-badge', { hasText: 'Admin' }).first().waitFor();
  await screenshot(page, 'support-ticket-team-reply.png');

  await page.goto(`${sandbox.baseUrl}/app/admin/feature-requests/${CALENDAR_EXPORT}`);
  const request = page.locator('app-request-detail');
  await request.locator('.closed').waitFor();
  assert.equal(await request.locator('.closed').textContent(), ' This request has been implemented. ');

  // Mia reports a Market Minds post through the report dialog.
  const other = await launchChromium();
  try {
    const miaPage = await other.context.newPage();
    await openSignedIn(miaPage, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}/post/${WEEKLY_NOTES}`);
    await miaPage.getByRole('button', { name: 'Report post' }).click();
    const dialog = miaPage.locator('app-report-dialog');
    await dialog.getByText('Spam or misleading').click();
    await dialog.getByRole('button', { name: 'Submit Report' }).click();
    await dialog.waitFor({ state: 'detached' });
  } finally {
    await other.close();
  }

  await page.goto(`${sandbox.baseUrl}/app/admin/reported-content`);
  const reports = page.locator('app-reported-content');
  const miasReport = reports.locator('tbody tr', { hasText: 'member@nestwick.test' });
  await miasReport.waitFor();
  await screenshot(page, 'reported-content.png');
  await miasReport.getByRole('button', { name: 'Resolve' }).click();
  await miasReport.waitFor({ state: 'detached' });
  await reports.getByRole('tab', { name: 'Resolved' }).click();
  await reports.locator('tbody tr', { hasText: 'member@nestwick.test' }).locator('.nw-tone-badge', { hasText: 'Resolved' }).waitFor();
});

interface MySettings {
  id: string;
  twitterHandle?: string;
  customDomain?: string;
  commentsEnabled?: boolean;
  supportInboxEnabled?: boolean;
  supportInboxLabel?: string;
}

async function marketMindsSettings(sandbox: SandboxProcess, token: string): Promise<MySettings> {
  const mine = await sandbox.api('GET', '/community/mine', undefined, token);
  return (mine.body.communities as MySettings[]).find((community) => community.id === MARKET_MINDS)!;
}

browserTest('the support inbox live both ways: a first message, the badge, a reply, a search, a chosen broadcast and the inbox switched off', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  // Settings other pages keep: a social link, the custom domain and comments off must survive the inbox's saves.
  const calebToken = await apiTokenOf(sandbox, demoAccounts.creator);
  const before = (await sandbox.api('GET', '/community/mine', undefined, calebToken)).body.communities.find((c: { id: string }) => c.id === MARKET_MINDS);
  const kept = await sandbox.api(
    'PUT',
    `/community/${MARKET_MINDS}/settings`,
    { name: before.name, description: before.description, bannerColor: before.bannerColor, category: before.category, customDomain: before.customDomain, defaultTheme: before.defaultTheme, commentsEnabled: false, twitterHandle: 'calebmarkets', supportInboxEnabled: true, supportInboxLabel: 'Ask Caleb' },
    calebToken,
  );
  assert.equal(kept.status, 200, JSON.stringify(kept.body));
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/inbox');
  const inbox = page.locator('app-admin-inbox');
  await inbox.locator('.thread-row', { hasText: 'Sam' }).waitFor();
  const badge = page.locator('app-admin-navigation [data-item="inbox"] .unread-count');
  await badge.getByText('1', { exact: true }).waitFor();

  const other = await launchChromium();
  try {
    const miaPage = await other.context.newPage();
    miaPage.setDefaultTimeout(15_000);
    await miaPage.setViewportSize({ width: 1280, height: 800 });
    await openSignedIn(miaPage, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}/inbox`);
    const mine = miaPage.locator('app-community-inbox');
    await mine.getByText('Send a message to the community admins').waitFor();
    const field = mine.getByPlaceholder('Type a message to the admins...');
    await field.fill('Hi Caleb, is the Q&A recorded?');
    await field.press('Enter');
    await field.press('Enter');
    await mine.locator('app-inbox-message-bubble', { hasText: 'is the Q&A recorded?' }).waitFor();

    // Caleb's badge rises live and Mia's thread tops his list.
    await badge.getByText('2', { exact: true }).waitFor();
    await inbox.locator('.thread-row').first().filter({ hasText: 'Mia' }).waitFor();
    await inbox.locator('.thread-row', { hasText: 'Mia' }).click();
    await inbox.locator('app-inbox-message-bubble', { hasText: 'is the Q&A recorded?' }).waitFor();
    assert.equal(await inbox.locator('app-inbox-message-bubble', { hasText: 'is the Q&A recorded?' }).count(), 1, 'a double Enter sends once');
    await badge.getByText('1', { exact: true }).waitFor();
    const reply = inbox.getByPlaceholder('Type a reply...');
    await reply.fill('Yes, it goes up tomorrow.');
    await reply.press('Enter');
    await inbox.locator('app-inbox-message-bubble', { hasText: 'it goes up tomorrow' }).waitFor();
    await screenshot(page, 'admin-inbox-thread.png');

    await mine.locator('app-inbox-message-bubble', { hasText: 'it goes up tomorrow' }).waitFor();
    // Shown on her page, so marked read at once.
    const miaToken = await apiTokenOf(sandbox, demoAccounts.member);
    let readByMia = false;
    for (let attempt = 0; attempt < 30 && !readByMia; attempt++) {
      const thread = await sandbox.api('GET', `/community/${MARKET_MINDS}/inbox/my-thread`, undefined, miaToken);
      readByMia = thread.body.thread?.isReadByMember === true;
      if (!readByMia) await miaPage.waitForTimeout(100);
    }
    assert.ok(readByMia, 'the reply is read by Mia');
    await screenshot(miaPage, 'member-inbox.png');

    // Searching Priya opens her thread.
    const search = inbox.getByPlaceholder('Search all members...');
    await search.fill('Priya');
    await inbox.locator('.dropdown .member-row', { hasText: 'Priya' }).click();
    await inbox.locator('.pane-head', { hasText: 'Priya' }).waitFor();
    await inbox.locator('app-inbox-message-bubble', { hasText: 'Investing Basics course still free' }).waitFor();

    // A broadcast to chosen members sends only their ids.
    await inbox.getByRole('button', { name: 'Broadcast' }).click();
    await inbox.getByLabel('Send to specific members').check();
    await inbox.getByPlaceholder('Search members to add...').fill('Sam');
    await inbox.locator('.picker-results .member-row', { hasText: 'Sam' }).click();
    await inbox.getByPlaceholder('Type your broadcast message...').fill('Slides are in the files.');
    const sent = page.waitForRequest((req: Request) => req.method() === 'POST' && req.url().endsWith('/inbox/broadcast'));
    await inbox.getByRole('button', { name: 'Send Broadcast' }).click();
    const body = (await sent).postDataJSON() as { content: string; sendToAll: boolean; memberIds: string[] };
    const sam = await sandbox.api('POST', '/auth/login', { email: 'sam@nestwick.test', password: demoPassword });
    assert.deepEqual(body, { content: 'Slides are in the files.', sendToAll: false, memberIds: [sam.body.user.id] });
    await inbox.getByText('Message sent to 1 member(s)').waitFor();
    await screenshot(page, 'admin-inbox-broadcast.png');
    await inbox.getByRole('button', { name: 'Close broadcast' }).click();

    // The label takes 50 characters; switching the inbox off greys the controls and, after a reload, hides Mia's link.
    const label = inbox.locator('input[name="inboxLabel"]');
    await label.fill('');
    await label.pressSequentially('x'.repeat(51));
    assert.equal((await label.inputValue()).length, 50);
    await label.fill('Ask Caleb');
    await page.waitForTimeout(800);
    await screenshot(page, 'admin-inbox-settings.png');
    await inbox.getByRole('switch', { name: 'Enable Support Inbox for members' }).click();
    await inbox.getByRole('button', { name: 'Broadcast' }).and(page.locator(':disabled')).waitFor();
    assert.equal(await search.isDisabled(), true);
    await miaPage.goto(`${sandbox.baseUrl}/app/community/${MARKET_MINDS}`);
    await miaPage.locator('app-community-sidebar').getByText('Community Home').waitFor();
    assert.equal(await miaPage.locator('app-community-sidebar').getByText('SUPPORT').count(), 0);
    assert.equal(await miaPage.locator('app-community-sidebar').getByText('Ask Caleb').count(), 0);

    const afterInbox = await marketMindsSettings(sandbox, calebToken);
    assert.deepEqual(
      [afterInbox.twitterHandle, afterInbox.customDomain, afterInbox.commentsEnabled, afterInbox.supportInboxEnabled, afterInbox.supportInboxLabel],
      ['calebmarkets', before.customDomain, false, false, 'Ask Caleb'],
    );
    // And the other way: a settings save keeps the inbox's label and switch.
    await page.goto(`${sandbox.baseUrl}/app/admin/settings`);
    await page.getByRole('button', { name: 'Save Changes' }).click();
    await page.getByRole('button', { name: 'Save Changes' }).waitFor();
    await page.waitForTimeout(500);
    const afterSettings = await marketMindsSettings(sandbox, calebToken);
    assert.deepEqual([afterSettings.supportInboxEnabled, afterSettings.supportInboxLabel, afterSettings.twitterHandle], [false, 'Ask Caleb', 'calebmarkets']);
  } finally {
    await other.close();
  }
});

browserTest('chat rooms: a paid room needs a plan, a drag into a group sends every room, a deleted group ungroups, and Mia is kept out', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/chat-rooms');
  const roomsPage = page.locator('app-chat-rooms');
  await roomsPage.locator('.room-row', { hasText: 'archive' }).waitFor();

  await roomsPage.getByRole('button', { name: '+ New Chat Room' }).first().click();
  const form = page.locator('app-side-panel');
  await form.getByPlaceholder('e.g. general, announcements').fill('vip-lounge');
  await form.getByRole('radio', { name: /Paid Plans Only/ }).click();
  await form.getByRole('button', { name: 'Create Room' }).click();
  await form.getByText('Please select at least one plan').waitFor();
  await screenshot(page, 'chat-rooms-form.png');
  await form.getByLabel('Pro Investor').check();
  await form.getByRole('button', { name: 'Create Room' }).click();
  await form.waitFor({ state: 'detached' });
  const vip = roomsPage.locator('.room-row', { hasText: 'vip-lounge' });
  await vip.locator('.nw-tone-badge', { hasText: 'Premium' }).waitFor();

  await roomsPage.getByRole('button', { name: '+ New Group' }).click();
  await page.getByPlaceholder('e.g. Voice Channels, Projects').fill('Projects');
  await page.getByPlaceholder('e.g. Voice Channels, Projects').press('Enter');
  const projects = roomsPage.locator('section.section', { hasText: 'PROJECTS' });
  await projects.getByText('No channels in this group. Drag one here or create one.').waitFor();

  const reorder = page.waitForRequest((req: Request) => req.method() === 'PUT' && req.url().endsWith('/chatrooms/reorder'));
  const handle = vip.locator('.handle');
  const target = projects.locator('.drop-list');
  const from = (await handle.boundingBox())!;
  const to = (await target.boundingBox())!;
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(from.x + from.width / 2, from.y + 20, { steps: 5 });
  await page.mouse.move(to.x + to.width / 2, to.y + to.height / 2, { steps: 20 });
  await page.mouse.up();
  const items = ((await reorder).postDataJSON() as { items: { id: string; groupId?: string; sortOrder: number }[] }).items;
  const token = await apiTokenOf(sandbox, demoAccounts.creator);
  const all = (await sandbox.api('GET', `/community/${MARKET_MINDS}/chatrooms`, undefined, token)).body as { rooms: { id: string; name: string }[]; groups: { id: string; name: string }[] };
  assert.equal(items.length, all.rooms.length, 'every room of the community');
  assert.deepEqual(new Set(items.map((item) => item.id)), new Set(all.rooms.map((room) => room.id)));
  const projectsId = all.groups.find((group) => group.name === 'Projects')!.id;
  const vipId = all.rooms.find((room) => room.name === 'vip-lounge')!.id;
  assert.deepEqual(items.find((item) => item.id === vipId), { id: vipId, groupId: projectsId, sortOrder: 0 });
  assert.ok(items.filter((item) => item.groupId === undefined).every((item, index) => item.sortOrder === index), 'the ungrouped list first, counted from 0');
  await projects.locator('.room-row', { hasText: 'vip-lounge' }).waitFor();
  await screenshot(page, 'chat-rooms.png');

  await projects.getByRole('button', { name: 'Delete Group' }).click();
  await projects.getByRole('button', { name: 'Confirm Delete' }).click();
  await projects.waitFor({ state: 'detached' });
  await roomsPage.locator('section.section').first().locator('.room-row', { hasText: 'vip-lounge' }).waitFor();

  const mia = await apiTokenOf(sandbox, demoAccounts.member);
  const sidebar = await sandbox.api('GET', `/community/${MARKET_MINDS}/chatrooms/sidebar`, undefined, mia);
  const listed = [...sidebar.body.ungroupedRooms, ...sidebar.body.groups.flatMap((group: { rooms: unknown[] }) => group.rooms)] as { id: string; isLocked?: boolean }[];
  assert.equal(listed.find((room) => room.id === vipId)?.isLocked, true, 'Mia cannot open the paid room');
  assert.equal((await sandbox.api('GET', `/community/${MARKET_MINDS}/chatrooms/${vipId}/messages`, undefined, mia)).status, 403);
  assert.equal((await sandbox.api('POST', `/community/${MARKET_MINDS}/chatrooms/${ANNOUNCEMENTS}/messages`, { content: 'hi' }, mia)).status, 403);
  assert.ok(!listed.some((room) => room.id === ARCHIVE), 'the archive is off for members');
});

browserTest('Mia is sent away from the support inbox and refused threads, room creation, the reports list and tickets', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app/admin/inbox');
  await page.waitForURL((url) => url.pathname === '/app');
  const token = await apiTokenOf(sandbox, demoAccounts.member);
  const answers = await Promise.all([
    sandbox.api('GET', `/community/${MARKET_MINDS}/inbox`, undefined, token),
    sandbox.api('POST', `/community/${MARKET_MINDS}/chatrooms`, { name: 'x', isFree: true }, token),
    sandbox.api('GET', `/reports/community/${MARKET_MINDS}`, undefined, token),
    sandbox.api('POST', '/support-tickets', { subject: 's', description: 'd', communityId: MARKET_MINDS }, token),
  ]);
  assert.deepEqual(
    answers.map((answer) => answer.status),
    [403, 403, 403, 403],
  );
});
