import { chatRoomContentType } from '../communities/plan-content-kind.js';
import { administeredCommunity } from '../communities/community-admin-check.js';
import type { ChatRoomRow, CommunityRow } from '../communities/community-store.js';
import { readPlanIds } from '../communities/paid-access-input.js';
import { ChatRoomArrangement, type RoomFields, type RoomPlacement } from '../chat/chat-room-arrangement.js';
import type { ChatRoomGroupRow } from '../chat/chat-room-directory.js';
import { badRequest, notFound } from '../http/api-error.js';
import { isGuid, optionalTrimmedText, requiredTrimmedText } from '../http/field-checks.js';
import type { JsonObject } from '../http/json-body.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

const roomNotFound = 'Chat room not found';
const groupNotFound = 'Chat room group not found';
const maxRooms = 1000;

function flag(body: JsonObject, field: string, fallback: boolean): boolean {
  const value = body[field];
  if (value === undefined || value === null) return fallback;
  if (typeof value !== 'boolean') throw badRequest(`${field} must be true or false`);
  return value;
}

/**
 * The community's rooms and room groups as their admins arrange them, inactive ones included.
 * The literal segments (reorder, groups) are registered before the routes that take a room id.
 */
export function addChatRoomAdminRoutes(router: Router, services: SandboxServices): void {
  const { db, communities, chatRooms, planAccess, plans } = services;
  const arrangement = new ChatRoomArrangement(db);
  const base = '/community/:communityId/chatrooms';
  const administered = (ctx: AuthedRouteContext) => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const groupOf = (community: CommunityRow, id: string): ChatRoomGroupRow => {
    const group = isGuid(id) ? chatRooms.groups(community.id).find((candidate) => candidate.id === id) : undefined;
    if (!group) throw notFound(groupNotFound);
    return group;
  };
  const roomOf = (community: CommunityRow, id: string): ChatRoomRow => {
    const room = isGuid(id) ? communities.findRoom(id) : undefined;
    if (!room || room.community_id !== community.id) throw notFound(roomNotFound);
    return room;
  };

  function arrangementOf(community: CommunityRow) {
    const rows = chatRooms.rooms(community.id);
    const roomPlans = planAccess.plansOfMany(
      chatRoomContentType,
      rows.map((row) => row.id),
    );
    const rooms = rows.map((row) => ({
      id: row.id,
      name: row.name,
      description: row.description,
      emoji: row.emoji,
      groupId: row.group_id,
      isActive: row.is_active === 1,
      isAdminOnly: row.is_admin_only === 1,
      isFree: row.is_free === 1,
      planIds: row.is_free === 1 ? [] : (roomPlans.get(row.id) ?? []),
      sortOrder: row.sort_order,
    }));
    const groups = chatRooms.groups(community.id).map((group) => ({
      id: group.id,
      name: group.name,
      isActive: group.is_active === 1,
      sortOrder: group.sort_order,
      rooms: rooms.filter((room) => room.groupId === group.id),
    }));
    return { success: true, rooms, groups };
  }

  function roomFields(community: CommunityRow, body: JsonObject): { fields: RoomFields; planIds: string[] } {
    const name = requiredTrimmedText(body, 'name', 100);
    const description = optionalTrimmedText(body, 'description', 500) ?? null;
    const emoji = optionalTrimmedText(body, 'emoji', 16) ?? null;
    const givenGroup = body.groupId;
    let groupId: string | null = null;
    if (givenGroup !== undefined && givenGroup !== null && givenGroup !== '') {
      if (typeof givenGroup !== 'string' || !chatRooms.groups(community.id).some((group) => group.id === givenGroup)) {
        throw badRequest('groupId must name a group of this community');
      }
      groupId = givenGroup;
    }
    if (typeof body.isFree !== 'boolean') throw badRequest('isFree must be true or false');
    const isFree = body.isFree;
    const planIds = readPlanIds(body, community.id, plans);
    return {
      fields: { name, description, emoji, groupId, isFree, isActive: flag(body, 'isActive', true), isAdminOnly: flag(body, 'isAdminOnly', false) },
      planIds: isFree ? [] : planIds,
    };
  }

  router.addAuthed('GET', base, (ctx) => arrangementOf(administered(ctx)));

  router.addAuthed('POST', base, (ctx) => {
    const community = administered(ctx);
    const { fields, planIds } = roomFields(community, ctx.body);
    const id = db.transaction(() => {
      const created = arrangement.createRoom(community.id, fields);
      planAccess.replace(community.id, chatRoomContentType, created, planIds);
      return created;
    })();
    ctx.status = 201;
    return { success: true, message: 'Chat room created', roomId: id };
  });

  router.addAuthed('PUT', `${base}/reorder`, (ctx) => {
    const community = administered(ctx);
    const items = ctx.body.items;
    if (!Array.isArray(items) || items.length > maxRooms) throw badRequest('items must be a list of rooms');
    const roomIds = new Set(chatRooms.rooms(community.id).map((room) => room.id));
    const groupIds = new Set(chatRooms.groups(community.id).map((group) => group.id));
    const placements: RoomPlacement[] = items.map((item: unknown) => {
      const entry = (item ?? {}) as Record<string, unknown>;
      const { id, groupId, sortOrder } = entry;
      if (typeof id !== 'string' || !roomIds.has(id)) throw badRequest('Every item must name a room of this community');
      if (groupId !== undefined && groupId !== null && (typeof groupId !== 'string' || !groupIds.has(groupId))) {
        throw badRequest('groupId must name a group of this community');
      }
      if (typeof sortOrder !== 'number' || !Number.isInteger(sortOrder) || sortOrder < 0 || sortOrder > maxRooms) {
        throw badRequest('sortOrder must be a whole number from 0');
      }
      return { id, groupId: (groupId as string | null | undefined) ?? null, sortOrder };
    });
    const named = new Set(placements.map((placement) => placement.id));
    if (named.size !== placements.length || named.size !== roomIds.size) throw badRequest('items must name every room of this community once');
    arrangement.place(placements);
    return arrangementOf(community);
  });

  router.addAuthed('PUT', `${base}/groups/reorder`, (ctx) => {
    const community = administered(ctx);
    const given = ctx.body.groupIds;
    const groupIds = new Set(chatRooms.groups(community.id).map((group) => group.id));
    if (!Array.isArray(given) || given.length !== groupIds.size || new Set(given).size !== given.length || !given.every((id) => typeof id === 'string' && groupIds.has(id))) {
      throw badRequest('groupIds must name every group of this community once');
    }
    arrangement.orderGroups(given as string[]);
    return arrangementOf(community);
  });

  router.addAuthed('POST', `${base}/groups`, (ctx) => {
    const community = administered(ctx);
    const id = arrangement.createGroup(community.id, requiredTrimmedText(ctx.body, 'name', 100));
    ctx.status = 201;
    return { success: true, message: 'Group created', groupId: id };
  });

  router.addAuthed('PUT', `${base}/groups/:groupId`, (ctx) => {
    const community = administered(ctx);
    const group = groupOf(community, ctx.params.groupId!);
    arrangement.updateGroup(group.id, requiredTrimmedText(ctx.body, 'name', 100), flag(ctx.body, 'isActive', group.is_active === 1));
    return { success: true, message: 'Group updated' };
  });

  router.addAuthed('DELETE', `${base}/groups/:groupId`, (ctx) => {
    const community = administered(ctx);
    arrangement.deleteGroup(community.id, groupOf(community, ctx.params.groupId!).id);
    return { success: true, message: 'Group deleted' };
  });

  router.addAuthed('PUT', `${base}/:roomId`, (ctx) => {
    const community = administered(ctx);
    const room = roomOf(community, ctx.params.roomId!);
    const { fields, planIds } = roomFields(community, ctx.body);
    db.transaction(() => {
      arrangement.updateRoom(community.id, room.id, fields, room.group_id);
      planAccess.replace(community.id, chatRoomContentType, room.id, planIds);
    })();
    return { success: true, message: 'Chat room updated' };
  });

  router.addAuthed('DELETE', `${base}/:roomId`, (ctx) => {
    const community = administered(ctx);
    const room = roomOf(community, ctx.params.roomId!);
    db.transaction(() => {
      planAccess.removeItem(chatRoomContentType, room.id);
      arrangement.deleteRoom(room.id);
    })();
    return { success: true, message: 'Chat room deleted' };
  });
}
