import type { BillingInterval } from '../checkout/checkout-desk.js';
import { badRequest } from '../http/api-error.js';
import { optionalText, requiredText } from '../http/field-checks.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

const billingIntervals: readonly BillingInterval[] = ['month', 'year'];

/** Starting checkouts at the payment service for plans, products and single pieces of content. */
export function addCheckoutRoutes(router: Router, { checkout }: SandboxServices): void {
  router.addAuthed('POST', '/stripe/checkout/:communityId/product', (ctx) => {
    const productId = requiredText(ctx.body, 'productId', { max: 100 });
    return { success: true, checkoutUrl: checkout.startProduct(ctx.params.communityId!, ctx.user.userId, productId) };
  });

  router.addAuthed('POST', '/stripe/checkout/:communityId/content', (ctx) => {
    const contentType = requiredText(ctx.body, 'contentType', { max: 50 });
    const contentId = requiredText(ctx.body, 'contentId', { max: 100 });
    return { success: true, checkoutUrl: checkout.startContent(ctx.params.communityId!, ctx.user.userId, contentType, contentId) };
  });

  router.addAuthed('POST', '/stripe/checkout/:communityId', (ctx) => {
    const planId = requiredText(ctx.body, 'billingPlanId', { max: 100 });
    const interval = requiredText(ctx.body, 'billingInterval', { max: 10 });
    if (!billingIntervals.includes(interval as BillingInterval)) throw badRequest('billingInterval must be "month" or "year"');
    const referralCode = optionalText(ctx.body, 'referralCode', { max: 100 });
    return {
      success: true,
      checkoutUrl: checkout.startPlan(ctx.params.communityId!, ctx.user.userId, planId, interval as BillingInterval, referralCode),
    };
  });
}
