import { randomBytes } from 'node:crypto';
import type { Db } from '../db/database.js';
import type { CheckoutKind } from './checkout-addresses.js';

/** How long a started checkout can be paid. */
export const checkoutLifetimeMs = 30 * 60_000;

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
  expires_at: string | null;
  canceled_at: string | null;
}

export type CheckoutSessionState = 'open' | 'completed' | 'canceled' | 'expired';

export interface NewCheckoutSession {
  id: string;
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

/** 128 random bits: the id in the checkout address is all it takes to pay or cancel. */
export function newCheckoutSessionId(): string {
  return `cs_${randomBytes(16).toString('hex')}`;
}

export function checkoutSessionState(session: CheckoutSessionRow, now = new Date().toISOString()): CheckoutSessionState {
  if (session.completed_at !== null) return 'completed';
  if (session.canceled_at !== null) return 'canceled';
  if (session.expires_at === null || session.expires_at <= now) return 'expired';
  return 'open';
}

/** Checkouts started at the payment service, waiting for the buyer to pay or cancel. */
export class CheckoutSessionStore {
  constructor(private readonly db: Db) {}

  find(id: string): CheckoutSessionRow | undefined {
    if (id.length > 100) return undefined;
    return this.db.prepare('SELECT * FROM checkout_sessions WHERE id = ?').get(id) as CheckoutSessionRow | undefined;
  }

  insert(session: NewCheckoutSession): CheckoutSessionRow {
    const createdAt = Date.now();
    this.db
      .prepare(
        `INSERT INTO checkout_sessions (id, kind, community_id, user_id, billing_plan_id, billing_interval, product_id, content_type, content_id,
           referral_code, success_url, cancel_url, created_at, expires_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        session.id,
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
        new Date(createdAt).toISOString(),
        new Date(createdAt + checkoutLifetimeMs).toISOString(),
      );
    return this.find(session.id)!;
  }

  /** Marks an open session paid; false when it was not open any more. */
  markCompleted(id: string, now = new Date().toISOString()): boolean {
    return (
      this.db
        .prepare('UPDATE checkout_sessions SET completed_at = ? WHERE id = ? AND completed_at IS NULL AND canceled_at IS NULL AND expires_at > ?')
        .run(now, id, now).changes === 1
    );
  }

  /** Marks an open session canceled by the buyer; false when it was not open any more. */
  markCanceled(id: string, now = new Date().toISOString()): boolean {
    return (
      this.db
        .prepare('UPDATE checkout_sessions SET canceled_at = ? WHERE id = ? AND completed_at IS NULL AND canceled_at IS NULL AND expires_at > ?')
        .run(now, id, now).changes === 1
    );
  }
}
