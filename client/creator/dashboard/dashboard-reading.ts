import { CommunityDashboard, DashboardActivity, MonthValue, TopPost } from './dashboard-records';

function numberOf(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

function textOf(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

function listOf<T>(value: unknown, read: (entry: Record<string, unknown>) => T): T[] {
  return Array.isArray(value) ? value.filter((entry) => typeof entry === 'object' && entry !== null).map(read) : [];
}

const monthValue = (entry: Record<string, unknown>): MonthValue => ({ month: textOf(entry['month']), value: numberOf(entry['value']) });

/** The answer's dashboard with every figure present: a missing number reads 0, a missing list as empty. */
export function readDashboard(raw: Partial<CommunityDashboard> | null | undefined): CommunityDashboard {
  const d: Record<string, unknown> = raw ?? {};
  const count = (field: keyof CommunityDashboard) => numberOf(d[field]);
  return {
    mrr: count('mrr'),
    revenueThisMonth: count('revenueThisMonth'),
    totalRevenue: count('totalRevenue'),
    paidMembers: count('paidMembers'),
    totalMembers: count('totalMembers'),
    activeMembers: count('activeMembers'),
    churnRate: count('churnRate'),
    trendDirection: textOf(d['trendDirection']),
    trendPercentage: count('trendPercentage'),
    membersThisMonth: count('membersThisMonth'),
    revenueByMonth: listOf(d['revenueByMonth'], monthValue),
    memberGrowthByMonth: listOf(d['memberGrowthByMonth'], monthValue),
    topPosts: listOf(d['topPosts'], (entry): TopPost => ({
      title: textOf(entry['title']),
      viewCount: numberOf(entry['viewCount']),
      likeCount: numberOf(entry['likeCount']),
    })),
    activeEmailSequences: count('activeEmailSequences'),
    emailsSentThisMonth: count('emailsSentThisMonth'),
    affiliateReferralsThisMonth: count('affiliateReferralsThisMonth'),
    totalCourses: count('totalCourses'),
    totalPodcastEpisodes: count('totalPodcastEpisodes'),
    totalPosts: count('totalPosts'),
    totalChatRooms: count('totalChatRooms'),
    pendingCommissions: count('pendingCommissions'),
    openDisputes: count('openDisputes'),
    totalDisputes: count('totalDisputes'),
    recentActivity: listOf(d['recentActivity'], (entry): DashboardActivity => ({
      type: textOf(entry['type']),
      title: textOf(entry['title']),
      detail: typeof entry['detail'] === 'string' ? entry['detail'] : null,
      occurredAt: textOf(entry['occurredAt']),
    })),
  };
}
