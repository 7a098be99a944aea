import type { IncomingMessage } from 'node:http';
import type { JsonObject } from '../http/json-body.js';
import { attachmentKinds, imageKinds, uploadKinds } from '../uploads/upload-kinds.js';
import type { UploadRules } from '../uploads/upload-store.js';
import type { SandboxServices } from '../sandbox-services.js';

const mebibyte = 1024 * 1024;
const maxFileNameLength = 255;

export const chatImageRules: UploadRules = {
  maxBytes: 10 * mebibyte,
  kinds: imageKinds,
  tooLarge: 'File size exceeds 10MB limit.',
  wrongKind: 'Invalid file type. Only JPEG, PNG, GIF and WEBP images are allowed.',
};
export const chatFileRules: UploadRules = {
  maxBytes: 50 * mebibyte,
  kinds: attachmentKinds,
  tooLarge: 'File size exceeds 50MB limit.',
  wrongKind: 'This type of file cannot be sent. Send a PDF, Word or Excel document, a ZIP archive, an MP3, an MP4 or a picture.',
};

type AttachmentServices = Pick<SandboxServices, 'uploads' | 'chatUploads'>;

/**
 * A picture for a room or a conversation, kept as its sender's own upload: only such addresses
 * may later be posted with a message.
 */
export async function receiveChatImage(services: AttachmentServices, req: IncomingMessage, ownerId: string): Promise<JsonObject> {
  const stored = await services.uploads.receive(req, chatImageRules);
  services.chatUploads.record({
    url: stored.url,
    ownerId,
    purpose: 'image',
    fileName: safeFileName(stored.originalName, stored.name),
    contentType: uploadKinds[stored.kind].mime,
    bytes: stored.bytes,
  });
  return { success: true, imageUrl: stored.url };
}

/** A file for a room or a conversation; its type and size are the stored file's, not what the sender claimed. */
export async function receiveChatFile(services: AttachmentServices, req: IncomingMessage, ownerId: string): Promise<JsonObject> {
  const stored = await services.uploads.receive(req, chatFileRules);
  const fileName = safeFileName(stored.originalName, stored.name);
  const contentType = uploadKinds[stored.kind].mime;
  services.chatUploads.record({ url: stored.url, ownerId, purpose: 'file', fileName, contentType, bytes: stored.bytes });
  return { success: true, message: 'File uploaded', fileUrl: stored.url, fileName, fileSize: stored.bytes, contentType };
}

/** The sender's name for the file without any folder part or control characters, else the stored name. */
export function safeFileName(given: string | null, storedName: string): string {
  const base = (given ?? '').split(/[\\/]/).pop() ?? '';
  const cleaned = base.replace(/[\u0000-\u001f\u007f]/g, '').trim().slice(0, maxFileNameLength);
  return cleaned === '' || cleaned === '.' || cleaned === '..' ? storedName : cleaned;
}
