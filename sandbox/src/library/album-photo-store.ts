import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';

export interface AlbumPhotoRow {
  id: string;
  album_id: string;
  file_url: string;
  file_name: string;
  title: string | null;
  description: string | null;
  sort_order: number;
  created_at: string;
  file_size: number;
}

/** The photos of albums, in the order their creator gave them. */
export class AlbumPhotoStore {
  constructor(private readonly db: Db) {}

  listForAlbum(albumId: string): AlbumPhotoRow[] {
    return this.db.prepare('SELECT * FROM album_photos WHERE album_id = ? ORDER BY sort_order, id').all(albumId) as AlbumPhotoRow[];
  }

  /** Photos per album of one community; albums without photos are absent. */
  countsForCommunity(communityId: string): Map<string, number> {
    const rows = this.db
      .prepare(
        `SELECT p.album_id, COUNT(*) AS n FROM album_photos p JOIN community_content c ON c.id = p.album_id
         WHERE c.community_id = ? GROUP BY p.album_id`,
      )
      .all(communityId) as { album_id: string; n: number }[];
    return new Map(rows.map((row) => [row.album_id, row.n]));
  }

  /** Appends the photo at the end of its album. */
  /** A photo of one community's albums. */
  findInCommunity(communityId: string, photoId: string): AlbumPhotoRow | undefined {
    return this.db
      .prepare('SELECT p.* FROM album_photos p JOIN community_content c ON c.id = p.album_id WHERE p.id = ? AND c.community_id = ?')
      .get(photoId, communityId) as AlbumPhotoRow | undefined;
  }

  fileUrlsOfAlbum(albumId: string): string[] {
    return (this.db.prepare('SELECT file_url FROM album_photos WHERE album_id = ?').all(albumId) as { file_url: string }[]).map((row) => row.file_url);
  }

  update(id: string, title: string | null, description: string | null): void {
    this.db.prepare('UPDATE album_photos SET title = ?, description = ? WHERE id = ?').run(title, description, id);
  }

  delete(id: string): void {
    this.db.prepare('DELETE FROM album_photos WHERE id = ?').run(id);
  }

  insert(photo: {
    id?: string;
    albumId: string;
    fileUrl: string;
    fileName: string;
    fileSize?: number;
    title?: string | null;
    description?: string | null;
  }): AlbumPhotoRow {
    const id = photo.id ?? randomUUID();
    const next = this.db.prepare('SELECT COALESCE(MAX(sort_order), -1) + 1 AS n FROM album_photos WHERE album_id = ?').get(photo.albumId) as { n: number };
    this.db
      .prepare('INSERT INTO album_photos (id, album_id, file_url, file_name, title, description, sort_order, created_at, file_size) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)')
      .run(id, photo.albumId, photo.fileUrl, photo.fileName, photo.title ?? null, photo.description ?? null, next.n, new Date().toISOString(), photo.fileSize ?? 0);
    return this.db.prepare('SELECT * FROM album_photos WHERE id = ?').get(id) as AlbumPhotoRow;
  }
}

export function toAlbumPhoto(row: AlbumPhotoRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    fileUrl: row.file_url,
    fileName: row.file_name,
    fileSize: row.file_size,
    title: row.title ?? undefined,
    description: row.description ?? undefined,
  });
}
