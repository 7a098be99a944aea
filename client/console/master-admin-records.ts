import { PagedResult, ResultEnvelope } from '../core/records/result-envelope';
import { FeatureRequest, SupportCaseMessage, SupportTicket } from '../creator/support/support-records';

export interface PlatformStats {
  totalUsers: number;
  newUsersThisMonth: number;
  totalCommunities: number;
  newCommunitiesThisMonth: number;
  totalPosts: number;
  totalBlogPosts: number;
  totalPaidMembers: number;
}

export interface ConsoleCommunity {
  id: string;
  name: string;
  slug: string;
  iconUrl?: string | null;
  ownerName?: string | null;
  ownerEmail?: string | null;
  memberCount: number;
  paidMemberCount: number;
  freeMemberCount: number;
  emailBroadcastsSentToday: number;
  dailyEmailBroadcastLimit: number;
  isPublished: boolean;
  createdAt?: string | null;
}

export interface OnboardingCommunity {
  id: string;
  communityId: string;
  name: string;
  slug: string;
  iconUrl?: string | null;
  memberCount: number;
  ownerName?: string | null;
  createdAt?: string | null;
}

export interface ConsoleMember {
  id: string;
  userId: string;
  firstName?: string | null;
  lastName?: string | null;
  email: string;
  profileImageUrl?: string | null;
  profileColor?: string | null;
  role?: number | null;
  billingPlanName?: string | null;
  joinedAt?: string | null;
  lastLoginAt?: string | null;
  isBlocked: boolean;
  postEmailsEnabled: boolean;
  eventEmailsEnabled: boolean;
}

export interface ConsolePost {
  id: string;
  title: string;
  authorName?: string | null;
  status: number;
  isFree?: boolean | null;
  viewCount: number;
  likeCount: number;
  commentCount: number;
  publishedAt?: string | null;
  content?: string | null;
  heroImageUrl?: string | null;
}

export interface ConsoleEvent {
  id: string;
  title: string;
  createdByName?: string | null;
  eventDateUtc: string;
  isCancelled: boolean;
  createdAt?: string | null;
  description?: string | null;
  isFree?: boolean | null;
  recurrenceType?: number | null;
}

export interface ConsoleLessonEntry {
  id: string;
  title: string;
  groupName?: string | null;
  sortOrder: number;
}

export interface ConsoleCourse {
  id: string;
  title: string;
  thumbnailUrl?: string | null;
  status: number;
  isFree?: boolean | null;
  lessonCount: number;
  createdAt?: string | null;
  description?: string | null;
  lessons?: ConsoleLessonEntry[];
}

export interface ConsoleLesson {
  id?: string;
  title: string;
  content?: string | null;
  videoThumbnailUrl?: string | null;
  videoDuration?: number | null;
}

export type BlogStatus = 'Draft' | 'Published' | 'Archived';

export interface BlogPost {
  id: string;
  title: string;
  slug: string;
  excerpt?: string | null;
  content: string;
  heroImageUrl?: string | null;
  category: string;
  status: BlogStatus;
  publishedAt?: string | null;
  viewCount: number;
}

/** What create and update send; empty optional fields are left out. */
export interface BlogPostBody {
  title: string;
  excerpt?: string;
  content: string;
  heroImageUrl?: string;
  category: string;
  status: BlogStatus;
  publishedAt?: string;
}

/** A ticket as the platform team reads it: whose it is and from which community. */
export interface ConsoleTicket extends SupportTicket {
  userEmail?: string | null;
  communityName?: string | null;
}

/** A feature request as the platform team reads it. */
export interface ConsoleFeatureRequest extends FeatureRequest {
  userEmail?: string | null;
  communityName?: string | null;
}

export interface CacheProbeResult {
  success?: boolean;
  isConnected?: boolean;
  pingMs?: number | null;
  wallClockMs?: number | null;
  endpoints?: string[] | null;
  clientName?: string | null;
  error?: string | null;
  message?: string | null;
}

export interface StatsAnswer extends ResultEnvelope {
  stats?: PlatformStats | null;
}
export interface CommunitiesAnswer extends PagedResult {
  communities: ConsoleCommunity[];
}
export interface CommunityMembersAnswer extends PagedResult {
  communityName?: string;
  members: ConsoleMember[];
}
export interface EmailLimitAnswer extends ResultEnvelope {
  dailyEmailBroadcastLimit: number;
}
export interface MemberEmailPreferencesAnswer extends ResultEnvelope {
  postEmailsEnabled: boolean;
  eventEmailsEnabled: boolean;
}
export interface OnboardingCommunitiesAnswer extends ResultEnvelope {
  communities: OnboardingCommunity[];
}
export interface CommunityPostsAnswer extends PagedResult {
  communityName?: string;
  posts: ConsolePost[];
}
export interface CommunityPostAnswer extends ResultEnvelope {
  post: ConsolePost;
}
export interface CommunityEventsAnswer extends PagedResult {
  communityName?: string;
  events: ConsoleEvent[];
}
export interface CommunityEventAnswer extends ResultEnvelope {
  event: ConsoleEvent;
}
export interface CommunityCoursesAnswer extends ResultEnvelope {
  communityName?: string;
  courses: ConsoleCourse[];
}
export interface CommunityCourseAnswer extends ResultEnvelope {
  course: ConsoleCourse;
}
export interface CourseLessonAnswer extends ResultEnvelope {
  lesson: ConsoleLesson;
}
export interface BlogPostsAnswer extends PagedResult {
  posts: BlogPost[];
}
export interface BlogPostAnswer extends ResultEnvelope {
  post: BlogPost;
}
export interface BlogImageAnswer extends ResultEnvelope {
  url?: string;
}
export interface ConsoleTicketsAnswer extends PagedResult {
  tickets?: ConsoleTicket[] | null;
}
export interface ConsoleTicketAnswer extends ResultEnvelope {
  ticket?: ConsoleTicket | null;
}
export interface ConsoleTicketMessageAnswer extends ResultEnvelope {
  ticketMessage?: SupportCaseMessage | null;
}
export interface ConsoleRequestsAnswer extends PagedResult {
  featureRequests?: ConsoleFeatureRequest[] | null;
}
export interface ConsoleRequestAnswer extends ResultEnvelope {
  featureRequest?: ConsoleFeatureRequest | null;
}
export interface ConsoleRequestMessageAnswer extends ResultEnvelope {
  requestMessage?: SupportCaseMessage | null;
}
