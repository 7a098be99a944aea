import { demoAffiliatePayouts, demoCommissions, demoCommunities, demoPlans, demoReferralCode } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

/** Market Minds' referral program with Mia's code, referrals and commissions in every state (Trail Runners has none). */
export function seedDemoAffiliates({ db, personId, hoursFromNow }: DemoSocialContext): void {
  const marketMinds = demoCommunities.marketMinds;
  const mia = personId('member');
  db.prepare('UPDATE communities SET affiliate_enabled = 1, affiliate_commission_percent = 20 WHERE id = ?').run(marketMinds);
  db.prepare('INSERT INTO affiliate_codes (community_id, user_id, code, created_at) VALUES (?, ?, ?, ?)').run(marketMinds, mia, demoReferralCode, hoursFromNow(-24 * 60));

  const referred = db.prepare('UPDATE memberships SET referral_code = ? WHERE community_id = ? AND user_id = ?');
  for (const person of ['sam', 'priya', 'pending', 'leo']) referred.run(demoReferralCode, marketMinds, personId(person));
  db.prepare(
    `INSERT INTO checkout_sessions (id, kind, community_id, user_id, billing_plan_id, billing_interval, referral_code, success_url, cancel_url,
       created_at, expires_at, canceled_at)
     VALUES ('cs_demo_theo_referred', 'plan', ?, ?, ?, 'month', ?, '/app', '/c/market-minds', ?, ?, ?)`,
  ).run(marketMinds, personId('newcomer'), demoPlans.proInvestor, demoReferralCode, hoursFromNow(-24 * 6), hoursFromNow(-24 * 6 + 0.5), hoursFromNow(-24 * 6 + 0.1));

  const commission = db.prepare(
    `INSERT INTO affiliate_commissions (id, community_id, affiliate_user_id, referred_user_id, payment_amount, commission_percent,
       commission_amount, status, earned_at)
     VALUES (?, ?, ?, ?, ?, 20, ?, ?, ?)`,
  );
  const days = (n: number) => hoursFromNow(-24 * n);
  commission.run(demoCommissions.samFirstMonth, marketMinds, mia, personId('sam'), 19, 3.8, 'paid', days(33));
  commission.run(demoCommissions.leoYear, marketMinds, mia, personId('leo'), 190, 38, 'available', days(20));
  commission.run(demoCommissions.leoRefunded, marketMinds, mia, personId('leo'), 19, 3.8, 'rejected', days(12));
  commission.run(demoCommissions.samLatestMonth, marketMinds, mia, personId('sam'), 19, 3.8, 'pending', days(3));

  // Mia's first commission went out in a paid payout; a later request was turned down. Sam, an
  // affiliate too, waits for his first one.
  const sam = personId('sam');
  db.prepare('INSERT INTO affiliate_codes (community_id, user_id, code, created_at) VALUES (?, ?, ?, ?)').run(marketMinds, sam, 'SAMTRADES', days(40));
  db.prepare(
    `INSERT INTO affiliate_commissions (id, community_id, affiliate_user_id, referred_user_id, payment_amount, commission_percent, commission_amount, status, earned_at)
     VALUES (?, ?, ?, ?, 19, 20, 3.8, 'available', ?)`,
  ).run(demoCommissions.samForTheo, marketMinds, sam, personId('newcomer'), days(10));
  const payout = db.prepare('INSERT INTO affiliate_payouts (id, community_id, user_id, amount, status, requested_at, paid_at) VALUES (?, ?, ?, ?, ?, ?, ?)');
  payout.run(demoAffiliatePayouts.miaPaid, marketMinds, mia, 3.8, 'paid', days(30), days(28));
  payout.run(demoAffiliatePayouts.miaRejected, marketMinds, mia, 50, 'rejected', days(15), null);
  payout.run(demoAffiliatePayouts.samRequested, marketMinds, sam, 3.8, 'requested', days(2), null);
}
