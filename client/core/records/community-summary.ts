/** One community the user belongs to (`communities` of `getMyCommunities`). */
export interface CommunitySummary {
  id: string;
  name: string;
  slug: string;
  description?: string;
  category?: string;
  iconUrl?: string;
  bannerColor?: string;
  memberCount: number;
  userRole?: number;
  [unknownField: string]: unknown;
}
