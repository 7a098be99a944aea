import { randomUUID } from 'node:crypto';
import type { ContentKind } from '../communities/content-kind.js';
import type { Db } from '../db/database.js';
import { isGuid } from '../http/field-checks.js';
import type { LibraryCategoryRow } from './library-category-access.js';

/** A video category, podcast show, photo album or file folder: a row of community_content of its kind. */
export interface MediaCollectionRow extends LibraryCategoryRow {
  created_at: string;
}

export type MediaCollectionKind =
  | typeof ContentKind.VideoCategory
  | typeof ContentKind.PodcastCategory
  | typeof ContentKind.PhotoAlbum
  | typeof ContentKind.FileFolder;

/** The collections of the four media libraries, as their creators keep them. */
export class MediaCollectionStore {
  constructor(private readonly db: Db) {}

  /** Oldest first, so that a new collection lands at the end of the creator's list. */
  list(communityId: string, kind: MediaCollectionKind): MediaCollectionRow[] {
    return this.db
      .prepare('SELECT * FROM community_content WHERE community_id = ? AND kind = ? ORDER BY created_at, id')
      .all(communityId, kind) as MediaCollectionRow[];
  }

  find(communityId: string, kind: MediaCollectionKind, id: string): MediaCollectionRow | undefined {
    if (!isGuid(id)) return undefined;
    return this.db.prepare('SELECT * FROM community_content WHERE id = ? AND community_id = ? AND kind = ?').get(id, communityId, kind) as
      | MediaCollectionRow
      | undefined;
  }

  insert(communityId: string, kind: MediaCollectionKind, fields: { name: string; description: string | null; isFree: boolean }): MediaCollectionRow {
    const id = randomUUID();
    this.db
      .prepare('INSERT INTO community_content (id, community_id, kind, title, description, is_free, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)')
      .run(id, communityId, kind, fields.name, fields.description, fields.isFree ? 1 : 0, new Date().toISOString());
    return this.db.prepare('SELECT * FROM community_content WHERE id = ?').get(id) as MediaCollectionRow;
  }

  update(id: string, fields: { name: string; description: string | null; isFree: boolean }): void {
    this.db.prepare('UPDATE community_content SET title = ?, description = ?, is_free = ? WHERE id = ?').run(fields.name, fields.description, fields.isFree ? 1 : 0, id);
  }

  setImage(id: string, url: string): void {
    this.db.prepare('UPDATE community_content SET image_url = ? WHERE id = ?').run(url, id);
  }

  /** Its items go with it (they reference it with a cascade). */
  delete(id: string): void {
    this.db.prepare('DELETE FROM community_content WHERE id = ?').run(id);
  }
}
