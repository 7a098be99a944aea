import { badRequest } from '../http/api-error.js';
import { optionalTrimmedText } from '../http/field-checks.js';
import type { JsonObject } from '../http/json-body.js';
import { checkBannerColor } from './banner-color.js';
import { checkCustomDomain } from './custom-domain.js';
import { readSocialLinks, type CommunitySocialLinks } from './community-social-links.js';
import { communityCategory, communityDescription, communityName, settingsMessages } from './community-text-rules.js';

export type DefaultTheme = 'dark' | 'light';

/** The whole settings object of a community; a save replaces every field of it. */
export interface CommunitySettings {
  name: string;
  description: string;
  bannerColor: string | null;
  category: string | null;
  socialLinks: CommunitySocialLinks;
  customDomain: string | null;
  defaultTheme: DefaultTheme;
  commentsEnabled: boolean;
  supportInboxEnabled: boolean;
  supportInboxLabel: string | null;
}

const maxSupportInboxLabel = 50;

function optionalFlag(body: JsonObject, field: string, fallback: boolean): boolean {
  const value = body[field];
  if (value === undefined || value === null) return fallback;
  if (typeof value !== 'boolean') throw badRequest(`${field} must be true or false`);
  return value;
}

function defaultThemeOf(body: JsonObject): DefaultTheme {
  const value = body.defaultTheme;
  if (value === undefined || value === null || value === '') return 'dark';
  if (value !== 'dark' && value !== 'light') throw badRequest('defaultTheme must be "dark" or "light"');
  return value;
}

/**
 * Reads a settings body as a replacement of the whole object: a text left out is cleared and a
 * switch left out takes its default (comments on, support inbox on).
 */
export function readCommunitySettings(body: JsonObject): CommunitySettings {
  const bannerColor = optionalTrimmedText(body, 'bannerColor', 1000);
  const customDomain = optionalTrimmedText(body, 'customDomain', 1000);
  return {
    name: communityName(body, settingsMessages),
    description: communityDescription(body, settingsMessages),
    bannerColor: bannerColor === undefined ? null : checkBannerColor(bannerColor),
    category: communityCategory(body, false) ?? null,
    socialLinks: readSocialLinks(body),
    customDomain: customDomain === undefined ? null : checkCustomDomain(customDomain),
    defaultTheme: defaultThemeOf(body),
    commentsEnabled: optionalFlag(body, 'commentsEnabled', true),
    supportInboxEnabled: optionalFlag(body, 'supportInboxEnabled', true),
    supportInboxLabel: optionalTrimmedText(body, 'supportInboxLabel', maxSupportInboxLabel) ?? null,
  };
}
