import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoContent, demoCourses, demoEvents, demoPlans, demoPosts, demoRooms } from '../src/db/demo-ids.js';
import { buildRouter } from '../src/sandbox-server.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as } = demoPeople(() => box, { mia: demo.member, caleb: demo.creator, priya: 'priya@nestwick.test' });

const { marketMinds, trailRunners } = demoCommunities;
const plansPath = `/community/${marketMinds}/billing-plans`;
const contentPath = (planId: string) => `/community/${marketMinds}/content-access/plans/${planId}/content`;
const emptyContent = { postIds: [], courseIds: [], fileFolderIds: [], chatRoomIds: [], eventIds: [] };

/** A plan body as the plan form builds it. */
const paidPlan = (changes: Record<string, unknown> = {}) => ({
  name: 'Insider',
  description: 'Weekly calls',
  priceMonthly: 12.5,
  priceYearly: 120,
  isFree: false,
  isActive: true,
  sortOrder: 9,
  trialDays: 14,
  features: ['Weekly call', 'Archive'],
  badgeLabel: 'Best Value',
  ...changes,
});

async function adminPlans(): Promise<Record<string, any>[]> {
  const answer = await as('caleb', 'GET', plansPath);
  assert.equal(answer.status, 200, answer.body.message);
  return answer.body.plans;
}

async function createPlan(changes: Record<string, unknown> = {}): Promise<Record<string, any>> {
  const answer = await as('caleb', 'POST', plansPath, paidPlan(changes));
  assert.equal(answer.status, 201, answer.body.message);
  assert.equal(answer.body.success, true);
  return answer.body.plan;
}

describe('who may manage billing plans', () => {
  const operations: [method: string, path: string, body?: unknown][] = [
    ['POST', plansPath, paidPlan()],
    ['PUT', `${plansPath}/${demoPlans.proInvestor}`, paidPlan()],
    ['DELETE', `${plansPath}/${demoPlans.marketMindsFree}`],
    ['PUT', `${plansPath}/reorder`, { planIds: [demoPlans.proInvestor, demoPlans.marketMindsFree] }],
    ['GET', contentPath(demoPlans.proInvestor)],
    ['PUT', contentPath(demoPlans.proInvestor), emptyContent],
    ['PUT', `/community/${marketMinds}/content-access/post/${demoPosts.proDeepDive}`, { planIds: [] }],
    ['GET', `/community/${marketMinds}/files/folders`],
    ['GET', `/community/${marketMinds}/chatrooms`],
  ];

  test('Mia (no admin anywhere here) and Priya (a plain member) get 403 from every operation, and nothing changes', async () => {
    const plansBefore = await adminPlans();
    const contentBefore = (await as('caleb', 'GET', contentPath(demoPlans.proInvestor))).body;
    for (const person of ['mia', 'priya'] as const) {
      for (const [method, path, body] of operations) {
        const answer = await as(person, method, path, body);
        assert.equal(answer.status, 403, `${person} ${method} ${path}`);
        assert.equal(answer.body.success, false);
        assert.ok(answer.body.message);
      }
    }
    assert.deepEqual(await adminPlans(), plansBefore);
    assert.deepEqual((await as('caleb', 'GET', contentPath(demoPlans.proInvestor))).body, contentBefore);
  });

  test('without a token 401; another community\'s plan under this path, or none at all, 404', async () => {
    for (const [method, path, body] of operations) {
      assert.equal((await box.api(method, path, body === undefined ? {} : { body })).status, 401, `${method} ${path}`);
    }
    // Caleb administers Trail Runners Club too: its plan is still not Market Minds'.
    for (const planId of [demoPlans.clubMember, randomUUID(), 'not-an-id']) {
      for (const [method, path, body] of [
        ['PUT', `${plansPath}/${planId}`, paidPlan()],
        ['DELETE', `${plansPath}/${planId}`],
        ['GET', contentPath(planId)],
        ['PUT', contentPath(planId), emptyContent],
      ] as const) {
        const answer = await as('caleb', method, path, body);
        assert.equal(answer.status, 404, `${method} ${path}`);
      }
    }
    assert.equal((await as('caleb', 'GET', `/community/${trailRunners}/billing-plans`)).body.plans.some((p: any) => p.id === demoPlans.clubMember), true);
  });
});

describe('creating and changing a plan', () => {
  test('a new plan keeps every field and the order the body gives; members see it, and withdrawn it is the admins\' only', async () => {
    const plan = await createPlan();
    assert.deepEqual(plan, {
      id: plan.id,
      name: 'Insider',
      description: 'Weekly calls',
      isFree: false,
      priceMonthly: 12.5,
      priceYearly: 120,
      trialDays: 14,
      features: ['Weekly call', 'Archive'],
      badgeLabel: 'Best Value',
      isActive: true,
      sortOrder: 9,
      subscriberCount: 0,
    });
    assert.deepEqual((await adminPlans()).at(-1), plan);
    assert.equal((await as('mia', 'GET', plansPath)).body.plans.some((p: any) => p.id === plan.id), true);

    const changed = await as('caleb', 'PUT', `${plansPath}/${plan.id}`, {
      ...paidPlan({ name: '  Insider Plus  ', priceYearly: undefined, badgeLabel: undefined, description: '   ', isActive: false, features: [] }),
      isFree: undefined,
    });
    assert.equal(changed.status, 200, changed.body.message);
    const stored = (await adminPlans()).find((p) => p.id === plan.id)!;
    assert.deepEqual([stored.name, stored.priceYearly, stored.badgeLabel, stored.description, stored.isActive, stored.features, stored.sortOrder], [
      'Insider Plus',
      undefined,
      undefined,
      undefined,
      false,
      [],
      9,
    ]);
    assert.equal((await as('mia', 'GET', plansPath)).body.plans.some((p: any) => p.id === plan.id), false);
  });

  test('isFree stays what it was at creation: an update cannot turn a plan free or paid', async () => {
    const paid = await createPlan({ name: 'Stays Paid' });
    await as('caleb', 'PUT', `${plansPath}/${paid.id}`, paidPlan({ name: 'Stays Paid', isFree: true, priceMonthly: 7 }));
    const free = await createPlan({ name: 'Stays Free', isFree: true, priceMonthly: 9, priceYearly: 90, trialDays: 30 });
    assert.deepEqual([free.isFree, free.priceMonthly, free.priceYearly, free.trialDays], [true, 0, undefined, 0], 'a free plan has no pricing');
    await as('caleb', 'PUT', `${plansPath}/${free.id}`, paidPlan({ name: 'Stays Free', isFree: false, priceMonthly: 9 }));
    const plans = await adminPlans();
    const after = (id: string) => plans.find((p) => p.id === id)!;
    assert.deepEqual([after(paid.id).isFree, after(paid.id).priceMonthly], [false, 7]);
    assert.deepEqual([after(free.id).isFree, after(free.id).priceMonthly, after(free.id).trialDays], [true, 0, 0]);
  });

  test('bad input is refused with 400 and a reason, on create and update alike, and nothing is stored', async () => {
    const cases: [label: string, changes: Record<string, unknown>][] = [
      ['empty monthly price', { priceMonthly: '' }],
      ['no monthly price', { priceMonthly: undefined }],
      ['zero monthly price', { priceMonthly: 0 }],
      ['negative monthly price', { priceMonthly: -5 }],
      ['text monthly price', { priceMonthly: 'abc' }],
      ['huge monthly price', { priceMonthly: 1e9 }],
      ['empty yearly price', { priceYearly: '' }],
      ['negative yearly price', { priceYearly: -1 }],
      ['zero yearly price', { priceYearly: 0 }],
      ['text yearly price', { priceYearly: 'abc' }],
      ['huge yearly price', { priceYearly: 1e9 }],
      ['trial of 400 days', { trialDays: 400 }],
      ['trial of 1.5 days', { trialDays: 1.5 }],
      ['negative trial', { trialDays: -1 }],
      ['300-character name', { name: 'N'.repeat(300) }],
      ['blank name', { name: '   ' }],
      ['no name', { name: undefined }],
      ['50 features', { features: Array.from({ length: 50 }, (_, i) => `Feature ${i}`) }],
      ['a 201-character feature', { features: ['F'.repeat(201)] }],
      ['a feature that is no text', { features: [5] }],
      ['an unknown badge', { badgeLabel: 'Hot' }],
      ['isActive as text', { isActive: 'yes' }],
      ['sortOrder of 1.5', { sortOrder: 1.5 }],
    ];
    const before = await adminPlans();
    for (const [label, changes] of cases) {
      for (const [method, path] of [
        ['POST', plansPath],
        ['PUT', `${plansPath}/${demoPlans.proInvestor}`],
      ] as const) {
        const answer = await as('caleb', method, path, paidPlan(changes));
        assert.equal(answer.status, 400, `${label} (${method})`);
        assert.equal(answer.body.success, false);
        assert.ok(answer.body.message, label);
      }
    }
    assert.deepEqual(await adminPlans(), before);
    // The edges themselves are fine.
    const edge = await createPlan({ name: 'N'.repeat(100), trialDays: 365, features: Array.from({ length: 20 }, () => 'F'.repeat(200)), priceMonthly: 100_000 });
    assert.equal(edge.features.length, 20);
  });
});

describe('deleting and reordering plans', () => {
  test('a plan with active subscribers answers 409 telling to deactivate it; one with ended subscriptions too; an unused one goes', async () => {
    const refused = await as('caleb', 'DELETE', `${plansPath}/${demoPlans.proInvestor}`);
    assert.equal(refused.status, 409);
    assert.match(refused.body.message, /deactivate it instead/i);
    assert.ok((await adminPlans()).some((p) => p.id === demoPlans.proInvestor));

    const ended = await createPlan({ name: 'Ended' });
    const { db } = box.sandbox.services;
    const mia = (await box.signIn(demo.member)).user.id;
    db.prepare(
      `INSERT INTO subscriptions (id, user_id, community_id, billing_plan_id, billing_interval, amount, status, current_period_end, created_at, canceled_at)
       VALUES (?, ?, ?, ?, 'month', 12.5, 'Canceled', ?, ?, ?)`,
    ).run(randomUUID(), mia, marketMinds, ended.id, '2026-01-01T00:00:00.000Z', '2025-12-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z');
    const kept = await as('caleb', 'DELETE', `${plansPath}/${ended.id}`);
    assert.equal(kept.status, 409);
    assert.match(kept.body.message, /deactivate it instead/i);

    const unused = await createPlan({ name: 'Unused' });
    await as('caleb', 'PUT', contentPath(unused.id), { ...emptyContent, postIds: [demoPosts.proDeepDive] });
    const deleted = await as('caleb', 'DELETE', `${plansPath}/${unused.id}`);
    assert.equal(deleted.status, 200, deleted.body.message);
    assert.equal((await adminPlans()).some((p) => p.id === unused.id), false);
    assert.equal((await as('caleb', 'GET', contentPath(unused.id))).status, 404);
    const post = await as('caleb', 'GET', `/community/${marketMinds}/posts/${demoPosts.proDeepDive}`);
    assert.equal(post.body.post.planIds.includes(unused.id), false, 'its content assignments went with it');
  });

  test('reorder takes exactly this community\'s plans, each once, and gives them positions in that order', async () => {
    const ids = (await adminPlans()).map((p) => p.id);
    const reversed = [...ids].reverse();
    const wrong: [label: string, body: unknown][] = [
      ['no list', {}],
      ['one missing', { planIds: reversed.slice(1) }],
      ['one twice', { planIds: [...reversed.slice(1), reversed[1]] }],
      ['a foreign plan', { planIds: [...reversed.slice(1), demoPlans.clubMember] }],
      ['an extra foreign plan', { planIds: [...reversed, demoPlans.clubMember] }],
      ['an unknown id', { planIds: [...reversed.slice(1), randomUUID()] }],
      ['not text', { planIds: [...reversed.slice(1), 7] }],
    ];
    for (const [label, body] of wrong) {
      const answer = await as('caleb', 'PUT', `${plansPath}/reorder`, body);
      assert.equal(answer.status, 400, label);
    }
    assert.deepEqual((await adminPlans()).map((p) => p.id), ids, 'nothing moved');
    const answer = await as('caleb', 'PUT', `${plansPath}/reorder`, { planIds: reversed });
    assert.equal(answer.status, 200, answer.body.message);
    const plans = await adminPlans();
    assert.deepEqual(plans.map((p) => p.id), reversed);
    assert.deepEqual(plans.map((p) => p.sortOrder), reversed.map((_, i) => i));
  });
});

describe('what a plan opens', () => {
  test('the content round trip: five lists written, read back with names and free flags, shared with each item\'s own plans', async () => {
    const plan = await createPlan({ name: 'Everything' });
    const empty = await as('caleb', 'GET', contentPath(plan.id));
    assert.deepEqual(empty.body, { success: true, posts: [], courses: [], fileFolders: [], chatRooms: [], events: [] });

    const written = await as('caleb', 'PUT', contentPath(plan.id), {
      postIds: [demoPosts.proDeepDive, demoPosts.welcome],
      courseIds: [demoCourses.readingFinancialStatements],
      fileFolderIds: [demoContent.spreadsheets],
      chatRoomIds: [demoRooms.marketsProPicks, demoRooms.marketsProPicks],
      eventIds: [demoEvents.proQa],
    });
    assert.equal(written.status, 200, written.body.message);
    const read = (await as('caleb', 'GET', contentPath(plan.id))).body;
    assert.deepEqual(read.posts.map((p: any) => [p.id, p.isFree, typeof p.title]), [
      [demoPosts.proDeepDive, false, 'string'],
      [demoPosts.welcome, true, 'string'],
    ]);
    assert.deepEqual(read.courses.map((c: any) => [c.id, c.isFree]), [[demoCourses.readingFinancialStatements, false]]);
    assert.deepEqual(read.fileFolders.map((f: any) => [f.id, f.isFree, typeof f.name]), [[demoContent.spreadsheets, true, 'string']]);
    assert.deepEqual(read.chatRooms.map((r: any) => [r.id, r.isFree, typeof r.name]), [[demoRooms.marketsProPicks, false, 'string']]);
    assert.deepEqual(read.events.map((e: any) => e.id), [demoEvents.proQa]);

    // The same relation the post editor and the admin lists read.
    const post = await as('caleb', 'GET', `/community/${marketMinds}/posts/${demoPosts.proDeepDive}`);
    assert.ok(post.body.post.planIds.includes(plan.id));
    const rooms = (await as('caleb', 'GET', `/community/${marketMinds}/chatrooms`)).body.rooms;
    assert.ok(rooms.find((r: any) => r.id === demoRooms.marketsProPicks).planIds.includes(plan.id));
    const folders = (await as('caleb', 'GET', `/community/${marketMinds}/files/folders`)).body.folders;
    assert.ok(folders.find((f: any) => f.id === demoContent.spreadsheets).planIds.includes(plan.id));

    assert.equal((await as('caleb', 'PUT', contentPath(plan.id), emptyContent)).status, 200);
    assert.deepEqual((await as('caleb', 'GET', contentPath(plan.id))).body, empty.body);
    assert.equal((await as('caleb', 'GET', `/community/${marketMinds}/posts/${demoPosts.proDeepDive}`)).body.post.planIds.includes(plan.id), false);
  });

  test('items of another community, unknown ids or missing lists are 400, and the assignment stays as it was', async () => {
    const plan = await createPlan({ name: 'Careful' });
    const kept = { ...emptyContent, courseIds: [demoCourses.readingFinancialStatements] };
    assert.equal((await as('caleb', 'PUT', contentPath(plan.id), kept)).status, 200);
    const before = (await as('caleb', 'GET', contentPath(plan.id))).body;
    const wrong: [label: string, body: Record<string, unknown>][] = [
      ['a Trail Runners post', { ...kept, postIds: [demoPosts.taperWeek] }],
      ['a Trail Runners course', { ...kept, courseIds: [demoCourses.firstUltraPlan] }],
      ['a Trail Runners folder', { ...kept, fileFolderIds: [demoContent.membersDocuments] }],
      ['a Trail Runners room', { ...kept, chatRoomIds: [demoRooms.trailsGeneral] }],
      ['a Trail Runners event', { ...kept, eventIds: [demoEvents.saturdayLongRun] }],
      ['a video category given as a folder', { ...kept, fileFolderIds: [demoContent.marketReplays] }],
      ['a course id given as a post', { ...kept, postIds: [demoCourses.readingFinancialStatements] }],
      ['an unknown id', { ...kept, eventIds: [randomUUID()] }],
      ['no event list', { ...kept, eventIds: undefined }],
      ['ids that are no text', { ...kept, postIds: [1] }],
    ];
    for (const [label, body] of wrong) {
      const answer = await as('caleb', 'PUT', contentPath(plan.id), body);
      assert.equal(answer.status, 400, label);
      assert.ok(answer.body.message, label);
    }
    assert.deepEqual((await as('caleb', 'GET', contentPath(plan.id))).body, before);
  });

  test('one item\'s plans: replaced through the same relation; foreign plans 400, unknown kinds 400, foreign items 404', async () => {
    const plan = await createPlan({ name: 'Per Item' });
    const itemPath = (type: string, id: string) => `/community/${marketMinds}/content-access/${type}/${id}`;
    const set = await as('caleb', 'PUT', itemPath('course', demoCourses.readingFinancialStatements), { planIds: [plan.id] });
    assert.equal(set.status, 200, set.body.message);
    assert.deepEqual(set.body.planIds, [plan.id]);
    assert.deepEqual((await as('caleb', 'GET', contentPath(plan.id))).body.courses.map((c: any) => c.id), [demoCourses.readingFinancialStatements]);

    assert.equal((await as('caleb', 'PUT', itemPath('course', demoCourses.readingFinancialStatements), { planIds: [demoPlans.clubMember] })).status, 400);
    assert.equal((await as('caleb', 'PUT', itemPath('course', demoCourses.readingFinancialStatements), {})).status, 400);
    assert.equal((await as('caleb', 'PUT', itemPath('lesson', demoCourses.readingFinancialStatements), { planIds: [] })).status, 400);
    assert.equal((await as('caleb', 'PUT', itemPath('course', demoCourses.firstUltraPlan), { planIds: [] })).status, 404);
    assert.deepEqual((await as('caleb', 'PUT', itemPath('course', demoCourses.readingFinancialStatements), { planIds: [] })).body.planIds, []);
  });

  test('the panel\'s lists: folders and rooms as their admins see them, with the fields the panel reads', async () => {
    const folders = (await as('caleb', 'GET', `/community/${marketMinds}/files/folders`)).body.folders;
    const sheets = folders.find((f: any) => f.id === demoContent.spreadsheets);
    assert.deepEqual([typeof sheets.name, sheets.isFree, typeof sheets.fileCount], ['string', true, 'number']);
    assert.equal(folders.some((f: any) => f.id === demoContent.marketReplays), false, 'video categories are not folders');
    const answer = (await as('caleb', 'GET', `/community/${marketMinds}/chatrooms`)).body;
    const byId = new Map<string, Record<string, any>>(answer.rooms.map((r: any) => [r.id, r]));
    assert.deepEqual(
      [demoRooms.marketsGeneral, demoRooms.marketsProPicks, demoRooms.marketsAnnouncements].map((id) => [byId.get(id)?.isFree, byId.get(id)?.isAdminOnly]),
      [
        [true, false],
        [false, false],
        [true, true],
      ],
    );
    assert.equal(answer.rooms.some((r: any) => r.id === demoRooms.trailsGeneral), false);
    const group = answer.groups.find((g: any) => g.rooms.some((r: any) => r.id === demoRooms.marketsProPicks));
    assert.ok(group && typeof group.name === 'string');
  });
});

describe('routing of the plan operations', () => {
  test('billing-plans/reorder wins over a plan id; the plan content path over an item\'s', () => {
    const router = buildRouter(box.sandbox.services);
    const id = randomUUID();
    const cases: [string, string, string][] = [
      ['PUT', `${plansPath}/reorder`, '/community/:communityId/billing-plans/reorder'],
      ['PUT', `${plansPath}/${id}`, '/community/:communityId/billing-plans/:planId'],
      ['DELETE', `${plansPath}/${id}`, '/community/:communityId/billing-plans/:planId'],
      ['POST', plansPath, '/community/:communityId/billing-plans'],
      ['GET', plansPath, '/community/:communityId/billing-plans'],
      ['GET', contentPath(id), '/community/:communityId/content-access/plans/:planId/content'],
      ['PUT', contentPath(id), '/community/:communityId/content-access/plans/:planId/content'],
      ['PUT', `/community/${marketMinds}/content-access/post/${id}`, '/community/:communityId/content-access/:contentType/:contentId'],
      ['GET', `/community/${marketMinds}/content-access/post/${id}`, '/community/:communityId/content-access/:contentType/:contentId'],
      ['GET', `/community/${marketMinds}/chatrooms`, '/community/:communityId/chatrooms'],
      ['GET', `/community/${marketMinds}/chatrooms/sidebar`, '/community/:communityId/chatrooms/sidebar'],
      ['GET', `/community/${marketMinds}/files/folders`, '/community/:communityId/files/folders'],
    ];
    for (const [method, path, pattern] of cases) {
      const match = router.match(method, path);
      assert.equal(match.kind === 'found' ? match.route.pattern : match.kind, pattern, `${method} ${path}`);
    }
  });
});
