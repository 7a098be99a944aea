import { PagedResult, ResultEnvelope } from '../../core/records/result-envelope';

/** One member of the administered community, as the members list shows them. */
export interface CommunityMember {
  /** The membership's id: every member operation names it. */
  id: string;
  userId: string;
  firstName?: string | null;
  lastName?: string | null;
  email?: string | null;
  profileImageUrl?: string | null;
  profileColor?: string | null;
  role: number;
  isBlocked?: boolean | null;
  billingPlanName?: string | null;
  totalRevenue?: number | null;
  joinedAt?: string | null;
  blockedAt?: string | null;
  lastLoginAt?: string | null;
}

export interface MemberStats {
  totalMembers: number;
  adminCount: number;
  paidMemberCount: number;
  newThisMonth: number;
  blockedCount: number;
}

export type MemberStatsFilter = 'admins' | 'paid' | 'newThisMonth';

export interface MembersQuery {
  search?: string;
  role?: number;
  isBlocked?: boolean;
  statsFilter?: MemberStatsFilter;
  page: number;
  pageSize: number;
}

export interface MembersAnswer extends PagedResult {
  members?: CommunityMember[] | null;
  stats?: Partial<MemberStats> | null;
}

export interface MemberAnswer extends ResultEnvelope {
  member?: CommunityMember | null;
}

export interface MemberSubscription {
  amount: number;
  billingInterval?: string | null;
  status?: string | null;
  cancelAtPeriodEnd?: boolean | null;
  currentPeriodEnd?: string | null;
}

export interface MemberSubscriptionAnswer extends ResultEnvelope {
  subscription?: MemberSubscription | null;
}

export interface MemberPayment {
  paidAt: string;
  type: string;
  description?: string | null;
  amount: number;
}

export interface MemberRevenueAnswer extends ResultEnvelope {
  memberName?: string | null;
  totalRevenue?: number | null;
  payments?: MemberPayment[] | null;
}
