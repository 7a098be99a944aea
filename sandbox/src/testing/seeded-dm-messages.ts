import type { Db } from '../db/database.js';
import type { DmMessageStore } from '../direct-messages/dm-message-store.js';
import type { SeededMessageFields } from './seeded-chat-messages.js';

export interface DmSeedPlan {
  conversationId: string;
  authorIds: string[];
  count: number;
  startAt: number;
  spacingMs: number;
  contentPrefix: string;
  /** message n takes variants[n % length] */
  variants: SeededMessageFields[];
}

/** Stores the conversation's messages oldest first, with no hub events or notifications; gives their ids. */
export function seedDmMessages(db: Db, messages: DmMessageStore, plan: DmSeedPlan): { ids: string[]; createdAt: string[] } {
  const ids: string[] = [];
  const createdAt: string[] = [];
  const markDeleted = db.prepare("UPDATE dm_messages SET is_deleted = 1, content = '' WHERE id = ?");
  db.transaction(() => {
    for (let n = 0; n < plan.count; n++) {
      const fields = plan.variants.length > 0 ? plan.variants[n % plan.variants.length] : undefined;
      const row = messages.insert({
        conversationId: plan.conversationId,
        authorId: plan.authorIds[n % plan.authorIds.length]!,
        content: fields?.content ?? `${plan.contentPrefix} ${n + 1}`,
        replyToMessageId: fields?.replyToMessageId ?? null,
        attachments: fields?.attachments ?? {},
        linkPreview: fields?.linkPreview ?? null,
        videoStatus: fields?.videoStatus ?? 0,
        muxPlaybackId: fields?.muxPlaybackId ?? null,
        createdAt: new Date(plan.startAt + n * plan.spacingMs).toISOString(),
      });
      if (fields?.isDeleted) markDeleted.run(row.id);
      ids.push(row.id);
      createdAt.push(row.created_at);
    }
  })();
  return { ids, createdAt };
}
