import { InjectionToken } from '@angular/core';
import { environment } from '../../core/environments/environment';

/** The payment service's checkout domain (`checkoutDomain`), injectable so tests can set it. */
export const CHECKOUT_DOMAIN = new InjectionToken<string>('CHECKOUT_DOMAIN', {
  providedIn: 'root',
  factory: () => environment.checkoutDomain,
});
