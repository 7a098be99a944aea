import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import type { PickEntryRow } from './pick-positions.js';
import type { PickListRow } from './stock-pick-store.js';

export interface PickListFields {
  name: string;
  description: string | null;
  isFree: boolean;
  planIds: string[];
  status: number;
  notifyInApp: boolean;
  showStopLoss: boolean;
  notifyChatRoomIds: string[];
}

export interface NewPickEntry {
  listId: string;
  ticker: string;
  assetType: number;
  action: number;
  price: number;
  positionSizePercent: number;
  isShort: boolean;
  notes: string | null;
  stopLossPrice: number | null;
}

/** An entry as stored, with the list it belongs to. */
export interface StoredPick extends PickEntryRow {
  list_id: string;
}

/** What the creator changes in pick lists and their entries; members' reads stay in the pick store. */
export class PickListAdminStore {
  constructor(private readonly db: Db) {}

  create(communityId: string, fields: PickListFields): string {
    const id = randomUUID();
    const next = this.db.prepare('SELECT COALESCE(MAX(sort_order), -1) + 1 AS n FROM stock_pick_lists WHERE community_id = ?').get(communityId) as { n: number };
    this.db
      .prepare(
        `INSERT INTO stock_pick_lists (id, community_id, name, description, is_free, plan_ids, status, notify_in_app, show_stop_loss, notify_chat_room_ids, sort_order)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(id, communityId, ...this.columns(fields), next.n);
    return id;
  }

  update(listId: string, fields: PickListFields): void {
    this.db
      .prepare(
        `UPDATE stock_pick_lists SET name = ?, description = ?, is_free = ?, plan_ids = ?, status = ?, notify_in_app = ?, show_stop_loss = ?,
           notify_chat_room_ids = ? WHERE id = ?`,
      )
      .run(...this.columns(fields), listId);
  }

  delete(listId: string): void {
    this.db.prepare('DELETE FROM stock_pick_lists WHERE id = ?').run(listId);
  }

  reorder(communityId: string, listIds: string[]): void {
    const set = this.db.prepare('UPDATE stock_pick_lists SET sort_order = ? WHERE id = ? AND community_id = ?');
    this.db.transaction(() => listIds.forEach((id, index) => set.run(index, id, communityId)))();
  }

  addEntry(entry: NewPickEntry): StoredPick {
    const id = randomUUID();
    // One moment per entry of a list, so entries keep the order they were made in.
    const newest = this.db.prepare('SELECT MAX(created_at) AS at FROM stock_picks WHERE list_id = ?').get(entry.listId) as { at: string | null };
    const at = new Date(Math.max(Date.now(), newest.at === null ? 0 : Date.parse(newest.at) + 1)).toISOString();
    this.db
      .prepare(
        `INSERT INTO stock_picks (id, list_id, symbol, created_at, action, price, position_size_percent, asset_type, is_short, notes, stop_loss_price)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(id, entry.listId, entry.ticker, at, entry.action, entry.price, entry.positionSizePercent, entry.assetType, entry.isShort ? 1 : 0, entry.notes, entry.stopLossPrice);
    return this.findEntry(id)!;
  }

  findEntry(pickId: string): StoredPick | undefined {
    return this.db.prepare('SELECT * FROM stock_picks WHERE id = ?').get(pickId) as StoredPick | undefined;
  }

  updateEntry(pickId: string, fields: { price: number; positionSizePercent: number; notes: string | null; stopLossPrice: number | null }): void {
    this.db
      .prepare('UPDATE stock_picks SET price = ?, position_size_percent = ?, notes = ?, stop_loss_price = ? WHERE id = ?')
      .run(fields.price, fields.positionSizePercent, fields.notes, fields.stopLossPrice, pickId);
  }

  deleteEntry(pickId: string): void {
    this.db.prepare('DELETE FROM stock_picks WHERE id = ?').run(pickId);
  }

  private columns(fields: PickListFields): (string | number | null)[] {
    return [
      fields.name,
      fields.description,
      fields.isFree ? 1 : 0,
      JSON.stringify(fields.isFree ? [] : fields.planIds),
      fields.status,
      fields.notifyInApp ? 1 : 0,
      fields.showStopLoss ? 1 : 0,
      JSON.stringify(fields.notifyChatRoomIds),
    ];
  }
}

export function listPlanIds(list: PickListRow): string[] {
  return JSON.parse(list.plan_ids) as string[];
}

export function listRoomIds(list: PickListRow): string[] {
  return JSON.parse(list.notify_chat_room_ids) as string[];
}
