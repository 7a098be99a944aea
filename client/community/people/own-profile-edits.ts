import { ProfileTextField, ProfileUpdate } from '../../core/api/platform-answers';
import { CurrentUser } from '../../core/records/current-user';

/** What the in-place details editor holds. */
export interface ProfileDetails {
  location: string;
  website: string;
  twitterHandle: string;
  gitHubHandle: string;
  linkedInUrl: string;
}

export const DETAIL_FIELDS = ['location', 'website', 'twitterHandle', 'gitHubHandle', 'linkedInUrl'] as const satisfies readonly (keyof ProfileDetails & ProfileTextField)[];

/** The fields sent along with a colour or bio change; only those the user has set. */
const CARRIED_FIELDS = ['profileColor', 'username', 'displayName', 'bio', ...DETAIL_FIELDS] as const satisfies readonly ProfileTextField[];

function text(value: unknown): string {
  return typeof value === 'string' ? value.trim() : '';
}

function carried(user: CurrentUser, leaveOut: readonly ProfileTextField[]): ProfileUpdate {
  const update: ProfileUpdate = { firstName: user.firstName, lastName: user.lastName };
  for (const field of CARRIED_FIELDS) {
    const value = text(user[field]);
    if (value && !leaveOut.includes(field)) update[field] = value;
  }
  return update;
}

export function detailsOf(source: Partial<Record<keyof ProfileDetails, string | null | undefined>>): ProfileDetails {
  return {
    location: source.location ?? '',
    website: source.website ?? '',
    twitterHandle: source.twitterHandle ?? '',
    gitHubHandle: source.gitHubHandle ?? '',
    linkedInUrl: source.linkedInUrl ?? '',
  };
}

/** A new avatar and header colour, with the user's other set fields carried along. */
export function colourUpdate(user: CurrentUser, colour: string): ProfileUpdate {
  return { ...carried(user, []), profileColor: colour };
}

/** A new bio ("" clears it), without the display name. */
export function bioUpdate(user: CurrentUser, bio: string): ProfileUpdate {
  return { ...carried(user, ['displayName', 'bio']), bio: bio.trim() };
}

/** The five details: filled ones trimmed, emptied ones as "" so that they clear, untouched empty ones left out. */
export function detailsUpdate(user: CurrentUser, details: ProfileDetails): ProfileUpdate {
  const update: ProfileUpdate = { firstName: user.firstName, lastName: user.lastName };
  for (const field of DETAIL_FIELDS) {
    const value = details[field].trim();
    if (value || text(user[field])) update[field] = value;
  }
  return update;
}
