import { randomBytes, randomUUID } from 'node:crypto';
import type { CheckoutSessionRow } from '../checkout/checkout-session-store.js';
import type { CommunityRow } from '../communities/community-store.js';
import type { Db } from '../db/database.js';
import { badRequest } from '../http/api-error.js';

export const commissionStatuses = ['pending', 'available', 'approved', 'paid', 'rejected', 'voided'] as const;
export type CommissionStatus = (typeof commissionStatuses)[number];

export interface AffiliateStats {
  referralCount: number;
  conversionCount: number;
  availableEarnings: number;
  totalEarnings: number;
}

export interface CommissionRow {
  id: string;
  earned_at: string;
  referred_first_name: string;
  referred_last_name: string;
  payment_amount: number;
  commission_percent: number;
  commission_amount: number;
  status: CommissionStatus;
}

// No 0/O or 1/I: codes are read aloud and typed from screenshots.
const codeAlphabet = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
const cents = (amount: number) => Math.round(amount * 100) / 100;

/**
 * The affiliate program of each community. A member's code is made once and kept. Whoever joins or
 * starts a checkout with a member's code (not the member) is a referral; a referral's completed
 * checkout that took money is a conversion, earning a pending commission at the community's percent.
 * Commissions once available may be asked out: a payout request waits as "requested" and leaves the
 * available sum; the creator's approval pays it, a rejection gives the amount back.
 */
export class AffiliateLedger {
  constructor(private readonly db: Db) {}

  codeFor(communityId: string, userId: string): string {
    const existing = this.db.prepare('SELECT code FROM affiliate_codes WHERE community_id = ? AND user_id = ?').get(communityId, userId) as
      | { code: string }
      | undefined;
    if (existing) return existing.code;
    for (;;) {
      const code = Array.from(randomBytes(8), (byte) => codeAlphabet[byte % codeAlphabet.length]).join('');
      const inserted = this.db
        .prepare('INSERT OR IGNORE INTO affiliate_codes (community_id, user_id, code, created_at) VALUES (?, ?, ?, ?)')
        .run(communityId, userId, code, new Date().toISOString());
      if (inserted.changes === 1) return code;
      // Either the code was taken (try another) or a parallel request made this member's code first.
      const made = this.db.prepare('SELECT code FROM affiliate_codes WHERE community_id = ? AND user_id = ?').get(communityId, userId) as
        | { code: string }
        | undefined;
      if (made) return made.code;
    }
  }

  stats(communityId: string, userId: string, code: string): AffiliateStats {
    const referrals = this.db
      .prepare(
        `SELECT COUNT(*) AS n FROM (
           SELECT user_id FROM memberships WHERE community_id = @communityId AND referral_code = @code AND user_id <> @userId
           UNION
           SELECT user_id FROM checkout_sessions WHERE community_id = @communityId AND referral_code = @code AND user_id <> @userId
         )`,
      )
      .get({ communityId, code, userId }) as { n: number };
    const money = this.db
      .prepare(
        `SELECT COUNT(DISTINCT referred_user_id) AS conversions,
                COALESCE(SUM(CASE WHEN status IN ('available', 'approved', 'paid') THEN commission_amount END), 0) AS available,
                COALESCE(SUM(CASE WHEN status IN ('pending', 'available', 'approved', 'paid') THEN commission_amount END), 0) AS total
         FROM affiliate_commissions WHERE community_id = ? AND affiliate_user_id = ?`,
      )
      .get(communityId, userId) as { conversions: number; available: number; total: number };
    return {
      referralCount: referrals.n,
      conversionCount: money.conversions,
      availableEarnings: cents(Math.max(0, money.available - this.pendingPayouts(communityId, userId))),
      totalEarnings: cents(money.total),
    };
  }

  commissions(communityId: string, userId: string): CommissionRow[] {
    return this.db
      .prepare(
        `SELECT a.id, a.earned_at, u.first_name AS referred_first_name, u.last_name AS referred_last_name,
                a.payment_amount, a.commission_percent, a.commission_amount, a.status
         FROM affiliate_commissions a JOIN users u ON u.id = a.referred_user_id
         WHERE a.community_id = ? AND a.affiliate_user_id = ? ORDER BY a.earned_at DESC, a.id`,
      )
      .all(communityId, userId) as CommissionRow[];
  }

  /** A request for part or all of what is available; anything else is a 400. */
  requestPayout(communityId: string, userId: string, code: string, amount: number): void {
    this.db.transaction(() => {
      const available = this.stats(communityId, userId, code).availableEarnings;
      if (!(amount > 0)) throw badRequest('The payout amount must be more than $0.00');
      if (cents(amount) !== amount) throw badRequest('The payout amount is in dollars and cents');
      if (amount > available) throw badRequest(`The payout amount is more than your available earnings ($${available.toFixed(2)})`);
      this.db
        .prepare("INSERT INTO affiliate_payouts (id, community_id, user_id, amount, status, requested_at) VALUES (?, ?, ?, ?, 'requested', ?)")
        .run(randomUUID(), communityId, userId, amount, new Date().toISOString());
    })();
  }

  /**
   * Called when a checkout completes (inside its transaction): the code it carried, or the one the
   * buyer's membership came with, earns its member a commission on what was paid. Codes of other
   * communities, the buyer's own code and checkouts that took no money (a trial) earn nothing.
   */
  recordCheckout(community: CommunityRow, session: CheckoutSessionRow): void {
    if (community.affiliate_enabled !== 1) return;
    const membership = this.db
      .prepare('SELECT referral_code FROM memberships WHERE community_id = ? AND user_id = ?')
      .get(session.community_id, session.user_id) as { referral_code: string | null } | undefined;
    const code = session.referral_code ?? membership?.referral_code ?? null;
    if (!code) return;
    const affiliate = this.db.prepare('SELECT user_id FROM affiliate_codes WHERE community_id = ? AND code = ?').get(community.id, code) as
      | { user_id: string }
      | undefined;
    if (!affiliate || affiliate.user_id === session.user_id) return;
    const paid = this.db.prepare("SELECT COALESCE(SUM(amount), 0) AS amount FROM payments WHERE checkout_session_id = ? AND status = 'Paid'").get(session.id) as {
      amount: number;
    };
    if (paid.amount <= 0) return;
    const percent = community.affiliate_commission_percent;
    this.db
      .prepare(
        `INSERT OR IGNORE INTO affiliate_commissions (id, community_id, affiliate_user_id, referred_user_id, checkout_session_id,
           payment_amount, commission_percent, commission_amount, status, earned_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'pending', ?)`,
      )
      .run(randomUUID(), community.id, affiliate.user_id, session.user_id, session.id, paid.amount, percent, cents((paid.amount * percent) / 100), new Date().toISOString());
  }

  /**
   * What was asked out or already paid out; a rejected request counts for nothing. Paid
   * commissions count as earned above, so the money left is what payouts have not taken yet.
   */
  private pendingPayouts(communityId: string, userId: string): number {
    const row = this.db
      .prepare("SELECT COALESCE(SUM(amount), 0) AS amount FROM affiliate_payouts WHERE community_id = ? AND user_id = ? AND status IN ('requested', 'paid')")
      .get(communityId, userId) as { amount: number };
    return row.amount;
  }
}
