import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoContent, demoPlans, demoPosts } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, caleb: demo.creator, olive: demo.operator, nora: demo.owner, priya: 'priya@nestwick.test', sam: 'sam@nestwick.test' };
type Person = keyof typeof people;
const { as } = demoPeople(() => box, people);
const { marketMinds, pixelForge, trailRunners } = demoCommunities;
const unknownCommunity = 'c0000000-0000-4000-8000-000000000999';
const checkoutAddress = /^https:\/\/checkout\.pay\.localhost:(\d+)\/pay\/(cs_[0-9a-f]{32})$/;

const plan = (communityId: string) => `/stripe/checkout/${communityId}`;
const product = (communityId: string) => `/stripe/checkout/${communityId}/product`;
const content = (communityId: string) => `/stripe/checkout/${communityId}/content`;
const deepDive = { contentType: 'post', contentId: demoPosts.proDeepDive };

async function homeOf(person: Person, communityId: string): Promise<Record<string, any>> {
  const answer = await as(person, 'GET', `/community/${communityId}/home`);
  assert.equal(answer.status, 200, answer.body.message);
  return answer.body.community;
}

/** Starts a checkout and has the payment service report it paid; answers the address the buyer returns to. */
async function buy(person: Person, path: string, body: Record<string, unknown>): Promise<string> {
  const started = await as(person, 'POST', path, body);
  assert.equal(started.status, 200, started.body.message);
  assert.equal(started.body.success, true);
  const [, port, sessionId] = checkoutAddress.exec(started.body.checkoutUrl) ?? [];
  assert.ok(sessionId, started.body.checkoutUrl);
  assert.equal(Number(port), box.sandbox.checkoutStandIn.port, 'the address names the stand-in');
  const completed = await box.api('POST', `/test-control/checkout-sessions/${sessionId}/complete`, { body: {} });
  assert.equal(completed.status, 200, completed.body.message);
  const again = await box.api('POST', `/test-control/checkout-sessions/${sessionId}/complete`, { body: {} });
  assert.equal(again.status, 409, 'a session is paid once');
  return completed.body.successUrl;
}

const homeAddress = (communityId: string, result: string) => `${box.sandbox.services.settings.publicUrl}/app/community/${communityId}?${result}=success`;

describe('refused checkouts', () => {
  const cases: { name: string; person: Person; path: string; body: Record<string, unknown>; status: number }[] = [
    { name: 'a plan of another community', person: 'mia', path: plan(marketMinds), body: { billingPlanId: demoPlans.clubMember, billingInterval: 'month' }, status: 404 },
    { name: 'an unknown plan', person: 'mia', path: plan(marketMinds), body: { billingPlanId: 'f1000000-0000-4000-8000-000000000999', billingInterval: 'month' }, status: 404 },
    { name: 'an unknown community', person: 'mia', path: plan(unknownCommunity), body: { billingPlanId: demoPlans.proInvestor, billingInterval: 'month' }, status: 404 },
    { name: 'a free plan', person: 'mia', path: plan(marketMinds), body: { billingPlanId: demoPlans.marketMindsFree, billingInterval: 'month' }, status: 400 },
    { name: 'a year of a plan without yearly price', person: 'sam', path: plan(pixelForge), body: { billingPlanId: demoPlans.supporter, billingInterval: 'year' }, status: 400 },
    { name: 'an interval that is neither', person: 'mia', path: plan(marketMinds), body: { billingPlanId: demoPlans.proInvestor, billingInterval: 'week' }, status: 400 },
    { name: 'no plan', person: 'mia', path: plan(marketMinds), body: { billingInterval: 'month' }, status: 400 },
    { name: 'the owner', person: 'caleb', path: plan(marketMinds), body: { billingPlanId: demoPlans.proInvestor, billingInterval: 'month' }, status: 400 },
    { name: 'an admin', person: 'caleb', path: plan(trailRunners), body: { billingPlanId: demoPlans.clubMember, billingInterval: 'year' }, status: 400 },
    { name: 'the plan already subscribed', person: 'mia', path: plan(trailRunners), body: { billingPlanId: demoPlans.clubMember, billingInterval: 'year' }, status: 409 },
    { name: 'a product of another community', person: 'mia', path: product(marketMinds), body: { productId: demoContent.trainingPlan }, status: 404 },
    { name: 'a category in place of a product', person: 'priya', path: product(trailRunners), body: { productId: demoContent.trailTechnique }, status: 404 },
    { name: 'a free product', person: 'priya', path: product(trailRunners), body: { productId: demoContent.ridgeCourseMap }, status: 400 },
    { name: 'a product bought before', person: 'mia', path: product(trailRunners), body: { productId: demoContent.coachingCall }, status: 409 },
    { name: 'a product for its owner', person: 'nora', path: product(trailRunners), body: { productId: demoContent.trainingPlan }, status: 400 },
    { name: 'content of another community', person: 'mia', path: content(trailRunners), body: deepDive, status: 404 },
    { name: 'content not for sale', person: 'mia', path: content(marketMinds), body: { contentType: 'post', contentId: demoPosts.weeklyNotes }, status: 404 },
    { name: 'content of an unknown kind', person: 'mia', path: content(marketMinds), body: { contentType: 'course', contentId: demoPosts.proDeepDive }, status: 404 },
    { name: 'content without a kind', person: 'mia', path: content(marketMinds), body: { contentId: demoPosts.proDeepDive }, status: 400 },
    { name: 'content for an admin', person: 'caleb', path: content(marketMinds), body: deepDive, status: 400 },
  ];
  for (const c of cases) {
    test(`${c.name} is ${c.status}`, async () => {
      const answer = await as(c.person, 'POST', c.path, c.body);
      assert.deepEqual([answer.status, answer.body.success], [c.status, false], answer.body.message);
      assert.ok(answer.body.message);
      assert.equal(answer.body.checkoutUrl, undefined);
    });
  }

  test('checkouts need a token', async () => {
    for (const path of [plan(marketMinds), product(trailRunners), content(marketMinds)]) {
      assert.equal((await box.api('POST', path, { body: {} })).status, 401, path);
    }
  });

  test('an unknown session cannot be completed', async () => {
    assert.equal((await box.api('POST', '/test-control/checkout-sessions/cs_unknown/complete', { body: {} })).status, 404);
  });
});

describe('completed checkouts', () => {
  test('a trial subscription makes Mia a paying member on the plan with the trial used', async () => {
    const before = await homeOf('mia', marketMinds);
    assert.deepEqual([before.userRole, before.userHasSubscription, before.userHasUsedTrial, before.userBillingPlanId], [0, false, false, undefined]);
    const started = await as('mia', 'POST', plan(marketMinds), { billingPlanId: demoPlans.proInvestor, billingInterval: 'year' });
    const other = await as('mia', 'POST', plan(marketMinds), { billingPlanId: demoPlans.proInvestor, billingInterval: 'month', referralCode: 'FRIEND-42' });
    assert.notEqual(started.body.checkoutUrl, other.body.checkoutUrl, 'each start is its own session');
    assert.equal(await buy('mia', plan(marketMinds), { billingPlanId: demoPlans.proInvestor, billingInterval: 'year' }), homeAddress(marketMinds, 'checkout'));
    const after = await homeOf('mia', marketMinds);
    assert.deepEqual([after.userRole, after.userHasSubscription, after.userHasUsedTrial, after.userBillingPlanId], [1, true, true, demoPlans.proInvestor]);
    const again = await as('mia', 'POST', plan(marketMinds), { billingPlanId: demoPlans.proInvestor, billingInterval: 'month' });
    assert.equal(again.status, 409);
  });

  test('a visitor who subscribes becomes a member; a plan without trial days leaves the trial unused', async () => {
    assert.equal(await buy('olive', plan(pixelForge), { billingPlanId: demoPlans.supporter, billingInterval: 'month' }), homeAddress(pixelForge, 'checkout'));
    const home = await homeOf('olive', pixelForge);
    assert.deepEqual([home.isMember, home.userRole, home.userBillingPlanId, home.userHasUsedTrial], [true, 1, demoPlans.supporter, false]);
  });

  test('a bought product shows as purchased and hands out its download', async () => {
    const listed = async () => (await homeOf('priya', trailRunners)).digitalProducts.find((p: any) => p.id === demoContent.trainingPlan);
    const before = await listed();
    assert.deepEqual([before.price, before.isPurchased, before.deliveryType, 'downloadUrl' in before], [12, false, 0, false]);
    assert.equal(await buy('priya', product(trailRunners), { productId: demoContent.trainingPlan }), homeAddress(trailRunners, 'product_checkout'));
    const after = await listed();
    assert.equal(after.isPurchased, true);
    assert.match(after.downloadUrl, /\/demo-media\/training-plan\.svg$/);
    assert.equal((await as('priya', 'POST', product(trailRunners), { productId: demoContent.trainingPlan })).status, 409);
    const other = (await homeOf('mia', trailRunners)).digitalProducts.find((p: any) => p.id === demoContent.trainingPlan);
    assert.equal(other.isPurchased, false, 'purchases are per buyer');
  });

  test('the deep dive bought alone opens for its buyer', async () => {
    const listed = async () => (await homeOf('priya', marketMinds)).shopContentItems;
    assert.deepEqual(await listed(), [
      {
        contentType: 'Posts',
        contentTypeValue: 'post',
        contentId: demoPosts.proDeepDive,
        title: 'Pro Deep Dive: Semiconductors',
        description: 'A closer look at the chip cycle.',
        price: 4.99,
        isPurchased: false,
      },
    ]);
    const postPath = `/community/${marketMinds}/posts/${demoPosts.proDeepDive}/view`;
    assert.equal((await as('priya', 'GET', postPath)).status, 403);
    assert.equal(await buy('priya', content(marketMinds), deepDive), homeAddress(marketMinds, 'content_checkout'));
    assert.equal((await listed())[0].isPurchased, true);
    assert.equal((await as('priya', 'GET', postPath)).status, 200);
    const feed = await as('priya', 'GET', `/community/${marketMinds}/posts/feed`);
    assert.equal(feed.body.posts.find((p: any) => p.id === demoPosts.proDeepDive).isLocked, false);
    assert.equal((await as('priya', 'POST', content(marketMinds), deepDive)).status, 409);
  });
});

describe('the Trail Runners shop', () => {
  test('a free download, a $12 product and the outside product Mia bought', async () => {
    const products = (await homeOf('mia', trailRunners)).digitalProducts;
    const byTitle = Object.fromEntries(products.map((p: any) => [p.title, p]));
    assert.deepEqual(Object.keys(byTitle).sort(), ['12-Week Trail Training Plan', 'Coaching Call with Nora', 'Ridge 30K Course Map']);
    const map = byTitle['Ridge 30K Course Map'];
    assert.deepEqual([map.isFree, map.deliveryType, map.isPurchased], [true, 0, false]);
    assert.match(map.downloadUrl, /\/demo-media\/ridge-30k\.svg$/);
    const call = byTitle['Coaching Call with Nora'];
    assert.deepEqual([call.isFree, call.price, call.deliveryType, call.isPurchased, call.externalUrl], [false, 29, 1, true, 'https://www.example.org/book/coaching-call-with-nora']);
    assert.equal((await homeOf('mia', trailRunners)).digitalProductCount, 3);
  });
});
