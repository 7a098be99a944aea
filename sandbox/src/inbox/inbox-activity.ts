import type { GroupRegistry } from '../hub/group-registry.js';
import { hubGroups } from '../hub/hub-groups.js';
import { toInboxMessage } from './inbox-records.js';
import type { InboxMessageRow, InboxStore, InboxThreadRow } from './inbox-store.js';

/** The hub events that follow inbox changes, so both sides see them live. */
export class InboxActivity {
  constructor(
    private readonly registry: GroupRegistry,
    private readonly inbox: InboxStore,
  ) {}

  /** A message in a thread: the thread's and the admins' groups see it, each connection once. */
  messageAdded(thread: InboxThreadRow, message: InboxMessageRow, side: 'member' | 'admin'): void {
    this.registry.toGroups([hubGroups.inboxThread(thread.id), hubGroups.inboxAdmin(thread.community_id)], 'InboxMessageReceived', [toInboxMessage(message)]);
    if (side === 'admin') this.registry.toUser(thread.member_id, 'InboxMemberUnreadChanged', [thread.community_id, thread.id]);
    this.adminUnreadChanged(thread.community_id);
  }

  /** A broadcast reaches each recipient on all of their connections, stored in their own thread. */
  broadcastDelivered(thread: InboxThreadRow, message: InboxMessageRow): void {
    this.registry.toUser(thread.member_id, 'InboxBroadcastReceived', [toInboxMessage(message)]);
  }

  adminUnreadChanged(communityId: string): void {
    this.registry.toGroup(hubGroups.inboxAdmin(communityId), 'InboxAdminUnreadChanged', [communityId, this.inbox.unreadByAdmins(communityId)]);
  }
}
