import { of } from 'rxjs';

/** Direct messages for a shell test that is about something else: no conversations, every call answered. */
export function quietDirectMessagesApi() {
  const done = () => of({ success: true });
  return {
    getDmConversations: () => of({ success: true, conversations: [] }),
    startDmConversation: () => of({ success: false }),
    getDmMessages: () => of({ success: true, messages: [], hasMore: false }),
    searchDmUsers: () => of({ success: true, users: [] }),
    markDmAsRead: done,
  };
}
