import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoPlans, demoReferralCode } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as, session } = demoPeople(() => box, {
  mia: 'member@nestwick.test',
  sam: 'sam@nestwick.test',
  priya: 'priya@nestwick.test',
  nora: 'nora@nestwick.test',
  leo: 'leo@nestwick.test',
});
const { marketMinds, pixelForge, trailRunners } = demoCommunities;
const unknownCommunity = 'c0000000-0000-4000-8000-00000000dead';
const affiliate = (communityId: string, part: string) => `/affiliate/${communityId}/${part}`;

async function register(extra: Record<string, unknown>): Promise<{ token: string; userId: string }> {
  const email = `referred-${Math.random().toString(36).slice(2)}@example.test`;
  const answer = await box.api('POST', '/auth/register', { body: { email, password: 'Referred-pass-1', firstName: 'Rae', lastName: 'Ford', ...extra } });
  assert.equal(answer.status, 201, answer.body.message);
  return { token: answer.body.token, userId: answer.body.user.id };
}

describe('e-mail preferences', () => {
  test('both switches start on, a change is kept as opt-outs, and turning one on again removes it', async () => {
    const path = `/community/${marketMinds}/email-preferences`;
    assert.deepEqual((await as('priya', 'GET', path)).body, { success: true, postEmailsEnabled: true, eventEmailsEnabled: true });
    assert.equal((await as('priya', 'PUT', path, { postEmailsEnabled: false, eventEmailsEnabled: true })).status, 200);
    assert.deepEqual((await as('priya', 'GET', path)).body, { success: true, postEmailsEnabled: false, eventEmailsEnabled: true });
    const rows = box.sandbox.services.db
      .prepare('SELECT content_type FROM email_opt_outs WHERE user_id = ? AND community_id = ?')
      .all((await session('priya')).userId, marketMinds);
    assert.deepEqual(rows, [{ content_type: 'posts' }]);
    await as('priya', 'PUT', path, { postEmailsEnabled: true, eventEmailsEnabled: true });
    assert.deepEqual((await as('priya', 'GET', path)).body, { success: true, postEmailsEnabled: true, eventEmailsEnabled: true });
  });

  test("an e-mail's unsubscribe link turns the switch off", async () => {
    const link = await box.api('POST', '/test-control/unsubscribe-link', { body: { email: 'leo@nestwick.test', communitySlug: 'market-minds', contentType: 'events' } });
    assert.equal((await box.api('POST', `/email/unsubscribe?token=${encodeURIComponent(link.body.token)}`)).status, 200);
    const answer = await as('leo', 'GET', `/community/${marketMinds}/email-preferences`);
    assert.deepEqual([answer.body.postEmailsEnabled, answer.body.eventEmailsEnabled], [true, false]);
  });

  test('non-members get 403, unknown communities 404, and half or wrong bodies 400 without change', async () => {
    assert.equal((await as('nora', 'GET', `/community/${marketMinds}/email-preferences`)).status, 403);
    assert.equal((await as('nora', 'PUT', `/community/${marketMinds}/email-preferences`, { postEmailsEnabled: false, eventEmailsEnabled: false })).status, 403);
    assert.equal((await as('nora', 'GET', `/community/${unknownCommunity}/email-preferences`)).status, 404);
    for (const body of [{ postEmailsEnabled: false }, { postEmailsEnabled: 'no', eventEmailsEnabled: true }, {}]) {
      assert.equal((await as('sam', 'PUT', `/community/${marketMinds}/email-preferences`, body)).status, 400, JSON.stringify(body));
    }
    assert.deepEqual((await as('sam', 'GET', `/community/${marketMinds}/email-preferences`)).body.postEmailsEnabled, true);
  });
});

describe('affiliate program', () => {
  test("Mia's link carries her code on the community's public page, and stays the same", async () => {
    const first = await as('mia', 'GET', affiliate(marketMinds, 'my-link'));
    assert.deepEqual(first.body, {
      success: true,
      referralCode: demoReferralCode,
      referralLink: `${box.sandbox.services.settings.publicUrl}/c/market-minds?ref=${demoReferralCode}`,
    });
    assert.deepEqual((await as('mia', 'GET', affiliate(marketMinds, 'my-link'))).body, first.body);
  });

  test("Mia's statistics and commission history", async () => {
    const stats = (await as('mia', 'GET', affiliate(marketMinds, 'my-stats'))).body;
    assert.deepEqual(stats, { success: true, stats: { referralCount: 5, conversionCount: 2, availableEarnings: 38, totalEarnings: 45.6 } });
    const commissions = (await as('mia', 'GET', affiliate(marketMinds, 'my-commissions'))).body.commissions as Record<string, any>[];
    assert.deepEqual(
      commissions.map((c) => [c.referredMemberName, c.paymentAmount, c.commissionPercent, c.commissionAmount, c.status]),
      [
        ['Sam Lee', 19, 20, 3.8, 'pending'],
        ['Leo Park', 19, 20, 3.8, 'rejected'],
        ['Leo Park', 190, 20, 38, 'available'],
        ['Sam Lee', 19, 20, 3.8, 'paid'],
      ],
    );
    assert.ok(commissions.every((c) => typeof c.earnedAt === 'string' && c.id));
  });

  test('a program that is off answers success false with its message on every route', async () => {
    for (const [method, part, body] of [['GET', 'my-link'], ['GET', 'my-stats'], ['GET', 'my-commissions'], ['POST', 'request-payout', { amount: 1 }]] as const) {
      const answer = await as('mia', method, affiliate(trailRunners, part), body);
      assert.deepEqual([answer.status, answer.body], [200, { success: false, message: 'The referral program is not enabled for this community' }], part);
    }
  });

  test('only members have codes: others 403, unknown communities 404', async () => {
    assert.equal((await as('nora', 'GET', affiliate(marketMinds, 'my-link'))).status, 403);
    assert.equal((await as('nora', 'POST', affiliate(marketMinds, 'request-payout'), { amount: 1 })).status, 403);
    assert.equal((await as('nora', 'GET', affiliate(unknownCommunity, 'my-link'))).status, 404);
    assert.equal((await as('nora', 'GET', affiliate('not-an-id', 'my-stats'))).status, 404);
  });

  test('payouts: more than 0 and at most what is available; a request waits as requested and leaves the available sum', async () => {
    for (const amount of [0, -5, 38.01, '10', null, 10.001]) {
      const answer = await as('mia', 'POST', affiliate(marketMinds, 'request-payout'), { amount });
      assert.deepEqual([answer.status, answer.body.success], [400, false], String(amount));
    }
    assert.equal((await as('mia', 'GET', affiliate(marketMinds, 'my-stats'))).body.stats.availableEarnings, 38);
    const first = await as('mia', 'POST', affiliate(marketMinds, 'request-payout'), { amount: 12.5 });
    assert.deepEqual([first.status, first.body.success], [200, true]);
    const after = (await as('mia', 'GET', affiliate(marketMinds, 'my-stats'))).body.stats;
    assert.deepEqual([after.availableEarnings, after.totalEarnings], [25.5, 45.6]);
    assert.equal((await as('mia', 'POST', affiliate(marketMinds, 'request-payout'), { amount: 25.51 })).status, 400);
    assert.equal((await as('mia', 'POST', affiliate(marketMinds, 'request-payout'), { amount: 25.5 })).status, 200);
    assert.equal((await as('mia', 'GET', affiliate(marketMinds, 'my-stats'))).body.stats.availableEarnings, 0);
    const payouts = box.sandbox.services.db.prepare("SELECT amount, status FROM affiliate_payouts WHERE user_id = ? AND status = 'requested' ORDER BY requested_at, amount").all((await session('mia')).userId);
    assert.deepEqual(payouts, [{ amount: 12.5, status: 'requested' }, { amount: 25.5, status: 'requested' }]);
  });

  test('a join with a code is a referral; a paid checkout is a conversion with a commission at the percent; a trial or a self-referral earns nothing', async () => {
    const db = box.sandbox.services.db;
    db.prepare('UPDATE communities SET affiliate_enabled = 1, affiliate_commission_percent = 15 WHERE id = ?').run(pixelForge);
    const samCode = (await as('sam', 'GET', affiliate(pixelForge, 'my-link'))).body.referralCode as string;
    assert.match(samCode, /^[A-Z2-9]{8}$/);
    assert.notEqual(samCode, (await as('leo', 'GET', affiliate(pixelForge, 'my-link'))).body.referralCode);
    const stats = async () => (await as('sam', 'GET', affiliate(pixelForge, 'my-stats'))).body.stats;
    const before = await stats();

    const joiner = await register({});
    assert.equal((await box.api('POST', `/community/${pixelForge}/join?ref_code=${samCode}`, { token: joiner.token })).status, 200);
    const registered = await register({ communitySlug: 'pixel-forge', referralCode: samCode });
    assert.equal((await stats()).referralCount, before.referralCount + 2);

    const checkout = await box.api('POST', `/stripe/checkout/${pixelForge}`, { token: registered.token, body: { billingPlanId: demoPlans.supporter, billingInterval: 'month' } });
    assert.equal(checkout.status, 200, checkout.body.message);
    const sessionId = /\/pay\/(cs_[0-9a-f]{32})$/.exec(checkout.body.checkoutUrl)![1]!;
    assert.equal(box.sandbox.services.checkout.complete(sessionId).kind, 'done');
    const after = await stats();
    assert.deepEqual([after.conversionCount, after.totalEarnings, after.availableEarnings], [before.conversionCount + 1, before.totalEarnings + 0.75, before.availableEarnings]);
    const newest = (await as('sam', 'GET', affiliate(pixelForge, 'my-commissions'))).body.commissions[0];
    assert.deepEqual([newest.referredMemberName, newest.paymentAmount, newest.commissionPercent, newest.commissionAmount, newest.status], ['Rae Ford', 5, 15, 0.75, 'pending']);

    // Sam's own checkout with his own code earns him nothing.
    const own = await box.api('POST', `/stripe/checkout/${pixelForge}`, {
      token: (await session('sam')).token,
      body: { billingPlanId: demoPlans.supporter, billingInterval: 'month', referralCode: samCode },
    });
    assert.equal(own.status, 200, own.body.message);
    box.sandbox.services.checkout.complete(/\/pay\/(cs_[0-9a-f]{32})$/.exec(own.body.checkoutUrl)![1]!);
    assert.deepEqual(await stats(), after);

    // A trial takes no money yet: Market Minds' Pro Investor starts with seven free days.
    const trialist = await register({ communitySlug: 'market-minds', referralCode: demoReferralCode });
    const trial = await box.api('POST', `/stripe/checkout/${marketMinds}`, { token: trialist.token, body: { billingPlanId: demoPlans.proInvestor, billingInterval: 'month' } });
    box.sandbox.services.checkout.complete(/\/pay\/(cs_[0-9a-f]{32})$/.exec(trial.body.checkoutUrl)![1]!);
    const mia = (await as('mia', 'GET', affiliate(marketMinds, 'my-stats'))).body.stats;
    assert.deepEqual([mia.referralCount, mia.conversionCount], [6, 2]);
  });
});
