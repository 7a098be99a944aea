import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { after, before, describe, test } from 'node:test';
import { createCommunity } from '../src/communities/community-creation.js';
import { demoCommunities, demoHistoryMemberCount, demoHistorySubscriberCount } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => {
  box = await startTestSandbox();
  // The fixtures' owners create communities; with the demo's onboarding community in place they
  // would also join Market Minds and change the demo dashboard's member figures.
  box.sandbox.services.db.prepare('DELETE FROM onboarding_communities').run();
});
after(() => box.close());

const { as } = demoPeople(() => box, { caleb: demo.creator, sam: 'sam@nestwick.test' });

/** A community of records with dates of its own, read at a fixed moment: 15 March 2026, noon UTC. */
const now = new Date('2026-03-15T12:00:00.000Z');

function fixture() {
  const { db, communities, dashboards } = box.sandbox.services;
  const person = (name: string) => {
    const id = randomUUID();
    db.prepare("INSERT INTO users (id, email, password_hash, first_name, last_name, created_at) VALUES (?, ?, 'x', ?, 'Fixture', '2025-01-01T00:00:00.000Z')").run(
      id,
      `${id}@fixture.test`,
      name,
    );
    return id;
  };
  const owner = person('Owner');
  const communityId = createCommunity(db, communities, owner, { name: 'Dashboard Fixture', description: 'x'.repeat(100), category: 'Business' });
  db.prepare('UPDATE memberships SET joined_at = ? WHERE community_id = ?').run('2025-06-01T00:00:00.000Z', communityId);
  const join = (name: string, at: string) => {
    const id = person(name);
    db.prepare('INSERT INTO memberships (community_id, user_id, role, joined_at) VALUES (?, ?, 0, ?)').run(communityId, id, at);
    return id;
  };
  const plan = randomUUID();
  db.prepare("INSERT INTO billing_plans (id, community_id, name, is_free, price_monthly, price_yearly, sort_order) VALUES (?, ?, 'Gold', 0, 10, 120, 1)").run(plan, communityId);
  const subscribe = (userId: string, s: { interval?: string; amount?: number; createdAt: string; status?: string; canceledAt?: string; trialEnd?: string }) => {
    const id = randomUUID();
    db.prepare(
      `INSERT INTO subscriptions (id, user_id, community_id, billing_plan_id, billing_interval, amount, status, is_trialing, trial_end, current_period_end, created_at, canceled_at)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '2026-04-10T00:00:00.000Z', ?, ?)`,
    ).run(id, userId, communityId, plan, s.interval ?? 'month', s.amount ?? 10, s.status ?? 'Active', s.trialEnd ? 1 : 0, s.trialEnd ?? null, s.createdAt, s.canceledAt ?? null);
    return id;
  };
  const pay = (userId: string, amount: number, paidAt: string, status = 'Paid') =>
    db.prepare("INSERT INTO payments (id, user_id, community_id, kind, amount, status, paid_at) VALUES (?, ?, ?, 'subscription', ?, ?, ?)").run(
      randomUUID(),
      userId,
      communityId,
      amount,
      status,
      paidAt,
    );
  const session = (userId: string, lastActiveAt: string) =>
    db.prepare("INSERT INTO sessions (id, user_id, device_name, ip_address, created_at, last_active_at) VALUES (?, ?, 'Test', '127.0.0.1', ?, ?)").run(
      randomUUID(),
      userId,
      lastActiveAt,
      lastActiveAt,
    );
  const post = (title: string, publishedAt: string, views: number) => {
    const id = randomUUID();
    db.prepare('INSERT INTO posts (id, community_id, title, content, is_free, view_count, published_at) VALUES (?, ?, ?, ?, 1, ?, ?)').run(id, communityId, title, '', views, publishedAt);
    return id;
  };

  // Members: one a millisecond before the six months begin, then 1 in Oct, 2 in Jan, 4 in Feb, 5 in Mar.
  join('Early', '2025-09-30T23:59:59.999Z');
  const october = join('October', '2025-10-01T00:00:00.000Z');
  const [a, c] = [join('Ann', '2026-01-05T00:00:00.000Z'), join('Cid', '2026-01-20T00:00:00.000Z')];
  const february = ['2026-02-01T00:00:00.000Z', '2026-02-10T00:00:00.000Z', '2026-02-20T00:00:00.000Z', '2026-02-28T23:59:59.999Z'].map((at, i) => join(`Feb${i}`, at));
  const march = ['2026-03-01T00:00:00.000Z', '2026-03-02T00:00:00.000Z', '2026-03-05T00:00:00.000Z', '2026-03-10T00:00:00.000Z', '2026-03-15T11:00:00.000Z'].map((at, i) =>
    join(`Mar${i}`, at),
  );
  join('Later', '2026-03-16T00:00:00.000Z'); // after the moment read: no figure has it yet but the total

  // Ann pays monthly; Bea (October) yearly; Cid cancelled this month; Dee cancelled last month; Eve is in her trial.
  const b = october;
  const [d, e] = [february[0]!, march[3]!];
  subscribe(a, { createdAt: '2026-01-10T00:00:00.000Z' });
  subscribe(b, { interval: 'year', amount: 120, createdAt: '2025-12-05T00:00:00.000Z' });
  subscribe(c, { createdAt: '2026-01-20T00:00:00.000Z', status: 'Canceled', canceledAt: '2026-03-05T00:00:00.000Z' });
  subscribe(d, { createdAt: '2025-11-01T00:00:00.000Z', status: 'Canceled', canceledAt: '2026-02-10T00:00:00.000Z' });
  subscribe(e, { createdAt: '2026-03-10T00:00:00.000Z', trialEnd: '2026-03-17T00:00:00.000Z' });
  for (const at of ['2026-01-10', '2026-02-10', '2026-03-10']) pay(a, 10, `${at}T00:00:00.000Z`);
  pay(b, 120, '2025-12-05T00:00:00.000Z');
  for (const at of ['2026-01-20', '2026-02-20']) pay(c, 10, `${at}T00:00:00.000Z`);
  for (const at of ['2025-11-01', '2025-12-01', '2026-01-01', '2026-02-01']) pay(d, 10, `${at}T00:00:00.000Z`);
  pay(a, 25, '2026-02-28T23:59:59.999Z');
  pay(a, 50, '2026-03-02T00:00:00.000Z', 'Refunded');
  pay(a, 7, '2025-05-01T00:00:00.000Z'); // before the charts, still lifetime revenue
  pay(a, 999, '2026-03-20T00:00:00.000Z'); // after the moment read

  // Signed in during the 30 days before noon on 15 March (from 13 February noon): Ann (twice) and Cid.
  session(a, '2026-02-01T00:00:00.000Z');
  session(a, '2026-03-14T00:00:00.000Z');
  session(c, '2026-02-13T12:00:00.000Z');
  session(d, '2026-02-13T11:59:59.999Z');
  session(person('Outsider'), '2026-03-14T00:00:00.000Z');

  const liked = post('Eighty, newer', '2026-03-10T00:00:00.000Z', 80);
  post('Eighty, older', '2026-03-01T00:00:00.000Z', 80);
  post('Fifty', '2026-02-20T00:00:00.000Z', 50);
  post('Ten', '2026-02-14T00:00:00.000Z', 10);
  post('Five', '2026-03-12T00:00:00.000Z', 5);
  post('One', '2026-03-13T00:00:00.000Z', 1);
  post('Too old', '2026-01-01T00:00:00.000Z', 1000);
  post('Scheduled', '2026-04-01T00:00:00.000Z', 0);
  for (const userId of [a, c]) db.prepare("INSERT INTO post_reactions (post_id, user_id, emoji, reacted_at) VALUES (?, ?, 'ThumbsUp', ?)").run(liked, userId, '2026-03-11T00:00:00.000Z');

  return { communityId, read: () => dashboards.read(communityId, now) };
}

const months = ['Oct', 'Nov', 'Dec', 'Jan', 'Feb', 'Mar'];
const series = (values: number[]) => values.map((value, i) => ({ month: months[i]!, value }));

describe('the dashboard of a fixture', () => {
  test('its figures are the hand-counted ones, months cut at UTC month boundaries', () => {
    const dashboard = fixture().read();
    const { recentActivity, ...figures } = dashboard;
    assert.deepEqual(figures, {
      // Ann $10 a month and Bea $120 a year; Eve's trial pays nothing yet.
      mrr: 20,
      revenueThisMonth: 10,
      totalRevenue: 7 + 10 + 130 + 30 + 55 + 10,
      paidMembers: 2,
      totalMembers: 15,
      activeMembers: 2,
      // Cid of Ann, Bea and Cid paying on 1 March.
      churnRate: 33.3,
      trendDirection: 'up',
      trendPercentage: 25,
      membersThisMonth: 5,
      revenueByMonth: series([0, 10, 130, 30, 55, 10]),
      memberGrowthByMonth: series([1, 0, 0, 2, 4, 5]),
      topPosts: [
        { title: 'Eighty, newer', viewCount: 80, likeCount: 2 },
        { title: 'Eighty, older', viewCount: 80, likeCount: 0 },
        { title: 'Fifty', viewCount: 50, likeCount: 0 },
        { title: 'Ten', viewCount: 10, likeCount: 0 },
        { title: 'Five', viewCount: 5, likeCount: 0 },
      ],
      activeEmailSequences: 0,
      emailsSentThisMonth: 0,
      affiliateReferralsThisMonth: 0,
      totalCourses: 0,
      totalPodcastEpisodes: 0,
      totalPosts: 8,
      totalChatRooms: 1,
      pendingCommissions: 0,
      openDisputes: 0,
      totalDisputes: 0,
    });

    // 14 joinings (not the later one), 7 posts, 5 subscriptions and 2 cancellations up to noon on 15 March.
    assert.equal(recentActivity.length, 14 + 7 + 5 + 2);
    const times = recentActivity.map((a) => a.occurredAt);
    assert.deepEqual(times, [...times].sort().reverse(), 'newest first');
    assert.deepEqual(recentActivity[0], { type: 'new_member', title: 'Mar4 Fixture', detail: 'Joined the community', occurredAt: '2026-03-15T11:00:00.000Z' });
    assert.deepEqual(
      recentActivity.filter((a) => a.type !== 'new_member' && a.type !== 'post_published').map((a) => [a.type, a.title, a.detail, a.occurredAt]),
      [
        ['new_subscriber', 'Mar3 Fixture', 'Gold · $10/month', '2026-03-10T00:00:00.000Z'],
        ['subscription_cancelled', 'Cid Fixture', 'Cancelled Gold', '2026-03-05T00:00:00.000Z'],
        ['subscription_cancelled', 'Feb0 Fixture', 'Cancelled Gold', '2026-02-10T00:00:00.000Z'],
        ['new_subscriber', 'Cid Fixture', 'Gold · $10/month', '2026-01-20T00:00:00.000Z'],
        ['new_subscriber', 'Ann Fixture', 'Gold · $10/month', '2026-01-10T00:00:00.000Z'],
        ['new_subscriber', 'October Fixture', 'Gold · $120/year', '2025-12-05T00:00:00.000Z'],
        ['new_subscriber', 'Feb0 Fixture', 'Gold · $10/month', '2025-11-01T00:00:00.000Z'],
      ],
    );
    assert.ok(recentActivity.some((a) => a.type === 'post_published' && a.title === 'Eighty, newer' && !('detail' in a)));
  });

  test('the trend goes down, stays flat, and counts from nothing as 100 %', () => {
    const { db, communities, dashboards } = box.sandbox.services;
    const owner = db.prepare('SELECT id FROM users LIMIT 1').get() as { id: string };
    const trendOf = (lastMonth: number, thisMonth: number) => {
      const id = createCommunity(db, communities, owner.id, { name: 'Trend Fixture', description: 'x'.repeat(100), category: 'Business' });
      db.prepare('DELETE FROM memberships WHERE community_id = ?').run(id);
      const users = db.prepare("SELECT id FROM users WHERE email LIKE '%@fixture.test' LIMIT ?").all(lastMonth + thisMonth) as { id: string }[];
      users.forEach((user, i) =>
        db.prepare('INSERT INTO memberships (community_id, user_id, role, joined_at) VALUES (?, ?, 0, ?)').run(id, user.id, i < lastMonth ? '2026-02-15T00:00:00.000Z' : '2026-03-03T00:00:00.000Z'),
      );
      const { trendDirection, trendPercentage } = dashboards.read(id, now);
      return [trendDirection, trendPercentage];
    };
    assert.deepEqual(trendOf(3, 2), ['down', -33.33]);
    assert.deepEqual(trendOf(2, 2), ['flat', 0]);
    assert.deepEqual(trendOf(0, 0), ['flat', 0]);
    assert.deepEqual(trendOf(0, 3), ['up', 100]);
  });

  test('recent activity stops at the newest 100', () => {
    const { db, communities, dashboards } = box.sandbox.services;
    const owner = db.prepare('SELECT id FROM users LIMIT 1').get() as { id: string };
    const id = createCommunity(db, communities, owner.id, { name: 'Busy Fixture', description: 'x'.repeat(100), category: 'Business' });
    const users = db.prepare('SELECT id FROM users WHERE id <> ? LIMIT 150').all(owner.id) as { id: string }[];
    assert.equal(users.length, 150);
    users.forEach((user, i) =>
      db.prepare('INSERT INTO memberships (community_id, user_id, role, joined_at) VALUES (?, ?, 0, ?)').run(id, user.id, new Date(Date.UTC(2026, 0, 1) + i * 60_000).toISOString()),
    );
    const activity = dashboards.read(id, now).recentActivity;
    assert.equal(activity.length, 100);
    assert.equal(activity[0]!.occurredAt, new Date(Date.UTC(2026, 0, 1) + 149 * 60_000).toISOString());
  });
});

describe('the demo dashboards', () => {
  test('Market Minds: six months of members and a dozen paying Pro Investor monthly, one of them cancelled this month', async () => {
    const answer = await as('caleb', 'GET', `/community/${demoCommunities.marketMinds}/dashboard`);
    assert.equal(answer.status, 200, answer.body.message);
    const dashboard = answer.body.dashboard;
    const paying = demoHistorySubscriberCount - 1 + 1; // the history's, less the cancelled one, and Sam
    assert.deepEqual([dashboard.totalMembers, dashboard.paidMembers, dashboard.mrr], [6 + demoHistoryMemberCount, paying, paying * 19]);
    assert.deepEqual(dashboard.memberGrowthByMonth.map((m: any) => m.value), [4, 5, 6, 7, 8, 10]);
    assert.equal(dashboard.memberGrowthByMonth.at(-1).month, new Date().toLocaleString('en-US', { month: 'short', timeZone: 'UTC' }));
    assert.deepEqual([dashboard.membersThisMonth, dashboard.trendDirection, dashboard.trendPercentage], [10, 'up', 25]);
    assert.equal(dashboard.churnRate, 7.1, 'one of fourteen paying at the start of the month');
    assert.equal(dashboard.revenueByMonth.at(-1).value, dashboard.revenueThisMonth);
    assert.ok(dashboard.revenueThisMonth >= 12 * 19, 'every renewal of this month is in');
    assert.deepEqual(dashboard.revenueByMonth.slice(0, 3).map((m: any) => m.value), [57, 114, 171]);
    assert.deepEqual(dashboard.topPosts.map((p: any) => p.viewCount), [342, 215, 128]);
    assert.deepEqual([dashboard.totalPosts, dashboard.totalCourses, dashboard.totalPodcastEpisodes, dashboard.totalChatRooms], [3, 2, 5, 4]);
    assert.ok(dashboard.activeMembers > 20 && dashboard.activeMembers <= dashboard.totalMembers);
    assert.ok(dashboard.recentActivity.length > 0 && dashboard.recentActivity.length <= 100);
    assert.ok(dashboard.recentActivity.some((a: any) => a.type === 'subscription_cancelled'));
  });

  test('Pixel Forge has no revenue at all: zeros everywhere, every bar at 0', async () => {
    const dashboard = (await as('caleb', 'GET', `/community/${demoCommunities.pixelForge}/dashboard`)).body.dashboard;
    assert.deepEqual([dashboard.mrr, dashboard.revenueThisMonth, dashboard.totalRevenue, dashboard.paidMembers, dashboard.churnRate], [0, 0, 0, 0, 0]);
    assert.deepEqual(dashboard.revenueByMonth.map((m: any) => m.value), [0, 0, 0, 0, 0, 0]);
    assert.equal(dashboard.revenueByMonth.length, 6);
  });

  test('a plain member of Market Minds may not read it', async () => {
    assert.equal((await as('sam', 'GET', `/community/${demoCommunities.marketMinds}/dashboard`)).status, 403);
  });
});
