import { randomUUID } from 'node:crypto';
import { ContentKind } from '../communities/content-kind.js';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';
import { containsPattern } from '../http/like-pattern.js';
import type { DigitalProductRow } from './shop-records.js';

export interface ProductFields {
  title: string;
  description: string | null;
  price: number;
  isFree: boolean;
  deliveryType: number;
  externalUrl: string | null;
  status: number;
}

/** The creator's side of products: every status, search, sales, and the file and picture. */
export class ProductEditorStore {
  constructor(private readonly db: Db) {}

  page(communityId: string, search: string, offset: number, limit: number): { rows: (DigitalProductRow & { purchase_count: number })[]; totalCount: number } {
    const where = `community_id = @communityId AND kind = @kind AND (@search = '' OR title LIKE @like ESCAPE '\\')`;
    const params = { communityId, kind: ContentKind.DigitalProduct, search, like: containsPattern(search), offset, limit };
    const total = this.db.prepare(`SELECT COUNT(*) AS n FROM community_content WHERE ${where}`).get(params) as { n: number };
    const rows = this.db
      .prepare(
        `SELECT c.*, (SELECT COUNT(*) FROM product_purchases p WHERE p.product_id = c.id) AS purchase_count
         FROM community_content c WHERE ${where} ORDER BY created_at DESC, id LIMIT @limit OFFSET @offset`,
      )
      .all(params) as (DigitalProductRow & { purchase_count: number })[];
    return { rows, totalCount: total.n };
  }

  find(communityId: string, productId: string): DigitalProductRow | undefined {
    return this.db
      .prepare('SELECT * FROM community_content WHERE id = ? AND community_id = ? AND kind = ?')
      .get(productId, communityId, ContentKind.DigitalProduct) as DigitalProductRow | undefined;
  }

  create(communityId: string, fields: ProductFields): string {
    const id = randomUUID();
    this.db
      .prepare(
        `INSERT INTO community_content (id, community_id, kind, title, description, item_count, is_free, price, created_at, delivery_type, external_url, product_status)
         VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)`,
      )
      .run(id, communityId, ContentKind.DigitalProduct, fields.title, fields.description, fields.isFree ? 1 : 0, fields.price, new Date().toISOString(), fields.deliveryType, fields.externalUrl, fields.status);
    return id;
  }

  update(productId: string, fields: ProductFields): void {
    this.db
      .prepare('UPDATE community_content SET title = ?, description = ?, is_free = ?, price = ?, delivery_type = ?, external_url = ?, product_status = ? WHERE id = ?')
      .run(fields.title, fields.description, fields.isFree ? 1 : 0, fields.price, fields.deliveryType, fields.externalUrl, fields.status, productId);
  }

  delete(productId: string): void {
    this.db.prepare('DELETE FROM community_content WHERE id = ?').run(productId);
  }

  setFile(productId: string, url: string, fileName: string, fileSize: number): void {
    this.db.prepare('UPDATE community_content SET download_url = ?, file_name = ?, file_size = ? WHERE id = ?').run(url, fileName, fileSize, productId);
  }

  setThumbnail(productId: string, url: string): void {
    this.db.prepare('UPDATE community_content SET image_url = ? WHERE id = ?').run(url, productId);
  }
}

export function toEditorProduct(row: DigitalProductRow & { purchase_count?: number }): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    title: row.title,
    description: row.description ?? undefined,
    price: row.price,
    isFree: row.is_free === 1,
    deliveryType: row.delivery_type,
    externalUrl: row.external_url ?? undefined,
    status: row.product_status,
    fileName: row.file_name ?? undefined,
    fileSize: row.file_size ?? undefined,
    thumbnailUrl: row.image_url ?? undefined,
    purchaseCount: row.purchase_count,
  });
}
