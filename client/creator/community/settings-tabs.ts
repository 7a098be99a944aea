export type SettingsTabId = 'branding' | 'social' | 'domain' | 'preferences';

export interface SettingsTab {
  id: SettingsTabId;
  label: string;
}

export const SETTINGS_TABS: readonly SettingsTab[] = [
  { id: 'branding', label: ' Branding ' },
  { id: 'social', label: ' Social Links ' },
  { id: 'domain', label: ' Domain ' },
  { id: 'preferences', label: ' Preferences ' },
];
