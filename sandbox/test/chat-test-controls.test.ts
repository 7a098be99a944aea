import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { demoCommunities, demoRooms } from '../src/db/demo-ids.js';
import { buildHubConnection } from './support/hub-client.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const charts = `/community/${demoCommunities.marketMinds}/chatrooms/${demoRooms.marketsCharts}/messages`;

test('seeded messages come back in order with their fields, addresses unchecked, authors taking turns', async () => {
  const seeded = await box.api('POST', '/test-control/chat/messages', {
    body: {
      roomId: demoRooms.marketsCharts,
      count: 5,
      authorEmails: ['sam@nestwick.test', demo.creator],
      startAt: '2026-05-01T09:00:00Z',
      spacingMs: 60_000,
      contentPrefix: 'Chart',
      variants: [{}, { imageUrls: ['javascript:alert(1)'], linkPreview: { url: 'javascript:alert(2)', title: '<b>t</b>' } }, { isDeleted: true }, { fileUrl: 'data:text/html,x', fileName: 'x.html', fileSize: 3 }, { videoStatus: 3, muxPlaybackId: 'NwFixture01' }],
    },
  });
  assert.equal(seeded.status, 201, seeded.body.message);
  assert.deepEqual([seeded.body.messageIds.length, seeded.body.firstCreatedAt, seeded.body.lastCreatedAt], [5, '2026-05-01T09:00:00.000Z', '2026-05-01T09:04:00.000Z']);

  const mia = await box.signIn(demo.member);
  const messages = (await box.api('GET', `${charts}?pageSize=5`, { token: mia.token })).body.messages;
  assert.deepEqual(messages.map((m: any) => m.id), seeded.body.messageIds);
  assert.deepEqual(messages.map((m: any) => [m.content, m.author.firstName, m.isDeleted]), [
    ['Chart 1', 'Sam', false],
    ['Chart 2', 'Caleb', false],
    ['', 'Sam', true],
    ['Chart 4', 'Caleb', false],
    ['Chart 5', 'Sam', false],
  ]);
  assert.deepEqual([messages[1].imageUrls, messages[1].linkPreview.url, messages[3].fileUrl], [['javascript:alert(1)'], 'javascript:alert(2)', 'data:text/html,x']);
  assert.deepEqual([messages[4].videoStatus, messages[4].muxPlaybackId], [3, 'NwFixture01']);
});

test('seeding refuses an unknown room, author or count', async () => {
  const cases: [Record<string, unknown>, number][] = [
    [{ roomId: 'd0000000-0000-4000-8000-000000009999', count: 1 }, 404],
    [{ roomId: demoRooms.marketsCharts, count: 1, authorEmails: ['nobody@nestwick.test'] }, 404],
    [{ roomId: demoRooms.marketsCharts, count: 0 }, 400],
    [{ roomId: demoRooms.marketsCharts, count: 10_001 }, 400],
    [{ roomId: demoRooms.marketsCharts, count: 1, startAt: 'soon' }, 400],
  ];
  for (const [body, status] of cases) assert.equal((await box.api('POST', '/test-control/chat/messages', { body })).status, status, JSON.stringify(body));
});

test('the hub connections of a user are counted', async () => {
  const count = async () => (await box.api('GET', `/test-control/hub/connections?email=${encodeURIComponent(demo.member)}`)).body.connections;
  assert.equal(await count(), 0);
  const mia = await box.signIn(demo.member);
  const connection = buildHubConnection(box.baseUrl, () => mia.token);
  await connection.start();
  assert.equal(await count(), 1);
  await connection.stop();
  assert.equal((await box.api('GET', '/test-control/hub/connections?email=nobody@nestwick.test')).status, 404);
});
