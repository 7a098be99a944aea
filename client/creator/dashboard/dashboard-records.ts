import { ResultEnvelope } from '../../core/records/result-envelope';

export interface MonthValue {
  month: string;
  value: number;
}

export interface TopPost {
  title: string;
  viewCount: number;
  likeCount: number;
}

export interface DashboardActivity {
  type: string;
  title: string;
  detail?: string | null;
  occurredAt: string;
}

/** The administered community's figures, all from one operation. */
export interface CommunityDashboard {
  mrr: number;
  revenueThisMonth: number;
  totalRevenue: number;
  paidMembers: number;
  totalMembers: number;
  activeMembers: number;
  churnRate: number;
  trendDirection: string;
  trendPercentage: number;
  membersThisMonth: number;
  revenueByMonth: MonthValue[];
  memberGrowthByMonth: MonthValue[];
  topPosts: TopPost[];
  activeEmailSequences: number;
  emailsSentThisMonth: number;
  affiliateReferralsThisMonth: number;
  totalCourses: number;
  totalPodcastEpisodes: number;
  totalPosts: number;
  totalChatRooms: number;
  pendingCommissions: number;
  openDisputes: number;
  totalDisputes: number;
  recentActivity: DashboardActivity[];
}

export interface DashboardAnswer extends ResultEnvelope {
  dashboard?: Partial<CommunityDashboard> | null;
}
