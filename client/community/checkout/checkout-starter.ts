import { inject, Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { CheckoutSessionResult } from './checkout.api';
import { isPaymentServiceAddress } from '../../core/platform/payment-service-address';
import { CHECKOUT_DOMAIN } from './checkout-domain';

export const CHECKOUT_FAILED = 'Failed to start checkout';
export const CONTENT_CHECKOUT_FAILED = 'Failed to create checkout session';
export const CHECKOUT_REQUEST_FAILED = 'Something went wrong. Please try again.';
export const CHECKOUT_IN_BROWSER = 'Checkout opened in your browser. This page updates when you come back.';

/**
 * How a checkout start ended, for the caller's busy mark:
 * - `leaving`: this window is on its way to the payment page; keep the mark.
 * - `in-browser`: the payment page opened in the system browser (desktop host); release the mark,
 *   tell the user, and reload what was bought when the window is focused again.
 * - `failed`: release the mark and show `message`.
 */
export type CheckoutStart = { kind: 'leaving' } | { kind: 'in-browser' } | { kind: 'failed'; message: string };

/** Starting a checkout, once for every buying page: create the session, check its address, go there. */
@Injectable({ providedIn: 'root' })
export class CheckoutStarter {
  private readonly desktop = inject(DesktopShellService);
  private readonly domain = inject(CHECKOUT_DOMAIN);

  /** `fallback` is the caller's text for a refused answer or address. */
  async start(call: Observable<CheckoutSessionResult>, fallback: string = CHECKOUT_FAILED): Promise<CheckoutStart> {
    const outcome = await settle(call, (answer) => answer.checkoutUrl ?? '', {
      fallback,
      errorFallback: CHECKOUT_REQUEST_FAILED,
    });
    if (!outcome.ok) return { kind: 'failed', message: outcome.message };
    if (!isPaymentServiceAddress(outcome.value, this.domain)) return { kind: 'failed', message: fallback };
    // Asked before handing over: in the host the address goes to the system browser and this
    // window stays, so its busy mark must not stay on.
    const inHost = this.desktop.isDesktopHost;
    this.desktop.navigateToUrl(outcome.value);
    return inHost ? { kind: 'in-browser' } : { kind: 'leaving' };
  }
}
