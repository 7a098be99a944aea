import { compactRecord } from '../http/compact-record.js';
import { PaymentStatus, type ProductPurchaseRow } from './payment-store.js';

/** A bought product in the buyer's list; a refunded one no longer hands out its download or link. */
export function toMyPurchase(row: ProductPurchaseRow): Record<string, unknown> {
  const refunded = row.status === PaymentStatus.Refunded;
  return compactRecord({
    id: row.id,
    productId: row.product_id,
    communityId: row.community_id,
    communityName: row.community_name,
    communityIconUrl: row.community_icon_url ?? undefined,
    productTitle: row.product_title,
    status: refunded ? PaymentStatus.Refunded : 'Completed',
    amount: row.amount,
    purchasedAt: row.paid_at,
    deliveryType: row.delivery_type,
    downloadUrl: refunded ? undefined : (row.download_url ?? undefined),
    externalUrl: refunded ? undefined : (row.external_url ?? undefined),
  });
}
