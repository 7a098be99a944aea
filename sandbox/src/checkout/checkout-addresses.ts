/** The payment service's hosted checkout pages; the sandbox's stand-in lives under this host. */
export const checkoutHost = 'checkout.pay.localhost';

export type CheckoutKind = 'plan' | 'product' | 'content';

/** The result parameter each kind of checkout brings back to the community home. */
const resultParameter: Record<CheckoutKind, string> = {
  plan: 'checkout',
  product: 'product_checkout',
  content: 'content_checkout',
};

export function checkoutPageUrl(sessionId: string): string {
  return `https://${checkoutHost}/c/${encodeURIComponent(sessionId)}`;
}

/** Where the payment service sends the buyer back: the community home with the result. */
export function checkoutReturnUrls(publicUrl: string, communityId: string, kind: CheckoutKind): { successUrl: string; cancelUrl: string } {
  const home = `${publicUrl}/app/community/${communityId}`;
  return { successUrl: `${home}?${resultParameter[kind]}=success`, cancelUrl: `${home}?${resultParameter[kind]}=cancel` };
}
