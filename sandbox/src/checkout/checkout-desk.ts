import type { WebhookEvents } from '../webhooks/webhook-events.js';
import type { AffiliateLedger } from '../affiliate/affiliate-ledger.js';
import { isBillingInterval, priceFor, type BillingInterval } from '../billing/billing-interval.js';
import type { PaymentStore } from '../billing/payment-store.js';
import type { SubscriptionDesk } from '../billing/subscription-desk.js';
import type { BillingPlanStore } from '../communities/billing-plan-store.js';
import { blockedFromCommunity } from '../communities/blocked-member.js';
import { communityById } from '../communities/community-lookup.js';
import type { CommunityRow, CommunityStore } from '../communities/community-store.js';
import { isAdminRole } from '../communities/member-role.js';
import type { Db } from '../db/database.js';
import { badRequest, conflict, forbidden, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import type { DigitalProductStore } from '../shop/digital-product-store.js';
import type { PurchaseStore } from '../shop/purchase-store.js';
import type { ShopContentStore } from '../shop/shop-content-store.js';
import { checkoutPageUrl, checkoutReturnAddresses, type CheckoutKind } from './checkout-addresses.js';
import {
  checkoutSessionState,
  newCheckoutSessionId,
  type CheckoutSessionRow,
  type CheckoutSessionStore,
  type NewCheckoutSession,
} from './checkout-session-store.js';

export interface CheckoutDeskParts {
  db: Db;
  publicUrl: string;
  desktopOrigin: string;
  /** origin of the stand-in for the payment service's checkout pages */
  standInOrigin: string;
  communities: CommunityStore;
  plans: BillingPlanStore;
  sessions: CheckoutSessionStore;
  products: DigitalProductStore;
  shopContent: ShopContentStore;
  purchases: PurchaseStore;
  payments: PaymentStore;
  subscriptionDesk: SubscriptionDesk;
  affiliates: AffiliateLedger;
  webhookEvents: WebhookEvents;
}

/** What paying (or canceling) a session came to; anything but the first changed nothing. */
export type CheckoutSettlement =
  | { kind: 'done'; session: CheckoutSessionRow; returnUrl: string }
  | { kind: 'missing' }
  | { kind: 'completed' | 'canceled' | 'expired'; session: CheckoutSessionRow };

/** What the checkout page shows before the buyer pays. */
export interface CheckoutOffer {
  session: CheckoutSessionRow;
  communityName: string;
  itemName: string;
  amount: number;
  /** for plans */
  interval?: BillingInterval;
  /** days of free trial the buyer gets, 0 for none */
  trialDays: number;
}

const staffRefusal = 'Owners and admins already have full access to this community';

/**
 * Starts checkouts for plans, products and single pieces of content, and applies a checkout once
 * the buyer pays. Only what is for sale in the community, costs something and is not already held
 * can be bought.
 */
export class CheckoutDesk {
  constructor(private readonly parts: CheckoutDeskParts) {}

  startPlan(communityId: string, userId: string, planId: string, interval: BillingInterval, referralCode: string | undefined, requestOrigin: string | undefined): string {
    const community = this.community(communityId);
    const plan = this.parts.plans.findOnSale(community.id, planId);
    if (!plan) throw notFound('Plan not found');
    // Paying is another way in; a blocked person is kept out of it as out of joining.
    if (this.parts.communities.isBlockedFrom(userId, community.id)) throw forbidden(blockedFromCommunity);
    const membership = this.parts.communities.membershipOf(userId, community.id);
    if (isAdminRole(membership?.role ?? null)) throw badRequest(staffRefusal);
    if (plan.is_free === 1) throw badRequest('This plan is free; join the community instead');
    if (priceFor(plan, interval) === undefined) throw badRequest('This plan has no yearly price');
    if (membership?.billing_plan_id === plan.id) throw conflict('You are already subscribed to this plan');
    return this.open({ kind: 'plan', community, userId, billingPlanId: plan.id, billingInterval: interval, referralCode }, requestOrigin);
  }

  startProduct(communityId: string, userId: string, productId: string, requestOrigin: string | undefined): string {
    const community = this.community(communityId);
    const product = isGuid(productId) ? this.parts.products.find(community.id, productId) : undefined;
    // A draft is not in the shop: it cannot be bought by naming its id either.
    if (!product || product.product_status !== 1) throw notFound('Product not found');
    this.refuseStaff(community.id, userId);
    if (product.is_free === 1 || product.price <= 0) throw badRequest('This product is free');
    if (this.parts.purchases.hasProduct(userId, product.id)) throw conflict('You already own this product');
    return this.open({ kind: 'product', community, userId, productId: product.id }, requestOrigin);
  }

  startContent(communityId: string, userId: string, contentType: string, contentId: string, requestOrigin: string | undefined): string {
    const community = this.community(communityId);
    const item = isGuid(contentId) ? this.parts.shopContent.find(community.id, contentType, contentId) : undefined;
    if (!item) throw notFound('Content not found');
    this.refuseStaff(community.id, userId);
    if (item.price <= 0) throw badRequest('This content is free');
    if (this.parts.purchases.hasContent(userId, item.content_type, item.content_id)) throw conflict('You already own this content');
    return this.open({ kind: 'content', community, userId, contentType: item.content_type, contentId: item.content_id }, requestOrigin);
  }

  find(sessionId: string): CheckoutSessionRow | undefined {
    return this.parts.sessions.find(sessionId);
  }

  /** What an open session sells, for its checkout page. */
  offer(session: CheckoutSessionRow): CheckoutOffer {
    const { communities, plans, products, shopContent } = this.parts;
    const communityName = communities.findById(session.community_id)?.name ?? '';
    if (session.kind === 'plan') {
      const plan = plans.find(session.billing_plan_id!)!;
      const interval = isBillingInterval(session.billing_interval ?? '') ? (session.billing_interval as BillingInterval) : 'month';
      const hadTrial = communities.membershipOf(session.user_id, session.community_id)?.has_used_trial === 1;
      return { session, communityName, itemName: plan.name, amount: priceFor(plan, interval) ?? plan.price_monthly, interval, trialDays: hadTrial ? 0 : plan.trial_days };
    }
    if (session.kind === 'product') {
      const product = products.find(session.community_id, session.product_id!);
      return { session, communityName, itemName: product?.title ?? '', amount: product?.price ?? 0, trialDays: 0 };
    }
    const item = shopContent.find(session.community_id, session.content_type!, session.content_id!);
    return { session, communityName, itemName: item?.title ?? '', amount: item?.price ?? 0, trialDays: 0 };
  }

  /**
   * Applies a paid checkout in one transaction: the subscription, membership and payment, or the
   * purchase and its payment. A session pays once, and never once canceled or expired.
   */
  complete(sessionId: string, now = new Date().toISOString()): CheckoutSettlement {
    const { db, sessions, purchases, payments, plans, subscriptionDesk, products, shopContent, affiliates, communities, webhookEvents } = this.parts;
    return db.transaction((): CheckoutSettlement => {
      const session = sessions.find(sessionId);
      if (!session) return { kind: 'missing' };
      const state = checkoutSessionState(session, now);
      if (state !== 'open') return { kind: state, session };
      sessions.markCompleted(session.id, now);
      const paid = { userId: session.user_id, communityId: session.community_id, checkoutSessionId: session.id, paidAt: now };
      if (session.kind === 'plan') {
        const plan = plans.find(session.billing_plan_id!);
        if (!plan) throw notFound('Plan not found');
        const subscription = subscriptionDesk.start(
          {
            userId: session.user_id,
            communityId: session.community_id,
            plan,
            interval: session.billing_interval === 'year' ? 'year' : 'month',
            referralCode: session.referral_code,
            checkoutSessionId: session.id,
          },
          now,
        );
        webhookEvents.raise(session.community_id, 200, {
          subscriptionId: subscription.id,
          userId: session.user_id,
          planId: plan.id,
          planName: plan.name,
          interval: session.billing_interval === 'year' ? 'year' : 'month',
          status: subscription.status,
        });
      } else if (session.kind === 'product') {
        purchases.recordProduct(session.user_id, session.product_id!);
        const product = products.find(session.community_id, session.product_id!);
        const price = product?.price ?? 0;
        payments.record({ ...paid, kind: 'product', productId: session.product_id!, amount: price });
        webhookEvents.raise(session.community_id, 400, { productId: session.product_id!, productTitle: product?.title ?? '', userId: session.user_id, amount: price });
      } else {
        purchases.recordContent(session.user_id, session.content_type!, session.content_id!);
        const price = shopContent.find(session.community_id, session.content_type!, session.content_id!)?.price ?? 0;
        payments.record({ ...paid, kind: 'content', contentType: session.content_type!, contentId: session.content_id!, amount: price });
      }
      const community = communities.findById(session.community_id);
      if (community) affiliates.recordCheckout(community, session);
      const payment = db
        .prepare("SELECT COALESCE(SUM(amount), 0) AS amount FROM payments WHERE checkout_session_id = ? AND status = 'Paid'")
        .get(session.id) as { amount: number };
      if (payment.amount > 0) webhookEvents.raise(session.community_id, 210, { checkoutSessionId: session.id, userId: session.user_id, amount: payment.amount, kind: session.kind });
      return { kind: 'done', session, returnUrl: session.success_url };
    })();
  }

  /** The buyer turned back at the checkout page: the session can no longer be paid. */
  cancel(sessionId: string, now = new Date().toISOString()): CheckoutSettlement {
    const { db, sessions } = this.parts;
    return db.transaction((): CheckoutSettlement => {
      const session = sessions.find(sessionId);
      if (!session) return { kind: 'missing' };
      const state = checkoutSessionState(session, now);
      if (state !== 'open') return { kind: state, session };
      sessions.markCanceled(session.id, now);
      return { kind: 'done', session, returnUrl: session.cancel_url };
    })();
  }

  private community(communityId: string): CommunityRow {
    return communityById(this.parts.communities, communityId);
  }

  private refuseStaff(communityId: string, userId: string): void {
    if (isAdminRole(this.parts.communities.roleOf(userId, communityId))) throw badRequest(staffRefusal);
  }

  private open(
    request: Omit<NewCheckoutSession, 'id' | 'communityId' | 'successUrl' | 'cancelUrl'> & { community: CommunityRow; kind: CheckoutKind },
    requestOrigin: string | undefined,
  ): string {
    const { community, ...rest } = request;
    const { publicUrl, desktopOrigin, standInOrigin } = this.parts;
    const id = newCheckoutSessionId();
    const session = this.parts.sessions.insert({
      ...rest,
      id,
      communityId: community.id,
      ...checkoutReturnAddresses({ requestOrigin, desktopOrigin, publicUrl, standInOrigin }, community.id, id, request.kind),
    });
    return checkoutPageUrl(standInOrigin, session.id);
  }
}
