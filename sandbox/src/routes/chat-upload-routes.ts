import type { IncomingMessage } from 'node:http';
import { forbidden, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import { chatVideoKind } from '../chat/chat-video-messages.js';
import { VideoStatus } from '../video-service/video-service-stand-in.js';
import type { AuthedRouteContext, RouteContext, Router } from '../http/router.js';
import type { JsonObject } from '../http/json-body.js';
import { isAdminRole } from '../communities/member-role.js';
import type { RoomVisit } from '../chat/chat-room-gate.js';
import { receiveChatFile, receiveChatImage } from '../chat/chat-attachment-uploads.js';
import type { SandboxServices } from '../sandbox-services.js';

const zeroWidthSpace = '\u200b';

/** Files for chat messages: pictures from anyone who may post, other files and videos from admins and owners. */
export function addChatUploadRoutes(router: Router, services: SandboxServices): void {
  const { chatRoomGate, chatMessages, videoService } = services;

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
      return receiveChatImage(services, ctx.req, ctx.user!.userId);
    },
    { rawBody: true },
  );

  router.add(
    'POST',
    '/community/:communityId/chatrooms/:roomId/messages/upload-file',
    'required',
    async (ctx): Promise<JsonObject> => {
      poster(ctx, 'Only admins and owners can send files in this channel');
      return receiveChatFile(services, ctx.req, ctx.user!.userId);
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

function drain(req: IncomingMessage): void {
  req.resume();
}
