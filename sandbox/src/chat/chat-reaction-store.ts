import type { Db } from '../db/database.js';

/** One emoji on one message: who chose it, in the order they did. */
export interface ChatReaction {
  emoji: string;
  count: number;
  userIds: string[];
}

const maxEmojiLength = 32;
// One emoji, possibly joined (ZWJ sequences), with its variation selectors, skin tones and keycaps.
const emojiPattern = /^(?:\p{Extended_Pictographic}|\p{Emoji_Presentation}|\p{Emoji_Modifier}|\p{Regional_Indicator}|[\u200d\ufe0f\u20e3#*0-9])+$/u;

/** True for text that is an emoji (and nothing else). */
export function isEmoji(text: string): boolean {
  return text.length <= maxEmojiLength && emojiPattern.test(text) && /\p{Extended_Pictographic}|\p{Regional_Indicator}|\u20e3/u.test(text);
}

/** The tables that hold reactions: channel messages and direct messages keep theirs apart. */
export type ChatReactionTable = 'chat_message_reactions' | 'dm_message_reactions';

/** Reactions to chat messages: each person reacts once per emoji; choosing it again takes it back. */
export class ChatReactionStore {
  constructor(
    private readonly db: Db,
    private readonly table: ChatReactionTable = 'chat_message_reactions',
  ) {}

  toggle(messageId: string, userId: string, emoji: string): void {
    this.db.transaction(() => {
      const removed = this.db.prepare(`DELETE FROM ${this.table} WHERE message_id = ? AND user_id = ? AND emoji = ?`).run(messageId, userId, emoji);
      if (removed.changes === 0) {
        this.db
          .prepare(`INSERT INTO ${this.table} (message_id, user_id, emoji, created_at) VALUES (?, ?, ?, ?)`)
          .run(messageId, userId, emoji, new Date().toISOString());
      }
    })();
  }

  /** Reactions of each message, emojis in the order they were first chosen. */
  of(messageIds: readonly string[]): Map<string, ChatReaction[]> {
    const result = new Map<string, ChatReaction[]>(messageIds.map((id) => [id, []]));
    if (messageIds.length === 0) return result;
    const rows = this.db
      .prepare(
        `SELECT message_id, emoji, user_id FROM ${this.table}
         WHERE message_id IN (SELECT value FROM json_each(?))
         ORDER BY message_id, MIN(created_at) OVER (PARTITION BY message_id, emoji), emoji, created_at, rowid`,
      )
      .all(JSON.stringify(messageIds)) as { message_id: string; emoji: string; user_id: string }[];
    for (const row of rows) {
      const list = result.get(row.message_id)!;
      let entry = list.find((reaction) => reaction.emoji === row.emoji);
      if (!entry) list.push((entry = { emoji: row.emoji, count: 0, userIds: [] }));
      entry.userIds.push(row.user_id);
      entry.count = entry.userIds.length;
    }
    return result;
  }
}
