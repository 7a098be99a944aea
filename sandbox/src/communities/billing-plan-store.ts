import type { Db } from '../db/database.js';
import { isGuid } from '../http/field-checks.js';
import type { BillingPlanRow } from './billing-plan.js';

/** A community's membership plans. Withdrawn plans (not active) are shown to admins only and sold to nobody. */
export class BillingPlanStore {
  constructor(private readonly db: Db) {}

  find(planId: string): BillingPlanRow | undefined {
    return this.db.prepare('SELECT * FROM billing_plans WHERE id = ?').get(planId) as BillingPlanRow | undefined;
  }

  /** A plan on sale in the community; anything else (another community's, withdrawn, no id at all) is undefined. */
  findOnSale(communityId: string, planId: string): BillingPlanRow | undefined {
    if (!isGuid(planId)) return undefined;
    return this.db.prepare('SELECT * FROM billing_plans WHERE id = ? AND community_id = ? AND is_active = 1').get(planId, communityId) as
      | BillingPlanRow
      | undefined;
  }

  listOnSale(communityId: string): BillingPlanRow[] {
    return this.db
      .prepare('SELECT * FROM billing_plans WHERE community_id = ? AND is_active = 1 ORDER BY sort_order, id')
      .all(communityId) as BillingPlanRow[];
  }

  listAll(communityId: string): BillingPlanRow[] {
    return this.db.prepare('SELECT * FROM billing_plans WHERE community_id = ? ORDER BY sort_order, id').all(communityId) as BillingPlanRow[];
  }
}
