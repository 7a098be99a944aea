import { ResultEnvelope } from '../../core/records/result-envelope';

/** The community's payout account at the payment service. */
export interface StripeConnectStatus {
  isConnected: boolean;
  onboardingComplete: boolean;
  accountId?: string | null;
  chargesEnabled: boolean;
  payoutsEnabled: boolean;
}

export interface StripeConnectStatusAnswer extends ResultEnvelope {
  status?: StripeConnectStatus | null;
}

export interface StripeOnboardingAnswer extends ResultEnvelope {
  onboardingUrl?: string | null;
}

/** Revenue figures in US dollars. */
export interface PaymentStats {
  totalRevenue: number;
  revenueThisMonth: number;
  mrrEstimate: number;
  activeSubscriptions: number;
}

export interface PaymentStatsAnswer extends ResultEnvelope {
  stats?: PaymentStats | null;
}

export interface PaymentSubscription {
  memberName?: string | null;
  memberEmail?: string | null;
  planName?: string | null;
  amount: number;
  billingInterval?: string | null;
  status?: string | null;
  createdAt: string;
}

export interface PaymentSubscriptionsAnswer extends ResultEnvelope {
  subscriptions?: PaymentSubscription[] | null;
  totalCount?: number | null;
}
