import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { launchChromium, type ChromiumSession } from '../harness/chromium.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, demoPassword, type SandboxProcess } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

// The sandbox's fixed demo ids (sandbox/src/db/demo-ids.ts).
const fixedId = (prefix: string) => (n: number) => `${prefix}-0000-4000-8000-${String(n).padStart(12, '0')}`;
const marketMinds = fixedId('c0000000')(1);
const roomId = fixedId('d0000000');
const general = roomId(1);
const announcements = roomId(2);
const proPicks = roomId(3);
const sam = 'sam@nestwick.test';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

async function token(sandbox: SandboxProcess, email: string): Promise<string> {
  const answer = await sandbox.api('POST', '/auth/login', { email, password: demoPassword });
  assert.equal(answer.status, 200);
  return String(answer.body.token);
}

/** Opens a room from the community sidebar, as a member does. */
async function openRoom(page: Page, name: string): Promise<void> {
  await page.locator('app-channel-list .room .open', { hasText: name }).click();
  await page.locator('app-channel-chat header', { hasText: name }).first().waitFor();
}

const rows = (page: Page) => page.locator('app-chat-message-row');
const row = (page: Page, text: string) => rows(page).filter({ hasText: text });
const composer = (page: Page) => page.locator('app-chat-composer textarea');

/** A second member in a browser of their own, for what others see live. */
async function secondMember(sandbox: SandboxProcess, email: string, room: string): Promise<{ chromium: ChromiumSession; page: Page }> {
  const chromium = await launchChromium();
  const page = await chromium.context.newPage();
  page.setDefaultTimeout(15_000);
  await openSignedIn(page, sandbox, email, `/app/community/${marketMinds}`);
  await openRoom(page, room);
  return { chromium, page };
}

browserTest('Mia and Sam in #general: a message, a reply, an edit by Arrow Up, a reaction by picker and chip, typing, and a deletion', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}`);
  await openRoom(page, 'general');
  const other = await secondMember(sandbox, sam, 'general');
  try {
    await composer(page).fill('Anyone watching the bond market today?');
    await composer(page).press('Enter');
    await composer(page).press('Enter');
    await row(page, 'Anyone watching the bond market today?').waitFor();
    await row(other.page, 'Anyone watching the bond market today?').waitFor();
    assert.equal(await row(page, 'Anyone watching the bond market today?').count(), 1, 'one message for a double Enter');

    // Sam replies; Mia sees the reply with its quote.
    const mine = row(other.page, 'Anyone watching the bond market today?');
    await mine.hover();
    await mine.getByRole('button', { name: 'Reply' }).click();
    await composer(other.page).fill('Yes, yields are up again.');
    await composer(other.page).press('Enter');
    const reply = row(page, 'Yes, yields are up again.');
    await reply.waitFor();
    assert.match((await reply.locator('.quote').textContent()) ?? '', /Anyone watching the bond market/);

    // Sam types: Mia sees who.
    await composer(other.page).pressSequentially('Also', { delay: 40 });
    await page.locator('app-typing-indicator', { hasText: 'Sam is typing...' }).waitFor();
    await composer(other.page).fill('');

    // Arrow Up in an empty composer edits Mia's last message.
    await composer(page).press('ArrowUp');
    await composer(page).fill('Anyone watching the bond market this week?');
    await composer(page).press('Enter');
    await row(other.page, 'Anyone watching the bond market this week?').locator('.edited').waitFor();

    // A reaction from the picker, then the same chip from Sam.
    const edited = row(page, 'Anyone watching the bond market this week?');
    await edited.hover();
    await edited.getByRole('toolbar').getByRole('button', { name: 'Add Reaction' }).click();
    await page.locator('app-emoji-picker button').first().waitFor();
    await screenshot(page, 'chat-emoji-picker.png');
    await page.locator('app-emoji-picker button.emoji', { hasText: '👍' }).first().click();
    const chip = (p: Page) => row(p, 'Anyone watching the bond market this week?').locator('.chip:not(.add)', { hasText: '👍' });
    await chip(other.page).waitFor();
    await chip(other.page).click();
    await chip(page).locator('.count', { hasText: '2' }).waitFor();
    await screenshot(page, 'chat-general.png');

    // Mia deletes her message after confirming; Sam's reply keeps its place, its quote without the text.
    await edited.hover();
    await edited.getByRole('button', { name: 'Delete', exact: true }).click();
    await page.getByRole('button', { name: 'Delete', exact: true }).last().click();
    await other.page.locator('app-chat-message-row .deleted', { hasText: 'This message was deleted.' }).waitFor();
    assert.equal(await row(other.page, 'bond market this week').count(), 0);
  } finally {
    await other.chromium.close();
  }
});

browserTest('Caleb deletes a message of Sam as moderator and mutes him: Sam\'s next message is refused and his text stays', async ({ page, sandbox }) => {
  const samToken = await token(sandbox, sam);
  const posted = await sandbox.api('POST', `/community/${marketMinds}/chatrooms/${general}/messages`, { content: 'Buy the dip on everything!!!' }, samToken);
  assert.ok(posted.status === 200 || posted.status === 201, JSON.stringify(posted.body));

  await openSignedIn(page, sandbox, 'creator@nestwick.test', `/app/community/${marketMinds}`);
  await openRoom(page, 'general');
  const spam = row(page, 'Buy the dip on everything!!!');
  await spam.waitFor();
  await spam.hover();
  await spam.getByRole('button', { name: 'Delete (moderator)' }).click();
  await page.getByRole('button', { name: 'Delete', exact: true }).last().click();
  await page.locator('app-chat-message-row .deleted').last().waitFor();

  const samsOlder = rows(page).filter({ has: page.locator('.author', { hasText: 'Sam Lee' }) }).filter({ hasNot: page.locator('.deleted') }).last();
  await samsOlder.hover();
  await samsOlder.getByRole('button', { name: 'Mute user in this channel' }).click();
  await page.locator('app-mute-dialog button').first().waitFor();
  await screenshot(page, 'chat-mute-dialog.png');
  await page.locator('app-mute-dialog').getByRole('button', { name: /^Mute/ }).click();
  await page.locator('app-mute-dialog button').first().waitFor({ state: 'detached' });

  const other = await secondMember(sandbox, sam, 'general');
  try {
    await composer(other.page).fill('Why was that removed?');
    await composer(other.page).press('Enter');
    await other.page.getByText('You are muted in this channel').first().waitFor();
    // The refused text comes back to the composer, or stays as a row not sent: either way it is not lost.
    const kept = (await composer(other.page).inputValue()) === 'Why was that removed?' || (await other.page.locator('app-chat-message-row .not-sent').count()) > 0;
    assert.ok(kept, 'the refused text is kept');
  } finally {
    await other.chromium.close();
  }
});

browserTest('rooms by access: announcements read-only for Mia and open to Caleb, pro-picks locked for Mia, "NEW" once', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}`);
  await openRoom(page, 'general');
  await page.locator('app-chat-message-list .divider', { hasText: 'NEW' }).waitFor();
  await page.locator('app-chat-message-row .mention').first().waitFor();
  await screenshot(page, 'chat-general-new.png');
  // Further up: the preview, the bot card, the picture, the file and the videos of the demo chat.
  const picture = page.locator(`#message-${fixedId('d2000000')(55)}`);
  for (let step = 0; step < 60 && (await picture.count()) === 0; step++) {
    await page.locator('app-chat-message-list').hover();
    await page.mouse.wheel(0, -400);
    await page.waitForTimeout(100);
  }
  await picture.scrollIntoViewIfNeeded();
  await page.waitForTimeout(300);
  await screenshot(page, 'chat-general-media.png');

  await openRoom(page, 'announcements');
  await page.locator('.composer-locked', { hasText: 'Only admins and owners can post in this channel' }).waitFor();
  assert.equal(await composer(page).count(), 0);
  await screenshot(page, 'chat-announcements-locked.png');

  await page.locator('app-channel-list .room .open', { hasText: 'pro-picks' }).click();
  await page.getByRole('link', { name: 'Upgrade Membership' }).waitFor();
  assert.equal(await composer(page).count(), 0);
  await screenshot(page, 'chat-paid-room-locked.png');

  // Back in #general the divider is gone: opening it marked it read.
  await openRoom(page, 'general');
  await rows(page).last().waitFor();
  await page.waitForTimeout(500);
  assert.equal(await page.locator('app-chat-message-list .divider').count(), 0);

  const calebToken = await token(sandbox, 'creator@nestwick.test');
  const posted = await sandbox.api('POST', `/community/${marketMinds}/chatrooms/${announcements}/messages`, { content: 'Notes are out.' }, calebToken);
  assert.ok(posted.status === 200 || posted.status === 201);
  const samToken = await token(sandbox, sam);
  const refused = await sandbox.api('POST', `/community/${marketMinds}/chatrooms/${announcements}/messages`, { content: 'Me too' }, samToken);
  assert.equal(refused.status, 403);
  const locked = await sandbox.api('GET', `/community/${marketMinds}/chatrooms/${proPicks}/messages`, undefined, await token(sandbox, demoAccounts.member));
  assert.equal(locked.status, 403);
});

browserTest('the members panel: Sam sees who is online, Mia the membership notice', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, sam, `/app/community/${marketMinds}`);
  await openRoom(page, 'general');
  await page.locator('app-channel-chat button.members').click();
  const panel = page.locator('app-chat-members-panel');
  await panel.waitFor();
  await panel.getByText(/MEMBERS/).waitFor();
  await panel.getByText('Sam Lee').waitFor();
  await screenshot(page, 'chat-members-panel.png');
  await page.close();

  const mia = await page.context().newPage();
  await openSignedIn(mia, sandbox, demoAccounts.member, `/app/community/${marketMinds}`);
  await openRoom(mia, 'general');
  await mia.locator('app-channel-chat button.members').click();
  await mia.locator('app-chat-members-panel').getByText(/membership/i).first().waitFor();
});

browserTest('unsafe addresses in stored messages render as text, never as links or sources', async ({ page, sandbox }) => {
  const seeded = await sandbox.api('POST', '/test-control/chat/messages', {
    roomId: general,
    count: 2,
    authorEmails: [sam],
    variants: [
      { content: 'Click javascript:alert(1) now', linkPreview: { url: 'javascript:alert(2)', title: 'Evil preview', siteName: 'evil' } },
      { content: 'A file', fileUrl: 'javascript:alert(3)', fileName: 'payload.pdf', fileSize: 10, fileContentType: 'application/pdf' },
    ],
  });
  assert.ok(seeded.status === 200 || seeded.status === 201, JSON.stringify(seeded.body));
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}`);
  await openRoom(page, 'general');
  await row(page, 'payload.pdf').waitFor();
  await row(page, 'Evil preview').waitFor();
  const hrefs = await page.locator('app-chat-message-list a[href]').evaluateAll((links) => links.map((link) => link.getAttribute('href') ?? ''));
  assert.ok(hrefs.every((href) => !/^javascript:/i.test(href)), hrefs.join('\n'));
  const sources = await page.locator('app-chat-message-list img[src]').evaluateAll((images) => images.map((image) => image.getAttribute('src') ?? ''));
  assert.ok(sources.every((src) => !/^javascript:/i.test(src)), sources.join('\n'));
});

browserTest('after the hub drops, Mia comes back to exactly the server\'s messages: none missing, doubled or out of order', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}`);
  await openRoom(page, 'general');
  await rows(page).last().waitFor();
  const samToken = await token(sandbox, sam);
  const path = `/community/${marketMinds}/chatrooms/${general}/messages`;

  // The hub refuses new connections for a while and drops the current one.
  assert.equal((await sandbox.api('POST', '/test-control/hub/refuse', { milliseconds: 4000 })).status, 200);
  assert.equal((await sandbox.api('POST', '/test-control/hub/drop')).status, 200);
  const sent: string[] = [];
  for (const text of ['Missed one', 'Missed two', 'Missed three']) {
    const answer = await sandbox.api('POST', path, { content: text }, samToken);
    assert.ok(answer.status === 200 || answer.status === 201);
    sent.push(String((answer.body.data as { id: string }).id));
  }
  await sandbox.api('PUT', `${path}/${sent[0]}`, { content: 'Missed one (edited)' }, samToken);
  await sandbox.api('DELETE', `${path}/${sent[1]}`, undefined, samToken);

  await row(page, 'Missed three').waitFor({ timeout: 40_000 });
  await row(page, 'Missed one (edited)').waitFor({ timeout: 20_000 });

  const server = await sandbox.api('GET', `${path}?pageSize=30`, undefined, samToken);
  const expected = (server.body.messages as Array<{ id: string }>).map((message) => `message-${message.id}`);
  const shownIds = async () => (await rows(page).evaluateAll((elements) => elements.map((element) => element.id))).slice(-expected.length);
  await page.waitForFunction((count) => document.querySelectorAll('app-chat-message-row').length >= count, Math.min(expected.length, 10));
  const shown = await shownIds();
  assert.deepEqual(shown.slice(-10), expected.slice(-10));
  assert.equal(new Set(shown).size, shown.length, 'no message twice');
  assert.equal(await row(page, 'Missed two').count(), 0);

  await page.reload();
  await openRoom(page, 'general');
  await row(page, 'Missed three').waitFor();
  assert.deepEqual((await shownIds()).slice(-10), expected.slice(-10));
});

/** A 1×1 PNG: the smallest picture the sandbox takes by its content. */
const tinyPng = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==', 'base64');

browserTest('Caleb pastes a picture, replies with a mention, attaches a file and a video that reaches the video service without his token', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, 'creator@nestwick.test', `/app/community/${marketMinds}`);
  await openRoom(page, 'general');
  await rows(page).last().waitFor();

  // A pasted picture waits in the composer; the reply banner and the mention list show above it.
  await composer(page).focus();
  await page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'chart.png', { type: 'image/png' }));
    document.querySelector('app-chat-composer textarea')!.dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true }));
  }, [...tinyPng]);
  await page.locator('app-chat-composer img[alt="Picture to send"]').waitFor();
  const target = row(page, 'Good discussion today.');
  await target.hover();
  await target.getByRole('button', { name: 'Reply' }).click();
  await composer(page).pressSequentially('Thanks @Sa', { delay: 30 });
  const mentionList = page.locator('app-chat-composer [role="listbox"]');
  await mentionList.getByText('Sam Lee').waitFor();
  await screenshot(page, 'chat-composer.png');
  await composer(page).press('Enter');
  await composer(page).pressSequentially(' see the chart', { delay: 20 });
  await composer(page).press('Enter');
  const sent = row(page, 'see the chart');
  await sent.locator('.quote').waitFor();
  await sent.locator('img').first().waitFor();
  await sent.locator('.mention', { hasText: 'Sam Lee' }).waitFor();

  // An admin's file.
  await page.locator('app-chat-composer button[aria-label="Attach"]').click();
  await page.locator('app-chat-composer input[type="file"]:not([accept])').setInputFiles({ name: 'rates.pdf', mimeType: 'application/pdf', buffer: Buffer.from('%PDF-1.4\n%%EOF\n') });
  await page.locator('app-chat-composer .file-chip', { hasText: 'rates.pdf' }).waitFor();
  await composer(page).fill('The rates sheet');
  await composer(page).press('Enter');
  await row(page, 'The rates sheet').locator('a.file', { hasText: 'rates.pdf' }).waitFor();

  // A video goes straight to the video service; the sandbox's stand-in records what the PUT carried.
  await page.locator('app-chat-composer button[aria-label="Attach"]').click();
  await page.locator('app-chat-composer input[accept="video/*"]').setInputFiles(join(import.meta.dirname, '../../../sandbox/demo-media/demo-video.mp4'));
  type ReceivedUpload = { hadAuthorization: boolean; hadCookie: boolean; contentType: string | null; status: number };
  let received: ReceivedUpload[] = [];
  for (const deadline = Date.now() + 30_000; received.length === 0; await page.waitForTimeout(250)) {
    assert.ok(Date.now() < deadline, 'the video never reached the video service');
    received = (await sandbox.api('GET', '/test-control/video-service/uploads')).body.uploads as ReceivedUpload[];
  }
  for (const upload of received) assert.ok(!upload.hadAuthorization && !upload.hadCookie && upload.contentType === 'video/mp4', JSON.stringify(upload));
  await page.setViewportSize({ width: 700, height: 800 });
  await rows(page).last().waitFor();
  await screenshot(page, 'chat-700.png');
});

browserTest('a mention of Mia in another community: the bell entry opens the room and shows the message', async ({ page, sandbox }) => {
  // A mention reaches the bell live: it is posted once the hub is connected.
  const connected = page.waitForEvent('console', { predicate: (line) => line.text().includes('[SignalR] ✓ Connected successfully'), timeout: 20_000 });
  const session = await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${fixedId('c0000000')(3)}`);
  await connected;
  await page.locator('app-channel-list').waitFor();
  const samToken = await token(sandbox, sam);
  const posted = await sandbox.api('POST', `/community/${marketMinds}/chatrooms/${general}/messages`, { content: '@Mia Fischer the notes are up', mentionedUserIds: [session.user.id] }, samToken);
  assert.ok(posted.status === 200 || posted.status === 201);
  const messageId = String((posted.body.data as { id: string }).id);

  await page.locator('app-notification-bell button.bell').click();
  await page.locator('app-notification-bell .entry', { hasText: 'the notes are up' }).first().click();
  await page.locator('app-channel-chat header', { hasText: 'general' }).first().waitFor();
  await page.locator(`#message-${messageId}.highlighted`).waitFor({ timeout: 15_000 });
});

browserTest('with the hub away through its manual reconnection loop, sixty missed messages replace the list', async ({ page, sandbox }) => {
  // Every reconnection wait at a hundredth: the automatic attempts end within seconds and the manual loop takes over.
  await page.addInitScript(() => Object.assign(window, { __NESTWICK_TEST_HUB_DELAY_SCALE__: 0.01 }));
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}`);
  await openRoom(page, 'general');
  await rows(page).last().waitFor();
  assert.equal((await sandbox.api('POST', '/test-control/hub/refuse', { milliseconds: 8000 })).status, 200);
  assert.equal((await sandbox.api('POST', '/test-control/hub/drop')).status, 200);
  const seeded = await sandbox.api('POST', '/test-control/chat/messages', { roomId: general, count: 60, authorEmails: [sam], contentPrefix: 'Missed while away', spacingMs: 10 });
  assert.ok(seeded.status === 200 || seeded.status === 201, JSON.stringify(seeded.body));
  const ids = seeded.body.messageIds as string[];

  await page.locator(`#message-${ids.at(-1)}`).waitFor({ timeout: 45_000 });
  const server = await sandbox.api('GET', `/community/${marketMinds}/chatrooms/${general}/messages?pageSize=50`, undefined, await token(sandbox, sam));
  const expected = (server.body.messages as Array<{ id: string }>).map((message) => `message-${message.id}`);
  const shown = await rows(page).evaluateAll((elements) => elements.map((element) => element.id));
  assert.equal(new Set(shown).size, shown.length, 'no message twice');
  assert.deepEqual(shown.slice(-10), expected.slice(-10));
  // The gap: nothing older than the newest page is shown next to it as if nothing had been missed.
  assert.ok(!shown.includes(`message-${fixedId('d2000000')(80)}`) || shown.includes(`message-${ids[0]}`), 'no gap between old and new rows');
});
