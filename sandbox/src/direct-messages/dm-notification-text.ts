import type { MessageAttachments } from '../chat/chat-message-store.js';

export const dmNotificationLength = 80;
const zeroWidthSpace = '\u200b';

interface MessageWords {
  content: string;
  attachments: string;
  video_status: number;
}

/**
 * How a direct message reads in a notification and in the conversation list: its words cut to
 * `length` characters plus "...", or what it carries when it has no words.
 */
export function dmNotificationText(message: MessageWords, length = dmNotificationLength): string {
  const text = message.content === zeroWidthSpace ? '' : message.content.trim();
  if (text !== '') return text.length > length ? `${text.slice(0, length)}...` : text;
  const attachments = parseAttachments(message.attachments);
  if ((attachments.imageUrls?.length ?? 0) > 0) return 'sent an image';
  if (attachments.fileUrl !== undefined) return 'sent a file';
  return message.video_status !== 0 ? 'sent a video' : '';
}

function parseAttachments(text: string): MessageAttachments {
  try {
    return JSON.parse(text) as MessageAttachments;
  } catch {
    return {};
  }
}
