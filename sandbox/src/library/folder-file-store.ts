import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';

export interface FolderFileRow {
  id: string;
  folder_id: string;
  file_name: string;
  file_url: string;
  file_size: number;
  content_type: string;
  uploaded_by: string | null;
  created_at: string;
  uploader_first_name: string | null;
  uploader_last_name: string | null;
}

export interface NewFolderFile {
  id?: string;
  folderId: string;
  fileName: string;
  fileUrl: string;
  fileSize: number;
  contentType: string;
  uploadedBy?: string | null;
  createdAt?: string;
}

/** The files of member folders, newest first. */
export class FolderFileStore {
  constructor(private readonly db: Db) {}

  listForFolder(folderId: string): FolderFileRow[] {
    return this.db
      .prepare(
        `SELECT f.*, u.first_name AS uploader_first_name, u.last_name AS uploader_last_name
         FROM folder_files f LEFT JOIN users u ON u.id = f.uploaded_by
         WHERE f.folder_id = ? ORDER BY f.created_at DESC, f.id`,
      )
      .all(folderId) as FolderFileRow[];
  }

  /** Files per folder of one community; folders without files are absent. */
  countsForCommunity(communityId: string): Map<string, number> {
    const rows = this.db
      .prepare(
        `SELECT f.folder_id, COUNT(*) AS n FROM folder_files f JOIN community_content c ON c.id = f.folder_id
         WHERE c.community_id = ? GROUP BY f.folder_id`,
      )
      .all(communityId) as { folder_id: string; n: number }[];
    return new Map(rows.map((row) => [row.folder_id, row.n]));
  }

  /** A file of one community's folders, with the folder it sits in. */
  findInCommunity(communityId: string, fileId: string): FolderFileRow | undefined {
    return this.db
      .prepare(
        `SELECT f.*, NULL AS uploader_first_name, NULL AS uploader_last_name FROM folder_files f
         JOIN community_content c ON c.id = f.folder_id WHERE f.id = ? AND c.community_id = ?`,
      )
      .get(fileId, communityId) as FolderFileRow | undefined;
  }

  fileUrlsOfFolder(folderId: string): string[] {
    return (this.db.prepare('SELECT file_url FROM folder_files WHERE folder_id = ?').all(folderId) as { file_url: string }[]).map((row) => row.file_url);
  }

  delete(id: string): void {
    this.db.prepare('DELETE FROM folder_files WHERE id = ?').run(id);
  }

  insert(file: NewFolderFile): void {
    this.db
      .prepare(
        `INSERT INTO folder_files (id, folder_id, file_name, file_url, file_size, content_type, uploaded_by, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        file.id ?? randomUUID(),
        file.folderId,
        file.fileName,
        file.fileUrl,
        file.fileSize,
        file.contentType,
        file.uploadedBy ?? null,
        file.createdAt ?? new Date().toISOString(),
      );
  }
}

export function toMemberFile(row: FolderFileRow): Record<string, unknown> {
  const uploader = row.uploaded_by ? `${row.uploader_first_name ?? ''} ${row.uploader_last_name ?? ''}`.trim() : '';
  return compactRecord({
    id: row.id,
    fileName: row.file_name,
    fileUrl: row.file_url,
    fileSize: row.file_size,
    contentType: row.content_type,
    createdAt: row.created_at,
    uploadedByName: uploader || undefined,
  });
}
