import type { Db } from '../db/database.js';
import { soldContentKind, type SoldContentKind } from './sold-content-kind.js';

/** A piece of content on sale, with the details of the piece itself. */
export interface ShopContentRow {
  community_id: string;
  content_type: string;
  content_id: string;
  price: number;
  created_at: string;
  kind: SoldContentKind;
  title: string;
  description: string | null;
  thumbnail_url: string | null;
}

interface ItemRow {
  community_id: string;
  content_type: string;
  content_id: string;
  price: number;
  created_at: string;
}

/** Single pieces of content a community sells one by one. A piece that is gone is no longer offered. */
export class ShopContentStore {
  constructor(private readonly db: Db) {}

  listForCommunity(communityId: string): ShopContentRow[] {
    const items = this.db
      .prepare('SELECT * FROM shop_content_items WHERE community_id = ? ORDER BY created_at, content_type, content_id')
      .all(communityId) as ItemRow[];
    return items.map((item) => this.withDetails(item)).filter((item): item is ShopContentRow => item !== undefined);
  }

  find(communityId: string, contentType: string, contentId: string): ShopContentRow | undefined {
    const item = this.db
      .prepare('SELECT * FROM shop_content_items WHERE community_id = ? AND content_type = ? AND content_id = ?')
      .get(communityId, contentType, contentId) as ItemRow | undefined;
    return item ? this.withDetails(item) : undefined;
  }

  offer(communityId: string, contentType: string, contentId: string, price: number): void {
    this.db
      .prepare(
        `INSERT INTO shop_content_items (community_id, content_type, content_id, price, created_at) VALUES (?, ?, ?, ?, ?)
         ON CONFLICT (content_type, content_id) DO UPDATE SET price = excluded.price`,
      )
      .run(communityId, contentType, contentId, price, new Date().toISOString());
  }

  /** The price a piece is offered at, whether or not it can be bought right now; null when it is not offered. */
  priceOf(contentType: string, contentId: string): number | null {
    const row = this.db.prepare('SELECT price FROM shop_content_items WHERE content_type = ? AND content_id = ?').get(contentType, contentId) as
      | { price: number }
      | undefined;
    return row?.price ?? null;
  }

  withdraw(contentType: string, contentId: string): void {
    this.db.prepare('DELETE FROM shop_content_items WHERE content_type = ? AND content_id = ?').run(contentType, contentId);
  }

  private withDetails(item: ItemRow): ShopContentRow | undefined {
    const kind = soldContentKind(item.content_type);
    if (!kind) return undefined;
    const details = this.db.prepare(kind.details).get(item.content_id, item.community_id) as
      | { title: string; description: string | null; thumbnail_url: string | null }
      | undefined;
    return details ? { ...item, kind, ...details } : undefined;
  }
}
