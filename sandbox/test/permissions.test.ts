import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const signedInRoutes: [string, string][] = [
  ['GET', '/user/profile'],
  ['GET', '/user/interests'],
  ['POST', '/user/interests'],
  ['GET', '/user/check-username/someone'],
  ['GET', '/community/mine'],
  ['POST', '/auth/resend-verification'],
];

describe('signed-in routes', () => {
  for (const [method, path] of signedInRoutes) {
    test(`${method} ${path} without a token or with a made-up one is 401`, async () => {
      const none = await box.api(method, path, method === 'POST' ? { body: {} } : {});
      assert.equal(none.status, 401);
      assert.equal(none.body.success, false);
      const madeUp = await box.api(method, path, { token: 'not-a-real-token', ...(method === 'POST' ? { body: {} } : {}) });
      assert.equal(madeUp.status, 401);
    });
  }

  test('a token of a signed-out session is refused', async () => {
    const session = await box.signIn(demo.member);
    await box.api('POST', '/auth/logout', { body: { refreshToken: session.refreshToken } });
    assert.equal((await box.api('GET', '/user/profile', { token: session.token })).status, 401);
  });
});

describe('what each user sees', () => {
  test('the profile is always the caller\'s own', async () => {
    for (const email of [demo.member, demo.creator]) {
      const session = await box.signIn(email);
      const profile = await box.api('GET', '/user/profile', { token: session.token });
      assert.equal(profile.body.user.email, email);
    }
  });

  test('communities come with the caller\'s role: the creator owns two and administers a third', async () => {
    const session = await box.signIn(demo.creator);
    const mine = await box.api('GET', '/community/mine', { token: session.token });
    const roles = Object.fromEntries(mine.body.communities.map((c: any) => [c.name, c.userRole]));
    assert.deepEqual(roles, { 'Market Minds': 3, 'Pixel Forge': 3, 'Trail Runners Club': 2 });
    const finance = mine.body.communities.find((c: any) => c.category === 'Finance & Investing');
    assert.equal(finance.name, 'Market Minds');
    assert.ok(mine.body.communities.every((c: any) => typeof c.memberCount === 'number' && c.slug));
  });

  test('the operator has master access and the member does not', async () => {
    assert.equal((await box.signIn(demo.operator)).user.masterAccess, true);
    assert.equal((await box.signIn(demo.member)).user.masterAccess, false);
  });
});

describe('test controls', () => {
  test('do not exist outside test mode', async () => {
    const normal = await startTestSandbox({ SANDBOX_TEST_MODE: '0' });
    try {
      for (const [method, path] of [
        ['POST', '/test-control/hub/drop'],
        ['POST', '/test-control/expire-tokens'],
        ['GET', '/test-control/last-email'],
        ['POST', '/test-control/route-fault'],
        ['GET', '/test-control/requests'],
        ['POST', '/test-control/posts'],
      ] as const) {
        const answer = await normal.api(method, path, method === 'POST' ? { body: { email: demo.member } } : {});
        assert.equal(answer.status, 404, `${method} ${path}`);
      }
    } finally {
      await normal.close();
    }
  });

  test('a route fault answers the chosen status for the chosen number of requests', async () => {
    const session = await box.signIn(demo.member);
    await box.api('POST', '/test-control/route-fault', { body: { method: 'GET', path: '/api/community/mine', status: 503, times: 1 } });
    const failed = await box.api('GET', '/community/mine', { token: session.token });
    assert.deepEqual([failed.status, failed.body.success], [503, false]);
    assert.equal((await box.api('GET', '/community/mine', { token: session.token })).status, 200);
  });

  test('the request log lists API requests in order, without the test controls themselves', async () => {
    await box.api('GET', '/config/platform');
    await box.api('POST', '/health', { body: {} });
    const { body } = await box.api('GET', '/test-control/requests');
    assert.deepEqual(body.requests.slice(-2), ['GET /api/config/platform', 'POST /api/health']);
    assert.ok(!body.requests.some((entry: string) => entry.includes('test-control')));
  });
});
