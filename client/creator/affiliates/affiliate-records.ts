import { ResultEnvelope } from '../../core/records/result-envelope';

export interface AffiliateSettings {
  affiliateEnabled: boolean;
  commissionPercent: number;
  cookieDurationDays: number;
  recurringCommissions: boolean;
}

export interface AffiliateOverview {
  totalAffiliates: number;
  totalReferrals: number;
  totalCommissions: number;
  pendingPayouts: number;
}

export interface Affiliate {
  memberName: string;
  email: string;
  referralCode: string;
  referralCount: number;
  conversionCount: number;
  totalEarned: number;
  availableAmount: number;
  paidAmount: number;
}

export interface AffiliatePayout {
  id: string;
  affiliateName: string;
  affiliateEmail: string;
  amount: number;
  status: string;
  requestedAt?: string | null;
  paidAt?: string | null;
}

export interface AffiliateSettingsAnswer extends ResultEnvelope {
  settings?: AffiliateSettings;
}
export interface AffiliateOverviewAnswer extends ResultEnvelope {
  overview?: AffiliateOverview;
}
export interface AffiliatesAnswer extends ResultEnvelope {
  affiliates?: Affiliate[];
}
export interface AffiliatePayoutsAnswer extends ResultEnvelope {
  payouts?: AffiliatePayout[];
}
