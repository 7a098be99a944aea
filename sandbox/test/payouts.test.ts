import assert from 'node:assert/strict';
import { randomUUID, X509Certificate } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import Database from 'better-sqlite3';
import { openDatabase } from '../src/db/database.js';
import { migrations } from '../src/db/migrations.js';
import { request } from 'node:https';
import { after, before, describe, test } from 'node:test';
import { createCommunity } from '../src/communities/community-creation.js';
import {
  demoCommunities,
  demoCourses,
  demoDisputes,
  demoPayoutAccounts,
  demoPlans,
  demoSubscriptions,
} from '../src/db/demo-ids.js';
import { connectHost } from '../src/payouts/payout-onboarding.js';
import { buildRouter } from '../src/sandbox-server.js';
import { standInClient } from './support/checkout-stand-in-client.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { caleb: demo.creator, mia: demo.member, sam: 'sam@nestwick.test', nora: demo.owner, leo: 'leo@nestwick.test' };
const { as, session } = demoPeople(() => box, people);
const standIn = standInClient(() => box);
const { marketMinds, pixelForge, trailRunners } = demoCommunities;
const desktopOrigin = 'nestwick-app://nestwick.localhost';

const db = () => box.sandbox.services.db;
const control = (method: string, path: string, body?: unknown) => box.api(method, `/test-control${path}`, body === undefined ? {} : { body });
const connectOrigin = () => `https://${connectHost}:${box.sandbox.checkoutStandIn.port}`;
/** A request to the onboarding pages as the browser sends it, to the connect host. */
const onboardingPage = (method: string, path: string, headers: Record<string, string> = {}) =>
  standIn(method, path, { host: `${connectHost}:${box.sandbox.checkoutStandIn.port}`, ...headers });
const ownOrigin = () => ({ origin: connectOrigin() });

function membership(userId: string, communityId: string): Record<string, any> {
  return db().prepare('SELECT * FROM memberships WHERE user_id = ? AND community_id = ?').get(userId, communityId) as Record<string, any>;
}
const subscription = (id: string) => db().prepare('SELECT * FROM subscriptions WHERE id = ?').get(id) as Record<string, any>;
const chargesOf = (subscriptionId: string) =>
  db().prepare("SELECT * FROM payments WHERE subscription_id = ? AND status = 'Paid' ORDER BY paid_at").all(subscriptionId) as Record<string, any>[];

async function startOnboarding(communityId: string, origin?: string): Promise<{ url: string; token: string }> {
  const { token } = await session('caleb');
  const answer = await box.api('POST', `/stripe/connect/onboarding/${communityId}`, {
    token,
    body: { returnUrl: 'https://evil.example/steal' },
    headers: origin ? { origin } : {},
  });
  assert.equal(answer.status, 200, answer.body.message);
  assert.equal(answer.body.success, true);
  const url: string = answer.body.onboardingUrl;
  const match = /^https:\/\/connect\.pay\.localhost:(\d+)\/onboarding\/([A-Za-z0-9_-]{43})$/.exec(url);
  assert.ok(match, url);
  assert.equal(Number(match[1]), box.sandbox.checkoutStandIn.port);
  return { url, token: match[2]! };
}

const statusOf = async (communityId: string) => {
  const answer = await as('caleb', 'GET', `/stripe/connect/status/${communityId}`);
  assert.equal(answer.status, 200, answer.body.message);
  return answer.body.status;
};

describe('rights', () => {
  const reads = (communityId: string) => [
    ['GET', `/stripe/connect/status/${communityId}`],
    ['POST', `/stripe/connect/onboarding/${communityId}`],
    ['GET', `/stripe/payments/${communityId}/stats`],
    ['GET', `/stripe/payments/${communityId}/subscriptions`],
    ['GET', `/community/${communityId}/disputes`],
    ['GET', `/community/${communityId}/disputes/${demoDisputes.needsResponse}`],
  ];

  test('a member who administers nothing gets 403 on every operation, reads included; nobody signed in gets 401', async () => {
    for (const [method, path] of reads(marketMinds)) {
      assert.equal((await as('sam', method!, path!, method === 'POST' ? {} : undefined)).status, 403, `${method} ${path}`);
      assert.equal((await as('mia', method!, path!, method === 'POST' ? {} : undefined)).status, 403, `${method} ${path}`);
      assert.equal((await box.api(method!, path!)).status, 401, `${method} ${path}`);
    }
    assert.equal((db().prepare('SELECT COUNT(*) AS n FROM payout_onboarding_links').get() as { n: number }).n, 0, 'refused starts made no link');
  });

  test('an unknown community is 404; a dispute of another community is as unknown as none', async () => {
    const unknown = randomUUID();
    for (const [method, path] of reads(unknown)) assert.equal((await as('caleb', method!, path!, method === 'POST' ? {} : undefined)).status, 404, path);
    // Caleb owns Pixel Forge too: Market Minds' dispute is still not found there.
    const foreign = await as('caleb', 'GET', `/community/${pixelForge}/disputes/${demoDisputes.needsResponse}`);
    assert.equal(foreign.status, 404);
    assert.equal(foreign.body.message, 'Dispute not found');
    assert.equal((await as('caleb', 'GET', `/community/${marketMinds}/disputes/${randomUUID()}`)).status, 404);
    assert.equal((await as('caleb', 'GET', `/community/${marketMinds}/disputes/not-an-id`)).status, 404);
  });

  test('an admin who does not own the community may read and start onboarding (Caleb on Trail Runners)', async () => {
    assert.equal((await as('caleb', 'GET', `/community/${trailRunners}/disputes`)).status, 200);
    assert.equal((await as('nora', 'GET', `/stripe/payments/${trailRunners}/stats`)).status, 200);
  });
});

describe('payout account and onboarding', () => {
  test('the demo accounts: Market Minds complete, Trail Runners unfinished, Pixel Forge not connected', async () => {
    assert.deepEqual(await statusOf(marketMinds), {
      isConnected: true,
      onboardingComplete: true,
      accountId: demoPayoutAccounts.marketMinds,
      chargesEnabled: true,
      payoutsEnabled: true,
    });
    assert.deepEqual(await statusOf(trailRunners), {
      isConnected: true,
      onboardingComplete: false,
      accountId: demoPayoutAccounts.trailRunners,
      chargesEnabled: false,
      payoutsEnabled: false,
    });
    assert.deepEqual(await statusOf(pixelForge), { isConnected: false, onboardingComplete: false, chargesEnabled: false, payoutsEnabled: false });
  });

  test('onboarding from a page of this machine: the account is made, the page offers three choices, Complete leads back to that origin once', async () => {
    const { url, token } = await startOnboarding(pixelForge, 'http://localhost:4200');
    const created = await statusOf(pixelForge);
    assert.equal(created.isConnected, true);
    assert.equal(created.onboardingComplete, false);
    assert.match(created.accountId, /^acct_test_[0-9a-f]{16}$/);

    const page = await onboardingPage('GET', new URL(url).pathname);
    assert.equal(page.status, 200);
    assert.match(page.body, /Pixel Forge/);
    assert.match(page.body, new RegExp(created.accountId));
    for (const [choice, label] of [['complete', 'Complete'], ['pending', 'Complete with verification pending'], ['expire', 'Expire']]) {
      assert.ok(page.body.includes(`<form method="post" action="/onboarding/${token}/${choice}"><button type="submit"`), choice);
      assert.ok(page.body.includes(`>${label}</button>`), label);
    }
    assert.match(String(page.headers['content-security-policy']), /form-action 'self' http:\/\/localhost:4200;/);
    assert.match(String(page.headers['content-security-policy']), /default-src 'none'/);
    assert.doesNotMatch(page.body, /<script/);

    const foreign = await onboardingPage('POST', `/onboarding/${token}/complete`, { origin: 'https://evil.example' });
    assert.equal(foreign.status, 403);
    assert.equal((await statusOf(pixelForge)).onboardingComplete, false, 'a foreign form changed nothing');
    assert.equal((await onboardingPage('GET', `/onboarding/${token}/complete`)).status, 405);
    assert.equal((await onboardingPage('POST', `/onboarding/${token}/approve`, ownOrigin())).status, 404);

    const done = await onboardingPage('POST', `/onboarding/${token}/complete`, ownOrigin());
    assert.equal(done.status, 303);
    assert.equal(done.headers.location, 'http://localhost:4200/app/admin/payments?stripe_return=true');
    assert.deepEqual(await statusOf(pixelForge), { ...created, onboardingComplete: true, chargesEnabled: true, payoutsEnabled: true });

    // One use only: the page and every choice now show the used-link page and change nothing.
    const again = await onboardingPage('GET', `/onboarding/${token}`);
    assert.equal(again.status, 410);
    assert.match(again.body, /already used/);
    const expireAfter = await onboardingPage('POST', `/onboarding/${token}/expire`, ownOrigin());
    assert.equal(expireAfter.status, 410);
    assert.equal((await statusOf(pixelForge)).chargesEnabled, true);
    assert.equal((await onboardingPage('GET', `/onboarding/${'x'.repeat(43)}`)).status, 404);
  });

  test('a second start keeps the account; verification pending from the desktop app leads to a page with the app link', async () => {
    const before = await statusOf(pixelForge);
    const { token } = await startOnboarding(pixelForge, desktopOrigin);
    assert.equal((await statusOf(pixelForge)).accountId, before.accountId, 'the account is not replaced');
    const page = await onboardingPage('GET', `/onboarding/${token}`);
    assert.match(String(page.headers['content-security-policy']), /form-action 'self';/);
    const pending = await onboardingPage('POST', `/onboarding/${token}/pending`, ownOrigin());
    assert.equal(pending.status, 200);
    assert.ok(pending.body.includes('href="nestwick://app/admin/payments?stripe_return=true"'), pending.body);
    assert.deepEqual(await statusOf(pixelForge), { ...before, onboardingComplete: true, chargesEnabled: false, payoutsEnabled: false });
  });

  test('Expire leads back with stripe_refresh and changes nothing; without a known origin the public address is used, never the body', async () => {
    const before = await statusOf(trailRunners);
    const { token } = await startOnboarding(trailRunners, 'https://evil.example');
    const expired = await onboardingPage('POST', `/onboarding/${token}/expire`, ownOrigin());
    assert.equal(expired.status, 303);
    assert.equal(expired.headers.location, `${box.sandbox.services.settings.publicUrl}/app/admin/payments?stripe_refresh=true`);
    assert.deepEqual(await statusOf(trailRunners), before);

    const desktop = await startOnboarding(trailRunners, desktopOrigin);
    const page = await onboardingPage('POST', `/onboarding/${desktop.token}/expire`);
    assert.equal(page.status, 200);
    assert.ok(page.body.includes('href="nestwick://app/admin/payments?stripe_refresh=true"'));
  });

  test('the stand-in certificate names the onboarding host, so a browser that trusts it reaches the page by name', async () => {
    const certificate = readFileSync(box.sandbox.checkoutStandIn.certFile);
    assert.match(new X509Certificate(certificate).subjectAltName ?? '', /DNS:connect\.pay\.localhost/);
    const status = await new Promise<number>((resolve, reject) => {
      const req = request(
        { host: '127.0.0.1', port: box.sandbox.checkoutStandIn.port, path: '/onboarding/unknown', servername: connectHost, ca: certificate, headers: { host: `${connectHost}:${box.sandbox.checkoutStandIn.port}` } },
        (res) => {
          res.resume();
          resolve(res.statusCode ?? 0);
        },
      );
      req.on('error', reject);
      req.end();
    });
    assert.equal(status, 404);
  });

  test('a link runs out after 30 minutes', async () => {
    const { token } = await startOnboarding(trailRunners, 'http://127.0.0.1:5080');
    const link = db().prepare('SELECT * FROM payout_onboarding_links ORDER BY created_at DESC LIMIT 1').get() as Record<string, any>;
    assert.equal(Date.parse(link.expires_at) - Date.parse(link.created_at), 30 * 60_000);
    assert.notEqual(link.token_hash, token, 'only the hash is stored');
    db().prepare('UPDATE payout_onboarding_links SET expires_at = ? WHERE token_hash = ?').run(new Date(Date.now() - 1000).toISOString(), link.token_hash);
    const page = await onboardingPage('GET', `/onboarding/${token}`);
    assert.equal(page.status, 410);
    assert.match(page.body, /expired/);
    assert.equal((await onboardingPage('POST', `/onboarding/${token}/complete`, ownOrigin())).status, 410);
    assert.equal((await statusOf(trailRunners)).onboardingComplete, false);
  });

  test('the test control reads and sets an account', async () => {
    const read = await control('GET', `/payout-accounts/${marketMinds}`);
    assert.equal(read.status, 200);
    assert.equal(read.body.account.account_id, demoPayoutAccounts.marketMinds);
    assert.equal(read.body.onboardingOrigin, connectOrigin());
    const community = createCommunity(db(), box.sandbox.services.communities, (await session('caleb')).userId, {
      name: 'Payout Fixture',
      description: 'x'.repeat(100),
      category: 'Business',
    });
    const set = await control('PUT', `/payout-accounts/${community}`, { onboardingComplete: true, chargesEnabled: true, payoutsEnabled: false });
    assert.deepEqual({ ...set.body.status, accountId: undefined }, { isConnected: true, onboardingComplete: true, accountId: undefined, chargesEnabled: true, payoutsEnabled: false });
    assert.equal((await control('PUT', `/payout-accounts/${community}`, { connected: false })).body.status.isConnected, false);
    assert.equal((await control('GET', `/payout-accounts/${randomUUID()}`)).status, 404);
  });
});

describe('payment figures', () => {
  test('Market Minds: the stats agree with the dashboard; trials count as active subscriptions but not as MRR', async () => {
    const stats = (await as('caleb', 'GET', `/stripe/payments/${marketMinds}/stats`)).body.stats;
    const dashboard = (await as('caleb', 'GET', `/community/${marketMinds}/dashboard`)).body.dashboard;
    assert.equal(stats.mrrEstimate, 247, 'thirteen paying Pro Investor monthly');
    assert.equal(stats.mrrEstimate, dashboard.mrr);
    assert.equal(stats.totalRevenue, dashboard.totalRevenue);
    assert.equal(stats.revenueThisMonth, dashboard.revenueThisMonth);
    // Sam, the twelve paying history subscribers (one of them cancelling) and Leo in his trial; not the past-due one.
    assert.equal(stats.activeSubscriptions, 14);
    assert.deepEqual([dashboard.openDisputes, dashboard.totalDisputes], [4, 8]);
  });

  test('Market Minds subscriptions: paged, newest first, every stored status', async () => {
    const first = await as('caleb', 'GET', `/stripe/payments/${marketMinds}/subscriptions`);
    assert.equal(first.status, 200);
    assert.equal(first.body.totalCount, 16);
    assert.equal(first.body.subscriptions.length, 10, 'ten by default');
    const second = (await as('caleb', 'GET', `/stripe/payments/${marketMinds}/subscriptions?page=2&pageSize=10`)).body;
    assert.equal(second.subscriptions.length, 6);
    const all = (await as('caleb', 'GET', `/stripe/payments/${marketMinds}/subscriptions?pageSize=100`)).body.subscriptions as Record<string, any>[];
    assert.deepEqual(all, [...first.body.subscriptions, ...second.subscriptions]);
    const created = all.map((row) => row.createdAt);
    assert.deepEqual(created, [...created].sort().reverse());
    assert.deepEqual([...new Set(all.map((row) => row.status))].sort(), ['Active', 'Canceled', 'PastDue']);
    const sam = all.find((row) => row.memberEmail === 'sam@nestwick.test');
    assert.deepEqual(Object.keys(sam!).sort(), ['amount', 'billingInterval', 'createdAt', 'memberEmail', 'memberName', 'planName', 'status']);
    assert.deepEqual([sam!.memberName, sam!.planName, sam!.amount, sam!.billingInterval, sam!.status], ['Sam Lee', 'Pro Investor', 19, 'month', 'Active']);
    const leo = all.find((row) => row.memberEmail === 'leo@nestwick.test');
    assert.equal(leo!.status, 'Active', 'a trial is shown as active');
    for (const bad of ['page=0', 'pageSize=0', 'pageSize=101', 'page=abc', 'pageSize=2.5']) {
      assert.equal((await as('caleb', 'GET', `/stripe/payments/${marketMinds}/subscriptions?${bad}`)).status, 400, bad);
    }
  });

  test('a community of its own: yearly at a twelfth, trials and past due out of MRR, refunds left out of revenue', async () => {
    const services = box.sandbox.services;
    const owner = (await session('caleb')).userId;
    const community = createCommunity(services.db, services.communities, owner, { name: 'Figures Fixture', description: 'x'.repeat(100), category: 'Business' });
    const plan = randomUUID();
    services.db
      .prepare(
        `INSERT INTO billing_plans (id, community_id, name, is_free, price_monthly, price_yearly, trial_days, features, sort_order, is_active)
         VALUES (?, ?, 'Gold', 0, 10, 120, 0, '[]', 1, 1)`,
      )
      .run(plan, community);
    const users = services.db.prepare("SELECT id FROM users WHERE email LIKE 'history-%' ORDER BY email LIMIT 4").all() as { id: string }[];
    const now = new Date();
    const lastMonth = new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth() - 1, 15)).toISOString();
    const soon = new Date(Date.now() + 20 * 86_400_000).toISOString();
    const subscribe = (userId: string, interval: 'month' | 'year', amount: number, extra: Record<string, unknown> = {}) =>
      services.subscriptions.insert({ userId, communityId: community, planId: plan, interval, amount, trialEnd: null, currentPeriodEnd: soon, createdAt: lastMonth, ...extra });
    const yearly = subscribe(users[0]!.id, 'year', 120);
    const monthly = subscribe(users[1]!.id, 'month', 10);
    subscribe(users[2]!.id, 'month', 10, { trialEnd: soon });
    subscribe(users[3]!.id, 'month', 10, { status: 'PastDue' });
    services.payments.record({ userId: users[0]!.id, communityId: community, kind: 'subscription', amount: 120, subscriptionId: yearly.id, paidAt: lastMonth });
    services.payments.record({ userId: users[1]!.id, communityId: community, kind: 'subscription', amount: 10, subscriptionId: monthly.id, paidAt: lastMonth });
    services.payments.record({ userId: users[1]!.id, communityId: community, kind: 'subscription', amount: 10, subscriptionId: monthly.id });
    const refunded = services.payments.record({ userId: users[1]!.id, communityId: community, kind: 'subscription', amount: 10, subscriptionId: monthly.id });
    assert.equal((await control('POST', `/payments/${refunded}/refund`)).status, 200);
    assert.equal((await control('POST', `/payments/${refunded}/refund`)).status, 409);

    const stats = (await as('caleb', 'GET', `/stripe/payments/${community}/stats`)).body.stats;
    assert.deepEqual(stats, { totalRevenue: 140, revenueThisMonth: 10, mrrEstimate: 20, activeSubscriptions: 3 });
    const dashboard = (await as('caleb', 'GET', `/community/${community}/dashboard`)).body.dashboard;
    assert.deepEqual([dashboard.mrr, dashboard.totalRevenue, dashboard.revenueThisMonth], [20, 140, 10]);
    const list = (await as('caleb', 'GET', `/stripe/payments/${community}/subscriptions`)).body;
    assert.equal(list.totalCount, 4);
    assert.deepEqual(list.subscriptions.map((row: any) => row.billingInterval).sort(), ['month', 'month', 'month', 'year']);

    // New charges get their ids at the payment service; so did every earlier one (the migration).
    const ids = services.db.prepare('SELECT stripe_charge_id AS ch, stripe_payment_intent_id AS pi FROM payments').all() as { ch: string; pi: string }[];
    assert.ok(ids.length > 50);
    assert.ok(ids.every((row) => /^ch_test_[0-9a-f]{24}$/.test(row.ch) && /^pi_test_[0-9a-f]{24}$/.test(row.pi)));
    assert.equal(new Set(ids.map((row) => row.ch)).size, ids.length);
  });
});

describe('disputes', () => {
  const list = async (query = '') => {
    const answer = await as('caleb', 'GET', `/community/${marketMinds}/disputes${query}`);
    assert.equal(answer.status, 200, answer.body.message);
    return answer.body;
  };

  test('Market Minds: every status, four open, newest first, with the member when the charge can be traced', async () => {
    const all = await list();
    assert.deepEqual([all.openCount, all.totalCount, all.disputes.length], [4, 8, 8]);
    assert.deepEqual(
      [...all.disputes.map((d: any) => d.status)].sort(),
      ['ChargeRefunded', 'Lost', 'NeedsResponse', 'UnderReview', 'WarningClosed', 'WarningNeedsResponse', 'WarningUnderReview', 'Won'],
    );
    const created = all.disputes.map((d: any) => d.createdAt);
    assert.deepEqual(created, [...created].sort().reverse());
    for (const dispute of all.disputes) {
      assert.equal(dispute.isOpen, ['NeedsResponse', 'UnderReview', 'WarningNeedsResponse', 'WarningUnderReview'].includes(dispute.status), dispute.status);
      assert.match(dispute.stripeDisputeId, /^du_test_/);
      assert.match(dispute.stripeChargeId, /^ch_test_/);
    }
    const untraced = all.disputes.find((d: any) => d.id === demoDisputes.warningUnderReview);
    assert.equal(untraced.currency, 'EUR');
    for (const field of ['memberName', 'memberEmail', 'memberProfileImageUrl', 'planName', 'communityMemberId', 'stripePaymentIntentId']) assert.ok(!(field in untraced), field);
    const won = all.disputes.find((d: any) => d.id === demoDisputes.won);
    assert.deepEqual([won.memberName, won.memberEmail, won.planName, won.isOpen, 'currency' in won], ['Sam Lee', 'sam@nestwick.test', 'Pro Investor', false, false]);
    assert.equal(won.communityMemberId, membership((await session('sam')).userId, marketMinds).id);
    assert.ok(won.resolvedAt && !('evidenceDueBy' in won));
    const open = all.disputes.find((d: any) => d.id === demoDisputes.needsResponse);
    assert.ok(open.evidenceDueBy > new Date().toISOString() && !('resolvedAt' in open));
    assert.match(open.stripePaymentIntentId, /^pi_test_/);

    const detail = await as('caleb', 'GET', `/community/${marketMinds}/disputes/${demoDisputes.won}`);
    assert.equal(detail.status, 200);
    assert.deepEqual(detail.body.dispute, won);
  });

  test('the open filter, paging and the counts beside them', async () => {
    const open = await list('?openOnly=true');
    assert.deepEqual([open.openCount, open.totalCount, open.disputes.length], [4, 8, 4]);
    assert.ok(open.disputes.every((d: any) => d.isOpen));
    assert.equal((await list('?openOnly=false')).disputes.length, 8);
    const all = (await list()).disputes.map((d: any) => d.id);
    const second = await list('?page=2&pageSize=3');
    assert.deepEqual(second.disputes.map((d: any) => d.id), all.slice(3, 6));
    assert.deepEqual([second.openCount, second.totalCount], [4, 8]);
    assert.equal((await list('?page=3&pageSize=3&openOnly=true')).disputes.length, 0);
    for (const bad of ['openOnly=yes', 'openOnly=TRUE', 'page=0', 'pageSize=101', 'pageSize=-1']) {
      assert.equal((await as('caleb', 'GET', `/community/${marketMinds}/disputes?${bad}`)).status, 400, bad);
    }
    const empty = await as('caleb', 'GET', `/community/${pixelForge}/disputes`);
    assert.deepEqual([empty.body.disputes, empty.body.openCount, empty.body.totalCount], [[], 0, 0]);
  });
});

describe('dispute effects on paid access', () => {
  const paidCourse = `/community/${trailRunners}/content-access/course/${demoCourses.firstUltraPlan}`;
  const miaCanOpen = async () => (await as('mia', 'GET', paidCourse)).body.hasAccess as boolean;
  const openDispute = async (paymentId: string, body: Record<string, unknown> = {}) => {
    const answer = await control('POST', `/payments/${paymentId}/dispute`, body);
    assert.equal(answer.status, 201, answer.body.message);
    return answer.body.dispute;
  };
  const close = async (disputeId: string, status: string) => {
    const answer = await control('POST', `/disputes/${disputeId}/status`, { status });
    assert.equal(answer.status, 200, answer.body.message);
    return answer.body.dispute;
  };

  test('a dispute on a subscription charge pauses it and revokes access; moving to under review keeps it so; Won restores both', async () => {
    const mia = (await session('mia')).userId;
    assert.equal(await miaCanOpen(), true);
    const payment = chargesOf(demoSubscriptions.miaClubMember)[0]!;
    const before = (await as('caleb', 'GET', `/stripe/payments/${trailRunners}/stats`)).body.stats;
    const dispute = await openDispute(payment.stripe_charge_id);
    assert.deepEqual([dispute.status, dispute.isOpen, dispute.amount, dispute.stripeChargeId, dispute.memberEmail], ['NeedsResponse', true, payment.amount, payment.stripe_charge_id, demo.member]);
    const due = Date.parse(dispute.evidenceDueBy) - Date.parse(dispute.createdAt);
    assert.equal(due, 7 * 86_400_000);
    assert.deepEqual([membership(mia, trailRunners).role, membership(mia, trailRunners).billing_plan_id], [0, null]);
    assert.ok(subscription(demoSubscriptions.miaClubMember).paused_at);
    assert.equal(await miaCanOpen(), false);
    const during = (await as('caleb', 'GET', `/stripe/payments/${trailRunners}/stats`)).body.stats;
    assert.deepEqual([during.activeSubscriptions, during.mrrEstimate], [before.activeSubscriptions - 1, before.mrrEstimate - 9]);
    assert.equal((await control('POST', `/subscriptions/${demoSubscriptions.miaClubMember}/renew`)).status, 409, 'a held subscription does not renew');

    const listed = (await as('caleb', 'GET', `/community/${trailRunners}/disputes?openOnly=true`)).body;
    assert.deepEqual([listed.openCount, listed.disputes[0].id, listed.disputes[0].planName], [1, dispute.id, 'Club Member']);
    assert.equal((await as('caleb', 'GET', `/community/${trailRunners}/dashboard`)).body.dashboard.openDisputes, 1);

    assert.equal((await close(dispute.id, 'UnderReview')).isOpen, true);
    assert.equal(await miaCanOpen(), false);
    const won = await close(dispute.id, 'Won');
    assert.deepEqual([won.status, won.isOpen, typeof won.resolvedAt], ['Won', false, 'string']);
    assert.deepEqual([membership(mia, trailRunners).role, membership(mia, trailRunners).billing_plan_id], [1, demoPlans.clubMember]);
    assert.equal(subscription(demoSubscriptions.miaClubMember).paused_at, null);
    assert.equal(subscription(demoSubscriptions.miaClubMember).status, 'Active');
    assert.equal(await miaCanOpen(), true);
    assert.equal((await control('POST', `/disputes/${dispute.id}/status`, { status: 'Lost' })).status, 409, 'a closed dispute stays closed');
  });

  test('Lost leaves access revoked and ends the subscription; the member-side reads agree', async () => {
    const mia = (await session('mia')).userId;
    const payment = chargesOf(demoSubscriptions.miaClubMember)[0]!;
    const dispute = await openDispute(payment.id, { reason: 'fraudulent', status: 'WarningNeedsResponse' });
    assert.equal(dispute.reason, 'fraudulent');
    assert.equal(await miaCanOpen(), false);
    await close(dispute.id, 'Lost');
    assert.equal(await miaCanOpen(), false);
    assert.equal(membership(mia, trailRunners).role, 0);
    assert.equal(subscription(demoSubscriptions.miaClubMember).status, 'Canceled');
    const mine = await as('mia', 'GET', '/stripe/my-subscriptions');
    const own = (mine.body.subscriptions as any[]).find((s) => s.id === demoSubscriptions.miaClubMember);
    assert.ok(own, JSON.stringify(mine.body));
    assert.match(JSON.stringify(own), /Canceled|canceled/);
    assert.equal((db().prepare('SELECT status FROM payments WHERE id = ?').get(payment.id) as { status: string }).status, 'Paid', 'a lost dispute is no refund');
  });

  test('ChargeRefunded marks the charge refunded and leaves access revoked', async () => {
    const leo = (await session('leo')).userId;
    const payment = chargesOf(demoSubscriptions.leoCanceling)[0]!;
    assert.equal(membership(leo, trailRunners).role, 1);
    const dispute = await openDispute(payment.id, { amount: 4.5, currency: 'eur' });
    assert.deepEqual([dispute.amount, dispute.currency], [4.5, 'EUR']);
    assert.equal(membership(leo, trailRunners).role, 0);
    await close(dispute.id, 'ChargeRefunded');
    assert.equal(membership(leo, trailRunners).role, 0);
    assert.equal(subscription(demoSubscriptions.leoCanceling).status, 'Canceled');
    const stored = db().prepare('SELECT status, refunded_at FROM payments WHERE id = ?').get(payment.id) as Record<string, any>;
    assert.equal(stored.status, 'Refunded');
    assert.ok(stored.refunded_at);
  });

  test('a dispute on a product charge takes no membership away; two open disputes on one subscription restore only when both are won', async () => {
    const mia = (await session('mia')).userId;
    const product = db().prepare("SELECT * FROM payments WHERE user_id = ? AND kind = 'product' LIMIT 1").get(mia) as Record<string, any>;
    const roleBefore = membership(mia, trailRunners).role;
    const productDispute = await openDispute(product.id);
    assert.equal(membership(mia, trailRunners).role, roleBefore);
    await close(productDispute.id, 'Won');

    const sam = (await session('sam')).userId;
    const [first, second] = chargesOf(demoSubscriptions.samProInvestor);
    assert.ok(first && second, 'Sam has two charges');
    const one = await openDispute(first.id);
    const two = await openDispute(second.id, { status: 'UnderReview' });
    assert.equal(membership(sam, marketMinds).role, 0);
    await close(one.id, 'Won');
    assert.equal(membership(sam, marketMinds).role, 0, 'the other dispute still holds it');
    await close(two.id, 'WarningClosed');
    assert.deepEqual([membership(sam, marketMinds).role, membership(sam, marketMinds).billing_plan_id], [1, demoPlans.proInvestor]);
  });

  test('refused controls: unknown payment or dispute, a closed status to open with, an unknown status', async () => {
    assert.equal((await control('POST', `/payments/${randomUUID()}/dispute`)).status, 404);
    assert.equal((await control('POST', '/payments/ch_test_nothing/dispute')).status, 404);
    const payment = chargesOf(demoSubscriptions.samProInvestor)[0]!;
    assert.equal((await control('POST', `/payments/${payment.id}/dispute`, { status: 'Won' })).status, 400);
    assert.equal((await control('POST', `/payments/${payment.id}/dispute`, { currency: 'euro' })).status, 400);
    assert.equal((await control('POST', `/payments/${payment.id}/dispute`, { amount: -1 })).status, 400);
    assert.equal((await control('POST', `/disputes/${randomUUID()}/status`, { status: 'Won' })).status, 404);
    assert.equal((await control('POST', `/disputes/${demoDisputes.needsResponse}/status`, { status: 'Settled' })).status, 400);
  });
});

describe('renewals', () => {
  test('renewing charges the next period now; a trial ends with it; ended subscriptions do not renew', async () => {
    const before = subscription(demoSubscriptions.samProInvestor);
    const count = chargesOf(demoSubscriptions.samProInvestor).length;
    const renewed = await control('POST', `/subscriptions/${demoSubscriptions.samProInvestor}/renew`);
    assert.equal(renewed.status, 201, renewed.body.message);
    assert.equal(chargesOf(demoSubscriptions.samProInvestor).length, count + 1);
    assert.match(renewed.body.payment.stripeChargeId, /^ch_test_/);
    assert.ok(renewed.body.currentPeriodEnd > before.current_period_end);

    const trial = await control('POST', `/subscriptions/${demoSubscriptions.leoTrialing}/renew`);
    assert.equal(trial.status, 201, trial.body.message);
    assert.equal(subscription(demoSubscriptions.leoTrialing).is_trialing, 0);
    assert.equal((await control('POST', `/subscriptions/${demoSubscriptions.leoCanceled}/renew`)).status, 409);
    assert.equal((await control('POST', `/subscriptions/${randomUUID()}/renew`)).status, 404);
    const listed = await control('GET', `/payments?communityId=${marketMinds}&email=leo@nestwick.test`);
    assert.equal(listed.body.payments[0].id, trial.body.payment.id);
  });
});

describe('the payment dashboard stand-in', () => {
  const fetchPage = (path: string, method = 'GET') => fetch(`${box.baseUrl}${path}`, { method });

  test('a charge page in test and live mode: amount, status, member and its disputes, all escaped', async () => {
    const listing = (await as('caleb', 'GET', `/community/${marketMinds}/disputes/${demoDisputes.lost}`)).body.dispute;
    const payment = db().prepare('SELECT * FROM payments WHERE stripe_charge_id = ?').get(listing.stripeChargeId) as Record<string, any>;
    db().prepare("UPDATE users SET last_name = ? WHERE id = ?").run('<img src=x onerror=alert(1)>', payment.user_id);
    for (const base of ['/payment-dashboard/test', '/payment-dashboard']) {
      const answer = await fetchPage(`${base}/payments/${encodeURIComponent(listing.stripeChargeId)}`);
      assert.equal(answer.status, 200);
      assert.match(answer.headers.get('content-type') ?? '', /^text\/html/);
      assert.match(answer.headers.get('content-security-policy') ?? '', /default-src 'none'/);
      const html = await answer.text();
      assert.ok(html.includes(listing.stripeChargeId));
      assert.ok(html.includes('$19.00'));
      assert.ok(html.includes('Lost'));
      assert.ok(html.includes(listing.stripeDisputeId));
      assert.ok(html.includes('&#60;img src=x onerror=alert(1)&#62;'));
      assert.ok(!html.includes('<img'));
      assert.ok(html.includes(base.endsWith('/test') ? 'Test mode' : 'Live mode'));
    }
    const untraced = (await as('caleb', 'GET', `/community/${marketMinds}/disputes/${demoDisputes.warningUnderReview}`)).body.dispute;
    const euro = await (await fetchPage(`/payment-dashboard/test/payments/${untraced.stripeChargeId}`)).text();
    assert.ok(euro.includes('€17.50') && euro.includes('WarningUnderReview'));
    assert.equal((await fetchPage('/payment-dashboard/test/payments/ch_test_unknown')).status, 404);
    assert.equal((await fetchPage('/payment-dashboard/test/payments/%3Cb%3E')).status, 404);
    assert.ok(!(await (await fetchPage('/payment-dashboard/test/payments/%3Cb%3E')).text()).includes('<b>'));
    assert.equal((await fetchPage('/payment-dashboard/test/payments/x', 'POST')).status, 405);
    assert.equal((await fetchPage('/payment-dashboard/test')).status, 404);
  });
});

describe('routes', () => {
  test('literal paths win over their parameter twins', () => {
    const router = buildRouter(box.sandbox.services);
    const id = randomUUID();
    const cases: [string, string, string][] = [
      ['GET', `/stripe/connect/status/${id}`, '/stripe/connect/status/:communityId'],
      ['POST', `/stripe/connect/onboarding/${id}`, '/stripe/connect/onboarding/:communityId'],
      ['GET', `/stripe/payments/${id}/stats`, '/stripe/payments/:communityId/stats'],
      ['GET', `/stripe/payments/${id}/subscriptions`, '/stripe/payments/:communityId/subscriptions'],
      ['POST', `/stripe/checkout/${id}`, '/stripe/checkout/:communityId'],
      ['GET', `/community/${id}/disputes`, '/community/:communityId/disputes'],
      ['GET', `/community/${id}/disputes/${id}`, '/community/:communityId/disputes/:disputeId'],
      ['GET', `/community/${id}/members/export`, '/community/:communityId/members/export'],
      ['POST', `/test-control/payments/${id}/dispute`, '/test-control/payments/:paymentId/dispute'],
      ['POST', `/test-control/payments/${id}/refund`, '/test-control/payments/:paymentId/refund'],
      ['GET', '/test-control/payments', '/test-control/payments'],
    ];
    for (const [method, path, pattern] of cases) {
      const match = router.match(method, path);
      assert.equal(match.kind === 'found' ? match.route.pattern : match.kind, pattern, `${method} ${path}`);
    }
  });
});

describe('the schema step', () => {
  test('charges stored before it get their ids at the payment service; rows written without them get them too', () => {
    const folder = mkdtempSync(join(tmpdir(), 'nestwick-payout-migration-'));
    try {
      const path = join(folder, 'old.db');
      const old = new Database(path);
      old.pragma('foreign_keys = ON');
      const step = migrations.findIndex((sql) => sql.includes('CREATE TABLE payout_accounts'));
      assert.ok(step > 0);
      migrations.slice(0, step).forEach((sql) => old.exec(sql));
      old.pragma(`user_version = ${step}`);
      old.prepare("INSERT INTO users (id, email, password_hash, first_name, last_name, created_at) VALUES ('u1', 'o@x.test', 'h', 'O', 'W', '2024-01-01')").run();
      old.prepare("INSERT INTO communities (id, name, slug, owner_id, created_at) VALUES ('c1', 'C', 'c', 'u1', '2024-01-01')").run();
      const insert = old.prepare("INSERT INTO payments (id, user_id, community_id, kind, amount, status, paid_at) VALUES (?, 'u1', 'c1', 'product', 5, 'Paid', '2024-02-01')");
      insert.run('p1');
      insert.run('p2');
      old.close();

      const db = openDatabase(path);
      db.prepare("INSERT INTO payments (id, user_id, community_id, kind, amount, status, paid_at) VALUES ('p3', 'u1', 'c1', 'product', 5, 'Paid', '2024-03-01')").run();
      const rows = db.prepare('SELECT id, stripe_charge_id AS ch, stripe_payment_intent_id AS pi FROM payments ORDER BY id').all() as { id: string; ch: string; pi: string }[];
      assert.equal(rows.length, 3);
      assert.ok(rows.every((row) => /^ch_test_[0-9a-f]{24}$/.test(row.ch) && /^pi_test_[0-9a-f]{24}$/.test(row.pi)), JSON.stringify(rows));
      assert.equal(new Set(rows.map((row) => row.ch)).size, 3);
      assert.equal((db.prepare('SELECT COUNT(*) AS n FROM disputes').get() as { n: number }).n, 0);
      db.close();
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
