import { badRequest } from '../http/api-error.js';
import { typedWebAddress } from '../http/field-checks.js';
import type { JsonObject } from '../http/json-body.js';

/** One field of an update: absent keeps the stored value, null clears it. */
type Change = string | null | undefined;

export interface ProfileChanges {
  firstName: string;
  lastName: string;
  username: Change;
  displayName: Change;
  bio: Change;
  profileColor: Change;
  location: Change;
  website: Change;
  themePreference: 'light' | 'dark' | undefined;
  /** Social handles and links: only the ones the body names. */
  socials: Record<string, string | null>;
}

export const SOCIAL_HANDLES = ['twitterHandle', 'gitHubHandle', 'instagramHandle', 'tikTokHandle', 'twitchHandle', 'threadsHandle', 'blueskyHandle'] as const;
export const SOCIAL_LINKS = ['linkedInUrl', 'youTubeUrl', 'facebookUrl', 'discordUrl'] as const;

const USERNAME = /^[A-Za-z0-9_]{3,30}$/;
const PROFILE_COLOUR = /^#[0-9a-fA-F]{6}$/;

function requiredName(body: JsonObject, field: string): string {
  const value = body[field];
  if (typeof value !== 'string' || value.trim() === '') throw badRequest(`${field} is required`);
  const name = value.trim();
  if (name.length > 50) throw badRequest(`${field} must be at most 50 characters`);
  return name;
}

/**
 * Text that may be cleared with "" (or null); blank text counts as cleared. `check` answers the
 * value to keep, or throws.
 */
function change(body: JsonObject, field: string, max: number, check?: (value: string) => string): Change {
  if (!(field in body)) return undefined;
  const value = body[field];
  if (value === null) return null;
  if (typeof value !== 'string') throw badRequest(`${field} must be text`);
  const text = value.trim();
  if (text === '') return null;
  if (text.length > max) throw badRequest(`${field} must be at most ${max} characters`);
  return check ? check(text) : text;
}

const matching = (pattern: RegExp, problem: string) => (value: string) => {
  if (!pattern.test(value)) throw badRequest(problem);
  return value;
};

/** Kept with its scheme, so that every stored link opens as a web page ("example.com" becomes https://example.com). */
const webAddress = (field: string) => (value: string) => {
  const address = typedWebAddress(value);
  if (!address) throw badRequest(`${field} must be an http or https address`);
  if (address.length > 200) throw badRequest(`${field} must be at most 200 characters`);
  return address;
};

/** Reads and checks a profile update; every problem is a 400 naming its field. */
export function readProfileChanges(body: JsonObject): ProfileChanges {
  const themeValue = body.themePreference;
  let themePreference: ProfileChanges['themePreference'];
  if (themeValue === 'light' || themeValue === 'dark') themePreference = themeValue;
  else if (themeValue !== undefined && themeValue !== null && themeValue !== '') throw badRequest('themePreference must be "light" or "dark"');

  const socials: Record<string, string | null> = {};
  for (const field of SOCIAL_HANDLES) {
    const value = change(body, field, 50);
    if (value !== undefined) socials[field] = value;
  }
  for (const field of SOCIAL_LINKS) {
    const value = change(body, field, 200, webAddress(field));
    if (value !== undefined) socials[field] = value;
  }

  return {
    firstName: requiredName(body, 'firstName'),
    lastName: requiredName(body, 'lastName'),
    username: change(body, 'username', 30, matching(USERNAME, 'username must be 3 to 30 letters, digits or underscores')),
    displayName: change(body, 'displayName', 50),
    bio: change(body, 'bio', 500),
    profileColor: change(body, 'profileColor', 7, matching(PROFILE_COLOUR, 'profileColor must be a colour like #5865f2')),
    location: change(body, 'location', 100),
    website: change(body, 'website', 200, webAddress('website')),
    themePreference,
    socials,
  };
}
