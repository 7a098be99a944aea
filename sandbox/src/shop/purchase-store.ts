import type { Db } from '../db/database.js';

/** What members bought one by one: digital products and single pieces of content. */
export class PurchaseStore {
  constructor(private readonly db: Db) {}

  hasProduct(userId: string, productId: string): boolean {
    return this.db.prepare('SELECT 1 FROM product_purchases WHERE product_id = ? AND user_id = ?').get(productId, userId) !== undefined;
  }

  productIdsOf(userId: string): Set<string> {
    const rows = this.db.prepare('SELECT product_id FROM product_purchases WHERE user_id = ?').all(userId) as { product_id: string }[];
    return new Set(rows.map((row) => row.product_id));
  }

  recordProduct(userId: string, productId: string): void {
    this.db
      .prepare('INSERT OR IGNORE INTO product_purchases (product_id, user_id, purchased_at) VALUES (?, ?, ?)')
      .run(productId, userId, new Date().toISOString());
  }

  hasContent(userId: string, contentType: string, contentId: string): boolean {
    return (
      this.db
        .prepare('SELECT 1 FROM content_purchases WHERE content_type = ? AND content_id = ? AND user_id = ?')
        .get(contentType, contentId, userId) !== undefined
    );
  }

  /** Ids of the pieces of one kind the user bought. */
  contentIdsOf(userId: string, contentType: string): Set<string> {
    if (!userId) return new Set();
    const rows = this.db
      .prepare('SELECT content_id FROM content_purchases WHERE user_id = ? AND content_type = ?')
      .all(userId, contentType) as { content_id: string }[];
    return new Set(rows.map((row) => row.content_id));
  }

  recordContent(userId: string, contentType: string, contentId: string): void {
    this.db
      .prepare('INSERT OR IGNORE INTO content_purchases (content_type, content_id, user_id, purchased_at) VALUES (?, ?, ?, ?)')
      .run(contentType, contentId, userId, new Date().toISOString());
  }
}
