import { InjectionToken } from '@angular/core';
import { environment } from '../../core/environments/environment';

/** The payment service's own domain (`paymentDomain`), where payout onboarding pages live. */
export const PAYMENT_DOMAIN = new InjectionToken<string>('PAYMENT_DOMAIN', {
  providedIn: 'root',
  factory: () => environment.paymentDomain,
});
