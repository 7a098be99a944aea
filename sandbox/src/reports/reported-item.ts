import type { Db } from '../db/database.js';
import { isGuid } from '../http/field-checks.js';
import type { ReportContentType } from './report-kinds.js';
import { chatRoomAccess } from '../chat/chat-room-access.js';
import { chatRoomSelect, type ChatRoomRow } from '../communities/community-store.js';

/**
 * The item a report names, if it exists for the reporter, with the community it belongs to
 * (null for status posts and their comments, which belong to none, and for people, who belong
 * to many). A chat message counts only when the reporter can read its room, so reports cannot
 * probe other rooms.
 */
export function findReportedItem(db: Db, contentType: ReportContentType, contentId: string, reporterId: string): { communityId: string | null } | undefined {
  if (!isGuid(contentId)) return undefined;
  const one = (sql: string, ...params: unknown[]) => db.prepare(sql).get(...params) as { community_id: string | null } | undefined;
  let row: { community_id: string | null } | undefined;
  switch (contentType) {
    case 'post':
      row =
        one('SELECT community_id FROM posts WHERE id = ?', contentId) ??
        one('SELECT NULL AS community_id FROM status_posts WHERE id = ?', contentId);
      break;
    case 'comment':
      row =
        one('SELECT p.community_id FROM post_comments c JOIN posts p ON p.id = c.post_id WHERE c.id = ?', contentId) ??
        one('SELECT NULL AS community_id FROM status_post_comments WHERE id = ?', contentId);
      break;
    case 'message': {
      const found = db
        .prepare(
          `SELECT r.*, ms.role AS viewer_role, ms.billing_plan_id AS viewer_plan FROM (${chatRoomSelect}) r
           JOIN chat_messages m ON m.room_id = r.id
           JOIN memberships ms ON ms.community_id = r.community_id AND ms.user_id = ? AND ms.blocked_at IS NULL
           WHERE m.id = ? AND m.is_deleted = 0 AND m.is_hidden = 0`,
        )
        .get(reporterId, contentId) as (ChatRoomRow & { viewer_role: number; viewer_plan: string | null }) | undefined;
      row = found && chatRoomAccess(found, { role: found.viewer_role, billingPlanId: found.viewer_plan }).canRead ? { community_id: found.community_id } : undefined;
      break;
    }
    case 'user':
      row = one('SELECT NULL AS community_id FROM users WHERE id = ?', contentId);
      break;
  }
  return row ? { communityId: row.community_id } : undefined;
}
