import type { UserRow } from '../users/user-store.js';
import type { ChatMessageRow, LinkPreview, MessageAttachments, MessageMention } from './chat-message-store.js';
import type { ChatReaction } from './chat-reaction-store.js';

export interface MessageContext {
  communityId: string;
  author: UserRow | undefined;
  authorRole: number;
  /** the quoted message: its author's name and its text ('' once deleted) */
  replyTo: { authorName: string; content: string } | null;
  reactions: ChatReaction[];
}

export const replySnippetLength = 100;

/**
 * A chat message as the client shows it and as the hub's ReceiveMessage carries it. A deleted
 * message keeps its place, author and time; its words and attachments are already gone from the row.
 */
export function toChatMessage(row: ChatMessageRow, context: MessageContext): Record<string, unknown> {
  const attachments = parseJson<MessageAttachments>(row.attachments, {});
  return {
    id: row.id,
    chatRoomId: row.room_id,
    communityId: context.communityId,
    author: {
      userId: row.author_id,
      firstName: context.author?.first_name ?? '',
      lastName: context.author?.last_name ?? '',
      profileImageUrl: context.author?.profile_image_url ?? null,
      profileColor: context.author?.profile_color ?? null,
      role: context.authorRole,
    },
    content: row.content,
    createdAt: row.created_at,
    editedAt: row.edited_at,
    isDeleted: row.is_deleted === 1,
    reactions: context.reactions,
    replyToMessageId: row.reply_to_message_id,
    replyToAuthorName: context.replyTo?.authorName ?? null,
    replyToContentSnippet: context.replyTo ? context.replyTo.content.slice(0, replySnippetLength) : null,
    imageUrls: attachments.imageUrls ?? [],
    videoStatus: row.video_status,
    muxPlaybackId: row.mux_playback_id,
    fileUrl: attachments.fileUrl ?? null,
    fileName: attachments.fileName ?? null,
    fileSize: attachments.fileSize ?? null,
    fileContentType: attachments.fileContentType ?? null,
    linkPreview: row.link_preview === null ? null : parseJson<LinkPreview | null>(row.link_preview, null),
    mentions: parseJson<MessageMention[]>(row.mentions, []),
    // Only messages posted through an API key say so.
    ...(row.api_key_id ? { isBot: true } : {}),
  };
}

function parseJson<T>(text: string, fallback: T): T {
  try {
    return JSON.parse(text) as T;
  } catch {
    return fallback;
  }
}
