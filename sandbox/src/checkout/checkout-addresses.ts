import { isLoopbackOrigin } from '../http/cors.js';

/** The payment service's hosted checkout pages; the sandbox's stand-in answers under this host. */
export const checkoutHost = 'checkout.pay.localhost';

export type CheckoutKind = 'plan' | 'product' | 'content';
export type CheckoutOutcome = 'success' | 'cancel';

/** The result parameter each kind of checkout brings back to the community home. */
export const resultParameter: Record<CheckoutKind, string> = {
  plan: 'checkout',
  product: 'product_checkout',
  content: 'content_checkout',
};

/** The desktop app's own link scheme: opening such a link brings the running app forward. */
export const desktopLinkScheme = 'nestwick:';

export function checkoutStandInOrigin(port: number): string {
  return `https://${checkoutHost}:${port}`;
}

export function checkoutPageUrl(standInOrigin: string, sessionId: string): string {
  return `${standInOrigin}/pay/${encodeURIComponent(sessionId)}`;
}

/** The stand-in's page that leads a buyer who paid in the system browser back into the desktop app. */
export function standInReturnUrl(standInOrigin: string, sessionId: string): string {
  return `${standInOrigin}/return/${encodeURIComponent(sessionId)}`;
}

export function communityReturnPath(communityId: string, kind: CheckoutKind, outcome: CheckoutOutcome): string {
  return `/app/community/${communityId}?${resultParameter[kind]}=${outcome}`;
}

export function desktopReturnLink(communityId: string, kind: CheckoutKind, outcome: CheckoutOutcome): string {
  return `${desktopLinkScheme}/${communityReturnPath(communityId, kind, outcome)}`;
}

export interface ReturnAddressSources {
  /** the Origin header of the request that started the checkout */
  requestOrigin: string | undefined;
  desktopOrigin: string;
  publicUrl: string;
  standInOrigin: string;
}

/**
 * Where the buyer lands after paying or canceling, chosen by the page that started the checkout
 * (its Origin header; never anything in the request body, which would let a link send buyers
 * anywhere): a page of this machine gets its own origin back, the desktop app a page of the
 * stand-in that links into the app (the checkout ran in the system browser), anyone else the
 * public address.
 */
export function checkoutReturnAddresses(
  sources: ReturnAddressSources,
  communityId: string,
  sessionId: string,
  kind: CheckoutKind,
): { successUrl: string; cancelUrl: string } {
  const { requestOrigin, desktopOrigin, publicUrl, standInOrigin } = sources;
  if (requestOrigin !== undefined && requestOrigin === desktopOrigin) {
    const page = standInReturnUrl(standInOrigin, sessionId);
    return { successUrl: page, cancelUrl: page };
  }
  const base = requestOrigin !== undefined && isLoopbackOrigin(requestOrigin) ? requestOrigin : publicUrl;
  return {
    successUrl: `${base}${communityReturnPath(communityId, kind, 'success')}`,
    cancelUrl: `${base}${communityReturnPath(communityId, kind, 'cancel')}`,
  };
}
