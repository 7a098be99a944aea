import { NEVER, Observable } from 'rxjs';
import { HubMentionNotification, HubRoomNotification } from '../messaging/hub/hub-event-records';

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
    chatRoomNotification$: NEVER as Observable<HubRoomNotification>,
    mentionNotification$: NEVER as Observable<HubMentionNotification>,
  };
}
