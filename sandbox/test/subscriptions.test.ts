import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoContent, demoPlans, demoPurchases, demoSubscriptions } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, leo: 'leo@nestwick.test', sam: 'sam@nestwick.test', caleb: demo.creator };
type Person = keyof typeof people;
const { session, as } = demoPeople(() => box, people);
const { marketMinds, pixelForge, trailRunners, homeKitchen } = demoCommunities;
const dayMs = 86_400_000;

const mine = async (person: Person) => {
  const answer = await as(person, 'GET', '/stripe/my-subscriptions');
  assert.equal(answer.status, 200, answer.body.message);
  return answer.body.subscriptions as Record<string, any>[];
};
const byId = async (person: Person, id: string) => (await mine(person)).find((s) => s.id === id)!;
const action = (person: Person, id: string, name: string, body: Record<string, unknown> = {}) => as(person, 'POST', `/stripe/my-subscriptions/${id}/${name}`, body);

async function roleIn(person: Person, communityId: string): Promise<[number, string | undefined]> {
  const home = await as(person, 'GET', `/community/${communityId}/home`);
  return [home.body.community.userRole, home.body.community.userBillingPlanId];
}

/** Moves a subscription's dates, as if time had passed. */
function setDates(id: string, dates: { current_period_end?: string; trial_end?: string }): void {
  for (const [column, value] of Object.entries(dates)) {
    box.sandbox.services.db.prepare(`UPDATE subscriptions SET ${column} = ? WHERE id = ?`).run(value, id);
  }
}

const ago = (ms: number) => new Date(Date.now() - ms).toISOString();

const chargesOf = (subscriptionId: string) =>
  box.sandbox.services.db.prepare('SELECT amount, paid_at FROM payments WHERE subscription_id = ? ORDER BY paid_at').all(subscriptionId) as { amount: number; paid_at: string }[];

describe('my subscriptions', () => {
  test('Leo has one subscription in every state, newest first', async () => {
    const list = await mine('leo');
    assert.deepEqual(
      list.map((s) => [s.id, s.communityName, s.planName, s.status, s.cancelAtPeriodEnd, s.isTrialing, s.amount, s.billingInterval]),
      [
        [demoSubscriptions.leoTrialing, 'Market Minds', 'Pro Investor', 'Active', false, true, 19, 'month'],
        [demoSubscriptions.leoCanceling, 'Trail Runners Club', 'Club Member', 'Active', true, false, 9, 'month'],
        [demoSubscriptions.leoPastDue, 'Pixel Forge', 'Supporter', 'PastDue', false, false, 5, 'month'],
        [demoSubscriptions.leoCanceled, 'Home Kitchen', 'Kitchen Club', 'Canceled', false, false, 4, 'month'],
      ],
    );
    const trialing = list[0]!;
    assert.equal(trialing.trialEnd, trialing.currentPeriodEnd, 'the first charge comes when the trial ends');
    assert.ok(Date.parse(trialing.trialEnd) > Date.now());
    assert.ok(Date.parse(list[1]!.currentPeriodEnd) > Date.now(), 'access until the end of the period');
    assert.ok(list.every((s) => s.communityId && s.createdAt && s.currentPeriodEnd && s.planId));
    assert.deepEqual(await roleIn('leo', homeKitchen), [0, undefined]);
    assert.deepEqual(await roleIn('leo', pixelForge), [1, demoPlans.supporter]);
  });

  test('Sam\'s and Mia\'s paid memberships have their subscriptions, paid up to a period still running', async () => {
    const sam = await byId('sam', demoSubscriptions.samProInvestor);
    assert.deepEqual([sam.status, sam.isTrialing, sam.planName], ['Active', false, 'Pro Investor']);
    assert.ok(Date.parse(sam.currentPeriodEnd) > Date.now());
    assert.deepEqual(chargesOf(sam.id).map((c) => c.amount), [19, 19], 'the end of the trial and one renewal');
    const mia = await byId('mia', demoSubscriptions.miaClubMember);
    assert.deepEqual([mia.status, mia.planName, mia.communityName], ['Active', 'Club Member', 'Trail Runners Club']);
  });

  test('another user\'s subscription is refused for every action; an unknown one is not found', async () => {
    const leoSubscription = demoSubscriptions.leoCanceling;
    const calls: [string, () => ReturnType<typeof as>][] = [
      ['cancel', () => action('mia', demoSubscriptions.leoTrialing, 'cancel')],
      ['reactivate', () => action('mia', leoSubscription, 'reactivate')],
      ['update-plan', () => action('mia', demoSubscriptions.leoTrialing, 'update-plan', { newBillingPlanId: demoPlans.proInvestor, billingInterval: 'year' })],
      ['available-plans', () => as('mia', 'GET', `/stripe/my-subscriptions/${leoSubscription}/available-plans`)],
    ];
    const before = await mine('leo');
    for (const [name, call] of calls) {
      const answer = await call();
      assert.deepEqual([answer.status, answer.body.success], [403, false], name);
      assert.equal(answer.body.subscription, undefined);
    }
    assert.deepEqual(await mine('leo'), before);
    for (const id of ['f2000000-0000-4000-8000-000000000999', 'not-an-id', "1' OR '1'='1"]) {
      assert.equal((await action('leo', encodeURIComponent(id), 'cancel')).status, 404, id);
    }
    assert.equal((await box.api('GET', '/stripe/my-subscriptions')).status, 401);
    assert.equal((await box.api('POST', `/stripe/my-subscriptions/${leoSubscription}/reactivate`, { body: {} })).status, 401);
  });

  const refusals: { name: string; id: string; action: string; body?: Record<string, unknown>; status: number }[] = [
    { name: 'cancel a scheduled cancellation again', id: demoSubscriptions.leoCanceling, action: 'cancel', status: 409 },
    { name: 'cancel a past-due subscription', id: demoSubscriptions.leoPastDue, action: 'cancel', status: 409 },
    { name: 'cancel an ended subscription', id: demoSubscriptions.leoCanceled, action: 'cancel', status: 409 },
    { name: 'reactivate one that is not canceling', id: demoSubscriptions.leoTrialing, action: 'reactivate', status: 409 },
    { name: 'reactivate a past-due one', id: demoSubscriptions.leoPastDue, action: 'reactivate', status: 409 },
    { name: 'reactivate an ended one', id: demoSubscriptions.leoCanceled, action: 'reactivate', status: 409 },
    { name: 'change a past-due plan', id: demoSubscriptions.leoPastDue, action: 'update-plan', body: { newBillingPlanId: demoPlans.supporter, billingInterval: 'month' }, status: 409 },
    { name: 'change an ended plan', id: demoSubscriptions.leoCanceled, action: 'update-plan', body: { newBillingPlanId: demoPlans.kitchenClub, billingInterval: 'month' }, status: 409 },
    { name: 'move to the free plan', id: demoSubscriptions.leoCanceling, action: 'update-plan', body: { newBillingPlanId: demoPlans.trailRunnersFree, billingInterval: 'month' }, status: 400 },
    { name: 'move to the same plan', id: demoSubscriptions.leoCanceling, action: 'update-plan', body: { newBillingPlanId: demoPlans.clubMember, billingInterval: 'year' }, status: 400 },
    { name: 'move to another community\'s plan', id: demoSubscriptions.leoCanceling, action: 'update-plan', body: { newBillingPlanId: demoPlans.proInvestor, billingInterval: 'month' }, status: 404 },
    { name: 'move to no plan', id: demoSubscriptions.leoCanceling, action: 'update-plan', body: { billingInterval: 'month' }, status: 400 },
    { name: 'move by the week', id: demoSubscriptions.leoCanceling, action: 'update-plan', body: { newBillingPlanId: demoPlans.trailElite, billingInterval: 'week' }, status: 400 },
  ];
  for (const r of refusals) {
    test(`${r.name} is ${r.status} and changes nothing`, async () => {
      const before = await mine('leo');
      const answer = await action('leo', r.id, r.action, r.body);
      assert.deepEqual([answer.status, answer.body.success], [r.status, false], answer.body.message);
      assert.ok(answer.body.message);
      assert.deepEqual(await mine('leo'), before);
    });
  }

  test('cancel keeps access until the period ends; reactivate takes the cancellation back', async () => {
    const id = demoSubscriptions.miaClubMember;
    const canceled = await action('mia', id, 'cancel');
    assert.equal(canceled.status, 200, canceled.body.message);
    assert.deepEqual([canceled.body.subscription.id, canceled.body.subscription.cancelAtPeriodEnd, canceled.body.subscription.status], [id, true, 'Active']);
    assert.deepEqual(await roleIn('mia', trailRunners), [1, demoPlans.clubMember], 'still paid until the period ends');
    const reactivated = await action('mia', id, 'reactivate');
    assert.equal(reactivated.status, 200);
    assert.equal(reactivated.body.subscription.cancelAtPeriodEnd, false);
    assert.equal((await action('mia', id, 'reactivate')).status, 409);
  });

  test('the plans a subscription may move between: the paid ones of its community, its own marked', async () => {
    const answer = await as('mia', 'GET', `/stripe/my-subscriptions/${demoSubscriptions.miaClubMember}/available-plans`);
    assert.equal(answer.status, 200);
    assert.deepEqual(answer.body.plans, [
      { id: demoPlans.clubMember, name: 'Club Member', priceMonthly: 9, priceYearly: 90, isCurrent: true },
      { id: demoPlans.trailElite, name: 'Trail Elite', priceMonthly: 19, priceYearly: 190, isCurrent: false },
    ]);
  });

  test('changing the plan moves the membership along; the trial and role stay', async () => {
    const changed = await action('mia', demoSubscriptions.miaClubMember, 'update-plan', { newBillingPlanId: demoPlans.trailElite, billingInterval: 'year' });
    assert.equal(changed.status, 200, changed.body.message);
    const subscription = changed.body.subscription;
    assert.deepEqual([subscription.planName, subscription.planId, subscription.amount, subscription.billingInterval, subscription.status], ['Trail Elite', demoPlans.trailElite, 190, 'year', 'Active']);
    assert.deepEqual(await roleIn('mia', trailRunners), [1, demoPlans.trailElite]);
    const plans = await as('mia', 'GET', `/stripe/my-subscriptions/${demoSubscriptions.miaClubMember}/available-plans`);
    assert.deepEqual(plans.body.plans.map((p: any) => [p.name, p.isCurrent]), [['Club Member', false], ['Trail Elite', true]]);
    const trial = await action('leo', demoSubscriptions.leoTrialing, 'update-plan', { newBillingPlanId: demoPlans.proInvestor, billingInterval: 'year' });
    assert.equal(trial.status, 400, 'the same plan by the year is no other plan');
  });
});

describe('changes that fall due settle when read', () => {
  test('a scheduled cancellation past the end of the period ends the subscription and the paid role', async () => {
    setDates(demoSubscriptions.leoCanceling, { current_period_end: ago(60_000) });
    const ended = await byId('leo', demoSubscriptions.leoCanceling);
    assert.deepEqual([ended.status, ended.cancelAtPeriodEnd], ['Canceled', false]);
    assert.deepEqual(await roleIn('leo', trailRunners), [0, undefined]);
    const row = box.sandbox.services.db.prepare('SELECT canceled_at, current_period_end FROM subscriptions WHERE id = ?').get(demoSubscriptions.leoCanceling) as Record<string, string>;
    assert.equal(row.canceled_at, row.current_period_end, 'it ended when the paid period did');
    assert.equal((await action('leo', demoSubscriptions.leoCanceling, 'reactivate')).status, 409);
  });

  test('an ended trial is charged and runs a paid period from its end', async () => {
    const trialEnd = ago(2 * dayMs);
    setDates(demoSubscriptions.leoTrialing, { trial_end: trialEnd, current_period_end: trialEnd });
    const paid = await byId('leo', demoSubscriptions.leoTrialing);
    assert.deepEqual([paid.status, paid.isTrialing], ['Active', false]);
    assert.ok(Date.parse(paid.currentPeriodEnd) > Date.now());
    assert.deepEqual(chargesOf(demoSubscriptions.leoTrialing), [{ amount: 19, paid_at: trialEnd }]);
    await mine('leo');
    assert.deepEqual(chargesOf(demoSubscriptions.leoTrialing), [{ amount: 19, paid_at: trialEnd }], 'charged once');
    assert.deepEqual(await roleIn('leo', marketMinds), [1, demoPlans.proInvestor]);
  });

  test('a canceled trial ends at its end without a charge; staff keep their role', async () => {
    const caleb = await session('caleb');
    const { db, subscriptionDesk } = box.sandbox.services;
    // Caleb, an admin of Trail Runners Club, had subscribed to Trail Elite on a trial before he was made admin.
    const started = new Date(Date.now() - 10 * dayMs).toISOString();
    const trialEnd = ago(3 * dayMs);
    db.prepare(
      `INSERT INTO subscriptions (id, user_id, community_id, billing_plan_id, billing_interval, amount, status, cancel_at_period_end, is_trialing, trial_end, current_period_end, created_at)
       VALUES ('f2000000-0000-4000-8000-000000000100', ?, ?, ?, 'month', 19, 'Active', 1, 1, ?, ?, ?)`,
    ).run(caleb.userId, trailRunners, demoPlans.trailElite, trialEnd, trialEnd, started);
    subscriptionDesk.settleDue();
    const ended = await byId('caleb', 'f2000000-0000-4000-8000-000000000100');
    assert.deepEqual([ended.status, ended.isTrialing], ['Canceled', false]);
    assert.deepEqual(chargesOf(ended.id), []);
    assert.equal((await roleIn('caleb', trailRunners))[0], 2, 'the admin stays admin');
  });
});

describe('my purchases', () => {
  test('Leo\'s download, outside link and refunded product; a refund hands out nothing', async () => {
    const answer = await as('leo', 'GET', '/stripe/my-purchases');
    assert.equal(answer.status, 200);
    const byId = Object.fromEntries(answer.body.purchases.map((p: any) => [p.id, p]));
    assert.deepEqual(answer.body.purchases.map((p: any) => p.id), [demoPurchases.leoCoachingCall, demoPurchases.leoTrainingPlan, demoPurchases.leoSpritePack]);
    const download = byId[demoPurchases.leoTrainingPlan];
    assert.deepEqual([download.productTitle, download.communityName, download.status, download.amount, download.deliveryType], ['12-Week Trail Training Plan', 'Trail Runners Club', 'Completed', 12, 0]);
    assert.match(download.downloadUrl, /\/demo-media\/training-plan\.svg$/);
    const link = byId[demoPurchases.leoCoachingCall];
    assert.deepEqual([link.deliveryType, link.externalUrl, link.amount], [1, 'https://www.example.org/book/coaching-call-with-nora', 29]);
    const refunded = byId[demoPurchases.leoSpritePack];
    assert.deepEqual([refunded.status, refunded.amount, refunded.productTitle, 'downloadUrl' in refunded, 'externalUrl' in refunded], ['Refunded', 12.5, 'Starter Sprite Pack', false, false]);
    assert.ok(!box.sandbox.services.purchases.hasProduct((await session('leo')).userId, demoContent.starterSpritePack), 'a refunded product is not owned');
  });

  test('each buyer sees their own purchases only', async () => {
    const mia = await as('mia', 'GET', '/stripe/my-purchases');
    assert.deepEqual(mia.body.purchases.map((p: any) => [p.id, p.productTitle]), [[demoPurchases.miaCoachingCall, 'Coaching Call with Nora']]);
    assert.deepEqual((await as('sam', 'GET', '/stripe/my-purchases')).body.purchases, []);
    assert.equal((await box.api('GET', '/stripe/my-purchases')).status, 401);
  });
});
