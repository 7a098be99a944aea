export const PODCAST_LANGUAGES: readonly { code: string; name: string }[] = [
  { code: 'en', name: 'English' },
  { code: 'es', name: 'Spanish' },
  { code: 'fr', name: 'French' },
  { code: 'de', name: 'German' },
  { code: 'pt', name: 'Portuguese' },
  { code: 'ja', name: 'Japanese' },
  { code: 'zh', name: 'Chinese' },
  { code: 'ko', name: 'Korean' },
  { code: 'it', name: 'Italian' },
  { code: 'nl', name: 'Dutch' },
  { code: 'ru', name: 'Russian' },
  { code: 'ar', name: 'Arabic' },
  { code: 'hi', name: 'Hindi' },
];

/** The podcast directory's top-level categories; empty is "None". */
export const ITUNES_CATEGORIES: readonly string[] = [
  'Arts',
  'Business',
  'Comedy',
  'Education',
  'Fiction',
  'Government',
  'Health & Fitness',
  'History',
  'Kids & Family',
  'Leisure',
  'Music',
  'News',
  'Religion & Spirituality',
  'Science',
  'Society & Culture',
  'Sports',
  'Technology',
  'True Crime',
  'TV & Film',
];

export interface FeedDraft {
  author: string;
  language: string;
  itunesCategory: string;
  isExplicit: boolean;
}

/** Each text trimmed and left out when empty. */
export function feedFields(draft: FeedDraft): {
  author?: string;
  language?: string;
  itunesCategory?: string;
  isExplicit: boolean;
} {
  const fields: {
    author?: string;
    language?: string;
    itunesCategory?: string;
    isExplicit: boolean;
  } = { isExplicit: draft.isExplicit };
  if (draft.author.trim()) fields.author = draft.author.trim();
  if (draft.language.trim()) fields.language = draft.language.trim();
  if (draft.itunesCategory.trim()) fields.itunesCategory = draft.itunesCategory.trim();
  return fields;
}
