import { MemberRole } from '../communities/member-role.js';
import type { Db } from '../db/database.js';

export interface CourseInstructor {
  id: string;
  name: string;
}

/** Who may be named a course's instructor: the community's owner and its admins, owner first. */
export function courseInstructors(db: Db, communityId: string): CourseInstructor[] {
  return db
    .prepare(
      `SELECT u.id, TRIM(u.first_name || ' ' || u.last_name) AS name
       FROM memberships m JOIN users u ON u.id = m.user_id
       WHERE m.community_id = ? AND m.role >= ? AND m.blocked_at IS NULL AND u.deleted_at IS NULL
       ORDER BY m.role DESC, u.first_name, u.last_name, u.id`,
    )
    .all(communityId, MemberRole.Admin) as CourseInstructor[];
}
