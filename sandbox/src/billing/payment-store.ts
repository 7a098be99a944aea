import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';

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
           amount, status, paid_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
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
      );
    return id;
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
