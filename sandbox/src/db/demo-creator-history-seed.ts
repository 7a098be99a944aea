import { randomUUID } from 'node:crypto';
import { oneIntervalAfter } from '../billing/billing-interval.js';
import { PaymentStore } from '../billing/payment-store.js';
import { SubscriptionStatus } from '../billing/subscription-status.js';
import { SubscriptionStore } from '../billing/subscription-store.js';
import { MemberRole } from '../communities/member-role.js';
import { newDomainToken } from '../communities/custom-domain.js';
import type { DemoSocialContext } from './demo-social-seed.js';
import { demoCommunities, demoHistoryMemberCount, demoHistoryMemberId, demoHistorySubscriptionId, demoPlans, demoPosts } from './demo-ids.js';
import { unusablePasswordMarker } from './demo-generated-members.js';

// Neither name starts like a demo person's, so that searches for them find what they found before.
const firstNames = [
  'Ada', 'Blake', 'Carmen', 'Dario', 'Elena', 'Felix', 'Greta', 'Hiro', 'Ines', 'Jonas', 'Keiko', 'Lars', 'Marta', 'Nadia', 'Omar', 'Paula', 'Quentin',
  'Rafael', 'Tomas', 'Ursula', 'Valentin', 'Wanda', 'Xavier', 'Yusuf', 'Alma', 'Bruno', 'Chloe', 'Diego', 'Esther', 'Flora', 'Gideon', 'Helga', 'Ivan',
  'Julia', 'Kofi', 'Lucia', 'Mateo', 'Nils', 'Olga', 'Pablo',
];
const lastNames = ['Okafor', 'Lindqvist', 'Moreau', 'Bianchi', 'Kowalski', 'Haddad', 'Tanaka', 'Novak', 'Ferreira', 'Dubois', 'Nakamura', 'Brennan', 'Petrov', 'Achebe', 'Romano', 'Larsen', 'Mendes', 'Keller', 'Varga', 'Olsen'];
const colors = ['#5865f2', '#43b581', '#faa61a', '#f47b67', '#7289da', '#e91e63', '#1abc9c', '#9b59b6'];

/** New members per UTC month, oldest of the six first (the current month last); 40 in all. */
const joinersPerMonth = [4, 5, 6, 7, 8, 10];
/** How many of each month's joiners took Pro Investor at once; none yet this month. */
const subscribersPerMonth = [3, 3, 3, 2, 2, 0];
const proInvestorPrice = 19;
/** Of the members active in the last 30 days: every one but each third. */
const isRecentlyActive = (n: number) => n % 3 !== 0;

const postViews: [postId: string, views: number][] = [
  [demoPosts.welcome, 342],
  [demoPosts.weeklyNotes, 215],
  [demoPosts.proDeepDive, 128],
];

function utcMonthStart(now: number, back: number): number {
  const date = new Date(now);
  return Date.UTC(date.getUTCFullYear(), date.getUTCMonth() - back, 1);
}

/**
 * Six months of Market Minds, for its creator's dashboard: members joining month by month, a
 * dozen paying Pro Investor monthly, one who cancelled this month, sign-ins and post views. Times
 * are taken from the clock at seeding, so that the months stay the last six. Subscribers start at
 * the same point of their month, halfway into the current month's elapsed part, so that every
 * month up to this one holds each of their renewals.
 */
export function seedDemoCreatorHistory({ db }: DemoSocialContext): void {
  const now = Date.now();
  const subscriptions = new SubscriptionStore(db);
  const payments = new PaymentStore(db);
  const insertUser = db.prepare(
    `INSERT INTO users (id, email, password_hash, first_name, last_name, profile_color, theme_preference, email_confirmed, created_at)
     VALUES (?, ?, ?, ?, ?, ?, 'dark', 1, ?)`,
  );
  const insertMember = db.prepare(
    'INSERT INTO memberships (community_id, user_id, role, joined_at, billing_plan_id, has_used_trial) VALUES (?, ?, ?, ?, ?, ?)',
  );
  const insertSession = db.prepare(
    "INSERT INTO sessions (id, user_id, device_name, ip_address, created_at, last_active_at) VALUES (?, ?, 'Chrome on Windows', '127.0.0.1', ?, ?)",
  );
  const community = demoCommunities.marketMinds;
  const currentStart = utcMonthStart(now, 0);
  const elapsed = now - currentStart;

  let member = 0;
  let subscriber = 0;
  joinersPerMonth.forEach((joiners, index) => {
    const back = joinersPerMonth.length - 1 - index;
    const start = utcMonthStart(now, back);
    const span = back === 0 ? elapsed : utcMonthStart(now, back - 1) - start;
    const subscribers = subscribersPerMonth[index]!;
    for (let i = 0; i < joiners; i++) {
      const n = ++member;
      const subscribes = i < subscribers;
      const joinedAt = new Date(subscribes ? start + elapsed / 2 + (i * elapsed) / 20 : start + ((i - subscribers + 1) * span) / (joiners - subscribers + 1));
      const joined = joinedAt.toISOString();
      const id = demoHistoryMemberId(n);
      const firstName = firstNames[n - 1]!;
      insertUser.run(id, `history-${String(n).padStart(2, '0')}@members.nestwick.test`, unusablePasswordMarker, firstName, lastNames[(n - 1) % lastNames.length]!, colors[n % colors.length]!, joined);

      const lastActive = isRecentlyActive(n) ? now - (n % 28) * 86_400_000 - 3_600_000 : now - (35 + n) * 86_400_000;
      insertSession.run(randomUUID(), id, joined, new Date(Math.max(lastActive, joinedAt.getTime())).toISOString());

      if (!subscribes) {
        insertMember.run(community, id, MemberRole.Member, joined, null, 0);
        continue;
      }
      // The very first subscriber stopped at this month's renewal; the others pay on.
      const cancels = ++subscriber === 1;
      const charges: string[] = [joined];
      let next = oneIntervalAfter(joined, 'month');
      while (Date.parse(next) <= now) {
        if (cancels && Date.parse(next) >= currentStart) break;
        charges.push(next);
        next = oneIntervalAfter(next, 'month');
      }
      const stored = subscriptions.insert({
        id: demoHistorySubscriptionId(subscriber),
        userId: id,
        communityId: community,
        planId: demoPlans.proInvestor,
        interval: 'month',
        amount: proInvestorPrice,
        status: cancels ? SubscriptionStatus.Canceled : SubscriptionStatus.Active,
        trialEnd: null,
        currentPeriodEnd: next,
        createdAt: joined,
        canceledAt: cancels ? next : undefined,
      });
      for (const paidAt of charges) {
        payments.record({ userId: id, communityId: community, kind: 'subscription', amount: proInvestorPrice, subscriptionId: stored.id, paidAt });
      }
      insertMember.run(community, id, cancels ? MemberRole.Member : MemberRole.Paid, joined, cancels ? null : demoPlans.proInvestor, 1);
    }
  });
  if (member !== demoHistoryMemberCount) throw new Error('the history members do not add up');

  const setViews = db.prepare('UPDATE posts SET view_count = ? WHERE id = ?');
  for (const [postId, views] of postViews) setViews.run(views, postId);

  // The demo's custom domains are connected and proven.
  const proveDomain = db.prepare('UPDATE communities SET custom_domain_verified = 1, custom_domain_token = ? WHERE id = ?');
  const withDomain = db.prepare('SELECT id FROM communities WHERE custom_domain IS NOT NULL').all() as { id: string }[];
  for (const { id } of withDomain) proveDomain.run(newDomainToken(), id);
}
