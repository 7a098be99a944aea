import type { Db } from '../db/database.js';
import { PaymentStatus, type PaymentKind } from '../billing/payment-store.js';

interface RevenueRow {
  paid_at: string;
  kind: PaymentKind;
  amount: number;
  plan_name: string | null;
  product_title: string | null;
  content_type: string | null;
}

const typeOfKind: Record<PaymentKind, string> = { subscription: 'Subscription', product: 'Product', content: 'Content' };

function descriptionOf(row: RevenueRow): string {
  if (row.kind === 'subscription') return row.plan_name ? `${row.plan_name} subscription` : 'Subscription';
  if (row.kind === 'product') return row.product_title ?? 'Product purchase';
  return row.content_type ? `${row.content_type} purchase` : 'Content purchase';
}

/** What one member paid one community, newest first; refunded charges are not revenue. */
export function memberPayments(db: Db, communityId: string, userId: string): Record<string, unknown>[] {
  const rows = db
    .prepare(
      `SELECT pay.paid_at, pay.kind, pay.amount, bp.name AS plan_name, cc.title AS product_title, pay.content_type
       FROM payments pay
       LEFT JOIN subscriptions s ON s.id = pay.subscription_id
       LEFT JOIN billing_plans bp ON bp.id = s.billing_plan_id
       LEFT JOIN community_content cc ON cc.id = pay.product_id
       WHERE pay.community_id = ? AND pay.user_id = ? AND pay.status = ?
       ORDER BY pay.paid_at DESC, pay.id`,
    )
    .all(communityId, userId, PaymentStatus.Paid) as RevenueRow[];
  return rows.map((row) => ({ paidAt: row.paid_at, type: typeOfKind[row.kind], description: descriptionOf(row), amount: row.amount }));
}
