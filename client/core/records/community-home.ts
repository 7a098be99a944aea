import { BillingPlan } from './billing-plan';

/** An event as the community sidebar reads it. */
export interface CommunityHomeEvent {
  id: string;
  title: string;
  eventDateUtc: string;
  [field: string]: unknown;
}

export interface CommunityHomeCourse {
  id: string;
  isFree?: boolean;
  [field: string]: unknown;
}

export interface CommunityStockPickList {
  id: string;
  name: string;
  unseenCount?: number;
  isLocked?: boolean;
  [field: string]: unknown;
}

/**
 * The home of one community (`community` of `getCommunityHome`). The shell's sidebar reads the
 * fields named here; the lists are always present once the answer has been read.
 */
export interface CommunityHomeData {
  id: string;
  name: string;
  slug?: string;
  description?: string;
  category?: string;
  iconUrl?: string;
  bannerColor?: string;
  memberCount?: number;
  userRole?: number;
  userHasSubscription?: boolean;
  postCount?: number;
  courseCount?: number;
  fileFolderCount?: number;
  eventCount?: number;
  photoAlbumCount?: number;
  videoCategoryCount?: number;
  podcastCategoryCount?: number;
  digitalProductCount?: number;
  stockPickListCount?: number;
  supportInboxEnabled?: boolean;
  supportInboxLabel?: string;
  affiliateEnabled?: boolean;
  posts: unknown[];
  events: CommunityHomeEvent[];
  courses: CommunityHomeCourse[];
  fileFolders: unknown[];
  chatRooms: unknown[];
  plans: BillingPlan[];
  shopContentItems: unknown[];
  recentMembers: unknown[];
  digitalProducts: unknown[];
  stockPickLists: CommunityStockPickList[];
  photoAlbums: unknown[];
  videoCategories: unknown[];
  podcastCategories: unknown[];
  [field: string]: unknown;
}

const LIST_FIELDS = [
  'posts', 'events', 'courses', 'fileFolders', 'chatRooms', 'plans', 'shopContentItems', 'recentMembers',
  'digitalProducts', 'stockPickLists', 'photoAlbums', 'videoCategories', 'podcastCategories',
] as const;

/** The answer's community with every list the sidebar reads present (missing ones empty). */
export function readCommunityHome(community: Record<string, unknown>): CommunityHomeData {
  const filled: Record<string, unknown> = { ...community };
  for (const field of LIST_FIELDS) {
    if (!Array.isArray(filled[field])) filled[field] = [];
  }
  return filled as CommunityHomeData;
}
