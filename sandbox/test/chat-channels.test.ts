import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import type { HubConnection } from '@microsoft/signalr';
import { demoCommunities, demoHistoryMemberCount, demoRoomGroups, demoRooms } from '../src/db/demo-ids.js';
import { buildHubConnection } from './support/hub-client.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type ApiAnswer, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
const open: HubConnection[] = [];
before(async () => (box = await startTestSandbox()));
after(async () => {
  await Promise.all(open.map((connection) => connection.stop()));
  await box.close();
});

const people = {
  mia: demo.member,
  caleb: demo.creator,
  olive: demo.operator,
  nora: demo.owner,
  sam: 'sam@nestwick.test',
  priya: 'priya@nestwick.test',
  leo: 'leo@nestwick.test',
};
type Person = keyof typeof people;
const { session, as } = demoPeople(() => box, people);

const { marketMinds, trailRunners } = demoCommunities;
const roomPath = (roomId: string, communityId = marketMinds) => `/community/${communityId}/chatrooms/${roomId}`;
const messagesOf = (roomId: string, communityId = marketMinds) => `${roomPath(roomId, communityId)}/messages`;
const trailsRoom = (name: string) =>
  (box.sandbox.services.db.prepare('SELECT id FROM chat_rooms WHERE community_id = ? AND name = ?').get(trailRunners, name) as { id: string }).id;

async function post(person: Person, roomId: string, body: Record<string, unknown>, communityId = marketMinds): Promise<Record<string, any>> {
  const answer = await as(person, 'POST', messagesOf(roomId, communityId), body);
  assert.equal(answer.status, 201, answer.body.message);
  return answer.body.data;
}

/** A hub connection of the person that keeps every call of the named events, in order. */
async function listen(person: Person, roomId: string, events: string[]): Promise<Map<string, unknown[][]>> {
  const { token } = await session(person);
  const connection = buildHubConnection(box.baseUrl, () => token);
  open.push(connection);
  const heard = new Map<string, unknown[][]>(events.map((event) => [event, []]));
  for (const event of events) connection.on(event, (...args: unknown[]) => heard.get(event)!.push(args));
  await connection.start();
  await connection.invoke('JoinRoom', roomId);
  return heard;
}

/** Resolves once the check holds for what was heard; the test's own timeout ends a wait that never does. */
async function until(check: () => boolean): Promise<void> {
  while (!check()) await new Promise((resolve) => setTimeout(resolve, 10));
}

describe('room access', () => {
  // [who, room kind, room, community, read status, post status, post refusal]
  const cases: [Person, string, () => string, string, number, number, RegExp | null][] = [
    ['mia', 'an open room', () => demoRooms.marketsGeneral, marketMinds, 200, 201, null],
    ['mia', 'an open room in a group', () => demoRooms.marketsCharts, marketMinds, 200, 201, null],
    ['mia', 'an admin-only room', () => demoRooms.marketsAnnouncements, marketMinds, 200, 403, /^Only admins and owners can post in this channel$/],
    ['caleb', 'an admin-only room', () => demoRooms.marketsAnnouncements, marketMinds, 200, 201, null],
    ['mia', 'a paid room', () => demoRooms.marketsProPicks, marketMinds, 403, 403, /access/],
    ['sam', 'a paid room', () => demoRooms.marketsProPicks, marketMinds, 200, 201, null],
    ['mia', 'a staff room', () => trailsRoom('moderators'), trailRunners, 403, 403, /access/],
    ['caleb', 'a staff room', () => trailsRoom('moderators'), trailRunners, 200, 201, null],
    ['olive', 'a room of a community she is not in', () => demoRooms.marketsGeneral, marketMinds, 403, 403, /not a member/],
  ];
  for (const [person, kind, room, communityId, readStatus, postStatus, refusal] of cases) {
    test(`${person} in ${kind}: read ${readStatus}, post ${postStatus}`, async () => {
      const read = await as(person, 'GET', messagesOf(room(), communityId));
      assert.equal(read.status, readStatus, read.body.message);
      const sent = await as(person, 'POST', messagesOf(room(), communityId), { content: `hello from ${person}` });
      assert.equal(sent.status, postStatus, sent.body.message);
      if (refusal) assert.match(sent.body.message, refusal);
    });
  }

  test('the sidebar lists paid rooms locked, leaves staff rooms out and groups rooms', async () => {
    const sidebar = (await as('mia', 'GET', '/community/' + marketMinds + '/chatrooms/sidebar')).body;
    const shape = (rooms: any[]) => rooms.map((r) => [r.name, r.isLocked, r.isAdminOnly]);
    assert.deepEqual(shape(sidebar.ungroupedRooms), [['general', false, false], ['announcements', false, true]]);
    assert.deepEqual(
      sidebar.groups.map((g: any) => [g.id, g.name, shape(g.rooms)]),
      [[demoRoomGroups.tradingFloor, 'Trading Floor', [['pro-picks', true, false], ['charts', false, false]]]],
    );
    const trails = (await as('mia', 'GET', `/community/${trailRunners}/chatrooms/sidebar`)).body;
    assert.deepEqual(trails.ungroupedRooms.map((r: any) => r.name), ['general', 'race-planning']);
    const asAdmin = (await as('caleb', 'GET', `/community/${trailRunners}/chatrooms/sidebar`)).body;
    assert.deepEqual(asAdmin.ungroupedRooms.map((r: any) => [r.name, r.isLocked]), [['general', false], ['race-planning', false], ['moderators', false]]);
  });

  test('an inactive room leaves members\' sidebars and refuses them; its admins still see it', async () => {
    box.sandbox.services.db.prepare('UPDATE chat_rooms SET is_active = 0 WHERE id = ?').run(demoRooms.pixelsGeneral);
    try {
      const sidebar = (await as('sam', 'GET', `/community/${demoCommunities.pixelForge}/chatrooms/sidebar`)).body;
      assert.deepEqual(sidebar.ungroupedRooms.map((r: any) => r.name), ['showcase']);
      assert.equal((await as('sam', 'GET', messagesOf(demoRooms.pixelsGeneral, demoCommunities.pixelForge))).status, 403);
      const owners = (await as('caleb', 'GET', `/community/${demoCommunities.pixelForge}/chatrooms/sidebar`)).body;
      assert.deepEqual(owners.ungroupedRooms.map((r: any) => r.name), ['general', 'showcase']);
    } finally {
      box.sandbox.services.db.prepare('UPDATE chat_rooms SET is_active = 1 WHERE id = ?').run(demoRooms.pixelsGeneral);
    }
  });
});

describe('paging', () => {
  test('messages of a room get strictly later times, and every page size walks them all once, deleted ones in place', async () => {
    const room = demoRooms.marketsCharts;
    const ids: string[] = [];
    for (let i = 0; i < 6; i++) ids.push((await post('sam', room, { content: `p${i}` })).id);
    const stored = box.sandbox.services.db.prepare('SELECT created_at FROM chat_messages WHERE room_id = ? ORDER BY rowid').all(room) as { created_at: string }[];
    for (let i = 1; i < stored.length; i++) assert.ok(stored[i]!.created_at > stored[i - 1]!.created_at, 'strictly later');

    assert.equal((await as('sam', 'DELETE', `${messagesOf(room)}/${ids[2]}`)).status, 200);
    // Older data may share a millisecond: two pairs of the fixture do.
    const stamp = box.sandbox.services.db.prepare('UPDATE chat_messages SET created_at = ? WHERE id = ?');
    ['2024-03-01T10:00:00.000Z', '2024-03-01T10:00:00.001Z', '2024-03-01T10:00:00.001Z', '2024-03-01T10:00:00.002Z', '2024-03-01T10:00:00.003Z', '2024-03-01T10:00:00.003Z'].forEach(
      (at, i) => stamp.run(at, ids[i]),
    );
    const all = (await as('sam', 'GET', messagesOf(room))).body.messages.map((m: any) => m.id);
    for (const pageSize of [1, 2, 3, 4, 6]) {
      const seen: string[] = [];
      let cursor: string | null = null;
      for (let page = 0; page < 20; page++) {
        const answer: ApiAnswer = await as('sam', 'GET', `${messagesOf(room)}?pageSize=${pageSize}${cursor ? `&before=${encodeURIComponent(cursor)}` : ''}`);
        seen.unshift(...answer.body.messages.map((m: any) => m.id));
        cursor = answer.body.oldestTimestamp;
        if (!answer.body.hasMore) break;
      }
      assert.deepEqual(seen, all, `page size ${pageSize}`);
    }
    assert.deepEqual(all.filter((id: string) => ids.includes(id)), ids);
    const deleted = (await as('sam', 'GET', messagesOf(room))).body.messages.find((m: any) => m.id === ids[2]);
    assert.deepEqual([deleted.isDeleted, deleted.content, deleted.reactions], [true, '', []]);
  });

  const badQueries = ['pageSize=0', 'pageSize=101', 'pageSize=x', 'pageSize=-1', 'before=yesterday', 'before=0', 'before=2024-13-45T00:00:00Z', 'before=2024-01-01'];
  for (const query of badQueries) {
    test(`${query} is refused with 400`, async () => {
      const answer = await as('mia', 'GET', `${messagesOf(demoRooms.marketsGeneral)}?${query}`);
      assert.deepEqual([answer.status, answer.body.success], [400, false]);
    });
  }
});

describe('sending, editing and deleting', () => {
  const refusals: [string, Person, () => string, unknown, number, RegExp][] = [
    ['empty text', 'mia', () => messagesOf(demoRooms.marketsGeneral), { content: '' }, 400, /content is required/],
    ['white space and zero-width spaces alone', 'mia', () => messagesOf(demoRooms.marketsGeneral), { content: ' \u200b \n' }, 400, /content is required/],
    ['4001 characters', 'mia', () => messagesOf(demoRooms.marketsGeneral), { content: 'x'.repeat(4001) }, 400, /at most 4000/],
    ['text that is no text', 'mia', () => messagesOf(demoRooms.marketsGeneral), { content: 42 }, 400, /content must be text/],
    ['a room of another community', 'caleb', () => messagesOf(demoRooms.trailsGeneral), { content: 'hi' }, 404, /Chat room not found/],
    ['a room id that is no id', 'caleb', () => messagesOf('general'), { content: 'hi' }, 404, /Chat room not found/],
    ['a hidden room', 'mia', () => messagesOf(trailsRoom('moderators'), trailRunners), { content: 'hi' }, 403, /access/],
    ['a locked room', 'mia', () => messagesOf(demoRooms.marketsProPicks), { content: 'hi' }, 403, /access/],
    ['an image that is not an upload of the sender', 'sam', () => messagesOf(demoRooms.marketsGeneral), { content: 'x', imageUrls: ['https://img.test/a.png'] }, 400, /images you uploaded/],
    ['a file that is not an upload of the sender', 'caleb', () => messagesOf(demoRooms.marketsGeneral), { content: 'x', fileUrl: 'https://files.test/a.pdf' }, 400, /file you uploaded/],
  ];
  for (const [name, person, path, body, status, message] of refusals) {
    test(`${name}: ${status}`, async () => {
      const answer = await as(person, 'POST', path(), body);
      assert.deepEqual([answer.status, answer.body.success], [status, false]);
      assert.match(answer.body.message, message);
    });
  }

  test('4000 characters are taken', async () => {
    const sent = await post('mia', demoRooms.marketsGeneral, { content: 'y'.repeat(4000) });
    assert.equal(sent.content.length, 4000);
  });

  test('edits and deletions reach the room as ReceiveMessage only; a deleted message keeps its place and loses its notifications', async () => {
    const room = demoRooms.marketsGeneral;
    const mia = await session('mia');
    const heard = await listen('mia', room, ['ReceiveMessage', 'UnreadStateChanged', 'ChatRoomNotification', 'MentionNotification']);
    const received = () => heard.get('ReceiveMessage')!.map(([m]) => m as Record<string, any>);

    const original = await post('sam', room, { content: '@Mia Fischer look at this', mentionedUserIds: [mia.userId] });
    const reply = await post('priya', room, { content: 'agreed', replyToMessageId: original.id });
    assert.deepEqual([reply.replyToAuthorName, reply.replyToContentSnippet], ['Sam Lee', '@Mia Fischer look at this']);
    await until(() => heard.get('MentionNotification')!.length === 1 && heard.get('ChatRoomNotification')!.length === 1);

    const edit = await as('sam', 'PUT', `${messagesOf(room)}/${original.id}`, { content: 'edited text' });
    assert.equal(edit.status, 200, edit.body.message);
    assert.deepEqual([edit.body.data.content, typeof edit.body.data.editedAt], ['edited text', 'string']);
    assert.equal((await as('caleb', 'DELETE', `${messagesOf(room)}/${original.id}`)).status, 200, 'an owner deletes a member\'s message');
    const stored = box.sandbox.services.db.prepare('SELECT COUNT(*) AS n FROM notifications WHERE message_id = ?').get(original.id) as { n: number };
    assert.equal(stored.n, 0);

    const sentinel = await post('leo', room, { content: 'the last one' });
    await until(() => heard.get('ChatRoomNotification')!.length === 2);
    assert.deepEqual(
      received().map((m) => [m.id, m.content, m.isDeleted]),
      [[original.id, '@Mia Fischer look at this', false], [reply.id, 'agreed', false], [original.id, 'edited text', false], [original.id, '', true], [sentinel.id, 'the last one', false]],
    );
    assert.deepEqual([heard.get('UnreadStateChanged')!.length, heard.get('MentionNotification')!.length], [3, 1]);

    const page = (await as('mia', 'GET', `${messagesOf(room)}?pageSize=3`)).body.messages;
    assert.deepEqual(page.map((m: any) => [m.id, m.isDeleted, m.content]), [[original.id, true, ''], [reply.id, false, 'agreed'], [sentinel.id, false, 'the last one']]);
    assert.deepEqual([page[1].replyToAuthorName, page[1].replyToContentSnippet], ['Sam Lee', ''], 'the quote of a deleted message has no text');
  });

  test('edit and delete rules', async () => {
    const room = demoRooms.marketsGeneral;
    const sams = await post('sam', room, { content: 'mine' });
    const gone = await post('sam', room, { content: 'soon gone' });
    assert.equal((await as('sam', 'DELETE', `${messagesOf(room)}/${gone.id}`)).status, 200);
    const unknown = 'd2000000-0000-4000-8000-000000099999';
    const cases: [string, Person, string, string, unknown, number, RegExp | null][] = [
      ['another member edits', 'priya', 'PUT', sams.id, { content: 'x' }, 403, /^You can only edit your own messages$/],
      ['an owner edits a member\'s message', 'caleb', 'PUT', sams.id, { content: 'x' }, 403, /^You can only edit your own messages$/],
      ['an edit to empty text', 'sam', 'PUT', sams.id, { content: '  ' }, 400, /content is required/],
      ['an edit of 4001 characters', 'sam', 'PUT', sams.id, { content: 'x'.repeat(4001) }, 400, /at most 4000/],
      ['an edit of a deleted message', 'sam', 'PUT', gone.id, { content: 'back' }, 404, /Message not found/],
      ['an edit of an unknown message', 'sam', 'PUT', unknown, { content: 'x' }, 404, /Message not found/],
      ['another member deletes', 'priya', 'DELETE', sams.id, undefined, 403, /own messages/],
      ['a second deletion', 'sam', 'DELETE', gone.id, undefined, 404, /Message not found/],
      ['a message id that is no id', 'sam', 'DELETE', 'x', undefined, 404, /Message not found/],
    ];
    for (const [name, person, method, id, body, status, message] of cases) {
      const answer = await as(person, method, `${messagesOf(room)}/${id}`, body);
      assert.equal(answer.status, status, name);
      if (message) assert.match(answer.body.message, message, name);
    }
    const other = await as('sam', 'PUT', `${messagesOf(demoRooms.marketsCharts)}/${sams.id}`, { content: 'x' });
    assert.equal(other.status, 404, 'a message is found only in its own room');
  });
});

describe('reactions', () => {
  test('each person toggles each emoji once; the room hears ReactionUpdated with the new list', async () => {
    const room = demoRooms.marketsGeneral;
    const message = await post('priya', room, { content: 'react to me' });
    const heard = await listen('leo', room, ['ReactionUpdated']);
    const [sam, mia] = [await session('sam'), await session('mia')];
    const react = (person: Person, emoji: string) => as(person, 'POST', `${messagesOf(room)}/${message.id}/reactions`, { emoji });

    assert.deepEqual((await react('sam', '👍')).body.data.reactions, [{ emoji: '👍', count: 1, userIds: [sam.userId] }]);
    await react('mia', '👍');
    const both = (await react('mia', '❤️')).body.data;
    assert.deepEqual(both, { id: message.id, reactions: [{ emoji: '👍', count: 2, userIds: [sam.userId, mia.userId] }, { emoji: '❤️', count: 1, userIds: [mia.userId] }] });
    assert.deepEqual((await react('sam', '👍')).body.data.reactions.map((r: any) => [r.emoji, r.count]), [['👍', 1], ['❤️', 1]], 'again takes it back');
    await until(() => heard.get('ReactionUpdated')!.length === 4);
    const last = heard.get('ReactionUpdated')![3]![0] as Record<string, any>;
    assert.deepEqual([last.id, last.reactions.map((r: any) => r.count)], [message.id, [1, 1]]);
    const listed = (await as('mia', 'GET', `${messagesOf(room)}?pageSize=5`)).body.messages.find((m: any) => m.id === message.id);
    assert.deepEqual(listed.reactions, last.reactions);

    for (const emoji of ['', 'abc', '<b>', 'x'.repeat(40)]) assert.equal((await react('mia', emoji)).status, 400, `emoji ${JSON.stringify(emoji)}`);
    assert.equal((await as('priya', 'DELETE', `${messagesOf(room)}/${message.id}`)).status, 200);
    assert.equal((await react('mia', '👍')).status, 404, 'no reactions on a deleted message');
  });
});

describe('read state', () => {
  test('the read mark never moves back and never passes now; unread means another member wrote later', async () => {
    const room = demoRooms.marketsCharts;
    const read = (body: unknown) => as('priya', 'PUT', `${roomPath(room)}/read`, body);
    const unread = async () => ((await as('priya', 'GET', `/community/${marketMinds}/chatrooms/unread-state`)).body.roomStates as any[]).find((s) => s.roomId === room);

    await post('sam', room, { content: 'new for priya' });
    assert.equal((await unread()).hasUnread, true);
    const future = await read({ lastMessageTimestamp: '2999-01-01T00:00:00Z' });
    assert.equal(future.status, 200);
    assert.ok(Date.parse(future.body.lastReadAt) <= Date.now(), 'clamped to now');
    const mark = future.body.lastReadAt;
    assert.equal((await read({ lastMessageTimestamp: '2020-01-01T00:00:00Z' })).body.lastReadAt, mark, 'never back');
    assert.deepEqual(await unread(), { roomId: room, hasUnread: false, lastReadAt: mark });
    await post('priya', room, { content: 'my own does not count' });
    assert.equal((await unread()).hasUnread, false);
    await post('leo', room, { content: 'but this does' });
    assert.equal((await unread()).hasUnread, true);
    assert.equal((await read({})).status, 200, 'without a time: read up to now');
    assert.equal((await unread()).hasUnread, false);

    for (const bad of ['yesterday', 12, '2024-01-01']) assert.equal((await read({ lastMessageTimestamp: bad })).status, 400, String(bad));
    assert.equal((await as('mia', 'PUT', `${roomPath(demoRooms.marketsProPicks)}/read`, {})).status, 403, 'a locked room');
    const states = (await as('mia', 'GET', `/community/${marketMinds}/chatrooms/unread-state`)).body.roomStates.map((s: any) => s.roomId);
    assert.ok(!states.includes(demoRooms.marketsProPicks), 'only readable rooms have a state');
  });
});

describe('members', () => {
  test('paying members and staff see who can read the room and who is online', async () => {
    await listen('leo', demoRooms.marketsGeneral, []);
    const names = (answer: ApiAnswer) => answer.body.members.map((m: any) => [`${m.firstName} ${m.lastName}`, m.isOnline]);
    const general = await as('sam', 'GET', `${roomPath(demoRooms.marketsGeneral)}/members`);
    assert.equal(general.status, 200, general.body.message);
    // The demo people among Market Minds' members of the last months, in name order.
    const demoNames = ['Caleb Brooks', 'Ivy Moreno', 'Leo Park', 'Mia Fischer', 'Priya Shah', 'Sam Lee'];
    assert.equal(general.body.members.length, demoNames.length + demoHistoryMemberCount);
    assert.deepEqual(names(general).map(([name]: [string]) => name).filter((name: string) => demoNames.includes(name)), demoNames);
    const online = new Map<string, boolean>(names(general));
    assert.deepEqual([online.get('Leo Park'), online.get('Ivy Moreno')], [true, false], 'connected to the hub, and never connected');
    const paid = await as('caleb', 'GET', `${roomPath(demoRooms.marketsProPicks)}/members`);
    assert.deepEqual(names(paid).map(([name]: [string]) => name).filter((name: string) => demoNames.includes(name)), ['Caleb Brooks', 'Leo Park', 'Sam Lee']);
    assert.deepEqual(Object.keys(general.body.members[0]).sort(), ['firstName', 'isOnline', 'lastName', 'profileColor', 'profileImageUrl', 'userId']);

    const free = await as('mia', 'GET', `${roomPath(demoRooms.marketsGeneral)}/members`);
    assert.deepEqual([free.status, free.body.message], [403, 'Viewing the members list is available to those with an active membership.']);
  });
});

describe('mutes', () => {
  const mutes = (roomId = demoRooms.marketsGeneral) => `${roomPath(roomId)}/mutes`;

  test('a muted member can neither post nor upload until the mute is lifted or runs out', async () => {
    const priya = await session('priya');
    const muted = await as('caleb', 'POST', mutes(), { userId: priya.userId, durationMinutes: 60, reason: '  spam  ' });
    assert.equal(muted.status, 201, muted.body.message);
    assert.equal(muted.body.mute.reason, 'spam');
    assert.ok(Math.abs(Date.parse(muted.body.mute.mutedUntil) - (Date.now() + 3_600_000)) < 60_000);

    const refused = await as('priya', 'POST', messagesOf(demoRooms.marketsGeneral), { content: 'can I?' });
    assert.deepEqual([refused.status, refused.body.message], [403, 'You are muted in this channel']);
    const upload = await fetch(`${box.baseUrl}/api${messagesOf(demoRooms.marketsGeneral)}/upload-image`, {
      method: 'POST',
      headers: { authorization: `Bearer ${priya.token}` },
      body: (() => {
        const form = new FormData();
        form.append('file', new Blob([new Uint8Array([0x89, 0x50, 0x4e, 0x47])], { type: 'image/png' }), 'a.png');
        return form;
      })(),
    });
    assert.deepEqual([upload.status, ((await upload.json()) as { message: string }).message], [403, 'You are muted in this channel']);
    assert.equal((await as('priya', 'POST', messagesOf(demoRooms.marketsCharts), { content: 'elsewhere is fine' })).status, 201, 'a mute holds in its room only');

    const listed = (await as('caleb', 'GET', mutes())).body.mutes;
    assert.deepEqual(listed.map((m: any) => [m.userId, m.firstName, m.reason]), [[priya.userId, 'Priya', 'spam']]);
    assert.equal((await as('caleb', 'DELETE', `${mutes()}/${priya.userId}`)).status, 200);
    assert.equal((await as('caleb', 'DELETE', `${mutes()}/${priya.userId}`)).status, 404, 'not muted any more');
    assert.equal((await as('priya', 'POST', messagesOf(demoRooms.marketsGeneral), { content: 'back' })).status, 201);

    await as('caleb', 'POST', mutes(), { userId: priya.userId, durationMinutes: 5, reason: null });
    box.sandbox.services.db.prepare('UPDATE chat_room_mutes SET muted_until = ? WHERE user_id = ?').run('2020-01-01T00:00:00.000Z', priya.userId);
    assert.equal((await as('priya', 'POST', messagesOf(demoRooms.marketsGeneral), { content: 'ran out' })).status, 201);
    assert.deepEqual((await as('caleb', 'GET', mutes())).body.mutes, []);
  });

  test('limits of a mute', async () => {
    const [ivy, caleb, nora, leo] = [
      (box.sandbox.services.users.findByEmail('pending@nestwick.test'))!.id,
      (await session('caleb')).userId,
      (await session('nora')).userId,
      (await session('leo')).userId,
    ];
    const cases: [string, Person, string, Record<string, unknown>, number, RegExp][] = [
      ['a paying member mutes', 'sam', mutes(), { userId: ivy, durationMinutes: 5 }, 403, /Only admins and owners/],
      ['the owner mutes himself', 'caleb', mutes(), { userId: caleb, durationMinutes: 5 }, 400, /yourself/],
      ['an admin mutes the owner', 'caleb', `${roomPath(demoRooms.trailsGeneral, trailRunners)}/mutes`, { userId: nora, durationMinutes: 5 }, 403, /Admins and owners cannot be muted/],
      ['0 minutes', 'caleb', mutes(), { userId: ivy, durationMinutes: 0 }, 400, /durationMinutes/],
      ['525601 minutes', 'caleb', mutes(), { userId: ivy, durationMinutes: 525_601 }, 400, /durationMinutes/],
      ['a fraction of a minute', 'caleb', mutes(), { userId: ivy, durationMinutes: 1.5 }, 400, /durationMinutes/],
      ['minutes as text', 'caleb', mutes(), { userId: ivy, durationMinutes: '60' }, 400, /durationMinutes/],
      ['a reason of 501 characters', 'caleb', mutes(), { userId: ivy, durationMinutes: 5, reason: 'r'.repeat(501) }, 400, /reason/],
      ['no user', 'caleb', mutes(), { durationMinutes: 5 }, 400, /userId/],
      ['someone who is no member', 'caleb', mutes(), { userId: nora, durationMinutes: 5 }, 404, /Member not found/],
      ['a year', 'caleb', mutes(), { userId: ivy, durationMinutes: 525_600, reason: 'r'.repeat(500) }, 201, /./],
      ['for good', 'caleb', mutes(), { userId: leo, durationMinutes: null }, 201, /./],
    ];
    for (const [name, person, path, body, status, message] of cases) {
      const answer = await as(person, 'POST', path, body);
      assert.equal(answer.status, status, `${name}: ${answer.body.message}`);
      if (status !== 201) assert.match(answer.body.message, message, name);
    }
    const forGood = (await as('caleb', 'GET', mutes())).body.mutes.find((m: any) => m.userId === leo);
    assert.equal(forGood.mutedUntil, null);
    assert.equal((await as('sam', 'GET', mutes())).status, 403, 'members do not list mutes');
    assert.equal((await as('mia', 'DELETE', `${mutes()}/${leo}`)).status, 403, 'members do not lift mutes');
  });
});

describe('typing', () => {
  test('typing reaches the others in the room, none of the typist\'s own connections', async () => {
    const room = demoRooms.marketsCharts;
    const priya = await session('priya');
    const [otherTab, typist] = [0, 1].map(() => buildHubConnection(box.baseUrl, () => priya.token));
    open.push(otherTab!, typist!);
    let otherTabHeard = 0;
    otherTab!.on('UserTyping', () => otherTabHeard++);
    for (const connection of [otherTab!, typist!]) {
      await connection.start();
      await connection.invoke('JoinRoom', room);
    }
    const sam = await listen('sam', room, ['UserTyping']);
    await typist!.invoke('SendTyping', room);
    await until(() => sam.get('UserTyping')!.length === 1);
    assert.deepEqual(sam.get('UserTyping')![0], [{ userId: priya.userId, firstName: 'Priya', chatRoomId: room }]);
    // A round trip of the other tab after the signal: had it been sent there, it would have arrived first.
    await otherTab!.invoke('LeaveRoom', room);
    assert.equal(otherTabHeard, 0);
  });
});
