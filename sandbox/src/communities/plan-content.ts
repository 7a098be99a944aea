import type { Db } from '../db/database.js';
import { badRequest, notFound } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';
import type { BillingPlanRow } from './billing-plan.js';
import type { CommunityRow } from './community-store.js';
import type { PlanContentAccess } from './plan-content-access.js';
import { planContentKinds, type PlanContentKind } from './plan-content-kind.js';

/** More ids than any community's lists hold in one panel; a longer list is not a panel's. */
const maxIdsPerList = 5000;

interface ItemRow {
  id: string;
  name: string;
  is_free: number;
}

/**
 * What one billing plan opens, over every kind of item, read and written through the same
 * relation that each item's own editor uses.
 */
export class PlanContent {
  constructor(
    private readonly db: Db,
    private readonly planAccess: PlanContentAccess,
  ) {}

  /** The plan's items by kind; assignments of items deleted since are left out. */
  read(plan: BillingPlanRow): Record<PlanContentKind['listName'], Record<string, unknown>[]> {
    const lists = {} as Record<PlanContentKind['listName'], Record<string, unknown>[]>;
    for (const kind of planContentKinds) {
      const ids = this.assignedIds(plan.id, kind.contentType);
      const byId = new Map(this.itemsOf(kind, plan.community_id, ids).map((row) => [row.id, row]));
      lists[kind.listName] = ids.flatMap((id) => {
        const row = byId.get(id);
        return row ? [{ id: row.id, [kind.nameField]: row.name, isFree: row.is_free === 1 }] : [];
      });
    }
    return lists;
  }

  /** Replaces the plan's items of every kind with the five lists of the body, all or nothing. */
  replace(community: CommunityRow, plan: BillingPlanRow, body: JsonObject): void {
    const wanted = planContentKinds.map((kind) => ({ kind, ids: this.itemIds(kind, community, body) }));
    const clear = this.db.prepare('DELETE FROM plan_content_access WHERE plan_id = ? AND content_type = ?');
    const insert = this.db.prepare('INSERT OR IGNORE INTO plan_content_access (plan_id, community_id, content_type, content_id) VALUES (?, ?, ?, ?)');
    this.db.transaction(() => {
      for (const { kind, ids } of wanted) {
        clear.run(plan.id, kind.contentType);
        for (const id of ids) insert.run(plan.id, community.id, kind.contentType, id);
      }
    })();
  }

  /** Replaces the plans that open one item; the plans must be the community's own. */
  replaceItemPlans(community: CommunityRow, kind: PlanContentKind, contentId: string, body: JsonObject): string[] {
    if (this.itemsOf(kind, community.id, [contentId]).length === 0) throw notFound('Content not found');
    const planIds = distinctIds(body, 'planIds');
    const known = this.db
      .prepare('SELECT id FROM billing_plans WHERE community_id = ? AND id IN (SELECT value FROM json_each(?))')
      .all(community.id, JSON.stringify(planIds)) as { id: string }[];
    if (known.length !== planIds.length) throw badRequest('planIds must name billing plans of this community');
    this.planAccess.replace(community.id, kind.contentType, contentId, planIds);
    return this.planAccess.plansOf(kind.contentType, contentId);
  }

  private itemIds(kind: PlanContentKind, community: CommunityRow, body: JsonObject): string[] {
    const ids = distinctIds(body, kind.idsName);
    if (this.itemsOf(kind, community.id, ids).length !== ids.length) throw badRequest(`${kind.idsName} must name items of this community`);
    return ids;
  }

  private itemsOf(kind: PlanContentKind, communityId: string, ids: readonly string[]): ItemRow[] {
    if (ids.length === 0) return [];
    return this.db.prepare(kind.items).all(communityId, JSON.stringify(ids)) as ItemRow[];
  }

  private assignedIds(planId: string, contentType: string): string[] {
    const rows = this.db
      .prepare('SELECT content_id FROM plan_content_access WHERE plan_id = ? AND content_type = ? ORDER BY rowid')
      .all(planId, contentType) as { content_id: string }[];
    return rows.map((row) => row.content_id);
  }
}

/** A list of ids, each once (a repeated id is the same choice made twice). */
function distinctIds(body: JsonObject, field: string): string[] {
  const value = body[field];
  if (!Array.isArray(value)) throw badRequest(`${field} must be a list of ids`);
  if (value.length > maxIdsPerList) throw badRequest(`${field} may hold at most ${maxIdsPerList} ids`);
  const ids = value.map((item: unknown) => {
    if (typeof item !== 'string' || item.length === 0 || item.length > 100) throw badRequest(`${field} must be a list of ids`);
    return item;
  });
  return [...new Set(ids)];
}
