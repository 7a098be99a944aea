/** One headed part of a legal text. */
export interface LegalSection {
  heading: string;
  paragraphs: readonly string[];
}

/** A legal text as the public pages show it: terms, privacy and the like. */
export interface LegalDocument {
  title: string;
  /** Shown as written, e.g. "December 15, 2026". */
  lastUpdated: string;
  introduction: string;
  sections: readonly LegalSection[];
  /** Closes the text: "<contactPrompt> Write to <contactEmail>." */
  contactPrompt: string;
  contactEmail: string;
}
