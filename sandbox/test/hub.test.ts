import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { HubConnectionState, type HubConnection } from '@microsoft/signalr';
import WebSocket from 'ws';
import { buildHubConnection, recordEvents } from './support/hub-client.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
const open: HubConnection[] = [];
before(async () => (box = await startTestSandbox({ SANDBOX_HUB_PING_MS: '200' })));
after(async () => {
  await Promise.all(open.map((connection) => connection.stop()));
  await box.close();
});

async function connect(email: string): Promise<{ connection: HubConnection; userId: string; token: string }> {
  const session = await box.signIn(email);
  const connection = buildHubConnection(box.baseUrl, () => session.token);
  open.push(connection);
  await connection.start();
  return { connection, userId: session.user.id, token: session.token };
}

function query<T>(sql: string, ...params: unknown[]): T {
  return box.sandbox.services.db.prepare(sql).get(...params) as T;
}

const communityId = (slug: string) => query<{ id: string }>('SELECT id FROM communities WHERE slug = ?', slug).id;
const roomId = (slug: string, name: string) =>
  query<{ id: string }>('SELECT r.id FROM chat_rooms r JOIN communities c ON c.id = r.community_id WHERE c.slug = ? AND r.name = ?', slug, name).id;

describe('connecting', () => {
  test('a signed-in user connects over WebSockets', async () => {
    const { connection } = await connect(demo.member);
    assert.equal(connection.state, HubConnectionState.Connected);
  });

  test('a missing, unknown or expired token is refused', async () => {
    for (const token of ['', 'made-up-token']) {
      const connection = buildHubConnection(box.baseUrl, () => token);
      await assert.rejects(connection.start());
    }
    const session = await box.signIn(demo.operator);
    await box.api('POST', '/test-control/expire-tokens', { body: { email: demo.operator } });
    await assert.rejects(buildHubConnection(box.baseUrl, () => session.token).start());
  });

  test('the socket needs the token of the user who negotiated', async () => {
    const member = await box.signIn(demo.member);
    const creator = await box.signIn(demo.creator);
    const negotiation = await fetch(`${box.baseUrl}/hubs/chat/negotiate?negotiateVersion=1`, {
      method: 'POST',
      headers: { authorization: `Bearer ${member.token}` },
    });
    const { connectionToken } = (await negotiation.json()) as { connectionToken: string };
    const wsUrl = `${box.baseUrl.replace('http', 'ws')}/hubs/chat?id=${connectionToken}&access_token=${creator.token}`;
    const status = await new Promise<number>((resolve) => {
      const socket = new WebSocket(wsUrl);
      socket.on('unexpected-response', (_req, res) => resolve(res.statusCode ?? 0));
      socket.on('open', () => resolve(101));
    });
    assert.equal(status, 401);
  });

  test('a browser-style token in the query is accepted and the handshake is answered', async () => {
    const session = await box.signIn(demo.member);
    const negotiation = await fetch(`${box.baseUrl}/hubs/chat/negotiate?negotiateVersion=1`, {
      method: 'POST',
      headers: { authorization: `Bearer ${session.token}` },
    });
    const { connectionToken } = (await negotiation.json()) as { connectionToken: string };
    const socket = new WebSocket(`${box.baseUrl.replace('http', 'ws')}/hubs/chat?id=${connectionToken}&access_token=${session.token}`);
    const frames: string[] = [];
    await new Promise<void>((resolve, reject) => {
      socket.on('open', () => socket.send('{"protocol":"json","version":1}\u001e'));
      socket.on('message', (data) => {
        frames.push(data.toString());
        if (frames.join('').includes('"type":6')) resolve();
      });
      socket.on('error', reject);
    });
    socket.close();
    assert.equal(frames[0], '{}\u001e');
  });
});

describe('groups and events', () => {
  test('members of a room receive a typing event from another member, the sender does not', async () => {
    const trails = roomId('trail-runners', 'general');
    const member = await connect(demo.member);
    const creator = await connect(demo.creator);
    const memberEvents = recordEvents(member.connection, ['UserTyping']);
    let creatorHeard = 0;
    creator.connection.on('UserTyping', () => creatorHeard++);
    await member.connection.invoke('JoinRoom', trails);
    await creator.connection.invoke('JoinRoom', trails);
    await creator.connection.invoke('SendTyping', trails);
    const [typing] = await memberEvents.next('UserTyping');
    assert.deepEqual(typing, { userId: creator.userId, firstName: 'Caleb', chatRoomId: trails });
    // A round trip after the typing signal: anything sent back to the sender would have arrived by now.
    await creator.connection.invoke('LeaveRoom', trails);
    assert.equal(creatorHeard, 0);
  });

  test('a group event reaches every connection of the user, and a community hears who comes online', async () => {
    const markets = communityId('market-minds');
    const first = await connect(demo.member);
    const second = await connect(demo.member);
    const firstEvents = recordEvents(first.connection, ['ChatRoomNotification', 'UserOnline']);
    const secondEvents = recordEvents(second.connection, ['ChatRoomNotification']);
    await first.connection.invoke('JoinCommunity', markets);
    await second.connection.invoke('JoinCommunity', markets);

    const notification = { roomId: 'r1', roomName: 'general', communityId: markets, messageSnippet: 'hello' };
    await box.api('POST', '/test-control/hub/send', { body: { group: `community:${markets}`, target: 'ChatRoomNotification', arguments: [notification] } });
    assert.deepEqual(await firstEvents.next('ChatRoomNotification'), [notification]);
    assert.deepEqual(await secondEvents.next('ChatRoomNotification'), [notification]);

    await box.api('POST', '/test-control/hub/send', { body: { userId: first.userId, target: 'InboxMemberUnreadChanged', arguments: [markets, 't1'] } });
    const bothHear = [first, second].map((c) => recordEvents(c.connection, ['InboxMemberUnreadChanged']));
    await box.api('POST', '/test-control/hub/send', { body: { userId: first.userId, target: 'InboxMemberUnreadChanged', arguments: [markets, 't2'] } });
    for (const events of bothHear) assert.deepEqual(await events.next('InboxMemberUnreadChanged', (a) => a[1] === 't2'), [markets, 't2']);

    const sam = await box.signIn('sam@nestwick.test');
    const samConnection = buildHubConnection(box.baseUrl, () => sam.token);
    open.push(samConnection);
    await samConnection.start();
    assert.deepEqual(await firstEvents.next('UserOnline', (a) => a[0] === sam.user.id), [sam.user.id]);
  });

  const refusals: [string, string, () => string, RegExp][] = [
    ['a community the user is not in', 'JoinCommunity', () => communityId('pixel-forge'), /Not a member/],
    ['an unknown community', 'JoinCommunity', () => '00000000-0000-0000-0000-000000000000', /Not a member/],
    ['a paid room as a free member', 'JoinRoom', () => roomId('market-minds', 'pro-picks'), /Not allowed/],
    ['an admins-only room as a paid member', 'JoinRoom', () => roomId('trail-runners', 'moderators'), /Not allowed/],
    ['an unknown room', 'JoinRoom', () => 'no-such-room', /not found/],
    ['the inbox admin group as a member', 'JoinInboxAdmin', () => communityId('market-minds'), /admins/],
    ['another member\'s inbox thread', 'JoinInboxThread', () => `inbox_${communityId('market-minds')}_${query<{ id: string }>('SELECT id FROM users WHERE email = ?', 'sam@nestwick.test').id}`, /Not allowed/],
    ['someone else\'s conversation', 'JoinDmConversation', () => 'not-a-conversation', /Not a participant/],
    ['typing in a room out of reach', 'SendTyping', () => roomId('market-minds', 'pro-picks'), /Not allowed/],
  ];
  for (const [name, method, id, message] of refusals) {
    test(`${method} refuses ${name}`, async () => {
      const { connection } = await connect(demo.member);
      await assert.rejects(connection.invoke(method, id()), message);
      assert.equal(connection.state, HubConnectionState.Connected);
    });
  }

  test('the groups a user may see are joined', async () => {
    const { connection, userId } = await connect(demo.member);
    await connection.invoke('JoinRoom', roomId('trail-runners', 'race-planning'));
    await connection.invoke('JoinInboxThread', `inbox_${communityId('market-minds')}_${userId}`);
    const conversation = query<{ id: string }>('SELECT id FROM dm_conversations WHERE first_user_id = ? OR second_user_id = ?', userId, userId);
    await connection.invoke('JoinDmConversation', conversation.id);
    const creator = await connect(demo.creator);
    await creator.connection.invoke('JoinInboxAdmin', communityId('trail-runners'));
  });

  test('an unknown method and wrong arguments complete with an error, and the connection stays', async () => {
    const { connection } = await connect(demo.member);
    await assert.rejects(connection.invoke('DeleteEverything', 'x'), /Unknown hub method 'DeleteEverything'/);
    await assert.rejects(connection.invoke('JoinRoom'), /takes one id/);
    await assert.rejects(connection.invoke('JoinRoom', 42), /takes one id/);
    await connection.invoke('LeaveRoom', 'anything');
    assert.equal(connection.state, HubConnectionState.Connected);
  });
});

describe('losing the connection', () => {
  test('after the server drops the socket the client reconnects, rejoins and receives again', async () => {
    const markets = communityId('market-minds');
    const { connection } = await connect(demo.member);
    await connection.invoke('JoinCommunity', markets);
    const reconnected = new Promise<void>((resolve) => connection.onreconnected(() => resolve()));

    const dropped = await box.api('POST', '/test-control/hub/drop', { body: {} });
    assert.ok(dropped.body.dropped >= 1);
    await reconnected;
    assert.equal(connection.state, HubConnectionState.Connected);

    // Groups belong to a connection: the new one is in none until the client joins again.
    const events = recordEvents(connection, ['UnreadStateChanged']);
    await connection.invoke('JoinCommunity', markets);
    await box.api('POST', '/test-control/hub/send', { body: { group: `community:${markets}`, target: 'UnreadStateChanged', arguments: ['room-1'] } });
    assert.deepEqual(await events.next('UnreadStateChanged'), ['room-1']);
  });

  test('while connections are refused the client cannot connect, afterwards it can', async () => {
    await box.api('POST', '/test-control/hub/refuse', { body: { milliseconds: 60_000 } });
    const session = await box.signIn(demo.member);
    await assert.rejects(buildHubConnection(box.baseUrl, () => session.token).start());
    await box.api('POST', '/test-control/hub/refuse', { body: { milliseconds: 0 } });
    const connection = buildHubConnection(box.baseUrl, () => session.token);
    open.push(connection);
    await connection.start();
    assert.equal(connection.state, HubConnectionState.Connected);
  });
});

describe('ending a session', () => {
  const marketsGeneral = () => roomId('market-minds', 'general');
  type Session = { token: string; refreshToken: string; user: Record<string, any> };

  /** Resolves with the reason the connection closed, or fails the test when it stays open. */
  function closedWithin(connection: HubConnection, milliseconds: number): Promise<string> {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`the connection was still ${connection.state} after ${milliseconds} ms`)), milliseconds);
      connection.onclose((error) => {
        clearTimeout(timer);
        resolve(error?.message ?? '');
      });
    });
  }

  async function mention(user: Session, content: string): Promise<string> {
    const sam = await box.signIn('sam@nestwick.test');
    const sent = await box.api('POST', `/community/${communityId('market-minds')}/chatrooms/${marketsGeneral()}/messages`, {
      token: sam.token,
      body: { content, mentionedUserIds: [user.user.id] },
    });
    assert.equal(sent.status, 201, sent.body.message);
    return sent.body.data.id as string;
  }

  async function refresh(refreshToken: string): Promise<{ status: number; token?: string }> {
    const answer = await box.api('POST', '/auth/refresh', { body: { refreshToken } });
    return { status: answer.status, token: answer.body.token };
  }

  // Each ending gives back every access token the ended session has had.
  const endings: { name: string; email: string; otherSessionEnds: boolean; end: (session: Session) => Promise<string[]> }[] = [
    {
      name: 'sign-out',
      email: demo.member,
      otherSessionEnds: false,
      end: async (session) => {
        assert.equal((await box.api('POST', '/auth/logout', { token: session.token, body: { refreshToken: session.refreshToken } })).status, 200);
        return [session.token];
      },
    },
    {
      name: 'reuse of a spent refresh token',
      email: demo.creator,
      otherSessionEnds: false,
      end: async (session) => {
        const rotated = await refresh(session.refreshToken);
        assert.equal(rotated.status, 200);
        assert.equal((await refresh(session.refreshToken)).status, 401);
        return [session.token, rotated.token!];
      },
    },
    {
      name: 'a password reset',
      email: 'priya@nestwick.test',
      otherSessionEnds: true,
      end: async (session) => {
        const email = session.user.email as string;
        await box.api('POST', '/auth/forgot-password', { body: { email } });
        const { token } = (await box.api('GET', `/test-control/last-email?to=${email}`)).body.email;
        assert.equal((await box.api('POST', '/auth/reset-password', { body: { token, newPassword: 'a-fresh-secret-1' } })).status, 200);
        return [session.token];
      },
    },
  ];

  for (const ending of endings) {
    test(`${ending.name} closes the session's hub connections and keeps its tokens out`, async () => {
      const ended = await box.signIn(ending.email);
      const other = await box.signIn(ending.email);
      const endedConnection = buildHubConnection(box.baseUrl, () => ended.token);
      const otherConnection = buildHubConnection(box.baseUrl, () => other.token);
      open.push(endedConnection, otherConnection);
      const endedEvents = recordEvents(endedConnection, ['MentionNotification']);
      const otherEvents = recordEvents(otherConnection, ['MentionNotification', 'ReceiveMessage']);
      await Promise.all([endedConnection.start(), otherConnection.start()]);
      for (const connection of [endedConnection, otherConnection]) await connection.invoke('JoinRoom', marketsGeneral());

      const firstId = await mention(ended, 'before the session ends');
      assert.equal(((await endedEvents.next('MentionNotification')) as [Record<string, any>])[0].messageId, firstId);

      const endedClosed = closedWithin(endedConnection, 3000);
      const otherClosed = ending.otherSessionEnds ? closedWithin(otherConnection, 3000) : undefined;
      const endedTokens = await ending.end(ended);
      assert.match(await endedClosed, /Session ended/);
      assert.equal(endedConnection.state, HubConnectionState.Disconnected);

      for (const token of endedTokens) {
        await assert.rejects(buildHubConnection(box.baseUrl, () => token).start(), /401/);
      }

      if (otherClosed) {
        assert.match(await otherClosed, /Session ended/);
        await assert.rejects(buildHubConnection(box.baseUrl, () => other.token).start(), /401/);
        return;
      }
      const laterId = await mention(ended, 'after the session ended');
      const heard = (m: unknown[]) => (m[0] as Record<string, any>).messageId === laterId;
      assert.ok(await otherEvents.next('MentionNotification', heard));
      assert.ok(await otherEvents.next('ReceiveMessage', (m) => (m[0] as Record<string, any>).id === laterId));
      await otherConnection.invoke('JoinRoom', marketsGeneral());
      assert.equal(otherConnection.state, HubConnectionState.Connected);
    });
  }
});
