import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunityId } from '../src/db/demo-seed.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const markets = demoCommunityId(1);
const pixels = demoCommunityId(2);
const trails = demoCommunityId(3);

async function homeOf(email: string, communityId: string): Promise<Record<string, any>> {
  const session = await box.signIn(email);
  const answer = await box.api('GET', `/community/${communityId}/home`, { token: session.token });
  assert.equal(answer.status, 200, answer.body.message);
  return answer.body.community;
}

describe('community home', () => {
  test('a free member sees counts, the next event first, market picks and locked paid items', async () => {
    const home = await homeOf(demo.member, markets);
    assert.equal(home.name, 'Market Minds');
    assert.equal(home.category, 'Finance & Investing');
    assert.deepEqual(
      [home.postCount, home.courseCount, home.eventCount, home.fileFolderCount, home.videoCategoryCount, home.podcastCategoryCount, home.photoAlbumCount],
      [3, 2, 27, 1, 1, 1, 1],
    );
    assert.deepEqual([home.isMember, home.userRole, home.userHasSubscription, home.plans.length], [true, 0, false, 2]);
    assert.deepEqual([home.supportInboxEnabled, home.supportInboxLabel, home.affiliateEnabled], [true, 'Ask Caleb', true]);
    assert.ok(Date.parse(home.events[0].eventDateUtc) > Date.now(), 'the first event is still to come');
    assert.equal(home.events[0].title, 'Weekly Market Review');
    assert.equal(home.events.find((e: any) => !e.isFree).isLocked, true);
    assert.deepEqual(
      home.courses.map((c: any) => [c.title, c.isFree, c.isLocked]),
      [['Investing Basics', true, false], ['Reading Financial Statements', false, true]],
    );
    assert.deepEqual(
      home.stockPickLists.map((l: any) => [l.name, l.unseenCount, l.isLocked]),
      [['Core Portfolio', 1, false], ['Pro Picks', 0, true]],
    );
    assert.equal(home.stockPickListCount, 2);
    assert.deepEqual(home.chatRooms.map((r: any) => [r.name, r.isLocked]), [['general', false], ['announcements', false], ['pro-picks', true], ['charts', false]]);
    for (const list of ['posts', 'events', 'courses', 'fileFolders', 'chatRooms', 'plans', 'shopContentItems', 'recentMembers', 'digitalProducts', 'stockPickLists', 'photoAlbums', 'videoCategories', 'podcastCategories']) {
      assert.ok(Array.isArray(home[list]), list);
    }
  });

  test('a paying member has the subscription and opens everything', async () => {
    const home = await homeOf('sam@nestwick.test', markets);
    assert.deepEqual([home.userRole, home.userHasSubscription, home.userHasUsedTrial], [1, true, true]);
    assert.equal(home.plans.find((p: any) => p.id === home.userBillingPlanId).name, 'Pro Investor');
    assert.ok(home.stockPickLists.every((l: any) => !l.isLocked));
    assert.equal(home.stockPickLists[1].unseenCount, 2);
    assert.ok(home.courses.every((c: any) => !c.isLocked));
  });

  test('the single free course, a product and an inbox under the default label', async () => {
    const pixelHome = await homeOf(demo.creator, pixels);
    assert.deepEqual(pixelHome.courses.map((c: any) => c.isFree), [true]);
    assert.equal(pixelHome.digitalProductCount, 2, 'the draft link product is not counted');
    assert.equal(pixelHome.digitalProducts[0].price, 12.5);
    assert.equal(pixelHome.supportInboxEnabled, false);
    const trailHome = await homeOf(demo.member, trails);
    assert.deepEqual([trailHome.supportInboxEnabled, trailHome.supportInboxLabel], [true, undefined]);
    assert.equal(trailHome.photoAlbumCount, 2);
  });

  test('staff rooms are listed for admins only', async () => {
    const asMember = await homeOf(demo.member, trails);
    const asAdmin = await homeOf(demo.creator, trails);
    assert.ok(!asMember.chatRooms.some((r: any) => r.name === 'moderators'));
    assert.ok(asAdmin.chatRooms.some((r: any) => r.name === 'moderators' && !r.isLocked));
  });

  test('a signed-in visitor who is no member sees the home with every paid item locked', async () => {
    const home = await homeOf(demo.operator, markets);
    assert.deepEqual([home.isMember, home.userRole], [false, 0]);
    assert.ok(home.chatRooms.every((r: any) => r.isLocked));
    assert.ok(home.posts.filter((p: any) => !p.isFree).every((p: any) => p.isLocked));
  });

  const refusals: [string, string, number][] = [
    ['an unknown id', '/community/c0000000-0000-4000-8000-000000000999/home', 404],
    ['an id that is no id', '/community/market-minds/home', 404],
  ];
  for (const [name, path, status] of refusals) {
    test(`${name} gets ${status}`, async () => {
      const session = await box.signIn(demo.member);
      const answer = await box.api('GET', path, { token: session.token });
      assert.deepEqual([answer.status, answer.body.success, answer.body.message], [status, false, 'Community not found']);
    });
  }

  test('without a token the home is 401', async () => {
    assert.equal((await box.api('GET', `/community/${markets}/home`)).status, 401);
  });
});

describe('browsing communities', () => {
  test('lists every community with the category counts', async () => {
    const answer = await box.api('GET', '/community/browse');
    assert.equal(answer.status, 200);
    assert.equal(answer.body.totalCount, 5);
    assert.equal(answer.body.hasMore, false);
    const counts = Object.fromEntries(answer.body.categories.map((c: any) => [c.name, c.communityCount]));
    assert.deepEqual(counts, { 'Finance & Investing': 1, 'Fitness & Health': 1, 'Food & Cooking': 1, Music: 1, Technology: 1 });
    assert.ok(answer.body.communities.every((c: any) => c.id && c.name && typeof c.memberCount === 'number' && !('userRole' in c)));
  });

  test('pages are bounded and a category matches in any letter case', async () => {
    const pages = await Promise.all([1, 2, 3].map((page) => box.api('GET', `/community/browse?page=${page}&pageSize=2`)));
    assert.deepEqual(pages.map((p) => [p.body.page, p.body.communities.length, p.body.hasMore]), [[1, 2, true], [2, 2, true], [3, 1, false]]);
    const ids = pages.flatMap((p) => p.body.communities.map((c: any) => c.id));
    assert.equal(new Set(ids).size, 5);
    const finance = await box.api('GET', `/community/browse?category=${encodeURIComponent('finance & investing')}`);
    assert.deepEqual(finance.body.communities.map((c: any) => c.name), ['Market Minds']);
    assert.equal(finance.body.totalCount, 1);
    assert.equal(finance.body.categories.length, 5, 'categories are always all of them');
  });

  for (const query of ['page=0', 'page=abc', 'pageSize=101', 'pageSize=-1', `category=${'x'.repeat(61)}`]) {
    test(`${query} is refused with 400`, async () => {
      const answer = await box.api('GET', `/community/browse?${query}`);
      assert.equal(answer.status, 400);
      assert.equal(answer.body.success, false);
      assert.ok(answer.body.message);
    });
  }
});

describe('demo people', () => {
  test('a newcomer without interests and an unverified member are there to sign in', async () => {
    const newcomer = await box.signIn('newcomer@nestwick.test');
    assert.deepEqual([newcomer.user.interestsSelectedAt, newcomer.user.emailConfirmed], [null, false]);
    const pending = await box.signIn('pending@nestwick.test');
    assert.equal(pending.user.emailConfirmed, false);
    assert.ok(pending.user.interestsSelectedAt);
  });

  test('the member starts with one read activity entry and one unread mention, below two unread direct messages', async () => {
    const member = await box.signIn(demo.member);
    const bell = await box.api('GET', '/notifications', { token: member.token });
    assert.deepEqual(bell.body.notifications.map((n: any) => [n.type, n.isRead]), [['dm', false], ['dm', false], ['mention', false], ['chat', true]]);
  });
});

describe('a community\'s public page by its address', () => {
  test('names the community to visitors and tells a signed-in member they belong', async () => {
    const visitor = await box.api('GET', '/community/slug/market-minds/home');
    assert.equal(visitor.status, 200);
    assert.equal(visitor.body.community.name, 'Market Minds');
    assert.equal(visitor.body.community.isMember, false);
    const member = await box.signIn(demo.member);
    const signedIn = await box.api('GET', '/community/slug/market-minds/home', { token: member.token });
    assert.equal(signedIn.body.community.isMember, true);
  });

  for (const slug of ['no-such-community', "x' OR '1'='1", 'a'.repeat(150)]) {
    test(`an unknown address (${slug.slice(0, 20)}) is not found`, async () => {
      const answer = await box.api('GET', `/community/slug/${encodeURIComponent(slug)}/home`);
      assert.equal(answer.status, 404);
      assert.equal(answer.body.message, 'Community not found');
    });
  }
});
