import { DEFAULT_PROFILE_COLOR } from '../../core/display/avatar-color';
import { hexColourOr } from '../../core/display/safe-colour';
import { PublicProfile } from './people-records';

/** A website as shown: without its scheme, a leading "www." and a trailing slash. */
export function websiteLabel(address: string | null | undefined): string {
  return (address ?? '')
    .trim()
    .replace(/^[a-z][a-z0-9+.-]*:\/\//i, '')
    .replace(/^www\./i, '')
    .replace(/\/+$/, '');
}

/** "Joined" month and year: "March 2025"; empty for a missing or unreadable date. */
export function joinedText(value: string | null | undefined): string {
  const date = value ? new Date(value) : null;
  if (!date || Number.isNaN(date.getTime())) return '';
  return date.toLocaleDateString('en-US', { month: 'long', year: 'numeric' });
}

/** The header's background without a cover image: the profile colour fading to night blue. */
export function profileGradient(colour: string | null | undefined): string {
  return `linear-gradient(135deg, ${hexColourOr(colour, DEFAULT_PROFILE_COLOR)} 0%, #1a1a2e 100%)`;
}

/** The browser tab's title for a profile: "Nora Quinn (@nora_runs)". */
export function profileDocumentTitle(profile: Pick<PublicProfile, 'displayName' | 'username'>): string {
  return profile.username ? `${profile.displayName} (@${profile.username})` : profile.displayName;
}
