import { BillingPlan } from '../../core/records/billing-plan';
import { CommunityHomeData } from '../../core/records/community-home';
import { SocialFields } from '../shared/social-links';
import { PostSummary } from '../social/post-records';

/** 0 none, 1 daily, 2 weekly, 3 monthly, 4 yearly. */
export type RecurrenceType = 0 | 1 | 2 | 3 | 4;

// Type aliases, so they also fit the shell's looser records of the same lists.
export type CommunityEventCard = {
  id: string;
  title: string;
  description?: string | null;
  eventDateUtc: string;
  recurrenceType?: RecurrenceType | number;
  isFree: boolean;
  isLocked?: boolean;
};

export type CommunityCourseCard = {
  id: string;
  title: string;
  description?: string | null;
  thumbnailUrl?: string | null;
  heroColor?: string | null;
  lessonCount: number;
  completedLessonCount?: number;
  isCompleted?: boolean;
  isFree: boolean;
  isLocked?: boolean;
};

export interface CommunityFileFolder {
  id: string;
  name: string;
  description?: string | null;
  fileCount: number;
  isFree: boolean;
  isLocked?: boolean;
}

export interface CommunityChatRoom {
  id: string;
  name: string;
  emoji?: string | null;
  description?: string | null;
  isFree: boolean;
  isLocked?: boolean;
}

export interface CommunityRecentMember {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
  username?: string | null;
  profileImageUrl?: string | null;
  profileColor?: string | null;
}

export interface CommunityPhotoAlbum {
  id: string;
  name: string;
  coverPhotoUrl?: string | null;
  photoCount: number;
  isLocked?: boolean;
}

export interface CommunityVideoCategory {
  id: string;
  name: string;
  description?: string | null;
  videoCount: number;
  isLocked?: boolean;
}

export interface CommunityPodcastCategory {
  id: string;
  name: string;
  description?: string | null;
  coverImageUrl?: string | null;
  episodeCount: number;
  isLocked?: boolean;
}

/** 0 download, 1 external link. */
export interface ShopProduct {
  id: string;
  title: string;
  description?: string | null;
  thumbnailUrl?: string | null;
  price: number;
  isFree: boolean;
  isPurchased: boolean;
  deliveryType: 0 | 1 | number;
  downloadUrl?: string | null;
  externalUrl?: string | null;
}

export interface ShopContentItem {
  /** display label of the kind; items are grouped by it in order of first appearance */
  contentType: string;
  /** the kind as sent to checkout */
  contentTypeValue: string | number;
  contentId: string;
  title: string;
  description?: string | null;
  price: number;
  thumbnailUrl?: string | null;
  isPurchased: boolean;
}

export interface WelcomePage {
  content?: string | null;
  muxPlaybackId?: string | null;
}

/** The whole community home as the page reads it (the shell's record with every list typed). */
export interface CommunityHome extends CommunityHomeData, SocialFields {
  createdAt?: string;
  isMember?: boolean;
  userBillingPlanId?: string | null;
  userHasUsedTrial?: boolean;
  hasWelcomePages?: boolean;
  welcomePage?: WelcomePage | null;
  hasSeenWelcomePage?: boolean;
  ownerName?: string | null;
  bannerUrl?: string | null;
  posts: PostSummary[];
  events: CommunityEventCard[];
  courses: CommunityCourseCard[];
  fileFolders: CommunityFileFolder[];
  chatRooms: CommunityChatRoom[];
  plans: BillingPlan[];
  recentMembers: CommunityRecentMember[];
  photoAlbums: CommunityPhotoAlbum[];
  videoCategories: CommunityVideoCategory[];
  podcastCategories: CommunityPodcastCategory[];
  digitalProducts: ShopProduct[];
  shopContentItems: ShopContentItem[];
}
