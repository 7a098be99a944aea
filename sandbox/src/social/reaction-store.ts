import type { Db } from '../db/database.js';
import { badRequest } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';
import { defaultReaction, isReactionKind, reactionKinds, type ReactionKind } from './reaction-kind.js';

export interface ReactionCount {
  emoji: ReactionKind;
  count: number;
}

/** An item's reactions as every record carries them; `likeCount` is the total. */
export interface ReactionState {
  reactions: ReactionCount[];
  myReaction: ReactionKind | null;
  likeCount: number;
}

/** The tables that hold one reaction per user and item. */
type ReactionTable = { table: 'post_reactions'; itemColumn: 'post_id' } | { table: 'status_post_reactions'; itemColumn: 'status_post_id' };

export const postReactionTable: ReactionTable = { table: 'post_reactions', itemColumn: 'post_id' };
export const statusPostReactionTable: ReactionTable = { table: 'status_post_reactions', itemColumn: 'status_post_id' };

const noReactions = (): ReactionState => ({ reactions: [], myReaction: null, likeCount: 0 });

/** The `emoji` of a toggle request: absent means the default, anything else must be one of the six keys. */
export function requestedReaction(body: JsonObject): ReactionKind {
  const value = body.emoji;
  if (value === undefined || value === null) return defaultReaction;
  if (!isReactionKind(value)) throw badRequest(`emoji must be one of ${reactionKinds.join(', ')}`);
  return value;
}

/** Reactions of one kind of item (community posts or status posts). */
export class ReactionStore {
  constructor(
    private readonly db: Db,
    private readonly target: ReactionTable,
  ) {}

  /**
   * The user's current key removes the reaction, another key replaces it, and a key without a
   * current reaction adds it. Returns the item's new state.
   */
  toggle(itemId: string, userId: string, emoji: ReactionKind): ReactionState {
    const { table, itemColumn } = this.target;
    return this.db.transaction(() => {
      const current = this.db.prepare(`SELECT emoji FROM ${table} WHERE ${itemColumn} = ? AND user_id = ?`).get(itemId, userId) as
        | { emoji: string }
        | undefined;
      if (current?.emoji === emoji) {
        this.db.prepare(`DELETE FROM ${table} WHERE ${itemColumn} = ? AND user_id = ?`).run(itemId, userId);
      } else {
        this.db
          .prepare(
            `INSERT INTO ${table} (${itemColumn}, user_id, emoji, reacted_at) VALUES (?, ?, ?, ?)
             ON CONFLICT (${itemColumn}, user_id) DO UPDATE SET emoji = excluded.emoji, reacted_at = excluded.reacted_at`,
          )
          .run(itemId, userId, emoji, new Date().toISOString());
      }
      return this.stateOf([itemId], userId).get(itemId)!;
    })();
  }

  /** The state of each item as the viewer sees it; items without reactions get empty lists. */
  stateOf(itemIds: readonly string[], viewerId: string): Map<string, ReactionState> {
    const { table, itemColumn } = this.target;
    const states = new Map(itemIds.map((id) => [id, noReactions()]));
    if (itemIds.length === 0) return states;
    const ids = JSON.stringify(itemIds);
    const counts = this.db
      .prepare(
        `SELECT ${itemColumn} AS item_id, emoji, COUNT(*) AS n FROM ${table}
         WHERE ${itemColumn} IN (SELECT value FROM json_each(?)) GROUP BY ${itemColumn}, emoji`,
      )
      .all(ids) as { item_id: string; emoji: string; n: number }[];
    for (const row of counts) {
      const state = states.get(row.item_id);
      if (!state || !isReactionKind(row.emoji)) continue;
      state.reactions.push({ emoji: row.emoji, count: row.n });
      state.likeCount += row.n;
    }
    for (const state of states.values()) state.reactions.sort((a, b) => reactionKinds.indexOf(a.emoji) - reactionKinds.indexOf(b.emoji));
    if (viewerId) {
      const mine = this.db
        .prepare(`SELECT ${itemColumn} AS item_id, emoji FROM ${table} WHERE user_id = ? AND ${itemColumn} IN (SELECT value FROM json_each(?))`)
        .all(viewerId, ids) as { item_id: string; emoji: string }[];
      for (const row of mine) {
        const state = states.get(row.item_id);
        if (state && isReactionKind(row.emoji)) state.myReaction = row.emoji;
      }
    }
    return states;
  }
}
