import { chatRoomContentType } from '../communities/plan-content-kind.js';
import { administeredCommunity } from '../communities/community-admin-check.js';
import type { ChatRoomRow } from '../communities/community-store.js';
import { MemberRole } from '../communities/member-role.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

/** The community's rooms and room groups as their admins arrange them, inactive ones included. */
export function addChatRoomAdminRoutes(router: Router, services: SandboxServices): void {
  const { communities, chatRooms, planAccess } = services;

  router.addAuthed('GET', '/community/:communityId/chatrooms', (ctx) => {
    const community = administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
    const rows = chatRooms.rooms(community.id);
    const plans = planAccess.plansOfMany(
      chatRoomContentType,
      rows.map((row) => row.id),
    );
    const toRoom = (row: ChatRoomRow) => ({
      id: row.id,
      name: row.name,
      description: row.description,
      emoji: row.emoji,
      groupId: row.group_id,
      isActive: row.is_active === 1,
      isAdminOnly: row.is_admin_only === 1,
      // A room below the Paid role is open to every member.
      isFree: row.min_role < MemberRole.Paid,
      planIds: plans.get(row.id) ?? [],
      sortOrder: row.sort_order,
    });
    const rooms = rows.map(toRoom);
    const groups = chatRooms.groups(community.id).map((group) => ({
      id: group.id,
      name: group.name,
      // Groups cannot be switched off yet: every group is active.
      isActive: true,
      sortOrder: group.sort_order,
      rooms: rooms.filter((room) => room.groupId === group.id),
    }));
    return { success: true, rooms, groups };
  });
}
