import { ProfileTextField, ProfileUpdate } from '../api/platform-answers';
import { CurrentUser } from '../records/current-user';

/** The text fields of the profile form besides the names, in the order they are shown. */
export const PROFILE_FORM_FIELDS = [
  'username', 'displayName', 'bio', 'location', 'website',
  'twitterHandle', 'gitHubHandle', 'linkedInUrl', 'youTubeUrl', 'instagramHandle', 'tikTokHandle',
  'facebookUrl', 'discordUrl', 'twitchHandle', 'threadsHandle', 'blueskyHandle',
] as const satisfies readonly ProfileTextField[];

export type ProfileFormField = (typeof PROFILE_FORM_FIELDS)[number];

/** What the profile form holds: every value as typed. */
export type ProfileForm = Record<ProfileFormField | 'firstName' | 'lastName' | 'email' | 'profileColor', string>;

export const USERNAME_PATTERN = /^[A-Za-z0-9_]{3,30}$/;

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

export function profileFormOf(user: CurrentUser): ProfileForm {
  const form = { firstName: user.firstName, lastName: user.lastName, email: user.email, profileColor: text(user.profileColor) } as ProfileForm;
  for (const field of PROFILE_FORM_FIELDS) form[field] = text(user[field]);
  return form;
}

/** The first reason, in order, why the form may not be saved; null when it may. */
export function profileSaveProblem(form: ProfileForm, usernameTaken: boolean): string | null {
  if (!form.firstName.trim() || !form.lastName.trim()) return 'First name and last name are required.';
  const username = form.username.trim();
  if (username && !USERNAME_PATTERN.test(username)) return 'Username must be 3-30 characters: letters, numbers, or underscores.';
  if (username && usernameTaken) return 'Username is already taken.';
  return null;
}

/**
 * The request for the form: names and every filled field trimmed. A field that was set in
 * `saved` (the user the form was filled from) and is now empty is sent as "" so that it is
 * cleared; fields that were and are empty stay out, as do fields the form does not hold.
 */
export function profileUpdateOf(form: ProfileForm, saved: CurrentUser | null): ProfileUpdate {
  const update: ProfileUpdate = { firstName: form.firstName.trim(), lastName: form.lastName.trim() };
  for (const field of ['profileColor', ...PROFILE_FORM_FIELDS] as const) {
    const value = form[field].trim();
    if (value || text(saved?.[field]).trim()) update[field] = value;
  }
  return update;
}
