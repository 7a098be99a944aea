import type { Db } from '../db/database.js';
import { badRequest } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';

/** The member features a video category turns on; each is on unless its creator turned it off. */
export interface VideoCategoryFeatures {
  commentsEnabled: boolean;
  likesEnabled: boolean;
  viewCountEnabled: boolean;
  bookmarksEnabled: boolean;
  shareEnabled: boolean;
}

const featureColumns = {
  commentsEnabled: 'comments_enabled',
  likesEnabled: 'likes_enabled',
  viewCountEnabled: 'view_count_enabled',
  bookmarksEnabled: 'bookmarks_enabled',
  shareEnabled: 'share_enabled',
} as const satisfies Record<keyof VideoCategoryFeatures, string>;

const featureNames = Object.keys(featureColumns) as (keyof VideoCategoryFeatures)[];

/** Each feature of a category form; one left out is on. */
export function readVideoCategoryFeatures(body: JsonObject): VideoCategoryFeatures {
  const read = (field: keyof VideoCategoryFeatures): boolean => {
    const value = body[field] ?? true;
    if (typeof value !== 'boolean') throw badRequest(`${field} must be true or false`);
    return value;
  };
  return Object.fromEntries(featureNames.map((field) => [field, read(field)])) as unknown as VideoCategoryFeatures;
}

export class VideoCategoryFeatureStore {
  constructor(private readonly db: Db) {}

  of(categoryId: string): VideoCategoryFeatures {
    const row = this.db.prepare('SELECT * FROM video_category_features WHERE category_id = ?').get(categoryId) as Record<string, number> | undefined;
    return Object.fromEntries(featureNames.map((field) => [field, row ? row[featureColumns[field]] === 1 : true])) as unknown as VideoCategoryFeatures;
  }

  save(categoryId: string, features: VideoCategoryFeatures): void {
    this.db
      .prepare(
        `INSERT INTO video_category_features (category_id, comments_enabled, likes_enabled, view_count_enabled, bookmarks_enabled, share_enabled)
         VALUES (@categoryId, @commentsEnabled, @likesEnabled, @viewCountEnabled, @bookmarksEnabled, @shareEnabled)
         ON CONFLICT (category_id) DO UPDATE SET comments_enabled = excluded.comments_enabled, likes_enabled = excluded.likes_enabled,
           view_count_enabled = excluded.view_count_enabled, bookmarks_enabled = excluded.bookmarks_enabled, share_enabled = excluded.share_enabled`,
      )
      .run({
        categoryId,
        ...Object.fromEntries(featureNames.map((field) => [field, features[field] ? 1 : 0])),
      });
  }
}
