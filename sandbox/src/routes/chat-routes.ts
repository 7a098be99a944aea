import { badRequest, forbidden, notFound } from '../http/api-error.js';
import { isGuid, optionalTrimmedText } from '../http/field-checks.js';
import { parseInstant } from '../http/instant-text.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { chatRoomAccess } from '../chat/chat-room-access.js';
import type { ChatMuteRow } from '../chat/chat-mute-store.js';
import { compactRecord } from '../http/compact-record.js';
import { isAdminRole, MemberRole } from '../communities/member-role.js';
import type { ChatRoomRow } from '../communities/community-store.js';
import type { JsonObject } from '../http/json-body.js';
import type { SandboxServices } from '../sandbox-services.js';

export const maxMuteMinutes = 525_600;
export const maxMuteReasonLength = 500;
export const membersListRefusal = 'Viewing the members list is available to those with an active membership.';

/** The rooms of a community around their messages: the sidebar, read marks, members, notification switches and mutes. */
export function addChatRoutes(router: Router, services: SandboxServices): void {
  const { chatRooms, chatRoomGate, chatReadStates, chatMessages, chatMutes, communities, users, hub } = services;

  const room = (ctx: AuthedRouteContext) => chatRoomGate.enter(ctx.params.communityId!, ctx.params.roomId!, ctx.user.userId);

  router.addAuthed('GET', '/community/:communityId/chatrooms/sidebar', (ctx) => {
    const communityId = ctx.params.communityId!;
    const viewer = chatRoomGate.viewer(communityId, ctx.user.userId);
    const watched = chatRooms.watchedRoomIds(communityId, ctx.user.userId);
    const listed = chatRooms.rooms(communityId).flatMap((row) => {
      const access = chatRoomAccess(row, viewer);
      return access.hidden ? [] : [{ row, record: sidebarRoom(row, access.locked, watched.has(row.id)) }];
    });
    const groupRows = chatRooms.groups(communityId);
    const groupIds = new Set(groupRows.map((group) => group.id));
    return {
      success: true,
      // A group shows only when the caller sees at least one of its rooms.
      groups: groupRows
        .map((group) => ({ id: group.id, name: group.name, rooms: listed.filter((r) => r.row.group_id === group.id).map((r) => r.record) }))
        .filter((group) => group.rooms.length > 0),
      ungroupedRooms: listed.filter((r) => r.row.group_id === null || !groupIds.has(r.row.group_id)).map((r) => r.record),
    };
  });

  // Rooms the caller can read; one never read counts from the day they joined.
  router.addAuthed('GET', '/community/:communityId/chatrooms/unread-state', (ctx) => {
    const communityId = ctx.params.communityId!;
    const viewer = chatRoomGate.viewer(communityId, ctx.user.userId);
    const joinedAt = joinedAtOf(services, communityId, ctx.user.userId);
    const roomStates = chatRooms
      .rooms(communityId)
      .filter((row) => chatRoomAccess(row, viewer).canRead)
      .map((row) => {
        const lastReadAt = chatReadStates.lastReadAt(row.id, ctx.user.userId);
        const since = lastReadAt ?? joinedAt ?? '';
        return { roomId: row.id, hasUnread: chatMessages.hasNewerFromOthers(row.id, ctx.user.userId, since), lastReadAt };
      });
    return { success: true, roomStates };
  });

  router.addAuthed('PUT', '/community/:communityId/chatrooms/:roomId/read', (ctx) => {
    const { room: visited } = room(ctx);
    const given = ctx.body.lastMessageTimestamp;
    let readUpTo = Date.now();
    if (given !== undefined && given !== null) {
      const at = typeof given === 'string' ? parseInstant(given) : null;
      if (at === null) throw badRequest('lastMessageTimestamp must be an ISO 8601 date and time');
      readUpTo = at;
    }
    return { success: true, lastReadAt: chatReadStates.markRead(visited.id, ctx.user.userId, readUpTo) };
  });

  router.addAuthed('GET', '/community/:communityId/chatrooms/:roomId/members', (ctx) => {
    const { room: visited, role } = room(ctx);
    if (role < MemberRole.Paid) throw forbidden(membersListRefusal);
    const members = chatRooms
      .membersOf(visited.community_id)
      .filter((member) => chatRoomAccess(visited, { role: member.role, billingPlanId: member.billing_plan_id }).canRead)
      .map((member) => ({
        userId: member.user_id,
        firstName: member.first_name,
        lastName: member.last_name,
        profileImageUrl: member.profile_image_url,
        profileColor: member.profile_color,
        isOnline: hub.registry.connectionsOf(member.user_id) > 0,
      }));
    return { success: true, members };
  });

  router.addAuthed('PUT', '/community/:communityId/chatrooms/:roomId/notifications', (ctx) => {
    const { room: visited } = room(ctx);
    return { success: true, notificationsEnabled: chatRooms.toggleWatching(visited.id, ctx.user.userId) };
  });

  /** The room, entered by one of its community's admins or owners. */
  const moderatedRoom = (ctx: AuthedRouteContext) => {
    const visit = room(ctx);
    if (!isAdminRole(visit.role)) throw forbidden('Only admins and owners can moderate this channel');
    return visit;
  };
  const muteRecord = (mute: ChatMuteRow) => {
    const user = users.findById(mute.user_id);
    return {
      userId: mute.user_id,
      firstName: user?.first_name ?? '',
      lastName: user?.last_name ?? '',
      mutedUntil: mute.muted_until,
      reason: mute.reason,
      mutedByUserId: mute.muted_by,
      createdAt: mute.created_at,
    };
  };

  router.addAuthed('POST', '/community/:communityId/chatrooms/:roomId/mutes', (ctx) => {
    const { room: visited } = moderatedRoom(ctx);
    const { userId, minutes, reason } = muteRequest(ctx.body);
    if (userId === ctx.user.userId) throw badRequest('You cannot mute yourself');
    const targetRole = communities.roleOf(userId, visited.community_id);
    if (targetRole === null) throw notFound('Member not found');
    if (isAdminRole(targetRole)) throw forbidden('Admins and owners cannot be muted');
    const mute = chatMutes.mute(visited.id, userId, ctx.user.userId, minutes, reason);
    ctx.status = 201;
    return { success: true, mute: muteRecord(mute) };
  });

  router.addAuthed('GET', '/community/:communityId/chatrooms/:roomId/mutes', (ctx) => {
    const { room: visited } = moderatedRoom(ctx);
    return { success: true, mutes: chatMutes.activeMutes(visited.id).map(muteRecord) };
  });

  router.addAuthed('DELETE', '/community/:communityId/chatrooms/:roomId/mutes/:userId', (ctx) => {
    const { room: visited } = moderatedRoom(ctx);
    const userId = ctx.params.userId!;
    if (!isGuid(userId) || !chatMutes.unmute(visited.id, userId)) throw notFound('This member is not muted in this channel');
    return { success: true };
  });
}

function sidebarRoom(room: ChatRoomRow, isLocked: boolean, watching: boolean): Record<string, unknown> {
  return compactRecord({
    id: room.id,
    name: room.name,
    emoji: room.emoji ?? undefined,
    description: room.description ?? undefined,
    isLocked,
    isAdminOnly: room.is_admin_only === 1,
    notificationsEnabled: watching,
  });
}

function muteRequest(body: JsonObject): { userId: string; minutes: number | null; reason: string | null } {
  const userId = body.userId;
  if (typeof userId !== 'string' || !isGuid(userId)) throw badRequest('userId must be a user id');
  const duration = body.durationMinutes;
  if (duration !== undefined && duration !== null && (typeof duration !== 'number' || !Number.isInteger(duration) || duration < 1 || duration > maxMuteMinutes)) {
    throw badRequest(`durationMinutes must be a whole number from 1 to ${maxMuteMinutes}, or null for a permanent mute`);
  }
  const reason = optionalTrimmedText(body, 'reason', maxMuteReasonLength) ?? null;
  return { userId, minutes: typeof duration === 'number' ? duration : null, reason };
}

function joinedAtOf(services: SandboxServices, communityId: string, userId: string): string | null {
  const row = services.db.prepare('SELECT joined_at FROM memberships WHERE community_id = ? AND user_id = ?').get(communityId, userId) as { joined_at: string } | undefined;
  return row?.joined_at ?? null;
}
