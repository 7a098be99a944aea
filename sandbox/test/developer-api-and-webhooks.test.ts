import assert from 'node:assert/strict';
import { createServer, type IncomingMessage, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { after, before, describe, test } from 'node:test';
import { demoRooms, demoCommunities } from '../src/db/demo-ids.js';
import { checkWebhookUrl, isPrivateAddress } from '../src/webhooks/webhook-address.js';
import { verifyWebhookSignature } from '../src/webhooks/webhook-signature.js';
import { demoPeople } from './support/demo-people.js';
import { startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as } = demoPeople(() => box, { caleb: 'creator@nestwick.test', mia: 'member@nestwick.test', nora: 'nora@nestwick.test', sam: 'sam@nestwick.test' });
const { marketMinds, trailRunners } = demoCommunities;
const keys = (communityId: string = marketMinds, rest = '') => `/community/${communityId}/api-keys${rest}`;
const hooks = (communityId: string = marketMinds, rest = '') => `/community/${communityId}/webhooks${rest}`;

async function dev(method: string, path: string, key: string | undefined, body?: unknown) {
  const headers: Record<string, string> = {};
  if (key !== undefined) headers['x-api-key'] = key;
  if (body !== undefined) headers['content-type'] = 'application/json';
  const response = await fetch(`${box.baseUrl}/dev/v1${path}`, { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
  return { status: response.status, body: (await response.json()) as Record<string, any>, remaining: response.headers.get('x-ratelimit-remaining') };
}

interface Received {
  headers: IncomingMessage['headers'];
  body: string;
}

/** A receiver on this machine that answers with the status it is told. */
async function receiver(): Promise<{ url: string; received: Received[]; answer: { status: number }; close(): Promise<void> }> {
  const received: Received[] = [];
  const answer = { status: 200 };
  const server: Server = createServer((req, res) => {
    const chunks: Buffer[] = [];
    req.on('data', (chunk: Buffer) => chunks.push(chunk));
    req.on('end', () => {
      received.push({ headers: req.headers, body: Buffer.concat(chunks).toString('utf8') });
      res.writeHead(answer.status, { 'content-type': 'text/plain' }).end(answer.status < 300 ? 'ok' : 'down');
    });
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address() as AddressInfo;
  return { url: `http://127.0.0.1:${port}/webhooks/nestwick`, received, answer, close: () => new Promise((done) => server.close(() => done())) };
}

const runDeliveries = () => box.api('POST', '/test-control/webhooks/run');
const advance = (minutes: number) => box.api('POST', '/test-control/clock/advance', { body: { minutes } });

describe('webhook addresses', () => {
  test('https only, no private or local hosts; test mode also takes http://127.0.0.1', () => {
    const cases: [string, boolean, boolean][] = [
      ['https://hooks.example.com/webhooks/nestwick', false, true],
      ['http://hooks.example.com/webhooks/nestwick', false, false],
      ['https://10.0.0.5/hook', false, false],
      ['https://192.168.1.1/hook', false, false],
      ['https://[::1]/hook', false, false],
      ['https://[::ffff:127.0.0.1]/hook', false, false],
      ['https://localhost/hook', false, false],
      ['https://printer.local/hook', false, false],
      ['https://user:pass@hooks.example.com/', false, false],
      ['ftp://hooks.example.com/', false, false],
      ['http://127.0.0.1:9999/hook', false, false],
      ['http://127.0.0.1:9999/hook', true, true],
      ['not a url', true, false],
    ];
    for (const [url, testMode, ok] of cases) assert.equal('url' in checkWebhookUrl(url, testMode), ok, url);
    for (const address of ['127.0.0.1', '169.254.169.254', '172.20.0.1', '100.64.0.1', 'fd00::1', 'fe80::1', '0.0.0.0']) assert.equal(isPrivateAddress(address), true, address);
    for (const address of ['93.184.216.34', '2606:4700::1111']) assert.equal(isPrivateAddress(address), false, address);
  });
});

describe('demo', () => {
  test('Market Minds has a used and a switched-off key, and Chat Relay with a delivery of each status', async () => {
    const listed = (await as('caleb', 'GET', keys())).body.apiKeys.map((key: Record<string, unknown>) => [key.name, key.isActive, (key.requestCount as number) > 0, 'lastUsedAt' in key]);
    assert.deepEqual(listed, [
      ['CRM Sync', false, true, true],
      ['Trading Bot', true, true, true],
    ]);
    const log = await as('caleb', 'GET', hooks(marketMinds, '/deliveries?page=1&pageSize=25'));
    assert.deepEqual(log.body.deliveries.map((delivery: { status: string }) => delivery.status).sort(), ['Delivered', 'Exhausted', 'Failed', 'Pending']);
    const relay = (await as('caleb', 'GET', hooks())).body.webhooks[0];
    assert.deepEqual([relay.name, relay.isActive, relay.eventTypes, relay.successCount, relay.failedCount, relay.totalDeliveries], ['Chat Relay', false, [510], 1, 2, 4]);
  });
});

describe('API keys', () => {
  test('the key is shown once, kept as a hash and prefix; lifetimes, scopes and names are checked', async () => {
    for (const body of [
      { name: '', scopes: ['chat:read'] },
      { name: 'x'.repeat(101), scopes: ['chat:read'] },
      { name: 'No scope', scopes: [] },
      { name: 'Bad scope', scopes: ['chat:delete'] },
      { name: 'Bad days', scopes: ['chat:read'], expiresInDays: 45 },
    ]) {
      const answer = await as('caleb', 'POST', keys(), body);
      assert.deepEqual([answer.status, answer.body.success], [400, false], JSON.stringify(body));
    }
    const created = await as('caleb', 'POST', keys(), { name: '  Relay Bot  ', scopes: ['chat:read', 'chat:write'], expiresInDays: 180 });
    assert.equal(created.status, 201);
    const secret = created.body.secret as string;
    assert.match(secret, /^nwk_/);
    assert.equal((await as('caleb', 'POST', keys(), { name: 'relay bot', scopes: ['chat:read'] })).status, 409, 'a second click makes no second key');
    const listed = (await as('caleb', 'GET', keys())).body.apiKeys.find((key: { name: string }) => key.name === 'Relay Bot');
    assert.equal(listed.keyPrefix, secret.slice(0, 12));
    assert.equal(listed.secret, undefined);
    assert.equal(Math.round((Date.parse(listed.expiresAt) - Date.parse(listed.createdAt)) / 86_400_000), 180);
    const stored = box.sandbox.services.db.prepare('SELECT * FROM api_keys WHERE id = ?').get(listed.id) as Record<string, unknown>;
    assert.ok(!JSON.stringify(stored).includes(secret), 'the full key is not stored');
  });

  test('the developer API: refused keys, scopes, live bot messages shown as text, members, counts and the log', async () => {
    const created = await as('caleb', 'POST', keys(), { name: 'Chat Writer', scopes: ['chat:read', 'chat:write'] });
    const key = created.body.secret as string;
    assert.equal((await dev('GET', '/chat/rooms', undefined)).status, 401);
    assert.equal((await dev('GET', '/chat/rooms', 'nwk_unknown')).status, 401);
    const rooms = await dev('GET', '/chat/rooms', key);
    assert.equal(rooms.status, 200);
    assert.ok(rooms.body.rooms.some((room: { id: string }) => room.id === demoRooms.marketsGeneral));
    assert.equal(rooms.remaining, '99');
    const members = await dev('GET', '/members', key);
    assert.deepEqual([members.status, members.body.message], [403, 'Insufficient scope']);

    const html = '<img src=x onerror=alert(1)><b>AAPL</b> breakout';
    const posted = await dev('POST', `/chat/rooms/${demoRooms.marketsGeneral}/messages`, key, { content: html, format: 'html' });
    assert.equal(posted.status, 201);
    assert.deepEqual([posted.body.data.content, posted.body.data.isBot], [html, true]);
    const page = await as('mia', 'GET', `/community/${marketMinds}/chatrooms/${demoRooms.marketsGeneral}/messages`);
    assert.equal(page.body.messages.at(-1).id, posted.body.data.id);
    const card = await dev('POST', `/chat/rooms/${demoRooms.marketsGeneral}/messages`, key, {
      content: 'Entry filled',
      format: 'card',
      card: { title: 'AAPL Long', fields: [{ label: 'Entry', value: 187.5 }] },
    });
    assert.match(card.body.data.content, /^\[card\]\{"color":"#5865f2","title":"AAPL Long","fields":\[\{"label":"Entry","value":"187.5"\}\]\}\[\/card\]Entry filled$/);
    const otherRoom = await dev('POST', `/chat/rooms/${demoRooms.trailsGeneral}/messages`, key, { content: 'hi' });
    assert.equal(otherRoom.status, 404, "another community's room is unknown to the key");

    const listed = (await as('caleb', 'GET', keys())).body.apiKeys.find((entry: { name: string }) => entry.name === 'Chat Writer');
    assert.equal(listed.requestCount, 5, 'refused keys count on no key');
    assert.ok(Date.now() - Date.parse(listed.lastUsedAt) < 60_000);
    const activity = await as('caleb', 'GET', keys(marketMinds, `/activity?keyId=${listed.id}`));
    assert.deepEqual(
      activity.body.activity.map((row: { method: string; statusCode: number }) => `${row.method} ${row.statusCode}`).sort(),
      ['GET 200', 'GET 403', 'POST 201', 'POST 201', 'POST 404'].sort(),
    );

    await as('caleb', 'PATCH', keys(marketMinds, `/${listed.id}`), { isActive: false });
    assert.equal((await dev('GET', '/chat/rooms', key)).status, 401, 'an inactive key is refused');
    await as('caleb', 'PATCH', keys(marketMinds, `/${listed.id}`), { isActive: true });
    assert.equal((await dev('GET', '/chat/rooms', key)).status, 200);
    await as('caleb', 'DELETE', keys(marketMinds, `/${listed.id}`));
    assert.equal((await dev('GET', '/chat/rooms', key)).status, 401, 'a revoked key is refused');
    assert.ok(!(await as('caleb', 'GET', keys())).body.apiKeys.some((entry: { id: string }) => entry.id === listed.id), 'and gone from the list');
  });

  test('an expired key is refused once the clock passes its end', async () => {
    const key = (await as('caleb', 'POST', keys(), { name: 'Short Lived', scopes: ['members:read'], expiresInDays: 30 })).body.secret as string;
    assert.equal((await dev('GET', '/members', key)).status, 200);
    await advance(31 * 24 * 60);
    assert.equal((await dev('GET', '/members', key)).status, 401);
  });

  test('past 30 writes or 100 calls a minute a key is answered 429', async () => {
    const key = (await as('caleb', 'POST', keys(), { name: 'Busy Bot', scopes: ['chat:read', 'chat:write'] })).body.secret as string;
    const room = `/chat/rooms/${demoRooms.marketsCharts}/messages`;
    for (let i = 0; i < 30; i++) assert.equal((await dev('POST', room, key, { content: `tick ${i}` })).status, 201);
    const refused = await dev('POST', room, key, { content: 'one too many' });
    assert.deepEqual([refused.status, refused.remaining], [429, '0']);
    let last = await dev('GET', '/chat/rooms', key);
    for (let i = 0; i < 68; i++) last = await dev('GET', '/chat/rooms', key);
    assert.deepEqual([last.status, last.remaining], [200, '1']);
    assert.equal((await dev('GET', '/chat/rooms', key)).status, 200);
    assert.equal((await dev('GET', '/chat/rooms', key)).status, 429);
  });

  test("others are refused: 401 signed out, 403 a member, 404 another community's key", async () => {
    assert.equal((await box.api('GET', keys())).status, 401);
    assert.equal((await as('mia', 'GET', keys())).status, 403);
    assert.equal((await as('mia', 'POST', hooks(), { name: 'x', url: 'https://hooks.example.com/a' })).status, 403);
    const caleb = (await as('caleb', 'GET', keys())).body.apiKeys[0];
    assert.equal((await as('nora', 'PATCH', keys(trailRunners, `/${caleb.id}`), { isActive: false })).status, 404);
    assert.equal((await as('nora', 'DELETE', keys(trailRunners, `/${caleb.id}`))).status, 404);
  });
});

describe('webhooks', () => {
  test('creation checks the address, the codes and the name; the secret is shown once and stored encrypted', async () => {
    for (const [body, message] of [
      [{ name: 'Plain', url: 'http://hooks.example.com/webhooks/nestwick' }, 'Must be a valid HTTPS URL'],
      [{ name: 'Private', url: 'https://10.1.2.3/webhooks/nestwick' }, 'The webhook address must be a public internet address'],
      [{ name: 'Codes', url: 'https://hooks.example.com/a', eventTypes: [100, 999] }, 'Unknown event code: 999'],
      [{ name: ' ', url: 'https://hooks.example.com/a' }, 'name is required'],
    ] as const) {
      const answer = await as('caleb', 'POST', hooks(), body);
      assert.deepEqual([answer.status, answer.body.message], [400, message]);
    }
    const created = await as('caleb', 'POST', hooks(), { name: 'CRM', url: 'https://hooks.example.com/webhooks/nestwick' });
    assert.equal(created.status, 201);
    assert.match(created.body.secret, /^whsec_/);
    assert.deepEqual(created.body.webhook.eventTypes, []);
    assert.equal((await as('caleb', 'POST', hooks(), { name: 'crm', url: 'https://hooks.example.com/b' })).status, 409);
    const row = box.sandbox.services.db.prepare('SELECT * FROM webhooks WHERE id = ?').get(created.body.webhook.id) as Record<string, unknown>;
    assert.ok(!JSON.stringify(row).includes(created.body.secret));
    await as('caleb', 'DELETE', hooks(marketMinds, `/${created.body.webhook.id}`));
  });

  test('a signed test delivery even when disabled; failures retried on the clock to Exhausted; Retry after recovery delivers', async () => {
    const target = await receiver();
    try {
      const created = await as('caleb', 'POST', hooks(), { name: 'Local Receiver', url: target.url, eventTypes: [300] });
      const { secret, webhook } = created.body;
      await as('caleb', 'PUT', hooks(marketMinds, `/${webhook.id}`), { isActive: false });
      assert.equal((await as('caleb', 'POST', hooks(marketMinds, `/${webhook.id}/test`), {})).status, 200);
      await runDeliveries();
      assert.equal(target.received.length, 1);
      const first = target.received[0]!;
      const body = JSON.parse(first.body);
      assert.deepEqual([body.event, body.eventName, body.communityId, first.headers['x-nestwick-event']], ['webhook.test', 'Webhook Test', marketMinds, 'webhook.test']);
      assert.ok(typeof body.id === 'string' && typeof body.createdAt === 'string' && typeof body.data === 'object');
      assert.ok(verifyWebhookSignature(secret, String(first.headers['x-nestwick-signature']), first.body), 'the signature verifies');
      assert.ok(!verifyWebhookSignature('whsec_wrong', String(first.headers['x-nestwick-signature']), first.body));
      assert.ok(!verifyWebhookSignature(secret, String(first.headers['x-nestwick-signature']), first.body.replace('Test', 'Tset')));

      target.answer.status = 500;
      const test = await as('caleb', 'POST', hooks(marketMinds, `/${webhook.id}/test`), {});
      const deliveryPath = hooks(marketMinds, `/deliveries/${test.body.deliveryId}`);
      assert.equal((await as('caleb', 'POST', `${deliveryPath}/retry`, {})).status, 409, 'a pending delivery is not retried');
      await runDeliveries();
      const statuses: string[] = [];
      for (const minutes of [1, 5, 30, 120]) {
        statuses.push((await as('caleb', 'GET', deliveryPath)).body.delivery.status);
        await advance(minutes);
        await runDeliveries();
      }
      const exhausted = (await as('caleb', 'GET', deliveryPath)).body.delivery;
      assert.deepEqual(statuses, ['Failed', 'Failed', 'Failed', 'Failed']);
      assert.deepEqual([exhausted.status, exhausted.attemptCount, exhausted.maxAttempts, exhausted.responseStatusCode, exhausted.responseBody], ['Exhausted', 5, 5, 500, 'down']);
      assert.equal(exhausted.lastError, 'The endpoint answered HTTP 500');
      assert.ok(!exhausted.payload.includes(secret));
      await advance(600);
      await runDeliveries();
      assert.equal(target.received.length, 6, 'nothing more after Exhausted');

      target.answer.status = 204;
      await as('caleb', 'POST', `${deliveryPath}/retry`, {});
      await runDeliveries();
      const delivered = (await as('caleb', 'GET', deliveryPath)).body.delivery;
      assert.deepEqual([delivered.status, delivered.responseStatusCode], ['Delivered', 204]);
      assert.equal((await as('caleb', 'POST', `${deliveryPath}/retry`, {})).status, 409);

      const log = await as('caleb', 'GET', hooks(marketMinds, `/deliveries?webhookId=${webhook.id}&status=Delivered&page=1&pageSize=25`));
      assert.deepEqual([log.body.totalCount, log.body.deliveries.length, log.body.deliveries[0].payload], [2, 2, undefined]);
      const listed = (await as('caleb', 'GET', hooks())).body.webhooks.find((entry: { id: string }) => entry.id === webhook.id);
      assert.deepEqual([listed.successCount, listed.failedCount, listed.totalDeliveries, listed.isActive], [2, 0, 2, false]);
      assert.equal((await as('nora', 'GET', hooks(trailRunners, `/deliveries/${test.body.deliveryId}`))).status, 404);
    } finally {
      await target.close();
    }
  });

  test("Sam's chat message reaches a webhook on 510, not one on 100; the send never runs inside the request", async () => {
    const chat = await receiver();
    const joins = await receiver();
    try {
      await as('caleb', 'POST', hooks(), { name: 'Chat Feed', url: chat.url, eventTypes: [510] });
      await as('caleb', 'POST', hooks(), { name: 'Joins', url: joins.url, eventTypes: [100] });
      const sent = await as('sam', 'POST', `/community/${marketMinds}/chatrooms/${demoRooms.marketsGeneral}/messages`, { content: 'Webhook hello' });
      assert.equal(sent.status, 201);
      assert.equal(chat.received.length, 0, 'not yet sent when the message is answered');
      await runDeliveries();
      assert.equal(chat.received.length, 1);
      assert.equal(joins.received.length, 0);
      const body = JSON.parse(chat.received[0]!.body);
      assert.deepEqual([body.event, body.eventName, body.data.content, body.data.messageId], ['chat.message_posted', 'Chat Message Posted', 'Webhook hello', sent.body.data.id]);
    } finally {
      await chat.close();
      await joins.close();
    }
  });

  test('a post raises Post Published once, when members can first read it (a scheduled one at its time), and Post Updated on later saves', async () => {
    const events = () =>
      (box.sandbox.services.db.prepare("SELECT code, data FROM webhook_events WHERE community_id = ? AND code IN (300, 301) ORDER BY created_at, rowid").all(marketMinds) as { code: number; data: string }[]).map(
        (row) => [row.code, JSON.parse(row.data).title],
      );
    const before = events().length;
    const post = { title: 'Hooked Post', content: '<p>x</p>', isFree: true, planIds: [], status: 1, scheduledPublishAt: null, sendEmailNotification: false };
    const created = await as('caleb', 'POST', `/community/${marketMinds}/posts`, post);
    assert.equal(created.status, 201);
    await as('caleb', 'PUT', `/community/${marketMinds}/posts/${created.body.post.id}`, { ...post, title: 'Hooked Post, edited' });
    const later = new Date(Date.now() + 60_000).toISOString();
    await as('caleb', 'POST', `/community/${marketMinds}/posts`, { ...post, title: 'Scheduled Hook', scheduledPublishAt: later });
    assert.deepEqual(events().slice(before), [
      [300, 'Hooked Post'],
      [301, 'Hooked Post, edited'],
    ]);
  });
});
