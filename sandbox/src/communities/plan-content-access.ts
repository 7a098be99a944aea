import type { Db } from '../db/database.js';

/**
 * The billing plans that open each paid item of a community, for every kind of item alike, so that
 * an item's editor and a plan's content list read and write the same rows.
 */
export class PlanContentAccess {
  constructor(private readonly db: Db) {}

  plansOf(contentType: string, contentId: string): string[] {
    return this.plansOfMany(contentType, [contentId]).get(contentId) ?? [];
  }

  /** Every listed item with its plans (an empty list for an item of none), in the order they were given. */
  plansOfMany(contentType: string, contentIds: readonly string[]): Map<string, string[]> {
    const found = new Map<string, string[]>(contentIds.map((id) => [id, []]));
    if (contentIds.length === 0) return found;
    const rows = this.db
      .prepare(
        `SELECT a.content_id, a.plan_id FROM plan_content_access a
         JOIN billing_plans p ON p.id = a.plan_id
         WHERE a.content_type = ? AND a.content_id IN (SELECT value FROM json_each(?))
         ORDER BY a.rowid`,
      )
      .all(contentType, JSON.stringify(contentIds)) as { content_id: string; plan_id: string }[];
    for (const row of rows) found.get(row.content_id)?.push(row.plan_id);
    return found;
  }

  replace(communityId: string, contentType: string, contentId: string, planIds: readonly string[]): void {
    const insert = this.db.prepare('INSERT OR IGNORE INTO plan_content_access (plan_id, community_id, content_type, content_id) VALUES (?, ?, ?, ?)');
    this.db.transaction(() => {
      this.removeItem(contentType, contentId);
      for (const planId of planIds) insert.run(planId, communityId, contentType, contentId);
    })();
  }

  removeItem(contentType: string, contentId: string): void {
    this.db.prepare('DELETE FROM plan_content_access WHERE content_type = ? AND content_id = ?').run(contentType, contentId);
  }
}
