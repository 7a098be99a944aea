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

/** The optional text fields of `updateProfile`. */
export type ProfileTextField =
  | 'profileColor' | 'username' | 'displayName' | 'bio' | 'location' | 'website' | 'themePreference'
  | 'twitterHandle' | 'gitHubHandle' | 'instagramHandle' | 'tikTokHandle' | 'twitchHandle' | 'threadsHandle' | 'blueskyHandle'
  | 'linkedInUrl' | 'youTubeUrl' | 'facebookUrl' | 'discordUrl';

/** Fields of `updateProfile`: both names always; empty optional ones are left out of the request. */
export interface ProfileUpdate extends Partial<Record<ProfileTextField, string>> {
  firstName: string;
  lastName: string;
}

export interface UserAnswer extends ResultEnvelope {
  user?: CurrentUser;
}
