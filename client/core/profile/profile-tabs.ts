export type ProfileTabId = 'profile' | 'interests' | 'sessions' | 'security' | 'blocked' | 'delete-account';

export interface ProfileTab {
  id: ProfileTabId;
  label: string;
}

export const PROFILE_TABS: readonly ProfileTab[] = [
  { id: 'profile', label: 'Profile' },
  { id: 'interests', label: 'Interests' },
  { id: 'sessions', label: 'Sessions' },
  { id: 'security', label: 'Security' },
  { id: 'blocked', label: 'Blocked' },
  { id: 'delete-account', label: 'Delete Account' },
];

/** The tab named by the `tab` query parameter; anything else opens the profile form. */
export function readProfileTab(value: string | null | undefined): ProfileTabId {
  return PROFILE_TABS.find((tab) => tab.id === value)?.id ?? 'profile';
}
