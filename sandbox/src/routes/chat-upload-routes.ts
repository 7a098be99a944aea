import type { IncomingMessage } from 'node:http';
import { forbidden, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import { chatVideoKind } from '../chat/chat-video-messages.js';
import { VideoStatus } from '../video-service/video-service-stand-in.js';
import type { AuthedRouteContext, RouteContext, Router } from '../http/router.js';
import type { JsonObject } from '../http/json-body.js';
import { isAdminRole } from '../communities/member-role.js';
import type { RoomVisit } from '../chat/chat-room-gate.js';
import { attachmentKinds, imageKinds, uploadKinds } from '../uploads/upload-kinds.js';
import type { UploadRules } from '../uploads/upload-store.js';
import type { SandboxServices } from '../sandbox-services.js';

const mebibyte = 1024 * 1024;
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
const maxFileNameLength = 255;
const zeroWidthSpace = '\u200b';

/** Files for chat messages: pictures from anyone who may post, other files and videos from admins and owners. */
export function addChatUploadRoutes(router: Router, services: SandboxServices): void {
  const { chatRoomGate, uploads, chatUploads, chatMessages, videoService } = services;

  /** The refusal comes before the file is read; what was sent is read and dropped so the sender gets the answer. */
  const poster = (ctx: RouteContext, adminsOnly: string | null): RoomVisit => {
    const authed = ctx as AuthedRouteContext;
    try {
      const visit = chatRoomGate.enterToPost(authed.params.communityId!, authed.params.roomId!, authed.user.userId);
      if (adminsOnly !== null && !isAdminRole(visit.role)) throw forbidden(adminsOnly);
      return visit;
    } catch (error) {
      drain(ctx.req);
      throw error;
    }
  };

  router.add(
    'POST',
    '/community/:communityId/chatrooms/:roomId/messages/upload-image',
    'required',
    async (ctx): Promise<JsonObject> => {
      poster(ctx, null);
      const stored = await uploads.receive(ctx.req, chatImageRules);
      chatUploads.record({
        url: stored.url,
        ownerId: ctx.user!.userId,
        purpose: 'image',
        fileName: safeFileName(stored.originalName, stored.name),
        contentType: uploadKinds[stored.kind].mime,
        bytes: stored.bytes,
      });
      return { success: true, imageUrl: stored.url };
    },
    { rawBody: true },
  );

  router.add(
    'POST',
    '/community/:communityId/chatrooms/:roomId/messages/upload-file',
    'required',
    async (ctx): Promise<JsonObject> => {
      poster(ctx, 'Only admins and owners can send files in this channel');
      const stored = await uploads.receive(ctx.req, chatFileRules);
      const fileName = safeFileName(stored.originalName, stored.name);
      const contentType = uploadKinds[stored.kind].mime;
      chatUploads.record({ url: stored.url, ownerId: ctx.user!.userId, purpose: 'file', fileName, contentType, bytes: stored.bytes });
      return { success: true, message: 'File uploaded', fileUrl: stored.url, fileName, fileSize: stored.bytes, contentType };
    },
    { rawBody: true },
  );

  // The message of a video waits, shown to nobody, until the file reaches the address given here.
  router.addAuthed('POST', '/community/:communityId/chatrooms/:roomId/messages/upload-video', (ctx) => {
    const { room } = poster(ctx, 'Only admins and owners can send videos in this channel');
    const row = chatMessages.insert({
      roomId: room.id,
      authorId: ctx.user.userId,
      content: zeroWidthSpace,
      replyToMessageId: null,
      attachments: {},
      mentions: [],
      videoStatus: VideoStatus.WaitingForUpload,
      isHidden: true,
    });
    return { success: true, message: 'Upload the video to uploadUrl with PUT', uploadUrl: videoService.issueUploadUrl(chatVideoKind, row.id), messageId: row.id };
  });

  // Readers of the room follow a shown video; its sender alone follows it before the file is in.
  router.addAuthed('GET', '/community/:communityId/chatrooms/:roomId/messages/:messageId/video-status', (ctx) => {
    const { room } = chatRoomGate.enter(ctx.params.communityId!, ctx.params.roomId!, ctx.user.userId);
    const id = ctx.params.messageId!;
    const row = isGuid(id) ? chatMessages.findById(id) : undefined;
    const visible = row && row.room_id === room.id && row.is_deleted === 0 && (row.is_hidden === 0 || row.author_id === ctx.user.userId);
    if (!row || !visible || row.video_status === VideoStatus.None) throw notFound('Video message not found');
    return { success: true, videoStatus: row.video_status, muxPlaybackId: row.mux_playback_id };
  });
}

/** The sender's name for the file without any folder part or control characters, else the stored name. */
export function safeFileName(given: string | null, storedName: string): string {
  const base = (given ?? '').split(/[\\/]/).pop() ?? '';
  const cleaned = base.replace(/[\u0000-\u001f\u007f]/g, '').trim().slice(0, maxFileNameLength);
  return cleaned === '' || cleaned === '.' || cleaned === '..' ? storedName : cleaned;
}

function drain(req: IncomingMessage): void {
  req.resume();
}
