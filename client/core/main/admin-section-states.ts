import { ADMIN_SECTION_TITLES } from './admin-navigation';

export const ADMIN_SECTION_STATES_KEY = 'admin_section_states';

/** Expanded (true) or collapsed (false) per section title. */
export type SectionStates = Record<string, boolean>;

/** Every section starts expanded; stored states apply to known titles only, unreadable text is ignored. */
export function restoreSectionStates(): SectionStates {
  const states: SectionStates = Object.fromEntries(ADMIN_SECTION_TITLES.map((title) => [title, true]));
  try {
    const stored: unknown = JSON.parse(localStorage.getItem(ADMIN_SECTION_STATES_KEY) ?? 'null');
    if (typeof stored !== 'object' || stored === null || Array.isArray(stored)) return states;
    for (const [title, expanded] of Object.entries(stored)) {
      if (title in states && typeof expanded === 'boolean') states[title] = expanded;
    }
  } catch {
    // Unreadable states leave every section expanded.
  }
  return states;
}

export function saveSectionStates(states: SectionStates): void {
  try {
    localStorage.setItem(ADMIN_SECTION_STATES_KEY, JSON.stringify(states));
  } catch {
    // The states then last for this run only.
  }
}
