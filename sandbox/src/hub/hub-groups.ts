/** Group names of the chat hub; one place so that hub methods and REST routes agree. */
export const hubGroups = {
  community: (communityId: string) => `community:${communityId}`,
  room: (roomId: string) => `room:${roomId}`,
  dmConversation: (conversationId: string) => `dm:${conversationId}`,
  inboxThread: (threadId: string) => `inbox-thread:${threadId}`,
  inboxAdmin: (communityId: string) => `inbox-admin:${communityId}`,
};

/** Support-inbox thread ids name their community and member: "inbox_" + community id + "_" + user id. */
export function parseInboxThreadId(threadId: string): { communityId: string; memberUserId: string } | null {
  const match = /^inbox_([0-9a-f-]{36})_([0-9a-f-]{36})$/i.exec(threadId);
  return match ? { communityId: match[1]!, memberUserId: match[2]! } : null;
}
