import { CommunitySummary } from '../records/community-summary';
import { CurrentUser } from '../records/current-user';
import { ResultEnvelope } from '../records/result-envelope';

export interface LoginRequest {
  email: string;
  password: string;
  communitySlug?: string;
}

export interface ResolveDomainAnswer extends ResultEnvelope {
  slug?: string | null;
  communityId?: string | null;
  defaultTheme?: string | null;
}

export interface PlatformConfigAnswer extends ResultEnvelope {
  platformFeePercent?: number;
}

export interface MyCommunitiesAnswer extends ResultEnvelope {
  communities?: CommunitySummary[];
}

/** The public face of a community, as far as the sign-in page reads it. */
export interface CommunityPublicHomeAnswer extends ResultEnvelope {
  community?: { id?: string; name?: string; slug?: string; [field: string]: unknown } | null;
}

/** Fields of `updateProfile`; empty ones are left out of the request. */
export interface ProfileUpdate {
  firstName: string;
  lastName: string;
  profileColor?: string;
  username?: string;
  displayName?: string;
  bio?: string;
  location?: string;
  website?: string;
  twitterHandle?: string;
  gitHubHandle?: string;
  instagramHandle?: string;
  tikTokHandle?: string;
  twitchHandle?: string;
  threadsHandle?: string;
  blueskyHandle?: string;
  linkedInUrl?: string;
  youTubeUrl?: string;
  facebookUrl?: string;
  discordUrl?: string;
  themePreference?: string;
}

export interface UserAnswer extends ResultEnvelope {
  user?: CurrentUser;
}
