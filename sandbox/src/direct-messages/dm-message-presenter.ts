import { toChatMessage } from '../chat/chat-message-record.js';
import type { ChatReactionStore } from '../chat/chat-reaction-store.js';
import { MemberRole } from '../communities/member-role.js';
import type { UserStore } from '../users/user-store.js';
import type { DmConversationRow } from './dm-conversation-store.js';
import type { DmMessageRow, DmMessageStore } from './dm-message-store.js';

/** Direct messages travel as chat message records outside any community. */
export const dmCommunityId = 'dm';

/**
 * Builds the records of direct messages: the chat message record with communityId "dm" and the
 * conversation's own room id as chatRoomId. Nobody holds a role in a conversation.
 */
export class DmMessagePresenter {
  constructor(
    private readonly users: UserStore,
    private readonly messages: DmMessageStore,
    private readonly reactions: ChatReactionStore,
  ) {}

  present(row: DmMessageRow, conversation: DmConversationRow): Record<string, unknown> {
    return this.presentAll([row], conversation)[0]!;
  }

  presentAll(rows: readonly DmMessageRow[], conversation: DmConversationRow): Record<string, unknown>[] {
    const reactions = this.reactions.of(rows.map((row) => row.id));
    return rows.map((row) => {
      const replied = row.reply_to_message_id ? this.messages.findById(row.reply_to_message_id) : undefined;
      const replyAuthor = replied ? this.users.findById(replied.author_id) : undefined;
      return toChatMessage(
        { ...row, room_id: conversation.conversation_id, mentions: '[]' },
        {
          communityId: dmCommunityId,
          author: this.users.findById(row.author_id),
          authorRole: MemberRole.Member,
          replyTo: replied ? { authorName: `${replyAuthor?.first_name ?? ''} ${replyAuthor?.last_name ?? ''}`.trim(), content: replied.content } : null,
          reactions: reactions.get(row.id) ?? [],
        },
      );
    });
  }
}
