import { badRequest } from '../http/api-error.js';
import { isWebAddress, optionalTrimmedText } from '../http/field-checks.js';
import type { JsonObject } from '../http/json-body.js';

export const socialHandleFields = ['twitterHandle', 'instagramHandle', 'tikTokHandle', 'twitchHandle', 'gitHubHandle', 'threadsHandle', 'blueskyHandle'] as const;
export const socialAddressFields = ['youTubeUrl', 'facebookUrl', 'discordUrl', 'linkedInUrl'] as const;

export type SocialLinkField = (typeof socialHandleFields)[number] | (typeof socialAddressFields)[number];
export type CommunitySocialLinks = Partial<Record<SocialLinkField, string>>;

const maxHandleLength = 50;
const maxAddressLength = 200;
const addressLabels: Record<(typeof socialAddressFields)[number], string> = {
  youTubeUrl: 'YouTube',
  facebookUrl: 'Facebook',
  discordUrl: 'Discord',
  linkedInUrl: 'LinkedIn',
};

/**
 * The social links of a settings body; a field left out or blank is no link. Addresses end up as
 * links on the community's page, so only http and https ones are taken.
 */
export function readSocialLinks(body: JsonObject): CommunitySocialLinks {
  const links: CommunitySocialLinks = {};
  for (const field of socialHandleFields) {
    const handle = optionalTrimmedText(body, field, maxHandleLength);
    if (handle !== undefined) links[field] = handle;
  }
  for (const field of socialAddressFields) {
    const address = optionalTrimmedText(body, field, maxAddressLength);
    if (address === undefined) continue;
    if (!isWebAddress(address)) throw badRequest(`The ${addressLabels[field]} link must be a web address starting with http:// or https://`);
    links[field] = address;
  }
  return links;
}

/** The stored links, keeping only the known fields with text. */
export function parseSocialLinks(stored: string): CommunitySocialLinks {
  let parsed: unknown;
  try {
    parsed = JSON.parse(stored);
  } catch {
    return {};
  }
  if (typeof parsed !== 'object' || parsed === null) return {};
  const record = parsed as Record<string, unknown>;
  const links: CommunitySocialLinks = {};
  for (const field of [...socialHandleFields, ...socialAddressFields]) {
    const value = record[field];
    if (typeof value === 'string' && value !== '') links[field] = value;
  }
  return links;
}
