import { CommunitySummary } from '../../core/records/community-summary';
import { ResultEnvelope } from '../../core/records/result-envelope';

/** The seven handles and four addresses of the Social Links tab, in the order they are shown. */
export const SOCIAL_HANDLE_FIELDS = [
  'twitterHandle',
  'instagramHandle',
  'tikTokHandle',
  'twitchHandle',
  'gitHubHandle',
  'threadsHandle',
  'blueskyHandle',
] as const;
export const SOCIAL_ADDRESS_FIELDS = ['youTubeUrl', 'facebookUrl', 'discordUrl', 'linkedInUrl'] as const;

export type SocialHandleField = (typeof SOCIAL_HANDLE_FIELDS)[number];
export type SocialAddressField = (typeof SOCIAL_ADDRESS_FIELDS)[number];
export type SocialField = SocialHandleField | SocialAddressField;

/** Everything the settings operation replaces, as one community's pages edit it. */
export type CommunitySettingsValues = {
  name: string;
  description: string;
  bannerColor: string;
  category: string;
  commentsEnabled: boolean;
  customDomain: string;
  defaultTheme: 'dark' | 'light';
  supportInboxEnabled: boolean;
  supportInboxLabel: string;
} & Record<SocialField, string>;

/** The body of `updateCommunitySettings`: optional texts are left out when empty. */
export type CommunitySettingsBody = {
  name: string;
  description: string;
  bannerColor?: string;
  category?: string;
  commentsEnabled: boolean;
  customDomain?: string;
  defaultTheme: 'dark' | 'light';
  supportInboxEnabled: boolean;
  supportInboxLabel?: string;
} & Partial<Record<SocialField, string>>;

export interface CreateCommunityRequest {
  name: string;
  description: string;
  category: string;
}

export interface CreateCommunityAnswer extends ResultEnvelope {
  community?: Partial<CommunitySummary> | null;
}

export interface CommunitySettingsAnswer extends ResultEnvelope {
  community?: CommunitySummary | null;
}

export interface CommunityImageAnswer extends ResultEnvelope {
  url?: string | null;
}

/** `getCustomDomainStatus` answers without the envelope. */
export interface CustomDomainStatus {
  verified?: boolean | null;
  status?: string | null;
  validationToken?: string | null;
  txtRecordName?: string | null;
  cnameTarget?: string | null;
}

export interface CommunityAnswer extends ResultEnvelope {
  community?: CommunitySummary | null;
}
