import type { CommunityStore } from '../communities/community-store.js';
import { MemberRole } from '../communities/member-role.js';
import type { UserStore } from '../users/user-store.js';
import { toChatMessage } from './chat-message-record.js';
import type { ChatMessageRow, ChatMessageStore } from './chat-message-store.js';
import type { ChatReactionStore } from './chat-reaction-store.js';

/** Builds message records with what they show of other rows: author, role, quoted message, reactions. */
export class ChatMessagePresenter {
  constructor(
    private readonly users: UserStore,
    private readonly communities: CommunityStore,
    private readonly messages: ChatMessageStore,
    private readonly reactions: ChatReactionStore,
  ) {}

  present(row: ChatMessageRow, communityId: string): Record<string, unknown> {
    return this.presentAll([row], communityId)[0]!;
  }

  presentAll(rows: readonly ChatMessageRow[], communityId: string): Record<string, unknown>[] {
    const reactions = this.reactions.of(rows.map((row) => row.id));
    const roles = new Map<string, number>();
    const roleOf = (userId: string) => {
      let role = roles.get(userId);
      if (role === undefined) roles.set(userId, (role = this.communities.roleOf(userId, communityId) ?? MemberRole.Member));
      return role;
    };
    return rows.map((row) => {
      const replied = row.reply_to_message_id ? this.messages.findById(row.reply_to_message_id) : undefined;
      const replyAuthor = replied ? this.users.findById(replied.author_id) : undefined;
      return toChatMessage(row, {
        communityId,
        author: this.users.findById(row.author_id),
        authorRole: roleOf(row.author_id),
        replyTo: replied ? { authorName: `${replyAuthor?.first_name ?? ''} ${replyAuthor?.last_name ?? ''}`.trim(), content: replied.content } : null,
        reactions: reactions.get(row.id) ?? [],
      });
    });
  }
}
