import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoContent, demoGeneratedMemberCount, demoHistorySubscriberCount, demoPlans, demoPosts } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, demoPassword, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, caleb: demo.creator, olive: demo.operator, sam: 'sam@nestwick.test', leo: 'leo@nestwick.test', priya: 'priya@nestwick.test' };
type Person = keyof typeof people;
const { session, as } = demoPeople(() => box, people);
const { marketMinds, pixelForge, trailRunners, indieSoundLab, homeKitchen } = demoCommunities;

function referralCodeOf(userId: string, communityId: string): string | null | undefined {
  const row = box.sandbox.services.db.prepare('SELECT referral_code FROM memberships WHERE user_id = ? AND community_id = ?').get(userId, communityId) as
    | { referral_code: string | null }
    | undefined;
  return row?.referral_code;
}

const publicHome = async (slug: string, person?: Person) => {
  const token = person ? (await session(person)).token : undefined;
  const answer = await box.api('GET', `/community/slug/${slug}/home`, { token });
  assert.equal(answer.status, 200, answer.body.message);
  return answer.body.community as Record<string, any>;
};

describe('featured communities', () => {
  test('the largest communities with what the landing page shows, for anyone', async () => {
    const answer = await box.api('GET', '/feed/featured');
    assert.equal(answer.status, 200);
    const featured: Record<string, any>[] = answer.body.featuredCommunities;
    assert.equal(featured[0]!.slug, 'trail-runners');
    assert.equal(featured[0]!.memberCount, demoGeneratedMemberCount + 5);
    assert.deepEqual(Object.keys(featured[0]!).sort(), ['bannerColor', 'description', 'id', 'memberCount', 'name', 'slug']);
    assert.ok(featured.length <= 6);
    const counts = featured.map((c) => c.memberCount);
    assert.deepEqual(counts, [...counts].sort((a, b) => b - a));
  });
});

describe('the public page', () => {
  test('locked courses, folders and events keep their names but not their member-only text, for visitors and free members', async () => {
    for (const viewer of [undefined, 'mia'] as const) {
      const home = await publicHome('market-minds', viewer);
      const course = home.courses.find((c: any) => c.title === 'Reading Financial Statements');
      assert.deepEqual([course.isLocked, course.description], [true, ''], viewer);
      const paidEvent = home.events.find((e: any) => !e.isFree);
      assert.deepEqual([paidEvent.isLocked, paidEvent.description], [true, '']);
      const freeEvent = home.events.find((e: any) => e.isFree);
      assert.ok(freeEvent.description);
      assert.equal(home.courses.find((c: any) => c.isFree).description, 'Accounts, index funds and the first portfolio.');
      const paidPost = home.posts.find((p: any) => p.id === demoPosts.proDeepDive);
      assert.equal(paidPost.isLocked, true);
      assert.equal(paidPost.contentPreview, paidPost.excerpt ?? '', 'a locked post shows only its excerpt');
      assert.equal(home.videoCategories.find((c: any) => c.isLocked).description, '');
    }
    const paying = await publicHome('market-minds', 'sam');
    assert.equal(paying.courses.find((c: any) => c.title === 'Reading Financial Statements').description, 'Income, balance sheet and cash flow.');
  });

  test('the owner box, the standing of the viewer and the founding date', async () => {
    const visitor = await publicHome('market-minds');
    assert.deepEqual([visitor.ownerName, visitor.ownerUsername, visitor.ownerProfileColor], ['Caleb Brooks', 'caleb_builds', '#f47b67']);
    assert.deepEqual([visitor.isMember, visitor.userRole, visitor.userHasUsedTrial], [false, 0, false]);
    const leo = await publicHome('market-minds', 'leo');
    assert.deepEqual([leo.isMember, leo.userRole, leo.userHasUsedTrial], [true, 1, true]);
    const sound = await publicHome('indie-sound-lab');
    const months = (Date.now() - Date.parse(sound.createdAt)) / (30.44 * 86_400_000);
    assert.ok(months > 4.5 && months < 5.5, `Indie Sound Lab is about five months old (${months.toFixed(2)})`);
    assert.ok(Date.parse(visitor.createdAt) < Date.now() - 365 * 86_400_000);
  });

  test('an expired token is 401, so that the page renews it; no token is a visitor', async () => {
    const pending = await box.signIn('pending@nestwick.test');
    await box.api('POST', '/test-control/expire-tokens', { body: { email: 'pending@nestwick.test' } });
    for (const path of ['/community/slug/market-minds/home', `/community/${marketMinds}/posts/feed`, `/community/${marketMinds}/billing-plans`]) {
      assert.equal((await box.api('GET', path, { token: pending.token })).status, 401, path);
      assert.equal((await box.api('GET', path)).status, 200, path);
    }
  });
});

describe('posts feed for visitors', () => {
  test('visitors page through a community\'s posts, paid ones locked', async () => {
    const first = await box.api('GET', `/community/${pixelForge}/posts/feed?page=1&pageSize=20`);
    const second = await box.api('GET', `/community/${pixelForge}/posts/feed?page=2&pageSize=20`);
    assert.deepEqual([first.status, first.body.posts.length, first.body.hasMore], [200, 20, true]);
    assert.deepEqual([second.body.posts.length, second.body.hasMore, second.body.page], [5, false, 2]);
    const markets = await box.api('GET', `/community/${marketMinds}/posts/feed`);
    const paid = markets.body.posts.find((p: any) => p.id === demoPosts.proDeepDive);
    assert.equal(paid.isLocked, true);
    assert.ok(markets.body.posts.every((p: any) => !p.userReaction));
    const sam = await as('sam', 'GET', `/community/${marketMinds}/posts/feed`);
    assert.equal(sam.body.posts.find((p: any) => p.id === demoPosts.proDeepDive).isLocked, false);
    assert.equal((await box.api('GET', '/community/c0000000-0000-4000-8000-000000000999/posts/feed')).status, 404);
  });
});

describe('billing plans', () => {
  const plansOf = async (communityId: string, person?: Person) => {
    const token = person ? (await session(person)).token : undefined;
    const answer = await box.api('GET', `/community/${communityId}/billing-plans`, { token });
    assert.equal(answer.status, 200, answer.body.message);
    return answer.body.plans as Record<string, any>[];
  };

  test('visitors and members get the plans on sale without the admin fields', async () => {
    for (const viewer of [undefined, 'mia', 'sam'] as const) {
      const plans = await plansOf(trailRunners, viewer);
      assert.deepEqual(plans.map((p) => [p.name, p.priceMonthly, p.priceYearly]), [['Free', 0, undefined], ['Club Member', 9, 90], ['Trail Elite', 19, 190]]);
      assert.ok(plans.every((p) => !('isActive' in p) && !('sortOrder' in p) && !('subscriberCount' in p)), viewer);
    }
    const kitchen = await plansOf(homeKitchen);
    assert.deepEqual(kitchen.map((p) => [p.id, p.isFree, p.priceMonthly, 'priceYearly' in p]), [[demoPlans.homeKitchenFree, true, 0, false], [demoPlans.kitchenClub, false, 4, false]]);
  });

  test('admins also see withdrawn plans, the order and who subscribes; nobody can buy a withdrawn plan', async () => {
    box.sandbox.services.db.prepare('UPDATE billing_plans SET is_active = 0 WHERE id = ?').run(demoPlans.trailElite);
    try {
      const asOwner = await plansOf(marketMinds, 'caleb');
      assert.deepEqual(asOwner.map((p) => [p.name, p.isActive, p.sortOrder, p.subscriberCount]), [
        ['Free', true, 0, 0],
        // Sam and Leo, the history's less the cancelled one, and the past-due one (not ended yet)
        ['Pro Investor', true, 1, 2 + demoHistorySubscriberCount - 1 + 1],
        ['Legacy Insider', false, 2, 0],
      ]);
      const asAdmin = await plansOf(trailRunners, 'caleb');
      assert.deepEqual(asAdmin.map((p) => [p.name, p.isActive, p.subscriberCount]), [['Free', true, 0], ['Club Member', true, 2], ['Trail Elite', false, 0]]);
      assert.deepEqual((await plansOf(trailRunners, 'mia')).map((p) => p.name), ['Free', 'Club Member']);
      assert.deepEqual((await publicHome('trail-runners')).plans.map((p: any) => p.name), ['Free', 'Club Member']);
      const bought = await as('priya', 'POST', `/stripe/checkout/${trailRunners}`, { billingPlanId: demoPlans.trailElite, billingInterval: 'month' });
      assert.equal(bought.status, 404);
    } finally {
      box.sandbox.services.db.prepare('UPDATE billing_plans SET is_active = 1 WHERE id = ?').run(demoPlans.trailElite);
    }
  });

  test('an unknown community is not found', async () => {
    assert.equal((await box.api('GET', '/community/c0000000-0000-4000-8000-000000000999/billing-plans')).status, 404);
    assert.equal((await box.api('GET', '/community/market-minds/billing-plans')).status, 404);
  });
});

describe('referral codes', () => {
  const register = (email: string, extra: Record<string, unknown>) =>
    box.api('POST', '/auth/register', { body: { email, password: 'long-enough-1', firstName: 'Ref', lastName: 'Erral', ...extra } });

  const refused: [string, unknown][] = [
    ['65 characters', 'a'.repeat(65)],
    ['a space', 'MIA 1'],
    ['letters beyond ASCII', 'MÏA1'],
    ['markup', '<b>x</b>'],
    ['a slash', 'a/b'],
    ['a dot', 'mia.1'],
    ['a number', 42],
  ];
  for (const [name, code] of refused) {
    test(`${name} is refused with 400 by registering, joining and checkout, and nothing is made`, async () => {
      const email = `ref-${name.replace(/\W/g, '')}@nestwick.test`;
      const answer = await register(email, { communitySlug: 'pixel-forge', referralCode: code });
      assert.deepEqual([answer.status, answer.body.success], [400, false], name);
      assert.match(answer.body.message, /referralCode/);
      assert.equal(box.sandbox.services.users.findByEmail(email), undefined);
      if (typeof code === 'string') {
        const olive = await session('olive');
        const joined = await as('olive', 'POST', `/community/${indieSoundLab}/join?ref_code=${encodeURIComponent(code)}`, {});
        assert.equal(joined.status, 400);
        assert.equal(box.sandbox.services.communities.roleOf(olive.userId, indieSoundLab), null);
      }
      const checkout = await as('priya', 'POST', `/stripe/checkout/${marketMinds}`, { billingPlanId: demoPlans.proInvestor, billingInterval: 'month', referralCode: code });
      assert.equal(checkout.status, 400);
    });
  }

  test('registering for a community keeps the code with the new membership', async () => {
    const longest = `A_b-9${'x'.repeat(59)}`;
    const answer = await register('referred@nestwick.test', { communitySlug: 'pixel-forge', referralCode: longest });
    assert.equal(answer.status, 201, answer.body.message);
    assert.equal(referralCodeOf(answer.body.user.id, pixelForge), longest);
    const noCommunity = await register('referred-alone@nestwick.test', { referralCode: 'MIA1' });
    assert.equal(noCommunity.status, 201);
    const empty = await register('referred-empty@nestwick.test', { communitySlug: 'home-kitchen', referralCode: '' });
    assert.equal(empty.status, 201);
    assert.equal(referralCodeOf(empty.body.user.id, homeKitchen), null);
  });

  test('joining keeps the code with a new membership; joining again changes nothing', async () => {
    const olive = await session('olive');
    const joined = await as('olive', 'POST', `/community/${homeKitchen}/join?ref_code=MIA1`, {});
    assert.equal(joined.status, 200);
    assert.equal(referralCodeOf(olive.userId, homeKitchen), 'MIA1');
    await as('olive', 'POST', `/community/${homeKitchen}/join?ref_code=OTHER`, {});
    assert.equal(referralCodeOf(olive.userId, homeKitchen), 'MIA1');
    const mia = await session('mia');
    await as('mia', 'POST', `/community/${marketMinds}/join?ref_code=LATE`, {});
    assert.equal(referralCodeOf(mia.userId, marketMinds), null, 'an existing member was not referred');
  });
});

describe('content access', () => {
  const cases: { name: string; person?: Person; community: string; type: string; id: string; hasAccess: boolean; reason: string; price?: number }[] = [
    { name: 'a free post for a visitor', community: marketMinds, type: 'post', id: demoPosts.welcome, hasAccess: true, reason: 'free' },
    { name: 'a paid post for a free member, sold alone', person: 'mia', community: marketMinds, type: 'post', id: demoPosts.proDeepDive, hasAccess: false, reason: 'locked', price: 4.99 },
    { name: 'a paid post for a visitor', community: marketMinds, type: 'post', id: demoPosts.proDeepDive, hasAccess: false, reason: 'locked', price: 4.99 },
    { name: 'a paid post for a paying member', person: 'sam', community: marketMinds, type: 'post', id: demoPosts.proDeepDive, hasAccess: true, reason: 'membership' },
    { name: 'a paid post for the owner', person: 'caleb', community: marketMinds, type: 'post', id: demoPosts.proDeepDive, hasAccess: true, reason: 'staff' },
    { name: 'a paid video category for a free member, not sold alone', person: 'mia', community: marketMinds, type: 'video-category', id: demoContent.marketReplays, hasAccess: false, reason: 'locked' },
    { name: 'a product not bought, even for a paying member', person: 'leo', community: pixelForge, type: 'digital-product', id: demoContent.starterSpritePack, hasAccess: false, reason: 'locked', price: 12.5 },
    { name: 'a product bought', person: 'leo', community: trailRunners, type: 'digital-product', id: demoContent.trainingPlan, hasAccess: true, reason: 'purchase' },
    { name: 'a free product', community: trailRunners, type: 'digital-product', id: demoContent.ridgeCourseMap, hasAccess: true, reason: 'free' },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const token = c.person ? (await session(c.person)).token : undefined;
      const answer = await box.api('GET', `/community/${c.community}/content-access/${c.type}/${c.id}`, { token });
      assert.equal(answer.status, 200, answer.body.message);
      assert.deepEqual([answer.body.hasAccess, answer.body.reason, answer.body.price], [c.hasAccess, c.reason, c.price]);
    });
  }

  test('unknown kinds and items, or an item of another community, are refused', async () => {
    assert.equal((await box.api('GET', `/community/${marketMinds}/content-access/constructor/${demoPosts.welcome}`)).status, 400);
    assert.equal((await box.api('GET', `/community/${marketMinds}/content-access/post/${demoPosts.raceReport}`)).status, 404);
    assert.equal((await box.api('GET', `/community/${marketMinds}/content-access/post/not-an-id`)).status, 404);
  });
});

describe('many communities for paging', () => {
  test('45 communities of one category page by 20 after the one already there', async () => {
    const made = await box.api('POST', '/test-control/communities/bulk', { body: { category: 'Music', count: 45 } });
    assert.equal(made.status, 201, made.body.message);
    assert.equal(made.body.communities.length, 45);
    assert.equal(new Set(made.body.communities.map((c: any) => c.slug)).size, 45);
    const pages = await Promise.all([1, 2, 3].map((page) => box.api('GET', `/community/browse?category=Music&page=${page}&pageSize=20`)));
    assert.deepEqual(pages.map((p) => [p.body.totalCount, p.body.communities.length, p.body.hasMore]), [[46, 20, true], [46, 20, true], [46, 6, false]]);
    const names = pages.flatMap((p) => p.body.communities.map((c: any) => c.name));
    assert.equal(names[0], 'Indie Sound Lab', 'the largest first');
    assert.deepEqual(names.slice(1, 4), ['Music 01', 'Music 02', 'Music 03']);
    const again = await box.api('POST', '/test-control/communities/bulk', { body: { category: 'Music', count: 2 } });
    assert.equal(again.status, 201, 'a second batch with the same names gets addresses of its own');
  });

  for (const body of [{ category: 'Music', count: 0 }, { category: 'Music', count: 201 }, { count: 5 }, { category: 'x'.repeat(61), count: 1 }, { category: 'Music', count: 2, ownerEmail: 'nobody@nestwick.test' }]) {
    test(`refused: ${JSON.stringify(body).slice(0, 60)}`, async () => {
      const answer = await box.api('POST', '/test-control/communities/bulk', { body });
      assert.ok([400, 404].includes(answer.status), String(answer.status));
    });
  }
});

describe('demo members', () => {
  test('Trail Runners Club\'s generated members joined before the real ones and cannot sign in', async () => {
    const home = await publicHome('trail-runners');
    assert.equal(home.memberCount, demoGeneratedMemberCount + 5);
    assert.deepEqual(home.recentMembers.slice(0, 4).map((m: any) => m.firstName), ['Leo', 'Priya', 'Mia', 'Caleb'], 'the real members are the most recent');
    const { db } = box.sandbox.services;
    const joined = db
      .prepare(
        `SELECT u.email LIKE '%@crowd.nestwick.test' AS generated, m.role = 3 AS owner, MIN(m.joined_at) AS first, MAX(m.joined_at) AS last
         FROM memberships m JOIN users u ON u.id = m.user_id WHERE m.community_id = ? GROUP BY 1, 2 ORDER BY first`,
      )
      .all(trailRunners) as { generated: number; owner: number; first: string; last: string }[];
    assert.deepEqual(joined.map((j) => [j.owner, j.generated]), [[1, 0], [0, 1], [0, 0]], 'the owner, then the generated members, then the others');
    assert.ok(joined[1]!.last < joined[2]!.first);
    const generated = db.prepare("SELECT email, password_hash FROM users WHERE email LIKE '%@crowd.nestwick.test' ORDER BY email").all() as { email: string; password_hash: string }[];
    assert.equal(generated.length, demoGeneratedMemberCount);
    assert.ok(generated.every((u) => !u.password_hash.startsWith('scrypt$')));
    const signIn = await box.api('POST', '/auth/login', { body: { email: generated[0]!.email, password: demoPassword } });
    assert.equal(signIn.status, 401);
    const names = db.prepare("SELECT COUNT(DISTINCT first_name || ' ' || last_name) AS n FROM users WHERE email LIKE '%@crowd.nestwick.test'").get() as { n: number };
    assert.equal(names.n, demoGeneratedMemberCount, 'every generated member has a name of their own');
  });
});
