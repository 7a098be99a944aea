import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demo, demoPassword, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

describe('sign-in', () => {
  test('the demo member signs in and gets both tokens and the user record', async () => {
    const answer = await box.api('POST', '/auth/login', { body: { email: demo.member, password: demoPassword } });
    assert.equal(answer.status, 200);
    assert.equal(answer.body.success, true);
    assert.ok(answer.body.token && answer.body.refreshToken);
    assert.equal(answer.body.user.email, demo.member);
    assert.equal(answer.body.user.emailConfirmed, true);
    assert.equal(answer.body.user.password_hash, undefined);
    assert.equal(JSON.stringify(answer.body).includes('scrypt'), false);
  });

  for (const [name, email, password] of [
    ['wrong password', demo.member, 'not-the-password'],
    ['unknown e-mail', 'nobody@nestwick.test', demoPassword],
    ['e-mail in other case with wrong password', demo.member.toUpperCase(), 'x'],
  ] as const) {
    test(`${name} is refused with 401 and one message for both cases`, async () => {
      const answer = await box.api('POST', '/auth/login', { body: { email, password } });
      assert.equal(answer.status, 401);
      assert.deepEqual(answer.body, { success: false, message: 'Invalid email or password' });
    });
  }
});

describe('token renewal', () => {
  test('a refresh token rotates: the new pair works, the spent token is refused', async () => {
    const first = await box.signIn(demo.member);
    const renewed = await box.api('POST', '/auth/refresh', { body: { refreshToken: first.refreshToken } });
    assert.equal(renewed.status, 200);
    assert.equal(renewed.body.success, true);
    assert.notEqual(renewed.body.refreshToken, first.refreshToken);
    assert.equal((await box.api('GET', '/user/profile', { token: renewed.body.token })).status, 200);

    const reused = await box.api('POST', '/auth/refresh', { body: { refreshToken: first.refreshToken } });
    assert.equal(reused.status, 401);
    assert.equal(reused.body.success, false);
  });

  test('reusing a spent refresh token ends the session it belonged to', async () => {
    const first = await box.signIn(demo.member);
    const renewed = await box.api('POST', '/auth/refresh', { body: { refreshToken: first.refreshToken } });
    await box.api('POST', '/auth/refresh', { body: { refreshToken: first.refreshToken } });
    assert.equal((await box.api('POST', '/auth/refresh', { body: { refreshToken: renewed.body.refreshToken } })).status, 401);
    assert.equal((await box.api('GET', '/user/profile', { token: renewed.body.token })).status, 401);
    // Other sessions of the same user are untouched.
    const other = await box.signIn(demo.member);
    assert.equal((await box.api('GET', '/user/profile', { token: other.token })).status, 200);
  });

  test('an expired access token gets 401 and a refresh brings a working one', async () => {
    const session = await box.signIn(demo.creator);
    await box.api('POST', '/test-control/expire-tokens', { body: { email: demo.creator } });
    const refused = await box.api('GET', '/community/mine', { token: session.token });
    assert.equal(refused.status, 401);
    assert.equal(refused.body.message, 'Your session has expired');
    const renewed = await box.api('POST', '/auth/refresh', { body: { refreshToken: session.refreshToken } });
    assert.equal(renewed.status, 200);
    assert.equal((await box.api('GET', '/community/mine', { token: renewed.body.token })).status, 200);
  });

  test('an expired refresh token is refused', async () => {
    const session = await box.signIn(demo.operator);
    await box.api('POST', '/test-control/expire-tokens', { body: { email: demo.operator, includeRefreshTokens: true } });
    const answer = await box.api('POST', '/auth/refresh', { body: { refreshToken: session.refreshToken } });
    assert.equal(answer.status, 401);
    assert.equal(answer.body.message, 'Refresh token has expired');
  });

  test('short token lifetimes come from the setting', async () => {
    const shortLived = await startTestSandbox({ SANDBOX_ACCESS_TOKEN_SECONDS: '1' });
    try {
      const session = await shortLived.signIn(demo.member);
      const stored = shortLived.sandbox.services.db
        .prepare('SELECT MAX(expires_at) AS expiresAt FROM access_tokens')
        .get() as { expiresAt: number };
      assert.ok(stored.expiresAt - Date.now() <= 1000);
      assert.ok(session.token);
    } finally {
      await shortLived.close();
    }
  });

  test('sign-out ends the session even with an expired access token', async () => {
    const session = await box.signIn(demo.member);
    await box.api('POST', '/test-control/expire-tokens', { body: { email: demo.member } });
    const answer = await box.api('POST', '/auth/logout', { body: { refreshToken: session.refreshToken }, token: session.token });
    assert.equal(answer.status, 200);
    assert.equal((await box.api('POST', '/auth/refresh', { body: { refreshToken: session.refreshToken } })).status, 401);
  });

  test('tokens are stored only as hashes', async () => {
    const session = await box.signIn(demo.member);
    const db = box.sandbox.services.db;
    const plain = db
      .prepare('SELECT COUNT(*) AS n FROM access_tokens WHERE token_hash = ? UNION ALL SELECT COUNT(*) FROM refresh_tokens WHERE token_hash = ?')
      .all(session.token, session.refreshToken) as { n: number }[];
    assert.deepEqual(plain.map((row) => row.n), [0, 0]);
  });
});

describe('registration and e-mail verification', () => {
  const newUser = { email: 'new.person@nestwick.test', password: 'long-enough-1', firstName: 'New', lastName: 'Person', themePreference: 'light' };

  test('registering signs in an unverified user without interests; the same e-mail again is a conflict', async () => {
    const answer = await box.api('POST', '/auth/register', { body: { ...newUser, communitySlug: 'pixel-forge' } });
    assert.equal(answer.status, 201);
    assert.equal(answer.body.success, true);
    assert.equal(answer.body.user.emailConfirmed, false);
    assert.equal(answer.body.user.interestsSelectedAt, null);
    assert.equal(answer.body.user.themePreference, 'light');
    const mine = await box.api('GET', '/community/mine', { token: answer.body.token });
    assert.deepEqual(mine.body.communities.map((c: any) => [c.slug, c.userRole]), [['pixel-forge', 0]]);

    const again = await box.api('POST', '/auth/register', { body: { ...newUser, email: newUser.email.toUpperCase() } });
    assert.equal(again.status, 409);
    assert.equal(again.body.success, false);
  });

  test('the verification link works once and only for its user', async () => {
    const mail = (await box.api('GET', `/test-control/last-email?to=${encodeURIComponent(newUser.email)}`)).body.email;
    const userId = new URL(mail.link).searchParams.get('userId');
    assert.match(mail.link, /\/verify-email\?token=.+&userId=/);

    const wrongUser = await box.api('POST', '/auth/verify-email', { body: { token: mail.token, userId: '00000000-0000-0000-0000-000000000000' } });
    assert.equal(wrongUser.status, 400);

    await box.api('POST', '/auth/resend-verification', { body: {}, token: (await box.signIn(newUser.email, newUser.password)).token });
    const fresh = (await box.api('GET', `/test-control/last-email?to=${encodeURIComponent(newUser.email)}`)).body.email;
    const verified = await box.api('POST', '/auth/verify-email', { body: { token: fresh.token, userId } });
    assert.deepEqual([verified.status, verified.body.success], [200, true]);
    const reused = await box.api('POST', '/auth/verify-email', { body: { token: fresh.token, userId } });
    assert.equal(reused.status, 400);
    const profile = await box.api('GET', '/user/profile', { token: (await box.signIn(newUser.email, newUser.password)).token });
    assert.equal(profile.body.user.emailConfirmed, true);
  });

  test('resending verification needs a signed-in user', async () => {
    assert.equal((await box.api('POST', '/auth/resend-verification', { body: {} })).status, 401);
  });
});

describe('password reset', () => {
  const email = 'priya@nestwick.test';

  test('forgot-password answers the same for unknown addresses and sends nothing', async () => {
    const before = (await box.api('GET', '/test-control/last-email')).body.email?.id;
    const unknown = await box.api('POST', '/auth/forgot-password', { body: { email: 'ghost@nestwick.test' } });
    const known = await box.api('POST', '/auth/forgot-password', { body: { email } });
    assert.deepEqual(unknown.body, known.body);
    const last = (await box.api('GET', '/test-control/last-email')).body.email;
    assert.equal(last.to, email);
    assert.notEqual(last.id, before);
  });

  test('a reset token works once, changes the password and ends old sessions', async () => {
    const oldSession = await box.signIn(email);
    await box.api('POST', '/auth/forgot-password', { body: { email } });
    const { token } = (await box.api('GET', `/test-control/last-email?to=${email}`)).body.email;
    const reset = await box.api('POST', '/auth/reset-password', { body: { token, newPassword: 'brand-new-secret' } });
    assert.deepEqual([reset.status, reset.body.success], [200, true]);
    assert.equal((await box.api('POST', '/auth/reset-password', { body: { token, newPassword: 'another-secret' } })).status, 400);
    assert.equal((await box.api('POST', '/auth/login', { body: { email, password: demoPassword } })).status, 401);
    assert.equal((await box.api('POST', '/auth/login', { body: { email, password: 'brand-new-secret' } })).status, 200);
    assert.equal((await box.api('GET', '/user/profile', { token: oldSession.token })).status, 401);
  });

  test('an expired reset token is refused', async () => {
    await box.api('POST', '/auth/forgot-password', { body: { email } });
    const { token } = (await box.api('GET', `/test-control/last-email?to=${email}`)).body.email;
    await box.api('POST', '/test-control/expire-tokens', { body: { email, includeEmailLinks: true } });
    const answer = await box.api('POST', '/auth/reset-password', { body: { token, newPassword: 'too-late-secret' } });
    assert.equal(answer.status, 400);
    assert.equal(answer.body.message, 'This reset link is invalid or has expired');
  });
});

describe('interests and usernames', () => {
  test('saving interests stamps the user and reads back', async () => {
    const session = await box.signIn(demo.member);
    const saved = await box.api('POST', '/user/interests', { token: session.token, body: { categories: ['Music', 'Gaming', 'Travel'] } });
    assert.equal(saved.body.success, true);
    assert.ok(saved.body.user.interestsSelectedAt);
    const read = await box.api('GET', '/user/interests', { token: session.token });
    assert.deepEqual(read.body.categories, ['Gaming', 'Music', 'Travel']);
  });

  for (const [username, available] of [
    ['mia_f', true], // the member's own
    ['caleb_builds', false],
    ['CALEB_BUILDS', false],
    ['free_name_42', true],
    ['ab', false],
    ["x'; DROP TABLE users;--", false],
  ] as const) {
    test(`username "${username}" available: ${available}`, async () => {
      const session = await box.signIn(demo.member);
      const answer = await box.api('GET', `/user/check-username/${encodeURIComponent(username)}`, { token: session.token });
      assert.equal(answer.status, 200);
      assert.equal(answer.body.available, available);
    });
  }
});
