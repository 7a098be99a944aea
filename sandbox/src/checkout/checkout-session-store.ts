import { randomBytes } from 'node:crypto';
import type { Db } from '../db/database.js';
import type { CheckoutKind } from './checkout-addresses.js';

export interface CheckoutSessionRow {
  id: string;
  kind: CheckoutKind;
  community_id: string;
  user_id: string;
  billing_plan_id: string | null;
  billing_interval: string | null;
  product_id: string | null;
  content_type: string | null;
  content_id: string | null;
  referral_code: string | null;
  success_url: string;
  cancel_url: string;
  created_at: string;
  completed_at: string | null;
}

export interface NewCheckoutSession {
  kind: CheckoutKind;
  communityId: string;
  userId: string;
  billingPlanId?: string;
  billingInterval?: string;
  productId?: string;
  contentType?: string;
  contentId?: string;
  referralCode?: string;
  successUrl: string;
  cancelUrl: string;
}

/** Checkouts started at the payment service, waiting for the buyer to pay. */
export class CheckoutSessionStore {
  constructor(private readonly db: Db) {}

  find(id: string): CheckoutSessionRow | undefined {
    return this.db.prepare('SELECT * FROM checkout_sessions WHERE id = ?').get(id) as CheckoutSessionRow | undefined;
  }

  insert(session: NewCheckoutSession): CheckoutSessionRow {
    const id = `cs_${randomBytes(16).toString('hex')}`;
    this.db
      .prepare(
        `INSERT INTO checkout_sessions (id, kind, community_id, user_id, billing_plan_id, billing_interval, product_id, content_type, content_id,
           referral_code, success_url, cancel_url, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        session.kind,
        session.communityId,
        session.userId,
        session.billingPlanId ?? null,
        session.billingInterval ?? null,
        session.productId ?? null,
        session.contentType ?? null,
        session.contentId ?? null,
        session.referralCode ?? null,
        session.successUrl,
        session.cancelUrl,
        new Date().toISOString(),
      );
    return this.find(id)!;
  }

  /** Marks the session paid; false when it already was. */
  markCompleted(id: string): boolean {
    return this.db.prepare('UPDATE checkout_sessions SET completed_at = ? WHERE id = ? AND completed_at IS NULL').run(new Date().toISOString(), id).changes === 1;
  }
}
