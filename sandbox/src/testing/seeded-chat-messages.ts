import type { ChatMessageStore, LinkPreview, MessageAttachments } from '../chat/chat-message-store.js';
import type { Db } from '../db/database.js';
import { badRequest } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';

export const seededMessageLimit = 10_000;

/** Fields one seeded message carries, as given: addresses are not checked, so fixtures can hold hostile ones. */
export interface SeededMessageFields {
  content?: string;
  attachments: MessageAttachments;
  linkPreview: LinkPreview | null;
  videoStatus: number;
  muxPlaybackId: string | null;
  replyToMessageId: string | null;
  isDeleted: boolean;
}

export interface SeedPlan {
  roomId: string;
  authorIds: string[];
  count: number;
  startAt: number;
  spacingMs: number;
  contentPrefix: string;
  /** message n takes variants[n % length] */
  variants: SeededMessageFields[];
}

/** Stores the messages of the plan oldest first, with no hub events or notifications; gives their ids. */
export function seedChatMessages(db: Db, messages: ChatMessageStore, plan: SeedPlan): { ids: string[]; createdAt: string[] } {
  const ids: string[] = [];
  const createdAt: string[] = [];
  const markDeleted = db.prepare("UPDATE chat_messages SET is_deleted = 1, content = '' WHERE id = ?");
  db.transaction(() => {
    for (let n = 0; n < plan.count; n++) {
      const fields = plan.variants.length > 0 ? plan.variants[n % plan.variants.length]! : emptyFields();
      const row = messages.insert({
        roomId: plan.roomId,
        authorId: plan.authorIds[n % plan.authorIds.length]!,
        content: fields.content ?? `${plan.contentPrefix} ${n + 1}`,
        replyToMessageId: fields.replyToMessageId,
        attachments: fields.attachments,
        mentions: [],
        linkPreview: fields.linkPreview,
        videoStatus: fields.videoStatus,
        muxPlaybackId: fields.muxPlaybackId,
        createdAt: new Date(plan.startAt + n * plan.spacingMs).toISOString(),
      });
      if (fields.isDeleted) markDeleted.run(row.id);
      ids.push(row.id);
      createdAt.push(row.created_at);
    }
  })();
  return { ids, createdAt };
}

function emptyFields(): SeededMessageFields {
  return { attachments: {}, linkPreview: null, videoStatus: 0, muxPlaybackId: null, replyToMessageId: null, isDeleted: false };
}

/** Reads one entry of `variants`; only the kinds of the values are checked. */
export function seededMessageFields(entry: unknown): SeededMessageFields {
  if (typeof entry !== 'object' || entry === null || Array.isArray(entry)) throw badRequest('each variant must be an object');
  const body = entry as JsonObject;
  const text = (field: string): string | undefined => {
    const value = body[field];
    if (value === undefined || value === null) return undefined;
    if (typeof value !== 'string' || value.length > 10_000) throw badRequest(`${field} must be text`);
    return value;
  };
  const fields = emptyFields();
  fields.content = text('content');
  const imageUrls = body.imageUrls;
  if (imageUrls !== undefined) {
    if (!Array.isArray(imageUrls) || !imageUrls.every((url) => typeof url === 'string')) throw badRequest('imageUrls must be a list of text');
    fields.attachments.imageUrls = imageUrls as string[];
  }
  const fileUrl = text('fileUrl');
  if (fileUrl !== undefined) {
    fields.attachments.fileUrl = fileUrl;
    fields.attachments.fileName = text('fileName');
    fields.attachments.fileContentType = text('fileContentType');
    const size = body.fileSize;
    if (size !== undefined && (typeof size !== 'number' || !Number.isInteger(size) || size < 0)) throw badRequest('fileSize must be a whole number');
    fields.attachments.fileSize = size;
  }
  const preview = body.linkPreview;
  if (preview !== undefined && preview !== null) {
    if (typeof preview !== 'object' || Array.isArray(preview)) throw badRequest('linkPreview must be an object');
    const p = preview as JsonObject;
    const part = (field: string) => (typeof p[field] === 'string' ? (p[field] as string) : undefined);
    fields.linkPreview = { url: part('url') ?? '', siteName: part('siteName'), title: part('title'), description: part('description'), imageUrl: part('imageUrl') };
  }
  const status = body.videoStatus;
  if (status !== undefined && (typeof status !== 'number' || !Number.isInteger(status) || status < 0 || status > 4)) throw badRequest('videoStatus must be 0 to 4');
  fields.videoStatus = (status as number | undefined) ?? 0;
  fields.muxPlaybackId = text('muxPlaybackId') ?? null;
  fields.replyToMessageId = text('replyToMessageId') ?? null;
  fields.isDeleted = body.isDeleted === true;
  return fields;
}
