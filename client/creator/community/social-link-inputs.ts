import { SocialField } from './community-settings-records';

/** One input of the Social Links tab: handles carry a fixed prefix, addresses are typed whole. */
export interface SocialLinkInput {
  field: SocialField;
  label: string;
  prefix?: string;
  placeholder: string;
}

export const SOCIAL_LINK_INPUTS: readonly SocialLinkInput[] = [
  { field: 'twitterHandle', label: 'X / Twitter', prefix: '@', placeholder: 'username' },
  { field: 'youTubeUrl', label: 'YouTube', placeholder: 'https://youtube.com/@yourchannel' },
  { field: 'instagramHandle', label: 'Instagram', prefix: '@', placeholder: 'username' },
  { field: 'tikTokHandle', label: 'TikTok', prefix: '@', placeholder: 'username' },
  { field: 'facebookUrl', label: 'Facebook', placeholder: 'https://facebook.com/yourpage' },
  { field: 'discordUrl', label: 'Discord', placeholder: 'https://discord.gg/invite' },
  { field: 'twitchHandle', label: 'Twitch', prefix: 'twitch.tv/', placeholder: 'channel' },
  { field: 'linkedInUrl', label: 'LinkedIn', placeholder: 'https://linkedin.com/in/yourprofile' },
  { field: 'gitHubHandle', label: 'GitHub', prefix: 'github.com/', placeholder: 'username' },
  { field: 'threadsHandle', label: 'Threads', prefix: '@', placeholder: 'username' },
  { field: 'blueskyHandle', label: 'Bluesky', prefix: '@', placeholder: 'username.bsky.social' },
];
