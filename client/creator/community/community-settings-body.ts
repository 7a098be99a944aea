import { CommunitySummary } from '../../core/records/community-summary';
import {
  CommunitySettingsBody,
  CommunitySettingsValues,
  SOCIAL_ADDRESS_FIELDS,
  SOCIAL_HANDLE_FIELDS,
} from './community-settings-records';

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/** The settings as stored on the record, with the defaults of missing fields. */
export function communitySettingsValues(record: CommunitySummary): CommunitySettingsValues {
  const values: CommunitySettingsValues = {
    name: text(record.name),
    description: text(record.description),
    bannerColor: text(record.bannerColor),
    category: text(record.category),
    commentsEnabled: record.commentsEnabled !== false,
    customDomain: text(record.customDomain),
    defaultTheme: record.defaultTheme === 'light' ? 'light' : 'dark',
    supportInboxEnabled: record.supportInboxEnabled !== false,
    supportInboxLabel: text(record.supportInboxLabel),
    twitterHandle: '',
    instagramHandle: '',
    tikTokHandle: '',
    twitchHandle: '',
    gitHubHandle: '',
    threadsHandle: '',
    blueskyHandle: '',
    youTubeUrl: '',
    facebookUrl: '',
    discordUrl: '',
    linkedInUrl: '',
  };
  for (const field of [...SOCIAL_HANDLE_FIELDS, ...SOCIAL_ADDRESS_FIELDS]) values[field] = text(record[field]);
  return values;
}

/**
 * The one body of `updateCommunitySettings`. The platform replaces the whole settings object
 * with it, so every page that saves a setting starts from the record and changes only its
 * own fields: a body built from part of the fields would clear the rest.
 */
export function communitySettingsBody(record: CommunitySummary, changes: Partial<CommunitySettingsValues> = {}): CommunitySettingsBody {
  const values = { ...communitySettingsValues(record), ...changes };
  const body: CommunitySettingsBody = {
    name: values.name.trim(),
    description: values.description.trim(),
    commentsEnabled: values.commentsEnabled,
    defaultTheme: values.defaultTheme === 'light' ? 'light' : 'dark',
    supportInboxEnabled: values.supportInboxEnabled,
  };
  const bannerColor = values.bannerColor.trim();
  if (bannerColor) body.bannerColor = bannerColor;
  if (values.category) body.category = values.category;
  for (const field of [...SOCIAL_HANDLE_FIELDS, ...SOCIAL_ADDRESS_FIELDS]) {
    const value = values[field].trim();
    if (value) body[field] = value;
  }
  const domain = values.customDomain.trim().toLowerCase();
  if (domain) body.customDomain = domain;
  const label = values.supportInboxLabel.trim();
  if (label) body.supportInboxLabel = label;
  return body;
}

