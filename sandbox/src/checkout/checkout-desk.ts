import type { BillingPlanRow } from '../communities/billing-plan.js';
import { communityById } from '../communities/community-lookup.js';
import type { CommunityRow, CommunityStore } from '../communities/community-store.js';
import { isAdminRole, MemberRole } from '../communities/member-role.js';
import type { Db } from '../db/database.js';
import { badRequest, conflict, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import type { DigitalProductStore } from '../shop/digital-product-store.js';
import type { PurchaseStore } from '../shop/purchase-store.js';
import type { ShopContentStore } from '../shop/shop-content-store.js';
import { checkoutPageUrl, checkoutReturnUrls, type CheckoutKind } from './checkout-addresses.js';
import type { CheckoutSessionRow, CheckoutSessionStore, NewCheckoutSession } from './checkout-session-store.js';

export type BillingInterval = 'month' | 'year';

export interface CheckoutDeskParts {
  db: Db;
  publicUrl: string;
  communities: CommunityStore;
  sessions: CheckoutSessionStore;
  products: DigitalProductStore;
  shopContent: ShopContentStore;
  purchases: PurchaseStore;
}

const staffRefusal = 'Owners and admins already have full access to this community';

/**
 * Starts checkouts for plans, products and single pieces of content, and applies a checkout once
 * the payment service reports it paid. Only what is for sale in the community, costs something
 * and is not already held can be bought.
 */
export class CheckoutDesk {
  constructor(private readonly parts: CheckoutDeskParts) {}

  startPlan(communityId: string, userId: string, planId: string, interval: BillingInterval, referralCode?: string): string {
    const community = this.community(communityId);
    const plan = isGuid(planId)
      ? (this.parts.db.prepare('SELECT * FROM billing_plans WHERE id = ? AND community_id = ?').get(planId, community.id) as BillingPlanRow | undefined)
      : undefined;
    if (!plan) throw notFound('Plan not found');
    const membership = this.parts.communities.membershipOf(userId, community.id);
    if (isAdminRole(membership?.role ?? null)) throw badRequest(staffRefusal);
    if (plan.is_free === 1) throw badRequest('This plan is free; join the community instead');
    if (interval === 'year' && plan.price_yearly === null) throw badRequest('This plan has no yearly price');
    if (membership?.billing_plan_id === plan.id) throw conflict('You are already subscribed to this plan');
    return this.open({ kind: 'plan', community, userId, billingPlanId: plan.id, billingInterval: interval, referralCode });
  }

  startProduct(communityId: string, userId: string, productId: string): string {
    const community = this.community(communityId);
    const product = isGuid(productId) ? this.parts.products.find(community.id, productId) : undefined;
    if (!product) throw notFound('Product not found');
    this.refuseStaff(community.id, userId);
    if (product.is_free === 1 || product.price <= 0) throw badRequest('This product is free');
    if (this.parts.purchases.hasProduct(userId, product.id)) throw conflict('You already own this product');
    return this.open({ kind: 'product', community, userId, productId: product.id });
  }

  startContent(communityId: string, userId: string, contentType: string, contentId: string): string {
    const community = this.community(communityId);
    const item = isGuid(contentId) ? this.parts.shopContent.find(community.id, contentType, contentId) : undefined;
    if (!item) throw notFound('Content not found');
    this.refuseStaff(community.id, userId);
    if (item.price <= 0) throw badRequest('This content is free');
    if (this.parts.purchases.hasContent(userId, item.content_type, item.content_id)) throw conflict('You already own this content');
    return this.open({ kind: 'content', community, userId, contentType: item.content_type, contentId: item.content_id });
  }

  /** Applies a paid checkout and answers the address the buyer returns to. */
  complete(sessionId: string): string {
    const { db, sessions, purchases } = this.parts;
    return db.transaction(() => {
      const session = sessions.find(sessionId);
      if (!session) throw notFound('Checkout session not found');
      if (!sessions.markCompleted(session.id)) throw conflict('This checkout is already completed');
      if (session.kind === 'plan') this.subscribe(session);
      else if (session.kind === 'product') purchases.recordProduct(session.user_id, session.product_id!);
      else purchases.recordContent(session.user_id, session.content_type!, session.content_id!);
      return session.success_url;
    })();
  }

  /** A subscriber is a paying member on the plan; a plan with trial days uses up the trial. */
  private subscribe(session: CheckoutSessionRow): void {
    const plan = this.parts.db.prepare('SELECT trial_days FROM billing_plans WHERE id = ?').get(session.billing_plan_id) as { trial_days: number } | undefined;
    if (!plan) throw notFound('Plan not found');
    const usedTrial = plan.trial_days > 0 ? 1 : 0;
    this.parts.db
      .prepare(
        `INSERT INTO memberships (community_id, user_id, role, joined_at, billing_plan_id, has_used_trial) VALUES (?, ?, ?, ?, ?, ?)
         ON CONFLICT (community_id, user_id) DO UPDATE SET
           role = MAX(role, excluded.role), billing_plan_id = excluded.billing_plan_id, has_used_trial = MAX(has_used_trial, excluded.has_used_trial)`,
      )
      .run(session.community_id, session.user_id, MemberRole.Paid, new Date().toISOString(), session.billing_plan_id, usedTrial);
  }

  private community(communityId: string): CommunityRow {
    return communityById(this.parts.communities, communityId);
  }

  private refuseStaff(communityId: string, userId: string): void {
    if (isAdminRole(this.parts.communities.roleOf(userId, communityId))) throw badRequest(staffRefusal);
  }

  private open(
    request: Omit<NewCheckoutSession, 'communityId' | 'successUrl' | 'cancelUrl'> & { community: CommunityRow; kind: CheckoutKind },
  ): string {
    const { community, ...rest } = request;
    const session = this.parts.sessions.insert({
      ...rest,
      communityId: community.id,
      ...checkoutReturnUrls(this.parts.publicUrl, community.id, request.kind),
    });
    return checkoutPageUrl(session.id);
  }
}
