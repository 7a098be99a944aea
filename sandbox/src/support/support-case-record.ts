import type { SupportCaseMessageRow, SupportCaseRow } from './support-case-store.js';

/** A reply in a case's thread as clients read it. */
export function toSupportCaseMessage(row: SupportCaseMessageRow) {
  return {
    id: row.id,
    senderId: row.sender_id,
    senderName: row.sender_name,
    isMasterAdmin: row.is_master_admin === 1,
    content: row.content,
    createdAt: row.created_at,
  };
}

/** The fields tickets and requests share; each adds its own title field (and requests their type). */
function caseFields(row: SupportCaseRow) {
  return {
    id: row.id,
    description: row.description,
    status: row.status,
    createdAt: row.created_at,
    updatedAt: row.updated_at,
    messageCount: row.message_count,
    userId: row.user_id,
    userName: row.user_name,
    userEmail: row.user_email,
    communityId: row.community_id,
    communityName: row.community_name,
  };
}

export function toSupportTicket(row: SupportCaseRow, messages?: readonly SupportCaseMessageRow[]) {
  return { ...caseFields(row), subject: row.title, ...(messages ? { messages: messages.map(toSupportCaseMessage) } : {}) };
}

export function toFeatureRequest(row: SupportCaseRow, messages?: readonly SupportCaseMessageRow[]) {
  return { ...caseFields(row), type: row.type ?? 0, title: row.title, ...(messages ? { messages: messages.map(toSupportCaseMessage) } : {}) };
}
