import assert from 'node:assert/strict';
import type { HubConnection } from '@microsoft/signalr';
import { after, before, describe, test } from 'node:test';
import { describeDevice } from '../src/auth/device-description.js';
import { demoCommunities, demoStatusPosts } from '../src/db/demo-ids.js';
import { buildHubConnection } from './support/hub-client.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const firefoxOnWindows = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:128.0) Gecko/20100101 Firefox/128.0';
const safariOnIphone = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1';
const chromeOnMac = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Safari/537.36';
const edgeOnWindows = `${chromeOnMac.replace('Macintosh; Intel Mac OS X 10_15_7', 'Windows NT 10.0; Win64; x64')} Edg/126.0.0.0`;
const headlessChromeOnLinux = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) HeadlessChrome/131.0.0.0 Safari/537.36';
const chromeOnAndroid = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Mobile Safari/537.36';

interface Device {
  token: string;
  refreshToken: string;
  userId: string;
}

async function register(password = 'Account-pass-1'): Promise<Device & { email: string; password: string }> {
  const email = `account-${Math.random().toString(36).slice(2)}@example.test`;
  const answer = await box.api('POST', '/auth/register', { body: { email, password, firstName: 'Ada', lastName: 'Moss' } });
  assert.equal(answer.status, 201);
  return { email, password, token: answer.body.token, refreshToken: answer.body.refreshToken, userId: answer.body.user.id };
}

async function signInWith(email: string, password: string, userAgent: string): Promise<Device> {
  const answer = await box.api('POST', '/auth/login', { body: { email, password }, headers: { 'user-agent': userAgent } });
  assert.equal(answer.status, 200, answer.body.message);
  return { token: answer.body.token, refreshToken: answer.body.refreshToken, userId: answer.body.user.id };
}

const refresh = (refreshToken: string) => box.api('POST', '/auth/refresh', { body: { refreshToken } });
const profileStatus = async (token: string) => (await box.api('GET', '/user/profile', { token })).status;

describe('reading devices from user agents', () => {
  for (const [agent, browser, system] of [
    [firefoxOnWindows, 'Firefox', 'Windows'],
    [safariOnIphone, 'Safari', 'iOS'],
    [chromeOnMac, 'Chrome', 'macOS'],
    [edgeOnWindows, 'Edge', 'Windows'],
    [chromeOnAndroid, 'Chrome', 'Android'],
    [headlessChromeOnLinux, 'Chrome', 'Linux'],
    ['node', 'Unknown', 'Unknown'],
  ] as const) {
    test(`${browser} on ${system}`, () => assert.deepEqual(describeDevice(agent), { browser, operatingSystem: system }));
  }
});

describe('sessions', () => {
  test('lists the live devices with the asking one first and marked current', async () => {
    const account = await register();
    const phone = await signInWith(account.email, account.password, safariOnIphone);
    const laptop = await signInWith(account.email, account.password, firefoxOnWindows);
    const answer = await box.api('GET', '/user/sessions', { token: laptop.token, headers: { 'X-Current-Token': laptop.refreshToken } });
    assert.equal(answer.status, 200);
    const sessions = answer.body.sessions as Record<string, any>[];
    assert.equal(sessions.length, 3);
    assert.deepEqual([sessions[0]!.browser, sessions[0]!.operatingSystem, sessions[0]!.isCurrent], ['Firefox', 'Windows', true]);
    assert.deepEqual(sessions.slice(1).map((s) => s.isCurrent), [false, false]);
    assert.ok(sessions.some((s) => s.browser === 'Safari' && s.operatingSystem === 'iOS'));
    assert.ok(sessions.every((s) => s.id && s.createdAt && s.lastUsedAt));
    assert.equal((await box.api('GET', '/user/sessions', { token: phone.token })).body.sessions[0].operatingSystem, 'iOS');
  });

  test('signing out one device ends its access and refresh tokens at once; others stay', async () => {
    const account = await register();
    const phone = await signInWith(account.email, account.password, safariOnIphone);
    const listed = await box.api('GET', '/user/sessions', { token: account.token });
    const phoneSession = listed.body.sessions.find((s: any) => s.browser === 'Safari');
    const revoked = await box.api('DELETE', `/user/sessions/${phoneSession.id}`, { token: account.token });
    assert.equal(revoked.status, 200);
    assert.equal(await profileStatus(phone.token), 401);
    assert.equal((await refresh(phone.refreshToken)).status, 401);
    assert.equal(await profileStatus(account.token), 200);
    assert.equal((await box.api('GET', '/user/sessions', { token: account.token })).body.sessions.length, 1);
    assert.equal((await box.api('DELETE', `/user/sessions/${phoneSession.id}`, { token: account.token })).status, 404, 'a second sign-out finds nothing');
  });

  test("someone else's session is not found and stays signed in", async () => {
    const owner = await register();
    const stranger = await register();
    const ownerSession = (await box.api('GET', '/user/sessions', { token: owner.token })).body.sessions[0];
    for (const id of [ownerSession.id, 'not-a-session']) {
      const answer = await box.api('DELETE', `/user/sessions/${id}`, { token: stranger.token });
      assert.deepEqual([answer.status, answer.body.success], [404, false]);
    }
    assert.equal(await profileStatus(owner.token), 200);
    assert.equal((await refresh(owner.refreshToken)).status, 200);
  });

  test('signing out all other devices keeps only the asking one', async () => {
    const account = await register();
    const others = [await signInWith(account.email, account.password, safariOnIphone), await signInWith(account.email, account.password, chromeOnMac)];
    const answer = await box.api('DELETE', '/user/sessions', { token: account.token, headers: { 'X-Current-Token': account.refreshToken } });
    assert.equal(answer.status, 200);
    for (const other of others) {
      assert.equal(await profileStatus(other.token), 401);
      assert.equal((await refresh(other.refreshToken)).status, 401);
    }
    const left = (await box.api('GET', '/user/sessions', { token: account.token })).body.sessions;
    assert.deepEqual(left.map((s: any) => s.isCurrent), [true]);
  });

  test('the demo member has two older devices', async () => {
    const mia = await box.signIn(demo.member);
    const sessions = (await box.api('GET', '/user/sessions', { token: mia.token })).body.sessions as Record<string, any>[];
    const older = sessions.filter((s) => !s.isCurrent).map((s) => `${s.browser} on ${s.operatingSystem}`);
    assert.ok(older.includes('Firefox on Windows') && older.includes('Safari on iOS'), older.join(', '));
  });
});

describe('changing the password', () => {
  const attempts: [label: string, body: (password: string) => Record<string, unknown>, message: string][] = [
    ['a wrong current password', () => ({ currentPassword: 'not-the-one-1', newPassword: 'Brand-new-pass-1', confirmPassword: 'Brand-new-pass-1' }), 'Current password is incorrect.'],
    ['a confirmation that differs', (p) => ({ currentPassword: p, newPassword: 'Brand-new-pass-1', confirmPassword: 'Brand-new-pass-2' }), 'New passwords do not match.'],
    ['a new password of 6 characters', (p) => ({ currentPassword: p, newPassword: 'abc123', confirmPassword: 'abc123' }), 'New password must be at least 8 characters.'],
    ['an empty field', (p) => ({ currentPassword: p, newPassword: '', confirmPassword: '' }), 'All password fields are required.'],
  ];
  for (const [label, body, message] of attempts) {
    test(`${label} is a 400 (never 401) and signs no one out`, async () => {
      const account = await register();
      const other = await signInWith(account.email, account.password, chromeOnMac);
      const answer = await box.api('POST', '/auth/change-password', { token: account.token, body: body(account.password) });
      assert.deepEqual([answer.status, answer.body.success, answer.body.message], [400, false, message]);
      assert.equal(await profileStatus(account.token), 200);
      assert.equal(await profileStatus(other.token), 200);
      assert.equal((await box.api('POST', '/auth/login', { body: { email: account.email, password: account.password } })).status, 200);
    });
  }

  test('a good change keeps this device, ends the others and replaces the password', async () => {
    const account = await register();
    const other = await signInWith(account.email, account.password, chromeOnMac);
    const answer = await box.api('POST', '/auth/change-password', {
      token: account.token,
      body: { currentPassword: account.password, newPassword: 'Brand-new-pass-1', confirmPassword: 'Brand-new-pass-1' },
    });
    assert.deepEqual([answer.status, answer.body.success], [200, true]);
    assert.equal(await profileStatus(account.token), 200);
    assert.equal((await refresh(account.refreshToken)).status, 200);
    assert.equal(await profileStatus(other.token), 401);
    assert.equal((await refresh(other.refreshToken)).status, 401);
    assert.equal((await box.api('POST', '/auth/login', { body: { email: account.email, password: account.password } })).status, 401);
    assert.equal((await box.api('POST', '/auth/login', { body: { email: account.email, password: 'Brand-new-pass-1' } })).status, 200);
  });
});

describe('deleting the account', () => {
  for (const [label, body] of [['no password', {}], ['an empty password', { password: '' }], ['a wrong password', { password: 'wrong-pass-1' }]] as const) {
    test(`${label} is a 400 and keeps the account signed in`, async () => {
      const account = await register();
      const answer = await box.api('DELETE', '/user/account', { token: account.token, body });
      assert.deepEqual([answer.status, answer.body.success], [400, false]);
      assert.equal(await profileStatus(account.token), 200);
    });
  }

  function closedWithin(connection: HubConnection, milliseconds: number): Promise<string> {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`still ${connection.state} after ${milliseconds} ms`)), milliseconds);
      connection.onclose((error) => {
        clearTimeout(timer);
        resolve(error?.message ?? '');
      });
    });
  }

  test('anonymises the user, keeps authored content, drops sessions, hub connections, memberships and the rest', async () => {
    const account = await register();
    const db = box.sandbox.services.db;
    const mia = await box.signIn(demo.member);
    // things the account holds
    assert.equal((await box.api('POST', `/community/${demoCommunities.marketMinds}/join`, { token: account.token })).status, 200);
    await box.api('POST', '/user/interests', { token: account.token, body: { categories: ['Technology', 'Music', 'Gaming'] } });
    const comment = await box.api('POST', `/status-posts/${demoStatusPosts.miaSpreadsheet}/comments`, { token: account.token, body: { content: 'Great sheet!' } });
    assert.equal(comment.status, 201);
    assert.equal((await box.api('POST', `/follows/${mia.user.id}`, { token: account.token, body: {} })).status, 200);
    assert.equal((await box.api('POST', `/blocks/${mia.user.id}`, { token: account.token, body: {} })).status, 200);
    const other = await signInWith(account.email, account.password, safariOnIphone);
    const connection = buildHubConnection(box.baseUrl, () => account.token, []);
    await connection.start();
    const closed = closedWithin(connection, 3000);

    const answer = await box.api('DELETE', '/user/account', { token: account.token, body: { password: account.password } });
    assert.deepEqual([answer.status, answer.body.success], [200, true]);
    assert.match(await closed, /Session ended/);

    for (const device of [account, other]) {
      assert.equal(await profileStatus(device.token), 401);
      assert.equal((await refresh(device.refreshToken)).status, 401);
    }
    assert.equal((await box.api('POST', '/auth/login', { body: { email: account.email, password: account.password } })).status, 401);
    const row = db.prepare('SELECT email, password_hash, first_name, last_name, username FROM users WHERE id = ?').get(account.userId) as Record<string, any>;
    assert.deepEqual([row.first_name, row.last_name, row.username], ['Deleted', 'user.', null]);
    assert.notEqual(row.email, account.email);
    const count = (sql: string) => (db.prepare(sql).get(account.userId, account.userId) as { n: number }).n;
    assert.equal(count('SELECT COUNT(*) AS n FROM sessions WHERE user_id = ? OR user_id = ?'), 0);
    assert.equal(count('SELECT COUNT(*) AS n FROM memberships WHERE user_id = ? OR user_id = ?'), 0);
    assert.equal(count('SELECT COUNT(*) AS n FROM user_interests WHERE user_id = ? OR user_id = ?'), 0);
    assert.equal(count('SELECT COUNT(*) AS n FROM user_follows WHERE follower_id = ? OR followed_id = ?'), 0);
    assert.equal(count('SELECT COUNT(*) AS n FROM user_blocks WHERE blocker_id = ? OR blocked_id = ?'), 0);

    const comments = await box.api('GET', `/status-posts/${demoStatusPosts.miaSpreadsheet}/comments`, { token: mia.token });
    const kept = comments.body.comments.find((c: any) => c.id === comment.body.data.id);
    assert.equal(kept.content, 'Great sheet!');
    assert.equal(kept.author.displayName, 'Deleted user.');
    assert.equal((await box.api('GET', `/public/profiles/by-id/${account.userId}`)).status, 404);
  });

  test('an owner leaves the community standing', async () => {
    const account = await register();
    const db = box.sandbox.services.db;
    db.prepare("INSERT INTO communities (id, name, slug, owner_id, created_at) VALUES ('c9999999-0000-4000-8000-000000000001', 'Left Behind', 'left-behind', ?, ?)").run(
      account.userId,
      new Date().toISOString(),
    );
    assert.equal((await box.api('DELETE', '/user/account', { token: account.token, body: { password: account.password } })).status, 200);
    const mia = await box.signIn(demo.member);
    assert.equal((await box.api('GET', '/community/slug/left-behind/home', { token: mia.token })).status, 200);
  });
});
