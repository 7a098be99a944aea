import { isBillingInterval } from '../billing/billing-interval.js';
import { optionalReferralCode } from '../communities/referral-code.js';
import { badRequest } from '../http/api-error.js';
import { requiredText } from '../http/field-checks.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

/**
 * Starting checkouts at the payment service for plans, products and single pieces of content.
 * The page that asks (its Origin header) decides where the buyer comes back to.
 */
export function addCheckoutRoutes(router: Router, { checkout }: SandboxServices): void {
  router.addAuthed('POST', '/stripe/checkout/:communityId/product', (ctx) => {
    const productId = requiredText(ctx.body, 'productId', { max: 100 });
    return { success: true, checkoutUrl: checkout.startProduct(ctx.params.communityId!, ctx.user.userId, productId, ctx.req.headers.origin) };
  });

  router.addAuthed('POST', '/stripe/checkout/:communityId/content', (ctx) => {
    const contentType = requiredText(ctx.body, 'contentType', { max: 50 });
    const contentId = requiredText(ctx.body, 'contentId', { max: 100 });
    return {
      success: true,
      checkoutUrl: checkout.startContent(ctx.params.communityId!, ctx.user.userId, contentType, contentId, ctx.req.headers.origin),
    };
  });

  router.addAuthed('POST', '/stripe/checkout/:communityId', (ctx) => {
    const planId = requiredText(ctx.body, 'billingPlanId', { max: 100 });
    const interval = requiredText(ctx.body, 'billingInterval', { max: 10 });
    if (!isBillingInterval(interval)) throw badRequest('billingInterval must be "month" or "year"');
    const referralCode = optionalReferralCode(ctx.body.referralCode, 'referralCode');
    return {
      success: true,
      checkoutUrl: checkout.startPlan(ctx.params.communityId!, ctx.user.userId, planId, interval, referralCode, ctx.req.headers.origin),
    };
  });
}
