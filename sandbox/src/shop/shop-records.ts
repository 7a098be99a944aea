import { compactRecord } from '../http/compact-record.js';
import type { ShopContentRow } from './shop-content-store.js';

/** A digital product (a row of community_content). */
export interface DigitalProductRow {
  id: string;
  community_id: string;
  title: string;
  description: string | null;
  is_free: number;
  price: number;
  image_url: string | null;
  /** 0 download, 1 outside link */
  delivery_type: number;
  download_url: string | null;
  external_url: string | null;
  /** 0 draft (not in the shop), 1 published */
  product_status: number;
  file_name: string | null;
  file_size: number | null;
}

/** The download or link of a paid product is handed out only once it is bought. */
export function toShopProduct(row: DigitalProductRow, isPurchased: boolean): Record<string, unknown> {
  const delivered = row.is_free === 1 || isPurchased;
  return compactRecord({
    id: row.id,
    title: row.title,
    description: row.description ?? '',
    thumbnailUrl: row.image_url ?? undefined,
    price: row.price,
    isFree: row.is_free === 1,
    isPurchased,
    deliveryType: row.delivery_type,
    downloadUrl: delivered ? (row.download_url ?? undefined) : undefined,
    externalUrl: delivered ? (row.external_url ?? undefined) : undefined,
  });
}

export function toShopContentItem(row: ShopContentRow, isPurchased: boolean): Record<string, unknown> {
  return compactRecord({
    contentType: row.kind.label,
    contentTypeValue: row.kind.value,
    contentId: row.content_id,
    title: row.title,
    description: row.description ?? '',
    price: row.price,
    thumbnailUrl: row.thumbnail_url ?? undefined,
    isPurchased,
  });
}
