import type { SubscriptionListing } from '../billing/subscription-store.js';
import { isBillingInterval } from '../billing/billing-interval.js';
import { toMyPurchase } from '../billing/my-purchase.js';
import { toMySubscription } from '../billing/my-subscription.js';
import { badRequest } from '../http/api-error.js';
import { requiredText } from '../http/field-checks.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

/** A member's own subscriptions and purchases; the changes apply to the user's own subscriptions only. */
export function addSubscriptionRoutes(router: Router, { subscriptions, subscriptionDesk, payments, webhookEvents }: SandboxServices): void {
  const told = (code: number, listing: SubscriptionListing): SubscriptionListing => {
    webhookEvents.raise(listing.community_id, code, {
      subscriptionId: listing.id,
      userId: listing.user_id,
      planId: listing.billing_plan_id,
      planName: listing.plan_name,
      interval: listing.billing_interval,
      status: listing.status,
    });
    return listing;
  };
  router.addAuthed('GET', '/stripe/my-subscriptions', (ctx) => ({
    success: true,
    subscriptions: subscriptions.listingsOf(ctx.user.userId).map(toMySubscription),
  }));

  router.addAuthed('POST', '/stripe/my-subscriptions/:subscriptionId/cancel', (ctx) => ({
    success: true,
    message: 'Your subscription will end at the end of the current period',
    subscription: toMySubscription(told(201, subscriptionDesk.cancel(ctx.user.userId, ctx.params.subscriptionId!))),
  }));

  router.addAuthed('POST', '/stripe/my-subscriptions/:subscriptionId/reactivate', (ctx) => ({
    success: true,
    message: 'Your subscription continues',
    subscription: toMySubscription(subscriptionDesk.reactivate(ctx.user.userId, ctx.params.subscriptionId!)),
  }));

  router.addAuthed('POST', '/stripe/my-subscriptions/:subscriptionId/update-plan', (ctx) => {
    const planId = requiredText(ctx.body, 'newBillingPlanId', { max: 100 });
    const interval = requiredText(ctx.body, 'billingInterval', { max: 10 });
    if (!isBillingInterval(interval)) throw badRequest('billingInterval must be "month" or "year"');
    return {
      success: true,
      message: 'Your plan has changed',
      subscription: toMySubscription(told(203, subscriptionDesk.changePlan(ctx.user.userId, ctx.params.subscriptionId!, planId, interval))),
    };
  });

  router.addAuthed('GET', '/stripe/my-subscriptions/:subscriptionId/available-plans', (ctx) => ({
    success: true,
    plans: subscriptionDesk.availablePlans(ctx.user.userId, ctx.params.subscriptionId!),
  }));

  router.addAuthed('GET', '/stripe/my-purchases', (ctx) => ({
    success: true,
    purchases: payments.productPurchasesOf(ctx.user.userId).map(toMyPurchase),
  }));
}
