import assert from 'node:assert/strict';
import Database from 'better-sqlite3';
import { after, before, describe, test } from 'node:test';
import type { HubConnection } from '@microsoft/signalr';
import { demoConversationRooms, demoConversations, demoDmMessages } from '../src/db/demo-ids.js';
import { migrations } from '../src/db/migrations.js';
import { buildHubConnection, recordEvents, type ReceivedEvents } from './support/hub-client.js';
import { demoPeople } from './support/demo-people.js';
import { fileForm, onePixelPng, smallPdf } from './support/sample-files.js';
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
  nora: demo.owner,
  sam: 'sam@nestwick.test',
  priya: 'priya@nestwick.test',
  leo: 'leo@nestwick.test',
  ivy: 'pending@nestwick.test',
};
type Person = keyof typeof people;
const { session, as } = demoPeople(() => box, people);
const idOf = async (person: Person) => (await session(person)).userId;

const conversationPath = (id: string) => `/dm/conversations/${id}`;
const messagesOf = (id: string) => `${conversationPath(id)}/messages`;
const membershipRequired = 'Direct messaging is available to members with an active membership.';
const blockedRefusal = 'You cannot send messages to this user.';

async function start(person: Person, target: Person | string): Promise<ApiAnswer> {
  const targetUserId = target in people ? await idOf(target as Person) : target;
  return as(person, 'POST', '/dm/conversations', { targetUserId });
}

async function send(person: Person, conversationId: string, content: string): Promise<Record<string, any>> {
  const answer = await as(person, 'POST', messagesOf(conversationId), { content });
  assert.equal(answer.status, 201, answer.body.message);
  return answer.body.data;
}

async function upload(person: Person, conversationId: string, kind: 'image' | 'file', bytes: Uint8Array, name: string, type: string) {
  const { token } = await session(person);
  const response = await fetch(`${box.baseUrl}/api${messagesOf(conversationId)}/upload-${kind}`, {
    method: 'POST',
    headers: { authorization: `Bearer ${token}` },
    body: fileForm(bytes, name, type),
  });
  return { status: response.status, body: (await response.json()) as Record<string, any> };
}

/** A hub connection of the person, in the named conversations' groups, keeping every call of the events. */
async function listen(person: Person, conversationIds: string[], events: string[]): Promise<{ connection: HubConnection; heard: ReceivedEvents }> {
  const { token } = await session(person);
  const connection = buildHubConnection(box.baseUrl, () => token);
  open.push(connection);
  const heard = recordEvents(connection, events);
  await connection.start();
  for (const id of conversationIds) await connection.invoke('JoinDmConversation', id);
  return { connection, heard };
}

const storedDmNotifications = async (person: Person) =>
  ((await as(person, 'GET', '/notifications')).body.notifications as Record<string, any>[]).filter((n) => n.type === 'dm');

describe('the demo conversations', () => {
  test("Mia's list: newest first, snippets from the newest message not deleted, Sam's unread until she reads", async () => {
    const listed = (await as('mia', 'GET', '/dm/conversations')).body.conversations as Record<string, any>[];
    assert.deepEqual(
      listed.map((c) => [c.id, c.conversationId, `${c.otherUser.firstName} ${c.otherUser.lastName}`, c.hasUnread, c.isBlocked]),
      [
        [demoConversations.miaSam, demoConversationRooms.miaSam, 'Sam Lee', true, false],
        [demoConversations.miaCaleb, demoConversationRooms.miaCaleb, 'Caleb Brooks', false, false],
      ],
    );
    const [withSam] = listed;
    assert.equal(withSam!.lastMessageSnippet, 'The three big foundries, plus two equipment makers.');
    const messages = (await as('mia', 'GET', messagesOf(demoConversations.miaSam))).body.messages as Record<string, any>[];
    assert.equal(withSam!.lastMessageAt, messages.find((m) => m.id === demoDmMessages.samEdited)!.createdAt);
    assert.deepEqual(
      messages.map((m) => [m.id, m.communityId, m.chatRoomId, m.isDeleted, m.content === '', m.editedAt !== null, m.linkPreview !== null]),
      [
        [demoDmMessages.miaToSam, 'dm', demoConversationRooms.miaSam, false, false, false, false],
        [demoDmMessages.samLinkPreview, 'dm', demoConversationRooms.miaSam, false, false, false, true],
        [demoDmMessages.samEdited, 'dm', demoConversationRooms.miaSam, false, false, true, false],
        [demoDmMessages.samDeleted, 'dm', demoConversationRooms.miaSam, true, true, false, false],
      ],
    );
    // Only the two messages still standing are announced in her bell.
    assert.deepEqual(
      (await storedDmNotifications('mia')).map((n) => [n.messageId, n.roomId, n.title, n.isRead]),
      [
        [demoDmMessages.samEdited, demoConversations.miaSam, 'Sam Lee', false],
        [demoDmMessages.samLinkPreview, demoConversations.miaSam, 'Sam Lee', false],
      ],
    );
    // Sam has read everything of his own.
    assert.equal((await as('sam', 'GET', '/dm/conversations')).body.conversations[0].hasUnread, false);

    assert.equal((await as('mia', 'POST', `${conversationPath(demoConversations.miaSam)}/read`, {})).status, 200);
    const afterRead = (await as('mia', 'GET', '/dm/conversations')).body.conversations as Record<string, any>[];
    assert.deepEqual(afterRead.map((c) => c.hasUnread), [false, false]);
  });

  test('a conversation is one per pair, whoever starts it; Nora and Mia have none until one of them starts it', async () => {
    assert.ok(!((await as('nora', 'GET', '/dm/conversations')).body.conversations as Record<string, any>[]).some((c) => c.otherUser.firstName === 'Mia'));
    const started = await start('nora', 'mia');
    assert.equal(started.status, 201, started.body.message);
    assert.deepEqual([started.body.conversation.lastMessageAt, started.body.conversation.lastMessageSnippet, started.body.conversation.hasUnread], [null, null, false]);
    const again = await start('mia', 'nora');
    assert.equal(again.status, 200);
    assert.equal(again.body.conversation.id, started.body.conversation.id);
    assert.equal(again.body.conversation.conversationId, started.body.conversation.conversationId);
    assert.notEqual(started.body.conversation.id, started.body.conversation.conversationId);
    const existing = await start('mia', 'caleb');
    assert.deepEqual([existing.status, existing.body.conversation.id], [200, demoConversations.miaCaleb]);
  });
});

describe('who may use direct messages', () => {
  test('without a paid role anywhere Ivy can neither start nor be written to, but lists her (empty) conversations', async () => {
    assert.deepEqual((await as('ivy', 'GET', '/dm/conversations')).body.conversations, []);
    const own = await start('ivy', 'mia');
    assert.deepEqual([own.status, own.body.message], [403, membershipRequired]);
    const toIvy = await start('mia', 'ivy');
    assert.equal(toIvy.status, 403);
  });

  const targets: [string, () => Promise<unknown>, number][] = [
    ['oneself', async () => idOf('mia'), 400],
    ['an unknown user', async () => '00000000-0000-4000-8000-00000000abcd', 404],
    ['a malformed id', async () => 'not-a-user', 400],
    ['no id at all', async () => undefined, 400],
    ['a number', async () => 42, 400],
  ];
  for (const [name, target, status] of targets) {
    test(`starting a conversation with ${name} is ${status}`, async () => {
      const answer = await as('mia', 'POST', '/dm/conversations', { targetUserId: await target() });
      assert.equal(answer.status, status, answer.body.message);
    });
  }
});

describe('only the two participants', () => {
  const unknown = '00000000-0000-4000-8000-00000000dead';
  const routes: [string, string, (id: string) => string, unknown?][] = [
    ['GET', 'the messages', (id) => messagesOf(id)],
    ['POST', 'a send', (id) => messagesOf(id), { content: 'hi' }],
    ['PUT', 'an edit', (id) => `${messagesOf(id)}/${demoDmMessages.miaCalebReply}`, { content: 'changed' }],
    ['DELETE', 'a deletion', (id) => `${messagesOf(id)}/${demoDmMessages.miaCalebReply}`],
    ['POST', 'a reaction', (id) => `${messagesOf(id)}/${demoDmMessages.miaCalebFirst}/reactions`, { emoji: '🔥' }],
    ['POST', 'the read mark', (id) => `${conversationPath(id)}/read`, {}],
    ['POST', 'a video upload', (id) => `${messagesOf(id)}/upload-video`, {}],
  ];
  for (const [method, name, path, body] of routes) {
    test(`${name}: someone else's conversation 403, an unknown one 404, a malformed id 404`, async () => {
      assert.equal((await as('leo', method, path(demoConversations.miaCaleb), body)).status, 403);
      assert.equal((await as('leo', method, path(unknown), body)).status, 404);
      assert.equal((await as('leo', method, path('not-an-id'), body)).status, 404);
    });
  }

  test('an outsider cannot join the group or type there; the participants can', async () => {
    const outsider = await listen('leo', [], []);
    await assert.rejects(outsider.connection.invoke('JoinDmConversation', demoConversations.miaCaleb), /Not a participant/);
    await assert.rejects(outsider.connection.invoke('SendDmTyping', demoConversations.miaCaleb), /Not a participant/);
    const caleb = await listen('caleb', [demoConversations.miaCaleb], ['UserTyping']);
    const mia = await listen('mia', [demoConversations.miaCaleb], []);
    await mia.connection.invoke('SendDmTyping', demoConversations.miaCaleb);
    const [typing] = (await caleb.heard.next('UserTyping')) as Record<string, any>[];
    assert.deepEqual(typing, { userId: await idOf('mia'), firstName: 'Mia', conversationId: demoConversations.miaCaleb });
  });

  test('edits and deletions are the author\'s own', async () => {
    const edit = await as('mia', 'PUT', `${messagesOf(demoConversations.miaCaleb)}/${demoDmMessages.miaCalebFirst}`, { content: 'mine now' });
    assert.deepEqual([edit.status, edit.body.message], [403, 'You can only edit your own messages']);
    const removal = await as('mia', 'DELETE', `${messagesOf(demoConversations.miaCaleb)}/${demoDmMessages.miaCalebFirst}`);
    assert.deepEqual([removal.status, removal.body.message], [403, 'You can only delete your own messages']);
  });
});

describe('blocks', () => {
  // Nora has blocked Sam in the demo.
  let conversationId = '';
  let norasMessage = '';
  let samsMessage = '';
  before(async () => {
    const refused = await start('sam', 'nora');
    assert.deepEqual([refused.status, refused.body.message], [403, blockedRefusal]);
    const started = await start('nora', 'sam');
    assert.equal(started.status, 201, started.body.message);
    assert.equal(started.body.conversation.isBlocked, true);
    conversationId = started.body.conversation.id;
    const seeded = await box.api('POST', '/test-control/dm/messages', {
      body: { conversationId, count: 2, authorEmails: [people.nora, people.sam] },
    });
    [norasMessage, samsMessage] = seeded.body.messageIds;
  });

  test('the blocker sees the conversation blocked, the blocked side does not', async () => {
    const flag = async (person: Person) =>
      ((await as(person, 'GET', '/dm/conversations')).body.conversations as Record<string, any>[]).find((c) => c.id === conversationId)!.isBlocked;
    assert.deepEqual([await flag('nora'), await flag('sam')], [true, false]);
  });

  const own = (person: Person) => (person === 'nora' ? norasMessage : samsMessage);
  const actions: [string, (person: Person) => Promise<{ status: number; body: Record<string, any> }>][] = [
    ['send', (person) => as(person, 'POST', messagesOf(conversationId), { content: 'hello?' })],
    ['edit', (person) => as(person, 'PUT', `${messagesOf(conversationId)}/${own(person)}`, { content: 'changed' })],
    ['react', (person) => as(person, 'POST', `${messagesOf(conversationId)}/${own(person)}/reactions`, { emoji: '👍' })],
    ['upload a picture', (person) => upload(person, conversationId, 'image', onePixelPng, 'dot.png', 'image/png')],
    ['upload a file', (person) => upload(person, conversationId, 'file', smallPdf, 'a.pdf', 'application/pdf')],
    ['ask for a video address', (person) => as(person, 'POST', `${messagesOf(conversationId)}/upload-video`, {})],
  ];
  for (const person of ['nora', 'sam'] as const) {
    for (const [name, act] of actions) {
      test(`${person === 'nora' ? 'the blocker' : 'the blocked side'} cannot ${name}`, async () => {
        const answer = await act(person);
        assert.deepEqual([answer.status, answer.body.message], [403, blockedRefusal]);
      });
    }
    test(`${person === 'nora' ? 'the blocker' : 'the blocked side'} cannot type, but may still delete their own message`, async () => {
      const { connection } = await listen(person, [conversationId], []);
      await assert.rejects(connection.invoke('SendDmTyping', conversationId), /You cannot send messages to this user\./);
      assert.equal((await as(person, 'DELETE', `${messagesOf(conversationId)}/${own(person)}`)).status, 200);
    });
  }

  test('after unblocking both write again', async () => {
    assert.equal((await as('nora', 'DELETE', `/blocks/${await idOf('sam')}`)).status, 200);
    await send('sam', conversationId, 'Thanks for unblocking');
    await send('nora', conversationId, 'Sure');
    assert.equal((await as('nora', 'POST', `/blocks/${await idOf('sam')}`)).status, 200);
  });
});

describe('finding people to write to', () => {
  const names = async (person: Person, search?: string) => {
    const answer = await as(person, 'GET', search === undefined ? '/dm/users' : `/dm/users?search=${encodeURIComponent(search)}`);
    assert.equal(answer.status, 200, answer.body.message);
    return (answer.body.users as Record<string, any>[]).map((u) => `${u.firstName} ${u.lastName}`);
  };

  test('people sharing a community who may use direct messages, never oneself or those without a paid role', async () => {
    const found = await names('mia');
    assert.ok(found.includes('Caleb Brooks') && found.includes('Sam Lee') && found.includes('Nora Quinn'));
    assert.ok(!found.includes('Mia Fischer'));
    assert.ok(!found.includes('Ivy Moreno'));
  });

  test('those who blocked the caller are left out; whom the caller blocked stays findable', async () => {
    assert.ok(!(await names('sam')).includes('Nora Quinn'));
    assert.ok((await names('mia')).includes('Priya Shah'));
  });

  const searches: [string, string, string[]][] = [
    ['part of a name, any case', 'CAL', ['Caleb Brooks']],
    ['a full name', 'sam lee', ['Sam Lee']],
    ['a user name', 'RUNS', ['Nora Quinn']],
    ['no one', 'zzzz', []],
  ];
  for (const [name, search, expected] of searches) {
    test(`a search by ${name}`, async () => assert.deepEqual(await names('mia', search), expected));
  }

  test('at most 20 answers; a search over 100 characters is 400', async () => {
    box.sandbox.services.db
      .prepare("UPDATE memberships SET role = 1 WHERE user_id IN (SELECT id FROM users WHERE email LIKE 'runner-00%@crowd.nestwick.test')")
      .run();
    assert.equal((await names('mia')).length, 20);
    assert.equal((await as('mia', 'GET', `/dm/users?search=${'a'.repeat(101)}`)).status, 400);
    assert.equal((await as('mia', 'GET', `/dm/users?search=${'a'.repeat(100)}`)).status, 200);
  });
});

describe('events', () => {
  test('a new message: a stored notification cut at 80, ReceiveMessage to the group, DmNotification to the recipient only', async () => {
    const conversationId = demoConversations.miaCaleb;
    const mia = await listen('mia', [conversationId], ['ReceiveMessage', 'DmNotification']);
    const caleb = await listen('caleb', [conversationId], ['ReceiveMessage', 'DmNotification']);
    const longText = `${'x'.repeat(80)}y`;
    const sent = await send('caleb', conversationId, longText);

    const [received] = (await mia.heard.next('ReceiveMessage', ([m]) => (m as Record<string, any>).id === sent.id)) as Record<string, any>[];
    assert.deepEqual([received!.communityId, received!.chatRoomId, received!.content], ['dm', demoConversationRooms.miaCaleb, longText]);
    const [notified] = (await mia.heard.next('DmNotification')) as Record<string, any>[];
    assert.equal(notified!.id, sent.id);
    await caleb.heard.next('ReceiveMessage', ([m]) => (m as Record<string, any>).id === sent.id);

    const [stored] = await storedDmNotifications('mia');
    assert.deepEqual(
      [stored!.messageId, stored!.roomId, stored!.title, stored!.message, stored!.avatarInitials, stored!.isRead],
      [sent.id, conversationId, 'Caleb Brooks', `${'x'.repeat(80)}...`, 'CB', false],
    );
    const listed = (await as('mia', 'GET', '/dm/conversations')).body.conversations as Record<string, any>[];
    assert.deepEqual([listed[0]!.id, listed[0]!.hasUnread, listed[0]!.lastMessageAt], [conversationId, true, sent.createdAt]);
    const exact = await send('caleb', conversationId, 'z'.repeat(80));
    assert.equal((await storedDmNotifications('mia'))[0]!.message, 'z'.repeat(80));
    assert.equal(((await mia.heard.next('DmNotification'))[0] as Record<string, any>).id, exact.id);
    // Neither message raised anything for Caleb himself beyond the group's copy: the next
    // DmNotification he hears is the one Mia's reply causes.
    const reply = await send('mia', conversationId, 'Got it');
    const [toCaleb] = (await caleb.heard.next('DmNotification')) as Record<string, any>[];
    assert.equal(toCaleb!.id, reply.id);
  });

  test('edits and deletions reach the group only; a deletion keeps no text and takes its notification along', async () => {
    const conversationId = demoConversations.miaCaleb;
    const mia = await listen('mia', [conversationId], ['ReceiveMessage', 'DmNotification']);
    const sent = await send('caleb', conversationId, 'First draft');
    assert.equal(((await mia.heard.next('DmNotification'))[0] as Record<string, any>).id, sent.id);

    const edit = await as('caleb', 'PUT', `${messagesOf(conversationId)}/${sent.id}`, { content: 'Second draft' });
    assert.equal(edit.status, 200, edit.body.message);
    const [edited] = (await mia.heard.next('ReceiveMessage', ([m]) => (m as Record<string, any>).id === sent.id && (m as Record<string, any>).editedAt !== null)) as Record<string, any>[];
    assert.equal(edited!.content, 'Second draft');
    // The stored notification reads as the message does now.
    assert.equal((await storedDmNotifications('mia')).find((n) => n.messageId === sent.id)!.message, 'Second draft');

    assert.equal((await as('caleb', 'DELETE', `${messagesOf(conversationId)}/${sent.id}`)).status, 200);
    const [deleted] = (await mia.heard.next('ReceiveMessage', ([m]) => (m as Record<string, any>).id === sent.id && (m as Record<string, any>).isDeleted)) as Record<string, any>[];
    assert.deepEqual([deleted!.content, deleted!.reactions, deleted!.imageUrls], ['', [], []]);
    assert.ok(!(await storedDmNotifications('mia')).some((n) => n.messageId === sent.id));
    const list = (await as('mia', 'GET', '/dm/conversations')).body.conversations as Record<string, any>[];
    assert.notEqual(list.find((c) => c.id === conversationId)!.lastMessageSnippet, 'Second draft');

    // The next DmNotification is that of the next new message: the edit and the deletion raised none.
    const later = await send('caleb', conversationId, 'Final');
    assert.equal(((await mia.heard.next('DmNotification'))[0] as Record<string, any>).id, later.id);
  });

  test('reactions reach the group as ReactionUpdated with the conversation\'s room id', async () => {
    const mia = await listen('mia', [demoConversations.miaCaleb], ['ReactionUpdated']);
    const answer = await as('caleb', 'POST', `${messagesOf(demoConversations.miaCaleb)}/${demoDmMessages.miaCalebLast}/reactions`, { emoji: '🔥' });
    assert.equal(answer.status, 200, answer.body.message);
    const [update] = (await mia.heard.next('ReactionUpdated')) as Record<string, any>[];
    assert.deepEqual([update!.id, update!.chatRoomId, update!.reactions.map((r: any) => [r.emoji, r.count])], [demoDmMessages.miaCalebLast, demoConversationRooms.miaCaleb, [['🔥', 1]]]);
  });
});

describe('attachments', () => {
  test('pictures from anyone who may write; files and videos only from admins and owners of some community', async () => {
    const picture = await upload('mia', demoConversations.miaCaleb, 'image', onePixelPng, 'dot.png', 'image/png');
    assert.equal(picture.status, 200, picture.body.message);
    const withPicture = await as('mia', 'POST', messagesOf(demoConversations.miaCaleb), { content: '\u200b', imageUrls: [picture.body.imageUrl] });
    assert.equal(withPicture.status, 201, withPicture.body.message);
    assert.deepEqual(withPicture.body.data.imageUrls, [picture.body.imageUrl]);

    assert.equal((await upload('mia', demoConversations.miaCaleb, 'file', smallPdf, 'a.pdf', 'application/pdf')).status, 403);
    assert.equal((await as('mia', 'POST', `${messagesOf(demoConversations.miaCaleb)}/upload-video`, {})).status, 403);
    const file = await upload('caleb', demoConversations.miaCaleb, 'file', smallPdf, 'notes.pdf', 'application/pdf');
    assert.deepEqual([file.status, file.body.fileName, file.body.contentType], [200, 'notes.pdf', 'application/pdf']);
  });

  test('a video message appears when its file arrives and its ready state arrives by ReceiveMessage', async () => {
    const mia = await listen('mia', [demoConversations.miaCaleb], ['ReceiveMessage', 'DmNotification']);
    const address = await as('caleb', 'POST', `${messagesOf(demoConversations.miaCaleb)}/upload-video`, {});
    assert.equal(address.status, 200, address.body.message);
    const { messageId } = address.body;
    const shownBefore = (await as('mia', 'GET', messagesOf(demoConversations.miaCaleb))).body.messages as Record<string, any>[];
    assert.ok(!shownBefore.some((m) => m.id === messageId));

    const force = (status: number) => box.api('POST', '/test-control/video-service/status', { body: { kind: 'dm-message', recordId: messageId, status } });
    assert.equal((await force(2)).status, 200);
    assert.equal(((await mia.heard.next('DmNotification'))[0] as Record<string, any>).id, messageId);
    assert.equal((await force(3)).status, 200);
    const [ready] = (await mia.heard.next('ReceiveMessage', ([m]) => (m as Record<string, any>).id === messageId && (m as Record<string, any>).videoStatus === 3)) as Record<string, any>[];
    assert.ok(ready!.muxPlaybackId);
    assert.equal((await storedDmNotifications('mia')).find((n) => n.messageId === messageId)!.message, 'sent a video');
  });
});

describe('bad input', () => {
  const conversationId = demoConversations.miaCaleb;
  const bodies: [string, Record<string, unknown>, number][] = [
    ['no content', {}, 400],
    ['empty content', { content: '' }, 400],
    ['only white space', { content: '   ' }, 400],
    ['4001 characters', { content: 'a'.repeat(4001) }, 400],
    ['content that is no text', { content: 7 }, 400],
    ['4000 characters', { content: 'a'.repeat(4000) }, 201],
    ['a reply to a message of another conversation', { content: 'hi', replyToMessageId: demoDmMessages.samLinkPreview }, 400],
    ['a picture nobody uploaded', { content: 'hi', imageUrls: ['https://example.com/a.png'] }, 400],
  ];
  for (const [name, body, status] of bodies) {
    test(`sending ${name} is ${status}`, async () => {
      const answer = await as('mia', 'POST', messagesOf(conversationId), body);
      assert.equal(answer.status, status, answer.body.message);
    });
  }

  test('a message of another conversation is 404 through this one; a broken cursor or emoji is 400', async () => {
    assert.equal((await as('mia', 'PUT', `${messagesOf(conversationId)}/${demoDmMessages.miaToSam}`, { content: 'x' })).status, 404);
    assert.equal((await as('mia', 'POST', `${messagesOf(conversationId)}/not-an-id/reactions`, { emoji: '👍' })).status, 404);
    assert.equal((await as('mia', 'POST', `${messagesOf(conversationId)}/${demoDmMessages.miaCalebFirst}/reactions`, { emoji: 'no' })).status, 400);
    assert.equal((await as('mia', 'GET', `${messagesOf(conversationId)}?before=yesterday`)).status, 400);
    assert.equal((await as('mia', 'PUT', `${messagesOf(conversationId)}/${demoDmMessages.miaCalebReply}`, { content: '' })).status, 400);
  });

  test('messages page like channel messages, oldest first, with a cursor', async () => {
    const seeded = await box.api('POST', '/test-control/dm/messages', { body: { conversationId: demoConversations.miaSam, count: 60, startAt: '2020-01-01T00:00:00Z' } });
    assert.equal(seeded.status, 201, seeded.body.message);
    const first = (await as('mia', 'GET', `${messagesOf(demoConversations.miaSam)}?pageSize=50`)).body;
    assert.equal(first.messages.length, 50);
    assert.equal(first.hasMore, true);
    assert.equal(first.oldestTimestamp, first.messages[0].createdAt);
    const second = (await as('mia', 'GET', `${messagesOf(demoConversations.miaSam)}?pageSize=50&before=${encodeURIComponent(first.oldestTimestamp)}`)).body;
    assert.equal(second.messages.length, 14);
    assert.equal(second.hasMore, false);
    assert.ok(second.messages.at(-1).createdAt < first.messages[0].createdAt);
  });
});

describe('an older database', () => {
  test('its conversations get a room id of their own and fold into one per pair, the first kept', () => {
    const db = new Database(':memory:');
    try {
      const pairing = migrations.findIndex((step) => step.includes('dm_conversations_paired'));
      for (const step of migrations.slice(0, pairing)) db.exec(step);
      const person = db.prepare("INSERT INTO users (id, email, password_hash, first_name, last_name, created_at) VALUES (?, ?, 'x', 'A', 'B', '2024-01-01')");
      person.run('user-b', 'b@example.test');
      person.run('user-a', 'a@example.test');
      const conversation = db.prepare('INSERT INTO dm_conversations (id, first_user_id, second_user_id, created_at) VALUES (?, ?, ?, ?)');
      conversation.run('first', 'user-b', 'user-a', '2024-02-01');
      conversation.run('later-twin', 'user-a', 'user-b', '2024-03-01');
      conversation.run('with-oneself', 'user-a', 'user-a', '2024-03-01');
      db.exec(migrations[pairing]!);
      const rows = db.prepare('SELECT * FROM dm_conversations').all() as Record<string, string>[];
      assert.deepEqual(rows.map((r) => [r.id, r.first_user_id, r.second_user_id]), [['first', 'user-a', 'user-b']]);
      assert.match(rows[0]!.conversation_id!, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-8[0-9a-f]{3}-[0-9a-f]{12}$/);
    } finally {
      db.close();
    }
  });
});
