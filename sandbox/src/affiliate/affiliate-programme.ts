import type { CommunityRow } from '../communities/community-store.js';
import type { Db } from '../db/database.js';
import { badRequest, conflict, notFound } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';
import type { AffiliateLedger } from './affiliate-ledger.js';

export interface AffiliateSettings {
  affiliateEnabled: boolean;
  commissionPercent: number;
  cookieDurationDays: number;
  recurringCommissions: boolean;
}

interface PayoutRow {
  id: string;
  community_id: string;
  user_id: string;
  amount: number;
  status: 'requested' | 'paid' | 'rejected';
  requested_at: string;
  paid_at: string | null;
  first_name: string;
  last_name: string;
  email: string;
}

const cents = (amount: number) => Math.round(amount * 100) / 100;

function wholeNumberIn(body: JsonObject, field: string, label: string, min: number, max: number, unit: string): number {
  const value = body[field];
  if (typeof value !== 'number' || !Number.isInteger(value) || value < min || value > max) throw badRequest(`${label} must be a whole number from ${min} to ${max}${unit}`);
  return value;
}

function flag(body: JsonObject, field: string): boolean {
  if (typeof body[field] !== 'boolean') throw badRequest(`${field} must be true or false`);
  return body[field] as boolean;
}

/**
 * The creator's side of a community's affiliate programme: its settings, the figures read from the
 * members' referral ledger, and the payout requests the creator approves (paid) or rejects (the
 * amount returns to what the affiliate has available).
 */
export class AffiliateProgramme {
  constructor(
    private readonly db: Db,
    private readonly ledger: AffiliateLedger,
  ) {}

  settings(community: CommunityRow): AffiliateSettings {
    return {
      affiliateEnabled: community.affiliate_enabled === 1,
      commissionPercent: community.affiliate_commission_percent,
      cookieDurationDays: community.affiliate_cookie_days,
      recurringCommissions: community.affiliate_recurring === 1,
    };
  }

  saveSettings(community: CommunityRow, body: JsonObject): void {
    const enabled = flag(body, 'affiliateEnabled');
    const percent = wholeNumberIn(body, 'commissionPercent', 'Commission percentage', 1, 50, ' %');
    const days = wholeNumberIn(body, 'cookieDurationDays', 'Cookie duration', 1, 365, ' days');
    const recurring = flag(body, 'recurringCommissions');
    this.db
      .prepare('UPDATE communities SET affiliate_enabled = ?, affiliate_commission_percent = ?, affiliate_cookie_days = ?, affiliate_recurring = ? WHERE id = ?')
      .run(enabled ? 1 : 0, percent, days, recurring ? 1 : 0, community.id);
  }

  /** Every member with a referral code in the community, with what the ledger says of them. */
  affiliates(communityId: string): Record<string, unknown>[] {
    const rows = this.db
      .prepare(
        `SELECT a.user_id, a.code, u.first_name, u.last_name, u.email FROM affiliate_codes a JOIN users u ON u.id = a.user_id
         WHERE a.community_id = ? ORDER BY a.created_at, a.user_id`,
      )
      .all(communityId) as { user_id: string; code: string; first_name: string; last_name: string; email: string }[];
    return rows.map((row) => {
      const stats = this.ledger.stats(communityId, row.user_id, row.code);
      const paid = this.db
        .prepare("SELECT COALESCE(SUM(amount), 0) AS amount FROM affiliate_payouts WHERE community_id = ? AND user_id = ? AND status = 'paid'")
        .get(communityId, row.user_id) as { amount: number };
      return {
        userId: row.user_id,
        memberName: `${row.first_name} ${row.last_name}`.trim(),
        email: row.email,
        referralCode: row.code,
        referralCount: stats.referralCount,
        conversionCount: stats.conversionCount,
        totalEarned: stats.totalEarnings,
        availableAmount: stats.availableEarnings,
        paidAmount: cents(paid.amount),
      };
    });
  }

  overview(communityId: string): Record<string, number> {
    const affiliates = this.affiliates(communityId);
    const pending = this.db
      .prepare("SELECT COALESCE(SUM(amount), 0) AS amount FROM affiliate_payouts WHERE community_id = ? AND status = 'requested'")
      .get(communityId) as { amount: number };
    return {
      totalAffiliates: affiliates.length,
      totalReferrals: affiliates.reduce((sum, entry) => sum + (entry.referralCount as number), 0),
      totalCommissions: cents(affiliates.reduce((sum, entry) => sum + (entry.totalEarned as number), 0)),
      pendingPayouts: cents(pending.amount),
    };
  }

  payouts(communityId: string): Record<string, unknown>[] {
    return (
      this.db
        .prepare(
          `SELECT p.*, u.first_name, u.last_name, u.email FROM affiliate_payouts p JOIN users u ON u.id = p.user_id
           WHERE p.community_id = ? ORDER BY p.requested_at DESC, p.id`,
        )
        .all(communityId) as PayoutRow[]
    ).map((row) => ({
      id: row.id,
      affiliateName: `${row.first_name} ${row.last_name}`.trim(),
      affiliateEmail: row.email,
      amount: row.amount,
      status: row.status,
      requestedAt: row.requested_at,
      paidAt: row.paid_at,
    }));
  }

  /** Only a request still "requested" is decided; a second decision is a 409. */
  process(communityId: string, payoutId: string, approve: boolean, processedBy: string): void {
    this.db.transaction(() => {
      const row = this.db.prepare('SELECT * FROM affiliate_payouts WHERE id = ? AND community_id = ?').get(payoutId, communityId) as PayoutRow | undefined;
      if (!row) throw notFound('Payout request not found');
      if (row.status !== 'requested') throw conflict(`This payout request is already ${row.status}`);
      this.db
        .prepare('UPDATE affiliate_payouts SET status = ?, paid_at = ?, processed_by = ? WHERE id = ?')
        .run(approve ? 'paid' : 'rejected', approve ? new Date().toISOString() : null, processedBy, row.id);
    })();
  }
}
