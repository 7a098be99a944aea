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
  bannerUrl?: string;
  /** Missing counts as true. */
  commentsEnabled?: boolean;
  twitterHandle?: string;
  youTubeUrl?: string;
  instagramHandle?: string;
  tikTokHandle?: string;
  facebookUrl?: string;
  discordUrl?: string;
  twitchHandle?: string;
  linkedInUrl?: string;
  gitHubHandle?: string;
  threadsHandle?: string;
  blueskyHandle?: string;
  customDomain?: string;
  customDomainVerified?: boolean;
  /** Anything other than "light" reads as "dark". */
  defaultTheme?: string;
  /** Missing counts as enabled. */
  supportInboxEnabled?: boolean;
  supportInboxLabel?: string;
  [unknownField: string]: unknown;
}
