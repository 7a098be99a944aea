import type { ChatRoomRow, CommunityStore } from '../communities/community-store.js';
import { forbidden, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import { chatRoomAccess, roomRefusals, type ChatRoomAccess, type RoomViewer } from './chat-room-access.js';
import type { ChatMuteStore } from './chat-mute-store.js';

/** A signed-in member in one readable room. */
export interface RoomVisit {
  room: ChatRoomRow;
  role: number;
  access: ChatRoomAccess;
}

/**
 * Turns the ids of a request into a room the caller may read, or the refusal: an unknown
 * community, or a room that is unknown or of another community, is 404; no membership, a
 * locked or a hidden room is 403.
 */
export class ChatRoomGate {
  constructor(
    private readonly communities: CommunityStore,
    private readonly mutes: ChatMuteStore,
  ) {}

  memberRole(communityId: string, userId: string): number {
    return this.viewer(communityId, userId).role;
  }

  /** The caller as the room access rule reads them: role and plan; not a member is 403. */
  viewer(communityId: string, userId: string): RoomViewer & { role: number } {
    if (!isGuid(communityId) || !this.communities.findById(communityId)) throw notFound('Community not found');
    const membership = this.communities.membershipOf(userId, communityId);
    if (!membership) throw forbidden('You are not a member of this community');
    return { role: membership.role, billingPlanId: membership.billing_plan_id };
  }

  enter(communityId: string, roomId: string, userId: string): RoomVisit {
    const viewer = this.viewer(communityId, userId);
    const role = viewer.role;
    const room = isGuid(roomId) ? this.communities.findRoom(roomId) : undefined;
    if (!room || room.community_id !== communityId) throw notFound('Chat room not found');
    const access = chatRoomAccess(room, viewer, this.mutes.isMuted(room.id, userId));
    if (!access.canRead) throw forbidden(roomRefusals.noAccess);
    return { room, role, access };
  }

  /** As enter, and the caller may post there (not an admin-only room below Admin, not muted). */
  enterToPost(communityId: string, roomId: string, userId: string): RoomVisit {
    const visit = this.enter(communityId, roomId, userId);
    if (visit.access.postRefusal !== null) throw forbidden(visit.access.postRefusal);
    return visit;
  }
}
