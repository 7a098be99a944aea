import { ResultEnvelope } from '../../core/records/result-envelope';

/** Stands for an empty text on messages that carry only attachments. */
export const EMPTY_CONTENT = '\u200B';
/** Temporary ids of messages still on their way start with this. */
export const OPTIMISTIC_ID_PREFIX = '__optimistic_';

export interface ChatMessageAuthor {
  userId: string;
  firstName?: string | null;
  lastName?: string | null;
  profileImageUrl?: string | null;
  profileColor?: string | null;
  /** The author's role in the community. */
  role?: number | null;
}

export interface ChatReaction {
  emoji: string;
  count: number;
  userIds: string[];
}

export interface ChatLinkPreview {
  url: string;
  siteName?: string | null;
  title?: string | null;
  description?: string | null;
  imageUrl?: string | null;
}

export interface ChatMention {
  name: string;
  userId: string;
}

/** Video states of a message; other values mean the message carries no video. */
export const VIDEO_PROCESSING = 2;
export const VIDEO_READY = 3;
export const VIDEO_FAILED = 4;

/** A chat message of a channel, or of a direct conversation (`communityId` "dm", `chatRoomId` the conversation). */
export interface ChatMessage {
  id: string;
  chatRoomId: string;
  communityId: string;
  author: ChatMessageAuthor;
  content: string;
  createdAt: string;
  editedAt?: string | null;
  isDeleted?: boolean;
  reactions: ChatReaction[];
  replyToMessageId?: string | null;
  replyToAuthorName?: string | null;
  /** posted through one of the community's API keys */
  isBot?: boolean;
  replyToContentSnippet?: string | null;
  imageUrls?: string[] | null;
  /** Older messages carry one picture here instead of `imageUrls`. */
  imageUrl?: string | null;
  videoStatus?: number | null;
  muxPlaybackId?: string | null;
  fileUrl?: string | null;
  fileName?: string | null;
  fileSize?: number | null;
  fileContentType?: string | null;
  linkPreview?: ChatLinkPreview | null;
  mentions?: ChatMention[] | null;
}

/** What a send carries; mentions only in channels. */
export interface ChatMessageDraft {
  content: string;
  replyToMessageId?: string;
  imageUrls?: string[];
  fileUrl?: string;
  fileName?: string;
  fileSize?: number;
  fileContentType?: string;
  mentionedUserIds?: string[];
}

export interface ChatMessagesAnswer extends ResultEnvelope {
  messages?: ChatMessage[] | null;
  hasMore?: boolean | null;
  oldestTimestamp?: string | null;
}

export interface ChatMessageAnswer extends ResultEnvelope {
  data?: ChatMessage | null;
}

export interface ChatReactionAnswer extends ResultEnvelope {
  data?: { reactions?: ChatReaction[] | null } | null;
}

export interface ChatImageUploadAnswer extends ResultEnvelope {
  imageUrl?: string | null;
}

export interface ChatFileUploadAnswer extends ResultEnvelope {
  fileUrl?: string | null;
  fileName?: string | null;
  fileSize?: number | null;
  contentType?: string | null;
}

export interface ChatVideoUploadUrlAnswer extends ResultEnvelope {
  uploadUrl?: string | null;
  messageId?: string | null;
}

export interface ChatVideoStatusAnswer extends ResultEnvelope {
  videoStatus?: number | null;
  muxPlaybackId?: string | null;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

/**
 * A message as it travels (answer or hub event), with the lists it may lack filled in; null
 * when it has no id or room. Older records with one `imageUrl` keep it beside an empty list.
 */
export function readChatMessage(value: unknown): ChatMessage | null {
  if (!isRecord(value) || typeof value['id'] !== 'string' || typeof value['chatRoomId'] !== 'string') return null;
  const record = value as unknown as ChatMessage;
  const author = isRecord(record.author) ? record.author : { userId: '' };
  return {
    ...record,
    content: typeof record.content === 'string' ? record.content : '',
    createdAt: typeof record.createdAt === 'string' ? record.createdAt : new Date(0).toISOString(),
    author,
    reactions: Array.isArray(record.reactions) ? record.reactions : [],
  };
}

export function isOptimisticId(id: string): boolean {
  return id.startsWith(OPTIMISTIC_ID_PREFIX);
}

/** Pictures of a message: its list, else the single picture of older records. */
export function messageImages(message: ChatMessage): string[] {
  if (message.imageUrls && message.imageUrls.length > 0) return message.imageUrls;
  return message.imageUrl ? [message.imageUrl] : [];
}

/** The text to draw: none for a deleted message or the empty-text marker. */
export function hasVisibleText(message: ChatMessage): boolean {
  return !message.isDeleted && message.content !== '' && message.content !== EMPTY_CONTENT;
}

export function authorName(author: ChatMessageAuthor | null | undefined): string {
  return `${author?.firstName ?? ''} ${author?.lastName ?? ''}`.trim();
}
