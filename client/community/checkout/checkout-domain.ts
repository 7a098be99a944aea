import { InjectionToken } from '@angular/core';
import { environment } from '../../core/environments/environment';

/** The payment service's checkout domain (`checkoutDomain`), injectable so tests can set it. */
export const CHECKOUT_DOMAIN = new InjectionToken<string>('CHECKOUT_DOMAIN', {
  providedIn: 'root',
  factory: () => environment.checkoutDomain,
});

/**
 * A checkout address the client may follow: absolute, https, and on the checkout domain itself
 * or one of its sub-hosts. A host that merely ends in the same letters ("evilpay.localhost")
 * is someone else's.
 */
export function isCheckoutAddress(address: string, domain: string): boolean {
  const wanted = domain.trim().toLowerCase();
  if (!wanted) return false;
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return false;
  }
  if (url.protocol !== 'https:') return false;
  const host = url.hostname.toLowerCase();
  return host === wanted || host.endsWith(`.${wanted}`);
}
