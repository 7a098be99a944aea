import { randomBytes, randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';
import { isOpenDisputeStatus, openStatusList, type DisputeStatus } from './dispute-status.js';

export interface DisputeRow {
  id: string;
  community_id: string;
  payment_id: string | null;
  user_id: string | null;
  status: DisputeStatus;
  reason: string;
  amount: number;
  currency: string | null;
  created_at: string;
  updated_at: string;
  resolved_at: string | null;
  evidence_due_by: string | null;
  stripe_dispute_id: string;
  stripe_charge_id: string;
  stripe_payment_intent_id: string | null;
  revoked_access: number;
}

/** A dispute with the member and plan behind its charge, when they can be traced. */
export interface DisputeListing extends DisputeRow {
  first_name: string | null;
  last_name: string | null;
  email: string | null;
  profile_image_url: string | null;
  plan_name: string | null;
  membership_id: string | null;
}

export interface NewDispute {
  id?: string;
  communityId: string;
  paymentId: string | null;
  userId: string | null;
  status: DisputeStatus;
  reason: string;
  amount: number;
  currency?: string | null;
  createdAt: string;
  updatedAt?: string;
  resolvedAt?: string | null;
  evidenceDueBy?: string | null;
  stripeDisputeId?: string;
  stripeChargeId: string;
  stripePaymentIntentId?: string | null;
  revokedAccess?: boolean;
}

export function newStripeId(prefix: 'du_test_' | 'ch_test_' | 'pi_test_'): string {
  return `${prefix}${randomBytes(12).toString('hex')}`;
}

// The plan is the one the disputed charge paid for (a subscription's), else the member's current one.
const listingSelect = `SELECT d.*, u.first_name, u.last_name, u.email, u.profile_image_url, m.id AS membership_id,
    COALESCE(sp.name, mp.name) AS plan_name
  FROM disputes d
  LEFT JOIN users u ON u.id = d.user_id
  LEFT JOIN memberships m ON m.user_id = d.user_id AND m.community_id = d.community_id
  LEFT JOIN payments pay ON pay.id = d.payment_id
  LEFT JOIN subscriptions s ON s.id = pay.subscription_id
  LEFT JOIN billing_plans sp ON sp.id = s.billing_plan_id
  LEFT JOIN billing_plans mp ON mp.id = m.billing_plan_id`;

export class DisputeStore {
  constructor(private readonly db: Db) {}

  insert(dispute: NewDispute): DisputeRow {
    const id = dispute.id ?? randomUUID();
    this.db
      .prepare(
        `INSERT INTO disputes (id, community_id, payment_id, user_id, status, reason, amount, currency, created_at, updated_at, resolved_at,
           evidence_due_by, stripe_dispute_id, stripe_charge_id, stripe_payment_intent_id, revoked_access)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        dispute.communityId,
        dispute.paymentId,
        dispute.userId,
        dispute.status,
        dispute.reason,
        dispute.amount,
        dispute.currency ?? null,
        dispute.createdAt,
        dispute.updatedAt ?? dispute.createdAt,
        dispute.resolvedAt ?? null,
        dispute.evidenceDueBy ?? null,
        dispute.stripeDisputeId ?? newStripeId('du_test_'),
        dispute.stripeChargeId,
        dispute.stripePaymentIntentId ?? null,
        dispute.revokedAccess ? 1 : 0,
      );
    return this.find(id)!;
  }

  find(id: string): DisputeRow | undefined {
    return this.db.prepare('SELECT * FROM disputes WHERE id = ?').get(id) as DisputeRow | undefined;
  }

  listing(id: string): DisputeListing | undefined {
    return this.db.prepare(`${listingSelect} WHERE d.id = ?`).get(id) as DisputeListing | undefined;
  }

  /** Newest first. */
  page(communityId: string, openOnly: boolean, limit: number, offset: number): DisputeListing[] {
    return this.db
      .prepare(
        `${listingSelect} WHERE d.community_id = ? ${openOnly ? `AND d.status IN (${openStatusList})` : ''}
         ORDER BY d.created_at DESC, d.id LIMIT ? OFFSET ?`,
      )
      .all(communityId, limit, offset) as DisputeListing[];
  }

  counts(communityId: string): { open: number; total: number } {
    return this.db
      .prepare(`SELECT COALESCE(SUM(status IN (${openStatusList})), 0) AS open, COUNT(*) AS total FROM disputes WHERE community_id = ?`)
      .get(communityId) as { open: number; total: number };
  }

  ofCharge(chargeId: string): DisputeRow[] {
    return this.db.prepare('SELECT * FROM disputes WHERE stripe_charge_id = ? ORDER BY created_at DESC, id').all(chargeId) as DisputeRow[];
  }

  /** Open disputes that took access away on the subscription's charges, other than `exceptId`. */
  otherOpenRevokingOn(subscriptionId: string, exceptId: string): number {
    return (
      this.db
        .prepare(
          `SELECT COUNT(*) AS n FROM disputes d JOIN payments p ON p.id = d.payment_id
           WHERE p.subscription_id = ? AND d.id <> ? AND d.revoked_access = 1 AND d.status IN (${openStatusList})`,
        )
        .get(subscriptionId, exceptId) as { n: number }
    ).n;
  }

  setStatus(id: string, status: DisputeStatus, at: string): void {
    this.db
      .prepare('UPDATE disputes SET status = ?, updated_at = ?, resolved_at = CASE WHEN ? THEN resolved_at ELSE ? END WHERE id = ?')
      .run(status, at, isOpenDisputeStatus(status) ? 1 : 0, at, id);
  }
}

function nameOf(listing: DisputeListing): string | undefined {
  const name = `${listing.first_name ?? ''} ${listing.last_name ?? ''}`.trim();
  return name === '' ? undefined : name;
}

/** A dispute as the creator's disputes pages read it. */
export function toDisputeRecord(listing: DisputeListing): Record<string, unknown> {
  return compactRecord({
    id: listing.id,
    status: listing.status,
    reason: listing.reason,
    amount: listing.amount,
    currency: listing.currency ?? undefined,
    createdAt: listing.created_at,
    updatedAt: listing.updated_at,
    resolvedAt: listing.resolved_at ?? undefined,
    evidenceDueBy: listing.evidence_due_by ?? undefined,
    isOpen: isOpenDisputeStatus(listing.status),
    memberName: nameOf(listing),
    memberEmail: listing.email ?? undefined,
    memberProfileImageUrl: listing.profile_image_url ?? undefined,
    planName: listing.user_id ? (listing.plan_name ?? undefined) : undefined,
    communityMemberId: listing.membership_id ?? undefined,
    stripeDisputeId: listing.stripe_dispute_id,
    stripeChargeId: listing.stripe_charge_id,
    stripePaymentIntentId: listing.stripe_payment_intent_id ?? undefined,
  });
}
