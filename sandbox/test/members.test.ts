import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { after, before, describe, test } from 'node:test';
import type { HubConnection } from '@microsoft/signalr';
import type { BillingPlanRow } from '../src/communities/billing-plan.js';
import { demoCommunities, demoPlans } from '../src/db/demo-ids.js';
import { hubGroups } from '../src/hub/hub-groups.js';
import { spreadsheetSafeText } from '../src/members/spreadsheet-safe-text.js';
import { buildRouter } from '../src/sandbox-server.js';
import { demoPeople } from './support/demo-people.js';
import { buildHubConnection } from './support/hub-client.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
const hubs: HubConnection[] = [];
before(async () => (box = await startTestSandbox()));
after(async () => {
  for (const hub of hubs) await hub.stop();
  await box.close();
});

const { marketMinds, indieSoundLab } = demoCommunities;
const { as, session } = demoPeople(() => box, { caleb: demo.creator, mia: demo.member, priya: 'priya@nestwick.test', sam: 'sam@nestwick.test' });
const members = `/community/${marketMinds}/members`;

function membershipId(communityId: string, userId: string): string {
  const row = box.sandbox.services.db.prepare('SELECT id FROM memberships WHERE community_id = ? AND user_id = ?').get(communityId, userId) as { id: string } | undefined;
  assert.ok(row, 'the membership exists');
  return row.id;
}

/** A new person who joined Market Minds by registering, signed in. */
async function newMember(firstName = 'Rae', lastName = 'Ford', email = `m-${randomUUID()}@example.test`) {
  const answer = await box.api('POST', '/auth/register', {
    body: { email, password: 'Member-pass-1', firstName, lastName, communitySlug: 'market-minds' },
  });
  assert.equal(answer.status, 201, answer.body.message);
  const userId: string = answer.body.user.id;
  return { token: answer.body.token as string, userId, email, membershipId: membershipId(marketMinds, userId) };
}

/** The new member subscribes to Pro Investor (whose trial they get) through the billing desk. */
function subscribe(userId: string) {
  const { db, subscriptionDesk } = box.sandbox.services;
  const plan = db.prepare('SELECT * FROM billing_plans WHERE id = ?').get(demoPlans.proInvestor) as BillingPlanRow;
  return subscriptionDesk.start({ userId, communityId: marketMinds, plan, interval: 'month', referralCode: null });
}

const asToken = (token: string, method: string, path: string, body?: unknown) => box.api(method, path, body === undefined ? { token } : { token, body });

describe('who may manage members', () => {
  test('members and admins of other communities are refused every operation; an id of another community is unknown', async () => {
    const sam = membershipId(marketMinds, (await session('sam')).userId);
    const operations: [string, string, unknown?][] = [
      ['GET', members],
      ['GET', `${members}/export`],
      ['GET', `${members}/${sam}`],
      ['PUT', `${members}/${sam}`, { role: 2 }],
      ['DELETE', `${members}/${sam}`],
      ['POST', `${members}/${sam}/block`, {}],
      ['POST', `${members}/${sam}/unblock`, {}],
      ['GET', `${members}/${sam}/subscription`],
      ['POST', `${members}/${sam}/cancel-subscription`, {}],
      ['GET', `${members}/${sam}/revenue`],
    ];
    for (const person of ['mia', 'priya'] as const) {
      for (const [method, path, body] of operations) {
        const answer = await as(person, method, path, body);
        assert.deepEqual([answer.status, answer.body.success], [403, false], `${person} ${method} ${path}`);
      }
    }
    // Priya owns Indie Sound Lab: under its path Sam's Market Minds membership is as unknown as no membership.
    for (const [method, path, body] of operations.slice(2)) {
      const own = path.replace(marketMinds, indieSoundLab);
      assert.equal((await as('priya', method, own, body)).status, 404, `${method} ${own}`);
    }
    assert.equal((await as('caleb', 'GET', `${members}/${randomUUID()}`)).status, 404);
    assert.equal((await as('caleb', 'GET', `${members}/not-an-id`)).status, 404);
    assert.equal((await as('caleb', 'GET', `/community/${randomUUID()}/members`)).status, 404);
    assert.equal((await box.api('GET', members)).status, 401);
  });

  test('nobody changes, blocks or removes the owner; nobody blocks or removes themselves', async () => {
    const caleb = membershipId(marketMinds, (await session('caleb')).userId);
    const admin = await newMember('Ada', 'Admin');
    assert.equal((await as('caleb', 'PUT', `${members}/${admin.membershipId}`, { role: 2 })).status, 200);
    const refused: [string, string, string, unknown?][] = [
      ['admin', 'PUT', `${members}/${caleb}`, { role: 0 }],
      ['admin', 'POST', `${members}/${caleb}/block`, {}],
      ['admin', 'DELETE', `${members}/${caleb}`],
      ['caleb', 'POST', `${members}/${caleb}/block`, {}],
      ['caleb', 'DELETE', `${members}/${caleb}`],
      ['caleb', 'PUT', `${members}/${caleb}`, { role: 2 }],
      ['admin', 'POST', `${members}/${admin.membershipId}/block`, {}],
      ['admin', 'DELETE', `${members}/${admin.membershipId}`],
    ];
    for (const [who, method, path, body] of refused) {
      const answer = who === 'caleb' ? await as('caleb', method, path, body) : await asToken(admin.token, method, path, body);
      assert.deepEqual([answer.status, answer.body.success], [403, false], `${who} ${method} ${path}`);
    }
    assert.equal(box.sandbox.services.communities.roleOf((await session('caleb')).userId, marketMinds), 3);
  });

  test('updateMember takes role 0 or 2 only', async () => {
    const person = await newMember();
    for (const role of [1, 3, -1, 4, '2', null, 2.5]) {
      const answer = await as('caleb', 'PUT', `${members}/${person.membershipId}`, role === null ? {} : { role });
      assert.equal(answer.status, 400, `role ${JSON.stringify(role)}`);
    }
    for (const role of [2, 0]) {
      assert.deepEqual((await as('caleb', 'PUT', `${members}/${person.membershipId}`, { role })).body.success, true);
      assert.equal((await as('caleb', 'GET', `${members}/${person.membershipId}`)).body.member.role, role);
    }
  });
});

describe('blocking and removing', () => {
  test('a block cancels the subscription, clears role and plan, leaves the hub groups and makes the person no member', async () => {
    const person = await newMember('Blake', 'Blocked');
    subscribe(person.userId);
    const hub = buildHubConnection(box.baseUrl, () => person.token);
    hubs.push(hub);
    await hub.start();
    await hub.invoke('JoinCommunity', marketMinds);
    const groupsOfPerson = () =>
      box.sandbox.services.hub.registry
        .all()
        .filter((connection) => connection.userId === person.userId)
        .flatMap((connection) => [...connection.groups]);
    assert.ok(groupsOfPerson().includes(hubGroups.community(marketMinds)));
    assert.equal((await asToken(person.token, 'GET', `/community/${marketMinds}/home`)).body.community.isMember, true);

    const blocked = await as('caleb', 'POST', `${members}/${person.membershipId}/block`, {});
    assert.deepEqual([blocked.status, blocked.body.success], [200, true]);

    const member = (await as('caleb', 'GET', `${members}/${person.membershipId}`)).body.member;
    assert.deepEqual([member.role, member.isBlocked, member.billingPlanName, typeof member.blockedAt], [0, true, undefined, 'string']);
    const subscription = box.sandbox.services.db.prepare('SELECT status FROM subscriptions WHERE user_id = ? AND community_id = ?').all(person.userId, marketMinds);
    assert.deepEqual(subscription, [{ status: 'Canceled' }]);
    assert.equal((await as('caleb', 'GET', `${members}/${person.membershipId}/subscription`)).body.subscription, undefined);
    assert.deepEqual(groupsOfPerson(), []);
    await assert.rejects(hub.invoke('JoinCommunity', marketMinds));

    // Member-side reads: no membership, no mentions, not among the person's communities; joining and buying are refused.
    assert.equal((await asToken(person.token, 'GET', `/community/${marketMinds}/home`)).body.community.isMember, false);
    assert.equal((await asToken(person.token, 'GET', `/community/${marketMinds}/members/mentionable`)).status, 403);
    const mine = (await asToken(person.token, 'GET', '/community/mine')).body.communities as { id: string }[];
    assert.ok(!mine.some((community) => community.id === marketMinds));
    const rejoin = await asToken(person.token, 'POST', `/community/${marketMinds}/join`, {});
    assert.deepEqual([rejoin.status, rejoin.body.success], [403, false]);
    const checkout = await asToken(person.token, 'POST', `/stripe/checkout/${marketMinds}`, { billingPlanId: demoPlans.proInvestor, billingInterval: 'month' });
    assert.deepEqual([checkout.status, checkout.body.message], [403, 'You have been blocked from this community']);
    assert.equal((await as('caleb', 'POST', `${members}/${person.membershipId}/block`, {})).status, 409);
    assert.equal((await as('caleb', 'PUT', `${members}/${person.membershipId}`, { role: 2 })).status, 409, 'a blocked person is not made staff');
  });

  test('an unblock restores a free member without plan, who is a member again', async () => {
    const person = await newMember();
    subscribe(person.userId);
    assert.equal((await as('caleb', 'POST', `${members}/${person.membershipId}/unblock`, {})).status, 409, 'not blocked');
    assert.equal((await as('caleb', 'POST', `${members}/${person.membershipId}/block`, {})).status, 200);
    assert.equal((await as('caleb', 'POST', `${members}/${person.membershipId}/unblock`, {})).status, 200);
    const member = (await as('caleb', 'GET', `${members}/${person.membershipId}`)).body.member;
    assert.deepEqual([member.role, member.isBlocked, member.blockedAt, member.billingPlanName], [0, false, undefined, undefined]);
    assert.equal((await asToken(person.token, 'GET', `/community/${marketMinds}/home`)).body.community.isMember, true);
  });

  test('a removal cancels the subscription and ends the membership; the person may join again', async () => {
    const person = await newMember();
    subscribe(person.userId);
    assert.equal((await as('caleb', 'DELETE', `${members}/${person.membershipId}`)).status, 200);
    assert.equal((await as('caleb', 'GET', `${members}/${person.membershipId}`)).status, 404);
    assert.equal(box.sandbox.services.subscriptions.liveIn(person.userId, marketMinds), undefined);
    assert.equal((await asToken(person.token, 'GET', `/community/${marketMinds}/home`)).body.community.isMember, false);
    assert.equal((await asToken(person.token, 'POST', `/community/${marketMinds}/join`, {})).status, 200);
    assert.equal(box.sandbox.services.communities.roleOf(person.userId, marketMinds), 0);
  });
});

describe('a member subscription and revenue', () => {
  test('the subscription reads in the dialog words and cancels at the end of the period, once', async () => {
    const person = await newMember();
    assert.deepEqual((await as('caleb', 'GET', `${members}/${person.membershipId}/subscription`)).body, { success: true });
    assert.equal((await as('caleb', 'POST', `${members}/${person.membershipId}/cancel-subscription`, {})).status, 404);
    const started = subscribe(person.userId);
    const read = (await as('caleb', 'GET', `${members}/${person.membershipId}/subscription`)).body.subscription;
    assert.deepEqual(read, { id: started.id, amount: 19, billingInterval: 'month', status: 'trialing', cancelAtPeriodEnd: false, currentPeriodEnd: started.current_period_end });
    const canceled = await as('caleb', 'POST', `${members}/${person.membershipId}/cancel-subscription`, {});
    assert.equal(canceled.status, 200, canceled.body.message);
    assert.deepEqual(canceled.body.subscription, { ...read, cancelAtPeriodEnd: true });
    assert.equal(box.sandbox.services.communities.roleOf(person.userId, marketMinds), 1, 'access stays until the period ends');
    assert.equal((await as('caleb', 'POST', `${members}/${person.membershipId}/cancel-subscription`, {})).status, 409);
  });

  test('revenue lists paid charges newest first and leaves refunds out of the total', async () => {
    const person = await newMember('Rhea', 'Revenue');
    const { payments } = box.sandbox.services;
    const started = subscribe(person.userId);
    payments.record({ userId: person.userId, communityId: marketMinds, kind: 'subscription', amount: 19, subscriptionId: started.id, paidAt: '2026-01-01T00:00:00.000Z' });
    payments.record({ userId: person.userId, communityId: marketMinds, kind: 'subscription', amount: 19.5, subscriptionId: started.id, paidAt: '2026-02-01T00:00:00.000Z' });
    const refunded = payments.record({ userId: person.userId, communityId: marketMinds, kind: 'subscription', amount: 100, paidAt: '2026-03-01T00:00:00.000Z' });
    payments.markRefunded(refunded, '2026-03-02T00:00:00.000Z');
    payments.record({ userId: person.userId, communityId: indieSoundLab, kind: 'subscription', amount: 50, paidAt: '2026-03-01T00:00:00.000Z' });
    const revenue = (await as('caleb', 'GET', `${members}/${person.membershipId}/revenue`)).body;
    assert.deepEqual(revenue, {
      success: true,
      memberName: 'Rhea Revenue',
      totalRevenue: 38.5,
      payments: [
        { paidAt: '2026-02-01T00:00:00.000Z', type: 'Subscription', description: 'Pro Investor subscription', amount: 19.5 },
        { paidAt: '2026-01-01T00:00:00.000Z', type: 'Subscription', description: 'Pro Investor subscription', amount: 19 },
      ],
    });
    assert.equal((await as('caleb', 'GET', `${members}/${person.membershipId}`)).body.member.totalRevenue, 38.5);
  });
});

describe('the member list', () => {
  test('search takes %, _, quotes literally and matches first name, last name or e-mail', async () => {
    const odd = await newMember(`Pct%_'"`, 'Literal', `literal-${randomUUID()}@example.test`);
    const plain = await newMember('Pctx', 'Other');
    const cases: [string, string[]][] = [
      [`%_'"`, [odd.userId]],
      ['%', [odd.userId]],
      ['t%_', [odd.userId]],
      ['_', [odd.userId]],
      ['Literal', [odd.userId]],
      [odd.email.slice(0, 20).toUpperCase(), [odd.userId]],
      ['Pctx', [plain.userId]],
      ['no-such-person-anywhere', []],
    ];
    for (const [search, expected] of cases) {
      const answer = await as('caleb', 'GET', `${members}?search=${encodeURIComponent(search)}&pageSize=100`);
      assert.equal(answer.status, 200, answer.body.message);
      assert.deepEqual(answer.body.members.map((m: { userId: string }) => m.userId), expected, search);
      assert.equal(answer.body.totalCount, expected.length, search);
    }
  });

  test('filters, paging and statistics agree with the memberships', async () => {
    const list = async (query: string) => {
      const answer = await as('caleb', 'GET', `${members}?pageSize=100&${query}`);
      assert.equal(answer.status, 200, answer.body.message);
      return answer.body;
    };
    const blocked = await newMember('Fil', 'Blocked');
    await as('caleb', 'POST', `${members}/${blocked.membershipId}/block`, {});
    const { stats, totalCount } = await list('');
    const rows = box.sandbox.services.db.prepare('SELECT role, blocked_at, joined_at FROM memberships WHERE community_id = ?').all(marketMinds) as { role: number; blocked_at: string | null; joined_at: string }[];
    const monthStart = new Date(Date.UTC(new Date().getUTCFullYear(), new Date().getUTCMonth(), 1)).toISOString();
    assert.deepEqual(stats, {
      totalMembers: rows.length,
      adminCount: rows.filter((r) => r.role >= 2).length,
      paidMemberCount: rows.filter((r) => r.role === 1).length,
      newThisMonth: rows.filter((r) => r.joined_at >= monthStart).length,
      blockedCount: rows.filter((r) => r.blocked_at !== null).length,
    });
    assert.equal(totalCount, rows.length);
    const filters: [string, number, (m: Record<string, any>) => boolean][] = [
      ['statsFilter=admins', stats.adminCount, (m) => m.role >= 2],
      ['statsFilter=paid', stats.paidMemberCount, (m) => m.role === 1],
      ['statsFilter=newThisMonth', stats.newThisMonth, (m) => m.joinedAt >= monthStart],
      ['isBlocked=true', stats.blockedCount, (m) => m.isBlocked && typeof m.blockedAt === 'string'],
      ['isBlocked=false', rows.length - stats.blockedCount, (m) => !m.isBlocked],
      ['role=3', 1, (m) => m.role === 3],
    ];
    for (const [query, count, holds] of filters) {
      const page = await list(query);
      assert.equal(page.totalCount, count, query);
      assert.ok(page.members.every(holds), query);
    }
    for (const bad of ['statsFilter=everyone', 'isBlocked=yes', 'role=5', 'page=0', 'pageSize=101']) {
      assert.equal((await as('caleb', 'GET', `${members}?${bad}`)).status, 400, bad);
    }
    // Pages of two walk the whole list once, newest first.
    const seen: string[] = [];
    for (let page = 1; seen.length < totalCount; page++) {
      const answer = (await as('caleb', 'GET', `${members}?page=${page}&pageSize=2`)).body;
      assert.ok(answer.members.length > 0 && answer.members.length <= 2);
      seen.push(...answer.members.map((m: { id: string }) => m.id));
    }
    assert.equal(new Set(seen).size, totalCount);
    const everyone = (await list('')).members as { id: string; joinedAt: string }[];
    assert.deepEqual(seen, everyone.map((m) => m.id));
    assert.ok(everyone.every((m, i) => i === 0 || everyone[i - 1]!.joinedAt >= m.joinedAt));
  });

  test('a list item carries the member fields, its last sign-in and its revenue', async () => {
    const sam = (await session('sam')).userId;
    const answer = await as('caleb', 'GET', `${members}/${membershipId(marketMinds, sam)}`);
    const member = answer.body.member;
    assert.deepEqual(
      [member.userId, member.firstName, member.email, member.role, member.isBlocked, member.billingPlanName],
      [sam, 'Sam', 'sam@nestwick.test', 1, false, 'Pro Investor'],
    );
    assert.equal(typeof member.lastLoginAt, 'string', 'Sam signed in for this test');
    assert.equal(typeof member.joinedAt, 'string');
    assert.equal(typeof member.totalRevenue, 'number');
  });
});

describe('the CSV export', () => {
  test('starts with a byte order mark and a header, and has a row per member', async () => {
    const response = await fetch(`${box.baseUrl}/api${members}/export`, { headers: { authorization: `Bearer ${(await session('caleb')).token}` } });
    assert.equal(response.status, 200);
    assert.match(response.headers.get('content-type') ?? '', /^text\/csv; charset=utf-8/);
    assert.match(response.headers.get('content-disposition') ?? '', /^attachment; filename="members\.csv"$/);
    const bytes = Buffer.from(await response.arrayBuffer());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const lines = bytes.subarray(3).toString('utf8').trimEnd().split('\n');
    assert.equal(lines[0], 'Membership ID,User ID,First Name,Last Name,Email,Role,Blocked,Plan,Total Revenue,Joined At,Blocked At,Last Login At');
    const total = (await as('caleb', 'GET', members)).body.totalCount;
    assert.equal(lines.length - 1, total);
    assert.ok(lines.some((line) => line.includes(',sam@nestwick.test,Paid,No,Pro Investor,')));
  });

  test('cells a spreadsheet would run as formulas are prefixed with an apostrophe', async () => {
    const cases: [string, string][] = [
      ['=SUM(A1)', "'=SUM(A1)"],
      ['+1', "'+1"],
      ['-2', "'-2"],
      ['@cmd', "'@cmd"],
      ['\tTab', "'\tTab"],
      ['\rCr', "'\rCr"],
      ['Plain', 'Plain'],
      ['a=b', 'a=b'],
      ['', ''],
    ];
    for (const [given, expected] of cases) assert.equal(spreadsheetSafeText(given), expected, JSON.stringify(given));
    const person = await newMember('=HYPERLINK("http://x")', '@Last');
    const response = await fetch(`${box.baseUrl}/api${members}/export`, { headers: { authorization: `Bearer ${(await session('caleb')).token}` } });
    const text = await response.text();
    assert.ok(text.includes(`${person.membershipId},${person.userId},"'=HYPERLINK(""http://x"")",'@Last,`), 'the row is quoted and defused');
  });
});

describe('routing', () => {
  test('the literal member paths win over a membership id', () => {
    const router = buildRouter(box.sandbox.services);
    const cases: [string, string, string][] = [
      ['GET', `${members}/export`, '/community/:communityId/members/export'],
      ['GET', `${members}/mentionable`, '/community/:communityId/members/mentionable'],
      ['GET', `${members}/${randomUUID()}`, '/community/:communityId/members/:memberId'],
      ['POST', `${members}/${randomUUID()}/block`, '/community/:communityId/members/:memberId/block'],
      ['POST', `${members}/${randomUUID()}/cancel-subscription`, '/community/:communityId/members/:memberId/cancel-subscription'],
    ];
    for (const [method, path, pattern] of cases) {
      const match = router.match(method, path);
      assert.equal(match.kind === 'found' ? match.route.pattern : match.kind, pattern, `${method} ${path}`);
    }
  });
});
