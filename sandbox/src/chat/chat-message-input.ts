import { badRequest } from '../http/api-error.js';
import { isWebAddress, optionalText, optionalTextList, optionalWebAddress } from '../http/field-checks.js';
import type { JsonObject } from '../http/json-body.js';
import type { MessageAttachments } from './chat-message-store.js';
import type { ChatUploadLedger } from './chat-upload-ledger.js';

export const maxMessageLength = 4000;
export const maxImagesPerMessage = 4;
const zeroWidthSpace = '\u200b';

export function hasAttachments(attachments: MessageAttachments): boolean {
  return (attachments.imageUrls?.length ?? 0) > 0 || attachments.fileUrl !== undefined;
}

/**
 * The words of a message: up to 4000 characters and not empty; white space and zero-width spaces
 * alone count as empty, except as the stand-in text of a message that carries attachments.
 */
export function messageText(body: JsonObject, withAttachments: boolean): string {
  const content = body.content;
  if (content === undefined || content === null || content === '') throw badRequest('content is required');
  if (typeof content !== 'string') throw badRequest('content must be text');
  if (content.length > maxMessageLength) throw badRequest(`content must be at most ${maxMessageLength} characters`);
  const blank = content.replaceAll(zeroWidthSpace, '').trim() === '';
  if (blank && !withAttachments) throw badRequest('content is required');
  return blank ? zeroWidthSpace : content;
}

/** Attachments name the sender's own chat uploads only: addresses are checked, then looked up. */
export function attachmentsOf(body: JsonObject, authorId: string, ledger: ChatUploadLedger): MessageAttachments {
  const imageUrls = optionalTextList(body, 'imageUrls', maxImagesPerMessage, 2000);
  if (imageUrls && !imageUrls.every(isWebAddress)) throw badRequest('imageUrls must be http or https addresses');
  const fileUrl = optionalWebAddress(body, 'fileUrl');
  if (imageUrls?.some((url) => !ledger.ownUpload(url, authorId, 'image'))) throw badRequest('imageUrls must be images you uploaded to this chat');
  const attachments: MessageAttachments = {};
  if (imageUrls && imageUrls.length > 0) attachments.imageUrls = [...new Set(imageUrls)];
  if (fileUrl !== undefined) {
    const upload = ledger.ownUpload(fileUrl, authorId, 'file');
    if (!upload) throw badRequest('fileUrl must be a file you uploaded to this chat');
    // Size and type are what the upload was found to be, whatever the request says.
    attachments.fileUrl = fileUrl;
    attachments.fileName = optionalText(body, 'fileName', { max: 255 }) ?? upload.file_name;
    attachments.fileSize = upload.bytes;
    attachments.fileContentType = upload.content_type;
  }
  return attachments;
}
