import { CommunitySummary } from '../../core/records/community-summary';
import { SOCIAL_ADDRESS_FIELDS, SOCIAL_HANDLE_FIELDS } from './community-settings-records';

/** Every field the settings operation replaces. */
const SETTINGS_FIELDS = [
  'name',
  'description',
  'bannerColor',
  'category',
  'commentsEnabled',
  'customDomain',
  'customDomainVerified',
  'defaultTheme',
  'supportInboxEnabled',
  'supportInboxLabel',
  ...SOCIAL_HANDLE_FIELDS,
  ...SOCIAL_ADDRESS_FIELDS,
] as const;

/**
 * What a saved community's answer changes in the record the shell holds. The save replaced the whole
 * settings object and the answer leaves empty settings out, so a setting it lacks was cleared; fields
 * outside the settings that it lacks (role, member count, pictures) keep their values.
 */
export function settingsAnswerChanges(answered: CommunitySummary): Partial<CommunitySummary> {
  const cleared: Partial<CommunitySummary> = {};
  for (const field of SETTINGS_FIELDS) cleared[field] = undefined;
  return { ...cleared, ...answered };
}
