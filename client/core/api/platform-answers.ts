import { CommunityCategory } from '../records/community-category';
import { CommunityHomeData } from '../records/community-home';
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

/**
 * Fields of `updateProfile`: both names always. An optional field that is given travels even when
 * empty, which clears it on the server; a field left undefined is not sent and stays as it is.
 */
export interface ProfileUpdate extends Partial<Record<ProfileTextField, string>> {
  firstName: string;
  lastName: string;
}

export interface UserAnswer extends ResultEnvelope {
  user?: CurrentUser;
}

export interface RegisterRequest {
  email: string;
  password: string;
  firstName: string;
  lastName: string;
  themePreference: 'light' | 'dark';
  communitySlug?: string;
  /** sent only with `communitySlug` */
  referralCode?: string;
}

export interface InterestsAnswer extends ResultEnvelope {
  categories?: string[];
}

export interface UsernameAnswer extends ResultEnvelope {
  available?: boolean;
}

/** The check and the confirmation of an e-mail unsubscribe link. */
export interface UnsubscribeAnswer extends ResultEnvelope {
  contentType?: string;
  communityName?: string;
}

export interface BrowseCommunitiesRequest {
  category?: string;
  page?: number;
  pageSize?: number;
}

export interface BrowseCommunitiesAnswer extends ResultEnvelope {
  communities?: CommunitySummary[];
  categories?: CommunityCategory[];
  page?: number;
  totalCount?: number;
  hasMore?: boolean | null;
}

export interface CommunityHomeAnswer extends ResultEnvelope {
  community?: (Partial<CommunityHomeData> & Record<string, unknown>) | null;
}

/** The answer of the two picture uploads: the stored picture's address. */
export interface ImageUploadAnswer extends ResultEnvelope {
  url?: string | null;
}

/** A signed-in device, as the sessions list shows it. */
export interface DeviceSession {
  id: string;
  browser: string;
  operatingSystem: string;
  ipAddress?: string | null;
  /** The device making the request. */
  isCurrent: boolean;
  lastUsedAt?: string | null;
  createdAt: string;
}

export interface SessionsAnswer extends ResultEnvelope {
  sessions?: DeviceSession[] | null;
}

export interface ChangePasswordRequest {
  currentPassword: string;
  newPassword: string;
  confirmPassword: string;
}
