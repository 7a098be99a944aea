import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { PaymentStatsAnswer, PaymentSubscriptionsAnswer, StripeConnectStatusAnswer, StripeOnboardingAnswer } from './payment-records';

/** The community's payout account, its onboarding and its revenue at the payment service. */
@Injectable({ providedIn: 'root' })
export class PaymentsApi extends PlatformApi {
  getStripeConnectStatus(communityId: string): Observable<StripeConnectStatusAnswer> {
    return this.get<StripeConnectStatusAnswer>(`/stripe/connect/status/${pathSegment(communityId)}`);
  }

  startStripeOnboarding(communityId: string): Observable<StripeOnboardingAnswer> {
    return this.post<StripeOnboardingAnswer>(`/stripe/connect/onboarding/${pathSegment(communityId)}`);
  }

  getPaymentStats(communityId: string): Observable<PaymentStatsAnswer> {
    return this.get<PaymentStatsAnswer>(`/stripe/payments/${pathSegment(communityId)}/stats`);
  }

  getPaymentSubscriptions(communityId: string, page: number, pageSize: number): Observable<PaymentSubscriptionsAnswer> {
    return this.get<PaymentSubscriptionsAnswer>(`/stripe/payments/${pathSegment(communityId)}/subscriptions`, {
      params: queryParams({ page, pageSize }),
    });
  }
}
