import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import type { HubConnection } from '@microsoft/signalr';
import { demoCommunities } from '../src/db/demo-ids.js';
import { buildHubConnection, recordEvents, type ReceivedEvents } from './support/hub-client.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
const open: HubConnection[] = [];
after(async () => {
  for (const connection of open) await connection.stop();
  await box.close();
});

const people = { mia: demo.member, caleb: demo.creator, nora: 'nora@nestwick.test', sam: 'sam@nestwick.test', priya: 'priya@nestwick.test', leo: 'leo@nestwick.test' };
type Person = keyof typeof people;
const { as, session } = demoPeople(() => box, people);
const { marketMinds, trailRunners, homeKitchen } = demoCommunities;
const inbox = (community: string, rest = '') => `/community/${community}/inbox${rest}`;
const events = ['InboxMessageReceived', 'InboxAdminUnreadChanged', 'InboxMemberUnreadChanged', 'InboxBroadcastReceived'];

async function connect(person: Person): Promise<{ connection: HubConnection; heard: ReceivedEvents }> {
  const { token } = await session(person);
  const connection = buildHubConnection(box.baseUrl, () => token);
  const heard = recordEvents(connection, events);
  await connection.start();
  open.push(connection);
  return { connection, heard };
}

describe('support inbox', () => {
  test('the admins list threads newest first with the unread count; search and the unread filter narrow it', async () => {
    const listed = await as('caleb', 'GET', inbox(marketMinds, '?page=1&pageSize=100'));
    assert.deepEqual(listed.body.threads.map((t: { member: { firstName: string }; isReadByAdmin: boolean }) => [t.member.firstName, t.isReadByAdmin]), [['Sam', false], ['Priya', true]]);
    assert.equal(listed.body.unreadCount, 1);
    assert.equal((await as('caleb', 'GET', inbox(marketMinds, '?unreadOnly=true'))).body.totalCount, 1);
    assert.deepEqual((await as('caleb', 'GET', inbox(marketMinds, '?search=priya'))).body.threads.map((t: { member: { lastName: string } }) => t.member.lastName), ['Shah']);
    assert.equal((await as('mia', 'GET', inbox(marketMinds))).status, 403);
    assert.equal((await box.api('GET', inbox(marketMinds))).status, 401);
  });

  test('a member\'s first message makes the thread; the admins hear it live and the badge rises', async () => {
    const caleb = await connect('caleb');
    await caleb.connection.invoke('JoinInboxAdmin', marketMinds);
    assert.equal((await as('mia', 'GET', inbox(marketMinds, '/my-thread'))).body.thread, undefined);
    const sent = await as('mia', 'POST', inbox(marketMinds, '/my-thread/messages'), { content: '  Hello there\nsecond line  ' });
    assert.equal(sent.status, 201, sent.body.message);
    const mia = await session('mia');
    assert.deepEqual([sent.body.data.chatRoomId, sent.body.data.content, sent.body.data.author.role], [`inbox_${marketMinds}_${mia.userId}`, 'Hello there\nsecond line', 0]);
    const [heard] = await caleb.heard.next('InboxMessageReceived');
    assert.equal((heard as { id: string }).id, sent.body.data.id);
    const [community, count] = await caleb.heard.next('InboxAdminUnreadChanged');
    assert.deepEqual([community, count], [marketMinds, 2]);
    const mine = await as('mia', 'GET', inbox(marketMinds, '/my-thread'));
    assert.equal(mine.body.thread.isReadByMember, true);
  });

  test('an admin\'s reply reaches the member\'s thread group once, marks it unread for her, read for the admins', async () => {
    const mia = await connect('mia');
    const { userId } = await session('mia');
    const threadId = `inbox_${marketMinds}_${userId}`;
    await mia.connection.invoke('JoinInboxThread', threadId);
    const reply = await as('caleb', 'POST', inbox(marketMinds, `/${threadId}/messages`), { content: 'Hi Mia' });
    assert.equal(reply.status, 201);
    assert.equal(reply.body.data.author.role, 3);
    await mia.heard.next('InboxMessageReceived', ([message]) => (message as { id: string }).id === reply.body.data.id);
    const [community, thread] = await mia.heard.next('InboxMemberUnreadChanged');
    assert.deepEqual([community, thread], [marketMinds, threadId]);
    assert.equal((await as('mia', 'GET', inbox(marketMinds, '/my-thread'))).body.thread.isReadByMember, false);
    await as('mia', 'PUT', inbox(marketMinds, '/my-thread/read'), {});
    assert.equal((await as('mia', 'GET', inbox(marketMinds, '/my-thread'))).body.thread.isReadByMember, true);
    const messages = await as('caleb', 'GET', inbox(marketMinds, `/${threadId}/messages?pageSize=1`));
    assert.deepEqual([messages.body.messages.length, messages.body.hasMore, messages.body.messages[0].content], [1, true, 'Hi Mia']);
    const older = await as('caleb', 'GET', inbox(marketMinds, `/${threadId}/messages?pageSize=50&before=${encodeURIComponent(messages.body.oldestTimestamp)}`));
    assert.deepEqual(older.body.messages.map((m: { content: string }) => m.content), ['Hello there\nsecond line']);
  });

  test('marking read lowers the unread count; thread ids of another community are unknown here', async () => {
    const sam = await session('sam');
    const samThread = `inbox_${marketMinds}_${sam.userId}`;
    const before = (await as('caleb', 'GET', inbox(marketMinds, '/unread-count'))).body.unreadCount;
    await as('caleb', 'PUT', inbox(marketMinds, `/${samThread}/read`), {});
    assert.equal((await as('caleb', 'GET', inbox(marketMinds, '/unread-count'))).body.unreadCount, before - 1);
    const mia = await session('mia');
    const trailsThread = `inbox_${trailRunners}_${mia.userId}`;
    assert.equal((await as('caleb', 'GET', inbox(marketMinds, `/${trailsThread}/messages`))).status, 404);
    assert.equal((await as('caleb', 'GET', inbox(trailRunners, `/${trailsThread}/messages`))).body.messages.length, 2);
    assert.equal((await as('nora', 'GET', inbox(marketMinds, `/${samThread}/messages`))).status, 403);
  });

  const bad: { name: string; content: unknown; status: number }[] = [
    { name: 'blank', content: '   ', status: 400 },
    { name: '4001 characters', content: 'x'.repeat(4001), status: 400 },
    { name: '4000 characters', content: 'x'.repeat(4000), status: 201 },
  ];
  for (const c of bad) {
    test(`a message of ${c.name}: ${c.status}`, async () => {
      assert.equal((await as('priya', 'POST', inbox(marketMinds, '/my-thread/messages'), { content: c.content })).status, c.status);
    });
  }

  test('thread-for-member takes members below Admin of this community only', async () => {
    const leo = await session('leo');
    const made = await as('caleb', 'POST', inbox(marketMinds, `/thread-for-member/${leo.userId}`), {});
    assert.equal(made.body.thread.id, `inbox_${marketMinds}_${leo.userId}`);
    const nora = await session('nora');
    assert.equal((await as('caleb', 'POST', inbox(marketMinds, `/thread-for-member/${nora.userId}`), {})).status, 400, 'not a member');
    const caleb = await session('caleb');
    assert.equal((await as('caleb', 'POST', inbox(trailRunners, `/thread-for-member/${caleb.userId}`), {})).status, 400, 'an admin');
    assert.equal((await as('caleb', 'POST', inbox(marketMinds, '/thread-for-member/nobody'), {})).status, 400);
  });

  test('a broadcast to chosen members reaches only them, stored in their threads', async () => {
    const priya = await connect('priya');
    const sam = await connect('sam');
    const ids = { priya: (await session('priya')).userId, nora: (await session('nora')).userId };
    const sent = await as('caleb', 'POST', inbox(marketMinds, '/broadcast'), { content: 'Live Q&A at 6', sendToAll: false, memberIds: [ids.priya] });
    assert.deepEqual([sent.status, sent.body.sentCount], [200, 1]);
    const [message] = await priya.heard.next('InboxBroadcastReceived');
    assert.deepEqual([(message as { communityId: string }).communityId, (message as { content: string }).content], [marketMinds, 'Live Q&A at 6']);
    const stored = await as('priya', 'GET', inbox(marketMinds, '/my-thread/messages'));
    assert.equal(stored.body.messages.at(-1).content, 'Live Q&A at 6');
    const none = await as('caleb', 'POST', inbox(marketMinds, '/broadcast'), { content: 'x', sendToAll: false, memberIds: [] });
    assert.equal(none.status, 400);
    assert.equal((await as('caleb', 'POST', inbox(marketMinds, '/broadcast'), { content: 'x', sendToAll: false, memberIds: [ids.nora] })).status, 400);
    const all = await as('caleb', 'POST', inbox(marketMinds, '/broadcast'), { content: 'To everyone', sendToAll: true, memberIds: [] });
    const belowAdmin = box.sandbox.services.db.prepare('SELECT COUNT(*) AS n FROM memberships WHERE community_id = ? AND role < 2 AND blocked_at IS NULL').get(marketMinds) as { n: number };
    assert.equal(all.body.sentCount, belowAdmin.n);
    await sam.heard.next('InboxBroadcastReceived', ([m]) => (m as { content: string }).content === 'To everyone');
  });

  test('with the inbox off a member cannot start a thread and broadcasts are refused; a thread already going goes on', async () => {
    box.sandbox.services.db.prepare('UPDATE communities SET support_inbox_enabled = 0 WHERE id = ?').run(homeKitchen);
    box.sandbox.services.db.prepare('UPDATE communities SET support_inbox_enabled = 0 WHERE id = ?').run(marketMinds);
    try {
      const leoStarts = await as('leo', 'POST', inbox(marketMinds, '/my-thread/messages'), { content: 'hello' });
      assert.equal(leoStarts.status, 201, 'Leo\'s thread was made by Caleb before');
      const samGoesOn = await as('sam', 'POST', inbox(marketMinds, '/my-thread/messages'), { content: 'still there?' });
      assert.equal(samGoesOn.status, 201);
      box.sandbox.services.db.prepare('DELETE FROM inbox_threads WHERE id LIKE ?').run(`inbox_${marketMinds}_${(await session('leo')).userId}`);
      const refused = await as('leo', 'POST', inbox(marketMinds, '/my-thread/messages'), { content: 'hello' });
      assert.deepEqual([refused.status, refused.body.message], [403, 'The support inbox is turned off']);
      assert.equal((await as('caleb', 'POST', inbox(marketMinds, '/broadcast'), { content: 'x', sendToAll: true, memberIds: [] })).status, 409);
    } finally {
      box.sandbox.services.db.prepare('UPDATE communities SET support_inbox_enabled = 1 WHERE id = ?').run(marketMinds);
    }
    assert.equal((await as('mia', 'POST', inbox(homeKitchen, '/my-thread/messages'), { content: 'hi' })).status, 403, 'not a member');
  });
});
