import { forbidden } from '../http/api-error.js';
import type { AuthedRouteContext, RouteContext, Router } from '../http/router.js';
import type { JsonObject } from '../http/json-body.js';
import { MemberRole } from '../communities/member-role.js';
import type { DmVisit } from '../direct-messages/dm-access.js';
import { dmVideoKind } from '../direct-messages/dm-video-messages.js';
import { VideoStatus } from '../video-service/video-service-stand-in.js';
import { receiveChatFile, receiveChatImage } from '../chat/chat-attachment-uploads.js';
import type { SandboxServices } from '../sandbox-services.js';

const zeroWidthSpace = '\u200b';

/** Files for direct messages: pictures from anyone who may write, files and videos from admins and owners of some community. */
export function addDmUploadRoutes(router: Router, services: SandboxServices): void {
  const { db, dmAccess, dmMessages, videoService } = services;

  const isStaffSomewhere = (userId: string) =>
    db.prepare('SELECT 1 FROM memberships WHERE user_id = ? AND role >= ? LIMIT 1').get(userId, MemberRole.Admin) !== undefined;

  /** The refusal comes before the file is read; what was sent is read and dropped so the sender gets the answer. */
  const writer = (ctx: RouteContext, staffOnly: string | null): DmVisit => {
    const authed = ctx as AuthedRouteContext;
    try {
      const visit = dmAccess.enterToWrite(authed.params.conversationId!, authed.user.userId);
      if (staffOnly !== null && !isStaffSomewhere(authed.user.userId)) throw forbidden(staffOnly);
      return visit;
    } catch (error) {
      ctx.req.resume();
      throw error;
    }
  };

  router.add(
    'POST',
    '/dm/conversations/:conversationId/messages/upload-image',
    'required',
    async (ctx): Promise<JsonObject> => {
      writer(ctx, null);
      return receiveChatImage(services, ctx.req, ctx.user!.userId);
    },
    { rawBody: true },
  );

  router.add(
    'POST',
    '/dm/conversations/:conversationId/messages/upload-file',
    'required',
    async (ctx): Promise<JsonObject> => {
      writer(ctx, 'Only community admins and owners can send files in direct messages');
      return receiveChatFile(services, ctx.req, ctx.user!.userId);
    },
    { rawBody: true },
  );

  // The message of a video waits, shown to nobody, until the file reaches the address given here.
  router.addAuthed('POST', '/dm/conversations/:conversationId/messages/upload-video', (ctx) => {
    const { conversation } = writer(ctx, 'Only community admins and owners can send videos in direct messages');
    const row = dmMessages.insert({
      conversationId: conversation.id,
      authorId: ctx.user.userId,
      content: zeroWidthSpace,
      replyToMessageId: null,
      attachments: {},
      videoStatus: VideoStatus.WaitingForUpload,
      isHidden: true,
    });
    return { success: true, message: 'Upload the video to uploadUrl with PUT', uploadUrl: videoService.issueUploadUrl(dmVideoKind, row.id), messageId: row.id };
  });
}
