import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import type { HubConnection } from '@microsoft/signalr';
import { demoCommunityId, demoRoomId } from '../src/db/demo-seed.js';
import { buildHubConnection, recordEvents } from './support/hub-client.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
const open: HubConnection[] = [];
before(async () => (box = await startTestSandbox()));
after(async () => {
  await Promise.all(open.map((connection) => connection.stop()));
  await box.close();
});

const markets = demoCommunityId(1);
const marketsGeneral = demoRoomId(1);
const marketsAnnouncements = demoRoomId(2);
const marketsProPicks = demoRoomId(3);
const pixelsGeneral = demoRoomId(4);
// A room without demo messages: Pixel Forge's showcase.
const pixels = demoCommunityId(2);
const pixelsShowcase = demoRoomId(5);
const messagesOf = (communityId: string, roomId: string) => `/community/${communityId}/chatrooms/${roomId}/messages`;

function storedFor(userId: string): { type: string; title: string; read_at: string | null }[] {
  return box.sandbox.services.db.prepare('SELECT type, title, read_at FROM notifications WHERE user_id = ? ORDER BY seq').all(userId) as any;
}

function addNotifications(userId: string, count: number): void {
  for (let i = 0; i < count; i++) {
    box.sandbox.services.notifications.add({
      userId,
      type: 'mention',
      title: `n${i}`,
      message: 'Someone: hello',
      avatarUrl: null,
      avatarColor: '#5865f2',
      avatarInitials: 'SO',
      roomId: marketsGeneral,
      communityId: markets,
      messageId: `m${i}`,
      createdAt: new Date().toISOString(),
    });
  }
}

describe('notification pages', () => {
  test('pages run newest first and end exactly at the last item', async () => {
    const session = await box.signIn(demo.operator);
    addNotifications(session.user.id, 5);
    const titles: string[] = [];
    const shapes: [number, boolean, boolean][] = [];
    let cursor: string | null = null;
    for (let guard = 0; guard < 10; guard++) {
      const answer: any = await box.api('GET', `/notifications?pageSize=2${cursor ? `&before=${cursor}` : ''}`, { token: session.token });
      assert.equal(answer.status, 200);
      titles.push(...answer.body.notifications.map((n: any) => n.title));
      shapes.push([answer.body.notifications.length, answer.body.hasMore, answer.body.nextCursor !== null]);
      cursor = answer.body.nextCursor;
      if (!answer.body.hasMore) break;
    }
    assert.deepEqual(shapes, [[2, true, true], [2, true, true], [1, false, false]]);
    assert.deepEqual(titles, ['n4', 'n3', 'n2', 'n1', 'n0']);
    const exact = await box.api('GET', '/notifications?pageSize=5', { token: session.token });
    assert.deepEqual([exact.body.notifications.length, exact.body.hasMore, exact.body.nextCursor], [5, false, null]);
    const first = exact.body.notifications[0];
    assert.deepEqual(
      [first.type, first.isRead, first.roomId, first.communityId, first.messageId, typeof first.createdAt],
      ['mention', false, marketsGeneral, markets, 'm4', 'string'],
    );
  });

  for (const query of ['before=abc', 'before=0', 'before=-3', 'before=1.5', 'pageSize=0', 'pageSize=101', 'pageSize=x']) {
    test(`${query} is refused with 400`, async () => {
      const session = await box.signIn(demo.operator);
      const answer = await box.api('GET', `/notifications?${query}`, { token: session.token });
      assert.equal(answer.status, 400);
      assert.ok(answer.body.message);
    });
  }

  test('read flags belong to their user', async () => {
    const owner = await box.signIn('priya@nestwick.test');
    const other = await box.signIn('nora@nestwick.test');
    addNotifications(owner.user.id, 2);
    addNotifications(other.user.id, 1);
    const [newest, older] = (await box.api('GET', '/notifications', { token: owner.token })).body.notifications;

    const foreign = await box.api('PATCH', `/notifications/${newest.id}/read`, { token: other.token, body: {} });
    assert.deepEqual([foreign.status, foreign.body.success], [404, false]);
    assert.equal((await box.api('PATCH', '/notifications/no-such-id/read', { token: owner.token, body: {} })).status, 404);

    assert.equal((await box.api('PATCH', `/notifications/${newest.id}/read`, { token: owner.token, body: {} })).status, 200);
    const afterOne = (await box.api('GET', '/notifications', { token: owner.token })).body.notifications;
    assert.deepEqual(afterOne.map((n: any) => [n.id, n.isRead]), [[newest.id, true], [older.id, false]]);

    const all = await box.api('PATCH', '/notifications/read-all', { token: owner.token, body: {} });
    assert.deepEqual([all.status, all.body.success, all.body.updated], [200, true, 1]);
    assert.ok((await box.api('GET', '/notifications', { token: owner.token })).body.notifications.every((n: any) => n.isRead));
    assert.ok((await box.api('GET', '/notifications', { token: other.token })).body.notifications.every((n: any) => !n.isRead));
  });

  test('without a token every notification route is 401', async () => {
    for (const [method, path] of [['GET', '/notifications'], ['PATCH', '/notifications/read-all'], ['PATCH', '/notifications/x/read']] as const) {
      assert.equal((await box.api(method, path, method === 'GET' ? {} : { body: {} })).status, 401, `${method} ${path}`);
    }
  });
});

describe('chat messages', () => {
  test('a mention stores a notification and reaches every connection of the mentioned user', async () => {
    const creator = await box.signIn(demo.creator);
    const phone = buildHubConnection(box.baseUrl, () => creator.token);
    const desktop = buildHubConnection(box.baseUrl, () => creator.token);
    open.push(phone, desktop);
    const events = [phone, desktop].map((c) => recordEvents(c, ['MentionNotification', 'ReceiveMessage']));
    await Promise.all([phone.start(), desktop.start()]);
    await desktop.invoke('JoinRoom', marketsGeneral);

    const sam = await box.signIn('sam@nestwick.test');
    const sent = await box.api('POST', messagesOf(markets, marketsGeneral), {
      token: sam.token,
      body: { content: '@Caleb Brooks what do you think of rates?', mentionedUserIds: [creator.user.id] },
    });
    assert.equal(sent.status, 201, sent.body.message);
    const message = sent.body.data;
    assert.deepEqual(message.mentions, [{ name: 'Caleb Brooks', userId: creator.user.id }]);
    assert.deepEqual([message.chatRoomId, message.communityId, message.author.userId, message.author.role], [marketsGeneral, markets, sam.user.id, 1]);

    for (const received of events) {
      const [mention] = (await received.next('MentionNotification')) as [Record<string, any>];
      assert.deepEqual(
        [mention.roomId, mention.roomName, mention.communityId, mention.authorName, mention.messageId, mention.messageSnippet],
        [marketsGeneral, 'general', markets, 'Sam Lee', message.id, '@Caleb Brooks what do you think of rates?'],
      );
    }
    const [live] = (await events[1]!.next('ReceiveMessage')) as [Record<string, any>];
    assert.equal(live.id, message.id);

    const stored = (await box.api('GET', '/notifications', { token: creator.token })).body.notifications;
    assert.deepEqual(
      [stored[0].type, stored[0].title, stored[0].message, stored[0].messageId, stored[0].isRead, stored[0].avatarInitials],
      ['mention', '@Mentioned in #general', 'Sam Lee: @Caleb Brooks what do you think of rates?', message.id, false, 'SL'],
    );
  });

  test('a watched room gives one unread activity entry per room, refreshed by later messages', async () => {
    const member = await box.signIn(demo.member);
    const connection = buildHubConnection(box.baseUrl, () => member.token);
    open.push(connection);
    const events = recordEvents(connection, ['ChatRoomNotification', 'UnreadStateChanged']);
    await connection.start();
    const priya = await box.signIn('priya@nestwick.test');
    for (const content of ['first', 'second']) {
      assert.equal((await box.api('POST', messagesOf(markets, marketsGeneral), { token: priya.token, body: { content } })).status, 201);
      const [activity] = (await events.next('ChatRoomNotification')) as [Record<string, any>];
      assert.deepEqual([activity.roomName, activity.authorName, activity.messageSnippet], ['general', 'Priya Shah', content]);
      assert.deepEqual(await events.next('UnreadStateChanged'), [marketsGeneral]);
    }
    const chat = storedFor(member.user.id).filter((n) => n.type === 'chat' && n.read_at === null);
    assert.equal(chat.length, 1);
    assert.equal(chat[0]!.title, '#general');
    const listed = (await box.api('GET', '/notifications', { token: member.token })).body.notifications;
    assert.equal(listed[0].message, 'Priya Shah: second');
  });

  test('people who cannot read the room are never mentioned', async () => {
    const operator = await box.signIn(demo.operator);
    const member = await box.signIn(demo.member);
    const sam = await box.signIn('sam@nestwick.test');
    const before = storedFor(member.user.id).length + storedFor(operator.user.id).length;
    const inPaidRoom = await box.api('POST', messagesOf(markets, marketsProPicks), {
      token: sam.token,
      body: { content: 'for pros only', mentionedUserIds: [member.user.id, operator.user.id, sam.user.id] },
    });
    assert.equal(inPaidRoom.status, 201);
    assert.deepEqual(inPaidRoom.body.data.mentions, []);
    assert.equal(storedFor(member.user.id).length + storedFor(operator.user.id).length, before);
  });

  test('messages page back from the oldest one shown', async () => {
    const creator = await box.signIn(demo.creator);
    const first = await box.api('GET', `${messagesOf(markets, marketsGeneral)}?pageSize=2`, { token: creator.token });
    assert.equal(first.body.messages.length, 2);
    assert.equal(first.body.hasMore, true);
    assert.ok(first.body.messages[0].createdAt <= first.body.messages[1].createdAt, 'oldest first');
    const older = await box.api('GET', `${messagesOf(markets, marketsGeneral)}?pageSize=100&before=${encodeURIComponent(first.body.oldestTimestamp)}`, {
      token: creator.token,
    });
    assert.equal(older.body.hasMore, false);
    assert.ok(older.body.messages.every((m: any) => m.createdAt < first.body.oldestTimestamp));
  });

  test('messages stamped in the same millisecond are each on exactly one page, whatever the page size', async () => {
    const creator = await box.signIn(demo.creator);
    const ids: string[] = [];
    for (const content of ['m0', 'm1', 'm2', 'm3', 'm4']) {
      const sent = await box.api('POST', messagesOf(pixels, pixelsShowcase), { token: creator.token, body: { content } });
      assert.equal(sent.status, 201, sent.body.message);
      ids.push(sent.body.data.id);
    }
    // m2 and m3 share a millisecond, the one a page of two ends on.
    const stamps = ['2023-06-01T12:00:00.000Z', '2023-06-01T12:00:00.001Z', '2023-06-01T12:00:00.002Z', '2023-06-01T12:00:00.002Z', '2023-06-01T12:00:00.003Z'];
    const stamp = box.sandbox.services.db.prepare('UPDATE chat_messages SET created_at = ? WHERE id = ?');
    ids.forEach((id, i) => stamp.run(stamps[i], id));

    for (const pageSize of [1, 2, 3, 5]) {
      const seen: string[] = [];
      let cursor: string | null = null;
      for (let page = 0; page < ids.length; page++) {
        const query: string = `?pageSize=${pageSize}${cursor ? `&before=${encodeURIComponent(cursor)}` : ''}`;
        const answer = await box.api('GET', messagesOf(pixels, pixelsShowcase) + query, { token: creator.token });
        assert.equal(answer.status, 200);
        seen.unshift(...answer.body.messages.map((m: { id: string }) => m.id));
        cursor = answer.body.oldestTimestamp;
        if (answer.body.hasMore !== true) break;
      }
      assert.deepEqual(seen, ids, `page size ${pageSize}`);
    }
  });

  test('a cursor written with a time-zone offset pages like the same time in UTC', async () => {
    const creator = await box.signIn(demo.creator);
    const read = async (before: string) =>
      (await box.api('GET', `${messagesOf(markets, marketsGeneral)}?before=${encodeURIComponent(before)}`, { token: creator.token })).body.messages.map(
        (m: { id: string }) => m.id,
      );
    const newest = (await box.api('GET', `${messagesOf(markets, marketsGeneral)}?pageSize=1`, { token: creator.token })).body.messages[0];
    const utc: string = newest.createdAt;
    const plusTwo = new Date(Date.parse(utc) + 2 * 3_600_000).toISOString().replace('Z', '+02:00');
    assert.ok((await read(utc)).length > 0);
    assert.deepEqual(await read(plusTwo), await read(utc));
  });

  test('the notification switch of a room flips and shows in the sidebar', async () => {
    const priya = await box.signIn('priya@nestwick.test');
    const flip = () => box.api('PUT', `/community/${markets}/chatrooms/${marketsGeneral}/notifications`, { token: priya.token, body: {} });
    assert.equal((await flip()).body.notificationsEnabled, true);
    const sidebar = await box.api('GET', `/community/${markets}/chatrooms/sidebar`, { token: priya.token });
    assert.deepEqual(
      sidebar.body.ungroupedRooms.map((r: any) => [r.name, r.notificationsEnabled, r.isAdminOnly]),
      [['general', true, false], ['announcements', false, true]],
    );
    assert.equal((await flip()).body.notificationsEnabled, false);
  });

  const refusals: { name: string; email: string; path: string; body: unknown; status: number; message: RegExp }[] = [
    { name: 'a non-member', email: demo.operator, path: messagesOf(markets, marketsGeneral), body: { content: 'hi' }, status: 403, message: /not a member/ },
    { name: 'a free member in a paid room', email: demo.member, path: messagesOf(markets, marketsProPicks), body: { content: 'hi' }, status: 403, message: /access/ },
    { name: 'a member in an admin-only room', email: demo.member, path: messagesOf(markets, marketsAnnouncements), body: { content: 'hi' }, status: 403, message: /Only admins and owners/ },
    { name: 'a room of another community', email: demo.creator, path: messagesOf(markets, pixelsGeneral), body: { content: 'hi' }, status: 404, message: /Chat room not found/ },
    { name: 'an unknown community', email: demo.creator, path: messagesOf(demoCommunityId(99), marketsGeneral), body: { content: 'hi' }, status: 404, message: /Community not found/ },
    { name: 'no content', email: demo.member, path: messagesOf(markets, marketsGeneral), body: {}, status: 400, message: /content is required/ },
    { name: 'over-long content', email: demo.member, path: messagesOf(markets, marketsGeneral), body: { content: 'x'.repeat(4001) }, status: 400, message: /at most 4000/ },
    { name: 'a script address as image', email: demo.member, path: messagesOf(markets, marketsGeneral), body: { content: 'x', imageUrls: ['javascript:alert(1)'] }, status: 400, message: /http or https/ },
    { name: 'five images', email: demo.member, path: messagesOf(markets, marketsGeneral), body: { content: 'x', imageUrls: Array(5).fill('https://img.test/a.png') }, status: 400, message: /at most 4/ },
    { name: 'mentions that are not a list', email: demo.member, path: messagesOf(markets, marketsGeneral), body: { content: 'x', mentionedUserIds: 'everyone' }, status: 400, message: /mentionedUserIds/ },
    { name: 'a reply to an unknown message', email: demo.member, path: messagesOf(markets, marketsGeneral), body: { content: 'x', replyToMessageId: demoRoomId(1) }, status: 400, message: /replyToMessageId/ },
  ];
  for (const c of refusals) {
    test(`${c.name} gets ${c.status} and nothing is stored`, async () => {
      const session = await box.signIn(c.email);
      const count = () => (box.sandbox.services.db.prepare('SELECT COUNT(*) AS n FROM chat_messages').get() as { n: number }).n;
      const before = count();
      const answer = await box.api('POST', c.path, { token: session.token, body: c.body });
      assert.equal(answer.status, c.status);
      assert.equal(answer.body.success, false);
      assert.match(answer.body.message, c.message);
      assert.equal(count(), before);
    });
  }
});
