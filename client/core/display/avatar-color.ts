import { hexColourOr } from './safe-colour';

export const DEFAULT_PROFILE_COLOR = '#5865f2';

/** Background of an initials avatar. */
export function avatarColor(user: { profileColor?: string | null } | null | undefined): string {
  return hexColourOr(user?.profileColor, DEFAULT_PROFILE_COLOR);
}
