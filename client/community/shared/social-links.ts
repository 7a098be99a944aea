import { safeLink } from '../../core/display/safe-link';

/** The social presence of a community or a member, as their pages list it. */
export interface SocialFields {
  twitterHandle?: string | null;
  instagramHandle?: string | null;
  tikTokHandle?: string | null;
  twitchHandle?: string | null;
  gitHubHandle?: string | null;
  threadsHandle?: string | null;
  blueskyHandle?: string | null;
  youTubeUrl?: string | null;
  linkedInUrl?: string | null;
  facebookUrl?: string | null;
  discordUrl?: string | null;
}

export interface SocialLink {
  service: string;
  address: string;
}

const HANDLE = /^[A-Za-z0-9_.-]{1,100}$/;

const HANDLE_SERVICES: readonly [keyof SocialFields, string, (handle: string) => string][] = [
  ['twitterHandle', 'X (Twitter)', (h) => `https://x.com/${h}`],
  ['instagramHandle', 'Instagram', (h) => `https://www.instagram.com/${h}`],
  ['tikTokHandle', 'TikTok', (h) => `https://www.tiktok.com/@${h}`],
  ['twitchHandle', 'Twitch', (h) => `https://www.twitch.tv/${h}`],
  ['gitHubHandle', 'GitHub', (h) => `https://github.com/${h}`],
  ['threadsHandle', 'Threads', (h) => `https://www.threads.net/@${h}`],
  ['blueskyHandle', 'Bluesky', (h) => `https://bsky.app/profile/${h}`],
];

const ADDRESS_SERVICES: readonly [keyof SocialFields, string][] = [
  ['youTubeUrl', 'YouTube'],
  ['linkedInUrl', 'LinkedIn'],
  ['facebookUrl', 'Facebook'],
  ['discordUrl', 'Discord'],
];

/**
 * The links to show: handles become profile addresses on their service (a leading "@" typed by the
 * owner is dropped); full addresses become links only as web addresses (`safeLink`).
 */
export function socialLinks(fields: SocialFields): SocialLink[] {
  const links: SocialLink[] = [];
  for (const [field, service, address] of HANDLE_SERVICES) {
    const handle = (fields[field] ?? '').trim().replace(/^@/, '');
    if (HANDLE.test(handle)) links.push({ service, address: address(handle) });
  }
  for (const [field, service] of ADDRESS_SERVICES) {
    const address = safeLink(fields[field]);
    if (address) links.push({ service, address });
  }
  return links;
}
