import { InjectionToken } from '@angular/core';
import { environment } from '../../core/environments/environment';

/** The payment service's dashboard bases, live and test mode. */
export interface PaymentDashboards {
  readonly live: string;
  readonly test: string;
}

export const PAYMENT_DASHBOARDS = new InjectionToken<PaymentDashboards>('PAYMENT_DASHBOARDS', {
  providedIn: 'root',
  factory: () => ({ live: environment.paymentDashboardBase, test: environment.paymentTestDashboardBase }),
});

/** The ids of a charge at the payment service, as a dispute names them. */
export interface ChargeIds {
  readonly stripeDisputeId?: string | null;
  readonly stripeChargeId?: string | null;
}

/**
 * The charge's page in the payment service's dashboard: test-mode records (their ids say so)
 * live in the test dashboard. The id is one path segment whatever it holds.
 */
export function chargeDashboardUrl(ids: ChargeIds, dashboards: PaymentDashboards): string {
  const testMode = (ids.stripeDisputeId ?? '').startsWith('du_test_') || (ids.stripeChargeId ?? '').startsWith('ch_test_');
  const base = (testMode ? dashboards.test : dashboards.live).replace(/\/+$/, '');
  return `${base}/payments/${encodeURIComponent(ids.stripeChargeId ?? '')}`;
}
