import { PagedResult, ResultEnvelope } from '../../core/records/result-envelope';

/** A chargeback filed against one of the community's payments. */
export interface Dispute {
  id: string;
  status: string;
  /** The payment service's reason code, words joined by underscores. */
  reason: string;
  amount: number;
  /** ISO code; the platform leaves it out for US dollars. */
  currency?: string | null;
  createdAt: string;
  updatedAt: string;
  resolvedAt?: string | null;
  evidenceDueBy?: string | null;
  isOpen: boolean;
  memberName?: string | null;
  memberEmail?: string | null;
  memberProfileImageUrl?: string | null;
  planName?: string | null;
  /** The membership behind the charge, when the charge could be traced to one. */
  communityMemberId?: string | null;
  stripeDisputeId: string;
  stripeChargeId: string;
  stripePaymentIntentId?: string | null;
}

export interface DisputesQuery {
  openOnly: boolean;
  page: number;
  pageSize: number;
}

export interface DisputesAnswer extends PagedResult {
  disputes?: Dispute[] | null;
  openCount?: number | null;
}

export interface DisputeAnswer extends ResultEnvelope {
  dispute?: Dispute | null;
}
