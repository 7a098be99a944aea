import { BillingPlan } from '../../core/records/billing-plan';
import { CommunityCourseCard, CommunityEventCard, CommunityFileFolder, CommunityRecentMember, WelcomePage } from '../home/community-home-records';
import { SocialFields } from '../shared/social-links';
import { PostSummary } from '../social/post-records';

/** A community as its public page shows it, to visitors and members alike. */
export interface CommunityPublicHome extends SocialFields {
  id: string;
  slug?: string;
  name: string;
  description?: string | null;
  category?: string | null;
  iconUrl?: string | null;
  bannerUrl?: string | null;
  bannerColor?: string | null;
  createdAt?: string;
  memberCount?: number;
  postCount?: number;
  courseCount?: number;
  fileFolderCount?: number;
  photoAlbumCount?: number;
  videoCategoryCount?: number;
  podcastCategoryCount?: number;
  isMember?: boolean;
  userRole?: number;
  userHasUsedTrial?: boolean;
  ownerName?: string | null;
  ownerUsername?: string | null;
  ownerProfileImageUrl?: string | null;
  ownerProfileColor?: string | null;
  posts: PostSummary[];
  courses: CommunityCourseCard[];
  fileFolders: CommunityFileFolder[];
  chatRooms: { id?: string; name: string; description?: string | null }[];
  events: CommunityEventCard[];
  plans: BillingPlan[];
  recentMembers: CommunityRecentMember[];
  hasWelcomePages?: boolean;
  welcomePage?: WelcomePage | null;
  defaultTheme?: string | null;
  affiliateCookieDurationDays?: number | null;
}

const LISTS = ['posts', 'courses', 'fileFolders', 'chatRooms', 'events', 'plans', 'recentMembers'] as const;

/** The answer's community with every list present. */
export function readCommunityPublicHome(community: Record<string, unknown>): CommunityPublicHome {
  const filled: Record<string, unknown> = { ...community };
  for (const list of LISTS) if (!Array.isArray(filled[list])) filled[list] = [];
  return filled as unknown as CommunityPublicHome;
}
