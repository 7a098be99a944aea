import type { CommunityStore } from '../communities/community-store.js';
import { isAdminRole } from '../communities/member-role.js';
import { chatRoomAccess } from '../chat/chat-room-access.js';
import { dmRefusals, type DmAccess, type DmVisit } from '../direct-messages/dm-access.js';
import type { UserStore } from '../users/user-store.js';
import type { GroupRegistry } from './group-registry.js';
import type { HubConnection } from './hub-connection.js';
import { hubGroups, parseInboxThreadId } from './hub-groups.js';
import { HubMethodError } from './hub-method-error.js';

export interface HubMethodContext {
  connection: HubConnection;
  registry: GroupRegistry;
  communities: CommunityStore;
  users: UserStore;
  dmAccess: DmAccess;
}

type HubMethod = (ctx: HubMethodContext, id: string) => void;

/** Every client-to-server method takes exactly one id; anything else is refused before it runs. */
export function singleIdArgument(method: string, args: unknown[]): string {
  const [id] = args;
  if (args.length !== 1 || typeof id !== 'string' || id === '' || id.length > 200) {
    throw new HubMethodError(`${method} takes one id as text`);
  }
  return id;
}

function requireMember(ctx: HubMethodContext, communityId: string): number {
  const role = ctx.communities.roleOf(ctx.connection.userId, communityId);
  if (role === null) throw new HubMethodError('Not a member of this community');
  return role;
}

function requireVisibleRoom(ctx: HubMethodContext, roomId: string): void {
  const room = ctx.communities.findRoom(roomId);
  if (!room) throw new HubMethodError('Chat room not found');
  const role = requireMember(ctx, room.community_id);
  const billingPlanId = ctx.communities.membershipOf(ctx.connection.userId, room.community_id)?.billing_plan_id ?? null;
  if (!chatRoomAccess(room, { role, billingPlanId }).canRead) throw new HubMethodError('Not allowed in this chat room');
}

/** The REST routes' own rule; any refusal reads the same here, so an id's existence is not revealed. */
function requireParticipant(ctx: HubMethodContext, conversationId: string): DmVisit {
  try {
    return ctx.dmAccess.enter(conversationId, ctx.connection.userId);
  } catch {
    throw new HubMethodError('Not a participant of this conversation');
  }
}

function typingRecord(ctx: HubMethodContext, scope: Record<string, string>): Record<string, string> {
  const user = ctx.users.findById(ctx.connection.userId);
  return { userId: ctx.connection.userId, firstName: user?.first_name ?? '', ...scope };
}

/** Hub methods by name. Joins check that the caller may see the group; leaves always succeed. */
export const hubMethods: Readonly<Record<string, HubMethod>> = {
  JoinCommunity(ctx, communityId) {
    requireMember(ctx, communityId);
    ctx.registry.join(ctx.connection, hubGroups.community(communityId));
  },
  LeaveCommunity(ctx, communityId) {
    ctx.registry.leave(ctx.connection, hubGroups.community(communityId));
  },
  JoinRoom(ctx, roomId) {
    requireVisibleRoom(ctx, roomId);
    ctx.registry.join(ctx.connection, hubGroups.room(roomId));
  },
  LeaveRoom(ctx, roomId) {
    ctx.registry.leave(ctx.connection, hubGroups.room(roomId));
  },
  JoinDmConversation(ctx, conversationId) {
    requireParticipant(ctx, conversationId);
    ctx.registry.join(ctx.connection, hubGroups.dmConversation(conversationId));
  },
  LeaveDmConversation(ctx, conversationId) {
    ctx.registry.leave(ctx.connection, hubGroups.dmConversation(conversationId));
  },
  JoinInboxThread(ctx, threadId) {
    const thread = parseInboxThreadId(threadId);
    if (!thread) throw new HubMethodError('Inbox thread not found');
    const role = requireMember(ctx, thread.communityId);
    if (thread.memberUserId !== ctx.connection.userId && !isAdminRole(role)) {
      throw new HubMethodError('Not allowed in this inbox thread');
    }
    ctx.registry.join(ctx.connection, hubGroups.inboxThread(threadId));
  },
  LeaveInboxThread(ctx, threadId) {
    ctx.registry.leave(ctx.connection, hubGroups.inboxThread(threadId));
  },
  JoinInboxAdmin(ctx, communityId) {
    if (!isAdminRole(requireMember(ctx, communityId))) throw new HubMethodError('Only community admins may join the inbox');
    ctx.registry.join(ctx.connection, hubGroups.inboxAdmin(communityId));
  },
  LeaveInboxAdmin(ctx, communityId) {
    ctx.registry.leave(ctx.connection, hubGroups.inboxAdmin(communityId));
  },
  SendTyping(ctx, roomId) {
    requireVisibleRoom(ctx, roomId);
    ctx.registry.toGroupExceptUser(hubGroups.room(roomId), 'UserTyping', [typingRecord(ctx, { chatRoomId: roomId })], ctx.connection.userId);
  },
  SendDmTyping(ctx, conversationId) {
    if (requireParticipant(ctx, conversationId).blockedEitherWay) throw new HubMethodError(dmRefusals.blocked);
    ctx.registry.toGroupExceptUser(hubGroups.dmConversation(conversationId), 'UserTyping', [typingRecord(ctx, { conversationId })], ctx.connection.userId);
  },
};
