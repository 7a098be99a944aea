import { NEVER, Observable } from 'rxjs';
import {
  HubChatMessage,
  HubInboxMessage,
  HubMentionNotification,
  HubReactionSummary,
  HubRoomNotification,
  HubTypingRecord,
  InboxAdminUnreadChange,
  InboxMemberUnreadChange,
} from '../messaging/hub/hub-event-records';

/** A hub service stand-in for page tests: every call succeeds at once and no event ever arrives. */
export function quietHub() {
  const done = async (): Promise<void> => undefined;
  return {
    isConnected: true,
    start: vi.fn(done),
    stop: vi.fn(done),
    joinCommunity: vi.fn(done),
    leaveCommunity: vi.fn(done),
    joinInboxAdmin: vi.fn(done),
    leaveInboxAdmin: vi.fn(done),
    joinInboxThread: vi.fn(done),
    leaveInboxThread: vi.fn(done),
    joinRoom: vi.fn(done),
    leaveRoom: vi.fn(done),
    sendTyping: vi.fn(done),
    joinDmConversation: vi.fn(done),
    leaveDmConversation: vi.fn(done),
    sendDmTyping: vi.fn(done),
    dmNotification$: NEVER as Observable<unknown>,
    messageReceived$: NEVER as Observable<HubChatMessage>,
    reactionUpdated$: NEVER as Observable<HubReactionSummary>,
    userTyping$: NEVER as Observable<HubTypingRecord>,
    unreadStateChanged$: NEVER as Observable<string>,
    userOnline$: NEVER as Observable<string>,
    userOffline$: NEVER as Observable<string>,
    reconnected$: NEVER as Observable<void>,
    chatRoomNotification$: NEVER as Observable<HubRoomNotification>,
    mentionNotification$: NEVER as Observable<HubMentionNotification>,
    inboxMessageReceived$: NEVER as Observable<HubInboxMessage>,
    inboxBroadcastReceived$: NEVER as Observable<HubInboxMessage>,
    inboxAdminUnreadChanged$: NEVER as Observable<InboxAdminUnreadChange>,
    inboxMemberUnreadChanged$: NEVER as Observable<InboxMemberUnreadChange>,
  };
}
