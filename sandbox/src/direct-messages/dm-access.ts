import type { Db } from '../db/database.js';
import { MemberRole } from '../communities/member-role.js';
import { forbidden, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import type { BlockStore } from '../users/block-store.js';
import { otherParticipant, type DmConversationRow, type DmConversationStore } from './dm-conversation-store.js';

export const dmRefusals = {
  membershipRequired: 'Direct messaging is available to members with an active membership.',
  blocked: 'You cannot send messages to this user.',
  notParticipant: 'You are not a participant of this conversation',
  notFound: 'Conversation not found',
  targetCannotReceive: 'This user cannot receive direct messages',
} as const;

/** A participant in one of their conversations. */
export interface DmVisit {
  conversation: DmConversationRow;
  otherUserId: string;
  /** a block between the two, whoever set it */
  blockedEitherWay: boolean;
}

/**
 * The one place that decides direct-message access, for REST routes and hub methods alike:
 * only the two participants reach a conversation; writing in it needs a paid role somewhere and
 * no block between the two, whichever of them set it.
 */
export class DmAccess {
  constructor(
    private readonly db: Db,
    private readonly conversations: DmConversationStore,
    private readonly blocks: BlockStore,
  ) {}

  /** A paid role (or higher) in at least one community. */
  mayUseDirectMessages(userId: string): boolean {
    return this.db.prepare('SELECT 1 FROM memberships WHERE user_id = ? AND role >= ? LIMIT 1').get(userId, MemberRole.Paid) !== undefined;
  }

  isBlockedEitherWay(oneUserId: string, otherUserId: string): boolean {
    return this.blocks.hasBlocked(oneUserId, otherUserId) || this.blocks.hasBlocked(otherUserId, oneUserId);
  }

  /** A removed account keeps its conversations for the other side to read, and receives nothing more. */
  private isRemoved(userId: string): boolean {
    const row = this.db.prepare('SELECT deleted_at FROM users WHERE id = ?').get(userId) as { deleted_at: string | null } | undefined;
    return row === undefined || row.deleted_at !== null;
  }

  /** Unknown and malformed ids are 404; someone else's conversation is 403. */
  enter(conversationId: string, userId: string): DmVisit {
    const conversation = isGuid(conversationId) ? this.conversations.findById(conversationId) : undefined;
    if (!conversation) throw notFound(dmRefusals.notFound);
    if (conversation.first_user_id !== userId && conversation.second_user_id !== userId) throw forbidden(dmRefusals.notParticipant);
    const otherUserId = otherParticipant(conversation, userId);
    return { conversation, otherUserId, blockedEitherWay: this.isBlockedEitherWay(userId, otherUserId) };
  }

  /** As enter, and the caller may write there now: a paid role somewhere, no block either way. */
  enterToWrite(conversationId: string, userId: string): DmVisit {
    const visit = this.enter(conversationId, userId);
    if (!this.mayUseDirectMessages(userId)) throw forbidden(dmRefusals.membershipRequired);
    if (visit.blockedEitherWay) throw forbidden(dmRefusals.blocked);
    if (this.isRemoved(visit.otherUserId)) throw forbidden(dmRefusals.targetCannotReceive);
    return visit;
  }
}
