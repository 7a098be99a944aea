import type { Db } from '../db/database.js';

export interface PayingMember {
  id: string;
  email: string;
  first_name: string;
}

/**
 * Members of a community who pay for one of the given plans (every paid plan when none are
 * named) and have not turned broadcast e-mails off. Blocked members and deleted accounts are no one.
 */
export function payingMembers(db: Db, communityId: string, planIds: readonly string[] | null): PayingMember[] {
  return db
    .prepare(
      `SELECT u.id, u.email, u.first_name FROM memberships m
         JOIN users u ON u.id = m.user_id
         JOIN billing_plans p ON p.id = m.billing_plan_id AND p.community_id = m.community_id AND p.is_free = 0
       WHERE m.community_id = @communityId AND m.blocked_at IS NULL AND u.deleted_at IS NULL AND m.role >= 1
         AND (@allPlans = 1 OR p.id IN (SELECT value FROM json_each(@planIds)))
         AND NOT EXISTS (SELECT 1 FROM email_opt_outs o WHERE o.user_id = u.id AND o.community_id = m.community_id AND o.content_type = 'broadcasts')
       ORDER BY m.joined_at, u.id`,
    )
    .all({ communityId, allPlans: planIds === null ? 1 : 0, planIds: JSON.stringify(planIds ?? []) }) as PayingMember[];
}

/** Whether the member still pays for one of the plans (any paid plan when none are named) and takes broadcast e-mails. */
export function isPayingMember(db: Db, communityId: string, userId: string, planIds: readonly string[] | null): boolean {
  return payingMembers(db, communityId, planIds).some((member) => member.id === userId);
}
