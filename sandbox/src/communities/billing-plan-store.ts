import type { Db } from '../db/database.js';
import { isGuid } from '../http/field-checks.js';
import { randomUUID } from 'node:crypto';
import type { BillingPlanRow } from './billing-plan.js';
import type { BillingPlanFields } from './billing-plan-input.js';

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

  create(communityId: string, fields: BillingPlanFields): BillingPlanRow {
    const id = randomUUID();
    this.db
      .prepare(
        `INSERT INTO billing_plans (id, community_id, name, description, is_free, price_monthly, price_yearly, trial_days, features, badge_label, sort_order, is_active)
         VALUES (@id, @communityId, @name, @description, @isFree, @priceMonthly, @priceYearly, @trialDays, @features, @badgeLabel, @sortOrder, @isActive)`,
      )
      .run({ id, communityId, ...columnsOf(fields) });
    return this.find(id)!;
  }

  update(planId: string, fields: BillingPlanFields): BillingPlanRow {
    this.db
      .prepare(
        `UPDATE billing_plans SET name = @name, description = @description, price_monthly = @priceMonthly, price_yearly = @priceYearly,
           trial_days = @trialDays, features = @features, badge_label = @badgeLabel, sort_order = @sortOrder, is_active = @isActive
         WHERE id = @id`,
      )
      .run({ id: planId, ...columnsOf(fields) });
    return this.find(planId)!;
  }

  delete(planId: string): void {
    this.db.prepare('DELETE FROM billing_plans WHERE id = ?').run(planId);
  }

  /** Subscriptions ever taken on the plan, ended ones too: they are billing history that names it. */
  subscriptionCount(planId: string): number {
    return (this.db.prepare('SELECT COUNT(*) AS n FROM subscriptions WHERE billing_plan_id = ?').get(planId) as { n: number }).n;
  }

  /** Gives the plans their positions in the order listed. */
  reorder(planIds: readonly string[]): void {
    const move = this.db.prepare('UPDATE billing_plans SET sort_order = ? WHERE id = ?');
    this.db.transaction(() => planIds.forEach((id, index) => move.run(index, id)))();
  }
}

function columnsOf(fields: BillingPlanFields) {
  return {
    name: fields.name,
    description: fields.description,
    isFree: fields.isFree ? 1 : 0,
    priceMonthly: fields.priceMonthly,
    priceYearly: fields.priceYearly,
    trialDays: fields.trialDays,
    features: JSON.stringify(fields.features),
    badgeLabel: fields.badgeLabel,
    sortOrder: fields.sortOrder,
    isActive: fields.isActive ? 1 : 0,
  };
}
