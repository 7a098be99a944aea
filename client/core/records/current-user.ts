/** The signed-in user, as the platform sends it and as it is cached under `current_user`. */
export interface CurrentUser {
  id: string;
  email: string;
  firstName: string;
  lastName: string;
  username?: string;
  displayName?: string;
  bio?: string;
  profileImageUrl?: string;
  heroImageUrl?: string;
  profileColor?: string;
  location?: string;
  website?: string;
  twitterHandle?: string;
  gitHubHandle?: string;
  instagramHandle?: string;
  tikTokHandle?: string;
  twitchHandle?: string;
  threadsHandle?: string;
  blueskyHandle?: string;
  linkedInUrl?: string;
  youTubeUrl?: string;
  facebookUrl?: string;
  discordUrl?: string;
  themePreference?: 'light' | 'dark' | string;
  emailConfirmed?: boolean;
  interestsSelectedAt?: string | null;
  masterAccess?: boolean;
  /** Fields this client does not know travel on untouched. */
  [unknownField: string]: unknown;
}

/**
 * Reads a user record leniently: anything that is an object with an id or an e-mail counts,
 * missing text fields read as empty, and every field (known or not) is kept so that storing
 * the record again loses nothing.
 */
export function readCurrentUser(value: unknown): CurrentUser | null {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const record = value as Record<string, unknown>;
  if (typeof record['id'] !== 'string' && typeof record['email'] !== 'string') return null;
  return {
    ...record,
    id: typeof record['id'] === 'string' ? record['id'] : '',
    email: typeof record['email'] === 'string' ? record['email'] : '',
    firstName: typeof record['firstName'] === 'string' ? record['firstName'] : '',
    lastName: typeof record['lastName'] === 'string' ? record['lastName'] : '',
  };
}

/** Parses the cached JSON text; unreadable text counts as no user. */
export function parseCurrentUser(text: string | null): CurrentUser | null {
  if (!text) return null;
  try {
    return readCurrentUser(JSON.parse(text));
  } catch {
    return null;
  }
}

/** Only an explicit `false` means the e-mail still needs confirming. */
export function needsEmailConfirmation(user: CurrentUser | null): boolean {
  return user?.emailConfirmed === false;
}

/** The name shown for the user: the chosen display name, else the full name, else the e-mail. */
export function userDisplayName(user: CurrentUser): string {
  const chosen = user.displayName?.trim();
  if (chosen) return chosen;
  const full = `${user.firstName ?? ''} ${user.lastName ?? ''}`.trim();
  return full || user.email;
}
