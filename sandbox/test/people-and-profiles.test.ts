import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoStatusPosts } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as, session } = demoPeople(() => box, {
  mia: 'member@nestwick.test',
  caleb: 'creator@nestwick.test',
  nora: 'nora@nestwick.test',
  sam: 'sam@nestwick.test',
  priya: 'priya@nestwick.test',
  leo: 'leo@nestwick.test',
});
const idOf = async (person: 'mia' | 'caleb' | 'nora' | 'sam' | 'priya' | 'leo') => (await session(person)).userId;
const unknownUser = '00000000-0000-4000-8000-00000000dead';

describe('blocking', () => {
  test('the demo blocks: Mia blocked Priya, Nora blocked Sam, seen from both sides', async () => {
    const blocked = await as('mia', 'GET', '/blocks');
    assert.deepEqual(
      blocked.body.users.map((u: any) => [u.firstName, u.lastName, u.profileColor, typeof u.blockedAt]),
      [['Priya', 'Shah', '#e91e63', 'string']],
    );
    assert.equal(blocked.body.users[0].userId, await idOf('priya'));
    assert.deepEqual((await as('sam', 'GET', `/blocks/${await idOf('nora')}/status`)).body, { success: true, isBlocked: false, isBlockedBy: true });
    assert.deepEqual((await as('nora', 'GET', `/blocks/${await idOf('sam')}/status`)).body, { success: true, isBlocked: true, isBlockedBy: false });
  });

  test('blocking twice succeeds once, unblocking twice too; the list follows', async () => {
    const leo = await idOf('leo');
    for (let i = 0; i < 2; i++) assert.equal((await as('caleb', 'POST', `/blocks/${leo}`, {})).status, 200);
    assert.deepEqual((await as('caleb', 'GET', '/blocks')).body.users.map((u: any) => u.userId), [leo]);
    for (let i = 0; i < 2; i++) assert.equal((await as('caleb', 'DELETE', `/blocks/${leo}`)).status, 200);
    assert.deepEqual((await as('caleb', 'GET', '/blocks')).body.users, []);
  });

  test('oneself is a 400, an unknown or malformed id a 404, and a visitor a 401', async () => {
    const self = await idOf('leo');
    for (const method of ['POST', 'DELETE']) {
      assert.equal((await as('leo', method, `/blocks/${self}`, method === 'POST' ? {} : undefined)).status, 400);
      assert.equal((await as('leo', method, `/blocks/${unknownUser}`, method === 'POST' ? {} : undefined)).status, 404);
      assert.equal((await as('leo', method, '/blocks/not-an-id', method === 'POST' ? {} : undefined)).status, 404);
    }
    assert.equal((await as('leo', 'GET', `/blocks/${unknownUser}/status`)).status, 404);
    assert.equal((await box.api('GET', '/blocks')).status, 401);
  });
});

describe('following', () => {
  test('follow, repeat, status and counts on the public profile; unfollow brings them back', async () => {
    const nora = await idOf('nora');
    const before = (await as('leo', 'GET', '/public/profiles/nora_runs')).body.profile;
    for (let i = 0; i < 2; i++) assert.deepEqual((await as('leo', 'POST', `/follows/${nora}`, {})).body, { success: true });
    assert.equal((await as('leo', 'GET', `/follows/${nora}/status`)).body.isFollowing, true);
    const after = (await as('leo', 'GET', '/public/profiles/nora_runs')).body.profile;
    assert.deepEqual([after.isFollowing, after.followerCount], [true, before.followerCount + 1]);
    for (let i = 0; i < 2; i++) assert.equal((await as('leo', 'DELETE', `/follows/${nora}`)).status, 200);
    const undone = (await as('leo', 'GET', '/public/profiles/nora_runs')).body.profile;
    assert.deepEqual([undone.isFollowing, undone.followerCount], [false, before.followerCount]);
  });

  test('oneself is a 400 and an unknown user a 404', async () => {
    assert.equal((await as('leo', 'POST', `/follows/${await idOf('leo')}`, {})).status, 400);
    assert.equal((await as('leo', 'POST', `/follows/${unknownUser}`, {})).status, 404);
    assert.equal((await as('leo', 'DELETE', `/follows/${unknownUser}`)).status, 404);
  });
});

describe('public profiles', () => {
  test("Caleb's profile for a visitor: every public field, counts, communities and the first status posts, never the e-mail", async () => {
    const answer = await box.api('GET', '/public/profiles/caleb_builds');
    assert.equal(answer.status, 200);
    const profile = answer.body.profile;
    assert.equal(profile.userId, await idOf('caleb'));
    assert.deepEqual(
      [profile.displayName, profile.username, profile.location, profile.website, profile.twitterHandle, profile.gitHubHandle, profile.linkedInUrl],
      ['Caleb Brooks', 'caleb_builds', 'Austin, TX', 'https://www.example.com/caleb', 'caleb_builds', 'calebbuilds', 'https://www.linkedin.com/in/caleb-brooks-example'],
    );
    assert.ok(profile.bio.length > 20);
    assert.match(profile.heroImageUrl, /caleb-cover\.svg$/);
    assert.equal(profile.profileColor, '#f47b67');
    assert.equal(typeof profile.joinedAt, 'string');
    assert.deepEqual([profile.isFollowing, profile.followerCount, profile.followingCount], [false, 2, 1]);
    assert.deepEqual(profile.communities.map((c: any) => c.slug).sort(), ['market-minds', 'pixel-forge', 'trail-runners']);
    assert.deepEqual(Object.keys(profile.statusPosts).sort(), ['posts', 'totalCount']);
    assert.ok(!JSON.stringify(answer.body).includes('@nestwick.test'), 'no e-mail anywhere');
    for (const hidden of ['email', 'themePreference', 'masterAccess', 'emailConfirmed']) assert.equal(hidden in profile, false, hidden);
  });

  test('Mia, who follows Caleb, sees it; by id and by name in any letter case answer alike', async () => {
    const byName = (await as('mia', 'GET', '/public/profiles/CALEB_BUILDS')).body.profile;
    const byId = (await as('mia', 'GET', `/public/profiles/by-id/${await idOf('caleb')}`)).body.profile;
    assert.equal(byName.isFollowing, true);
    assert.deepEqual(byName, byId);
  });

  test("the status posts are the author's first page, with the viewer's reactions", async () => {
    const profile = (await as('sam', 'GET', `/public/profiles/by-id/${await idOf('mia')}`)).body.profile;
    assert.equal(profile.statusPosts.totalCount, 1);
    assert.equal(profile.statusPosts.posts[0].id, demoStatusPosts.miaSpreadsheet);
    assert.equal(profile.statusPosts.posts[0].author.userId, await idOf('mia'));
  });

  test('unknown names and ids are "User not found"', async () => {
    for (const path of ['/public/profiles/nobody_here', `/public/profiles/by-id/${unknownUser}`, '/public/profiles/by-id/not-an-id', `/public/profiles/${'x'.repeat(40)}`]) {
      const answer = await box.api('GET', path);
      assert.deepEqual([answer.status, answer.body.success, answer.body.message], [404, false, 'User not found'], path);
    }
  });

  test('an unknown token gets the visitor view', async () => {
    const answer = await box.api('GET', '/public/profiles/caleb_builds', { token: 'not-a-token' });
    assert.deepEqual([answer.status, answer.body.profile.isFollowing], [200, false]);
  });
});
