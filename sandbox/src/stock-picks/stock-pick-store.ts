import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import type { PickEntryRow } from './pick-positions.js';

export interface PickListRow {
  id: string;
  community_id: string;
  name: string;
  description: string | null;
  is_free: number;
  show_stop_loss: number;
  sort_order: number;
  /** 0 draft, 1 published */
  status: number;
  /** JSON list of plan ids of a paid list */
  plan_ids: string;
  notify_in_app: number;
  /** JSON list of chat room ids new entries are posted to */
  notify_chat_room_ids: string;
}

export interface WatchItemRow {
  id: string;
  list_id: string;
  ticker: string;
  asset_type: number;
  notes: string | null;
  created_at: string;
}

/** A community's pick lists, their entries, who has read them, and their watch lists. */
export class StockPickStore {
  constructor(private readonly db: Db) {}

  listsOf(communityId: string): (PickListRow & { pick_count: number })[] {
    return this.db
      .prepare(
        `SELECT l.*, (SELECT COUNT(*) FROM stock_picks p WHERE p.list_id = l.id) AS pick_count
         FROM stock_pick_lists l WHERE l.community_id = ? ORDER BY l.sort_order`,
      )
      .all(communityId) as (PickListRow & { pick_count: number })[];
  }

  findList(communityId: string, listId: string): PickListRow | undefined {
    return this.db.prepare('SELECT * FROM stock_pick_lists WHERE id = ? AND community_id = ?').get(listId, communityId) as PickListRow | undefined;
  }

  entries(listId: string): PickEntryRow[] {
    return this.db
      .prepare(
        `SELECT id, symbol, action, price, position_size_percent, asset_type, is_short, notes, stop_loss_price, created_at
         FROM stock_picks WHERE list_id = ? ORDER BY created_at, id`,
      )
      .all(listId) as PickEntryRow[];
  }

  /** Entries added since the user last read the list. */
  unseenCount(listId: string, userId: string): number {
    const row = this.db
      .prepare(
        `SELECT COUNT(*) AS n FROM stock_picks p WHERE p.list_id = ?
           AND p.created_at > COALESCE((SELECT v.seen_at FROM stock_pick_list_views v WHERE v.list_id = p.list_id AND v.user_id = ?), '')`,
      )
      .get(listId, userId) as { n: number };
    return row.n;
  }

  markRead(listId: string, userId: string): void {
    this.db
      .prepare(
        `INSERT INTO stock_pick_list_views (list_id, user_id, seen_at) VALUES (?, ?, ?)
         ON CONFLICT (list_id, user_id) DO UPDATE SET seen_at = excluded.seen_at`,
      )
      .run(listId, userId, new Date().toISOString());
  }

  watchItems(listId: string): WatchItemRow[] {
    return this.db.prepare('SELECT * FROM stock_pick_watch_items WHERE list_id = ? ORDER BY created_at DESC, ticker').all(listId) as WatchItemRow[];
  }

  findWatchItem(listId: string, itemId: string): WatchItemRow | undefined {
    return this.db.prepare('SELECT * FROM stock_pick_watch_items WHERE id = ? AND list_id = ?').get(itemId, listId) as WatchItemRow | undefined;
  }

  /** The new item, or undefined when the ticker is already on the list. */
  addWatchItem(item: { listId: string; ticker: string; assetType: number; notes: string | null; id?: string; createdAt?: string }): WatchItemRow | undefined {
    const id = item.id ?? randomUUID();
    const added = this.db
      .prepare('INSERT OR IGNORE INTO stock_pick_watch_items (id, list_id, ticker, asset_type, notes, created_at) VALUES (?, ?, ?, ?, ?, ?)')
      .run(id, item.listId, item.ticker, item.assetType, item.notes, item.createdAt ?? new Date().toISOString());
    return added.changes === 1 ? this.findWatchItem(item.listId, id) : undefined;
  }

  setWatchItemNotes(itemId: string, notes: string | null): void {
    this.db.prepare('UPDATE stock_pick_watch_items SET notes = ? WHERE id = ?').run(notes, itemId);
  }

  removeWatchItem(itemId: string): void {
    this.db.prepare('DELETE FROM stock_pick_watch_items WHERE id = ?').run(itemId);
  }
}
