import type { Db } from '../db/database.js';
import { badRequest } from '../http/api-error.js';
import { characterCount } from '../http/character-count.js';
import type { JsonObject } from '../http/json-body.js';

export const podcastLanguages = ['en', 'es', 'fr', 'de', 'pt', 'ja', 'zh', 'ko', 'it', 'nl', 'ru', 'ar', 'hi'] as const;

/** The top-level categories of the podcast directory. */
export const itunesCategories = [
  'Arts', 'Business', 'Comedy', 'Education', 'Fiction', 'Government', 'Health & Fitness', 'History', 'Kids & Family', 'Leisure',
  'Music', 'News', 'Religion & Spirituality', 'Science', 'Society & Culture', 'Sports', 'Technology', 'True Crime', 'TV & Film',
] as const;

const maxAuthorLength = 200;

/** What a show's feed says about it besides its name. */
export interface PodcastFeedSettings {
  author: string | null;
  language: string;
  itunesCategory: string | null;
  isExplicit: boolean;
}

function trimmedOrNull(body: JsonObject, field: string): string | null {
  const value = body[field] ?? '';
  if (typeof value !== 'string') throw badRequest(`${field} must be text`);
  const text = value.trim();
  return text === '' ? null : text;
}

/** The feed fields of a podcast form; the language is "en" and the category none when left out. */
export function readPodcastFeedSettings(body: JsonObject): PodcastFeedSettings {
  const author = trimmedOrNull(body, 'author');
  if (author !== null && characterCount(author) > maxAuthorLength) throw badRequest(`Author must be at most ${maxAuthorLength} characters`);
  const language = trimmedOrNull(body, 'language') ?? 'en';
  if (!(podcastLanguages as readonly string[]).includes(language)) throw badRequest(`language must be one of ${podcastLanguages.join(', ')}`);
  const itunesCategory = trimmedOrNull(body, 'itunesCategory');
  if (itunesCategory !== null && !(itunesCategories as readonly string[]).includes(itunesCategory)) {
    throw badRequest('itunesCategory must be one of the podcast directory\'s top-level categories');
  }
  const isExplicit = body.isExplicit ?? false;
  if (typeof isExplicit !== 'boolean') throw badRequest('isExplicit must be true or false');
  return { author, language, itunesCategory, isExplicit };
}

export class PodcastFeedSettingsStore {
  constructor(private readonly db: Db) {}

  of(categoryId: string): PodcastFeedSettings {
    const row = this.db.prepare('SELECT * FROM podcast_feed_settings WHERE category_id = ?').get(categoryId) as
      | { author: string | null; language: string; itunes_category: string | null; is_explicit: number }
      | undefined;
    return {
      author: row?.author ?? null,
      language: row?.language ?? 'en',
      itunesCategory: row?.itunes_category ?? null,
      isExplicit: row?.is_explicit === 1,
    };
  }

  save(categoryId: string, settings: PodcastFeedSettings): void {
    this.db
      .prepare(
        `INSERT INTO podcast_feed_settings (category_id, author, language, itunes_category, is_explicit) VALUES (?, ?, ?, ?, ?)
         ON CONFLICT (category_id) DO UPDATE SET author = excluded.author, language = excluded.language,
           itunes_category = excluded.itunes_category, is_explicit = excluded.is_explicit`,
      )
      .run(categoryId, settings.author, settings.language, settings.itunesCategory, settings.isExplicit ? 1 : 0);
  }
}
