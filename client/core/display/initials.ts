import { CurrentUser } from '../records/current-user';

function firstChar(text: string | null | undefined): string {
  return text ? Array.from(text)[0] ?? '' : '';
}

/** First letters of the first and last name; else of the e-mail; "?" with nobody signed in. */
export function userInitials(user: Pick<CurrentUser, 'firstName' | 'lastName' | 'email'> | null | undefined): string {
  if (!user) return '?';
  const fromName = (firstChar(user.firstName) + firstChar(user.lastName)).toUpperCase();
  if (fromName) return fromName;
  return firstChar(user.email).toUpperCase() || '?';
}

/** First letters of the first two words of a community or other name. */
export function nameInitials(name: string | null | undefined): string {
  return (name ?? '')
    .split(' ')
    .filter((word) => word.length > 0)
    .slice(0, 2)
    .map((word) => firstChar(word))
    .join('')
    .toUpperCase();
}
