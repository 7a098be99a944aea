import { randomBytes, randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';

/** An id in the payment service's test mode, such as ch_test_… for a charge. */
export function newServiceId(prefix: string): string {
  return `${prefix}${randomBytes(12).toString('hex')}`;
}

export type PaymentKind = 'subscription' | 'product' | 'content';
export const PaymentStatus = { Paid: 'Paid', Refunded: 'Refunded' } as const;

export interface NewPayment {
  userId: string;
  communityId: string;
  kind: PaymentKind;
  amount: number;
  subscriptionId?: string;
  productId?: string;
  contentType?: string;
  contentId?: string;
  checkoutSessionId?: string;
  /** when the charge happened; now when left out */
  paidAt?: string;
  id?: string;
  /** the charge's ids at the payment service; made up (ch_test_…, pi_test_…) when left out */
  stripeChargeId?: string;
  stripePaymentIntentId?: string;
}

/** One charge as stored. */
export interface PaymentRow {
  id: string;
  user_id: string;
  community_id: string;
  kind: PaymentKind;
  subscription_id: string | null;
  product_id: string | null;
  content_type: string | null;
  content_id: string | null;
  checkout_session_id: string | null;
  amount: number;
  status: string;
  paid_at: string;
  refunded_at: string | null;
  stripe_charge_id: string;
  stripe_payment_intent_id: string;
}

/** A bought product with the payment for it, as the buyer's purchase list shows it. */
export interface ProductPurchaseRow {
  id: string;
  product_id: string;
  community_id: string;
  community_name: string;
  community_icon_url: string | null;
  product_title: string;
  status: string;
  amount: number;
  paid_at: string;
  delivery_type: number;
  download_url: string | null;
  external_url: string | null;
}

/** Every charge the payment service made: subscription periods, products and single pieces of content. */
export class PaymentStore {
  constructor(private readonly db: Db) {}

  record(payment: NewPayment): string {
    const id = payment.id ?? randomUUID();
    this.db
      .prepare(
        `INSERT INTO payments (id, user_id, community_id, kind, subscription_id, product_id, content_type, content_id, checkout_session_id,
           amount, status, paid_at, stripe_charge_id, stripe_payment_intent_id)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        payment.userId,
        payment.communityId,
        payment.kind,
        payment.subscriptionId ?? null,
        payment.productId ?? null,
        payment.contentType ?? null,
        payment.contentId ?? null,
        payment.checkoutSessionId ?? null,
        payment.amount,
        PaymentStatus.Paid,
        payment.paidAt ?? new Date().toISOString(),
        payment.stripeChargeId ?? newServiceId('ch_test_'),
        payment.stripePaymentIntentId ?? newServiceId('pi_test_'),
      );
    return id;
  }

  find(id: string): PaymentRow | undefined {
    return this.db.prepare('SELECT * FROM payments WHERE id = ?').get(id) as PaymentRow | undefined;
  }

  findByCharge(chargeId: string): PaymentRow | undefined {
    if (chargeId.length > 100) return undefined;
    return this.db.prepare('SELECT * FROM payments WHERE stripe_charge_id = ?').get(chargeId) as PaymentRow | undefined;
  }

  /** By the sandbox's id or by the charge id at the payment service. */
  findByIdOrCharge(id: string): PaymentRow | undefined {
    return id.startsWith('ch_') ? this.findByCharge(id) : this.find(id);
  }

  markRefunded(id: string, at: string): void {
    this.db.prepare('UPDATE payments SET status = ?, refunded_at = ? WHERE id = ?').run(PaymentStatus.Refunded, at, id);
  }

  /** The user's product payments, refunded ones included, newest first. */
  productPurchasesOf(userId: string): ProductPurchaseRow[] {
    return this.db
      .prepare(
        `SELECT p.id, p.product_id, p.community_id, c.name AS community_name, c.icon_url AS community_icon_url,
                cc.title AS product_title, p.status, p.amount, p.paid_at, cc.delivery_type, cc.download_url, cc.external_url
         FROM payments p
         JOIN community_content cc ON cc.id = p.product_id
         JOIN communities c ON c.id = p.community_id
         WHERE p.user_id = ? AND p.kind = 'product'
         ORDER BY p.paid_at DESC, p.id`,
      )
      .all(userId) as ProductPurchaseRow[];
  }
}
