import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { demoCommunities } from '../src/db/demo-ids.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

async function feedOf(token: string, pageSize = 50): Promise<Record<string, any>> {
  const answer = await box.api('GET', `/feed?pageSize=${pageSize}`, { token });
  assert.equal(answer.status, 200, answer.body.message);
  return answer.body;
}

test("puts status posts with pictures and the community's posts on top of the member's feed", async () => {
  const { token, user } = await box.signIn(demo.member);
  const before = (await feedOf(token)).totalCount as number;

  const answer = await box.api('POST', '/test-control/feed/bulk', {
    body: { userEmail: demo.member, count: 7, communityId: demoCommunities.trailRunners },
  });
  assert.equal(answer.status, 201, answer.body.message);
  assert.deepEqual(answer.body, { success: true, statusPosts: 4, posts: 3 });

  const feed = await feedOf(token);
  assert.equal(feed.totalCount, before + 7);
  const top = (feed.items as any[]).slice(0, 7);
  // Newest first, a minute apart: status post, post, status post, ...
  assert.deepEqual(
    top.map((item) => item.type),
    [1, 0, 1, 0, 1, 0, 1],
  );
  assert.deepEqual(
    top.filter((item) => item.type === 1).map((item) => item.statusPost.images.length),
    [1, 3, 1, 3],
  );
  for (const item of top.filter((entry) => entry.type === 1)) assert.equal(item.statusPost.author.userId, user.id);
  for (const item of top.filter((entry) => entry.type === 0)) {
    assert.equal(item.blogPost.communityId, demoCommunities.trailRunners);
    assert.equal(item.blogPost.isLocked, false);
    assert.ok(item.blogPost.heroImageUrl);
  }

  // The pictures are ones the sandbox serves.
  const picture = new URL(top[0].statusPost.images[0]);
  const served = await fetch(`${box.baseUrl}${picture.pathname}`);
  assert.equal(served.status, 200);
  assert.match(served.headers.get('content-type') ?? '', /image\/svg\+xml/);
  await served.arrayBuffer();
});

test('without pictures when asked, status posts only without a community, found by user id', async () => {
  const { token, user } = await box.signIn('sam@nestwick.test');
  const before = (await feedOf(token)).totalCount as number;
  const answer = await box.api('POST', '/test-control/feed/bulk', { body: { userId: user.id, count: 3, withImages: false } });
  assert.deepEqual([answer.status, answer.body], [201, { success: true, statusPosts: 3, posts: 0 }]);
  const feed = await feedOf(token);
  assert.equal(feed.totalCount, before + 3);
  const his = (feed.items as any[]).filter((item) => item.type === 1 && item.statusPost.author.userId === user.id);
  assert.deepEqual(
    his.slice(0, 3).map((item) => item.statusPost.images.length),
    [0, 0, 0],
  );
});

const refusals: { name: string; body: Record<string, unknown>; status: number; message: RegExp }[] = [
  { name: 'no user', body: { count: 5 }, status: 400, message: /userEmail or userId/ },
  { name: 'an unknown user', body: { userEmail: 'nobody@nestwick.test', count: 5 }, status: 404, message: /User not found/ },
  { name: 'a user id that is no id', body: { userId: 'abc', count: 5 }, status: 404, message: /User not found/ },
  { name: 'no count', body: { userEmail: demo.member }, status: 400, message: /count/ },
  { name: 'count 0', body: { userEmail: demo.member, count: 0 }, status: 400, message: /count/ },
  { name: 'count 1001', body: { userEmail: demo.member, count: 1001 }, status: 400, message: /count/ },
  { name: 'an unknown community', body: { userEmail: demo.member, count: 5, communityId: 'nope' }, status: 404, message: /Community not found/ },
  { name: "a community the user is not in", body: { userEmail: demo.member, count: 5, communityId: demoCommunities.pixelForge }, status: 400, message: /not a member/ },
];

for (const c of refusals) {
  test(`refuses ${c.name} with ${c.status} and adds nothing`, async () => {
    const { token } = await box.signIn(demo.member);
    const before = (await feedOf(token)).totalCount;
    const answer = await box.api('POST', '/test-control/feed/bulk', { body: c.body });
    assert.equal(answer.status, c.status);
    assert.match(String(answer.body.message), c.message);
    assert.equal((await feedOf(token)).totalCount, before);
  });
}

test('outside test mode there is no such control', async () => {
  const plain = await startTestSandbox({ SANDBOX_TEST_MODE: '0' });
  try {
    const answer = await plain.api('POST', '/test-control/feed/bulk', { body: { userEmail: demo.member, count: 5 } });
    assert.equal(answer.status, 404);
    const { token } = await plain.signIn(demo.member);
    const feed = await plain.api('GET', '/feed?pageSize=50', { token });
    assert.ok((feed.body.totalCount as number) < 100);
  } finally {
    await plain.close();
  }
});
