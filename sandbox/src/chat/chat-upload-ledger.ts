import type { Db } from '../db/database.js';

export type ChatUploadPurpose = 'image' | 'file';

export interface ChatUploadRow {
  url: string;
  owner_id: string;
  purpose: ChatUploadPurpose;
  file_name: string;
  content_type: string;
  bytes: number;
}

/** Which chat uploads belong to whom, so that a message carries only its author's own files. */
export class ChatUploadLedger {
  constructor(private readonly db: Db) {}

  record(upload: { url: string; ownerId: string; purpose: ChatUploadPurpose; fileName: string; contentType: string; bytes: number }): void {
    this.db
      .prepare('INSERT INTO chat_uploads (url, owner_id, purpose, file_name, content_type, bytes, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)')
      .run(upload.url, upload.ownerId, upload.purpose, upload.fileName, upload.contentType, upload.bytes, new Date().toISOString());
  }

  /** The upload behind the address when the owner sent it for that purpose. */
  ownUpload(url: string, ownerId: string, purpose: ChatUploadPurpose): ChatUploadRow | undefined {
    return this.db.prepare('SELECT * FROM chat_uploads WHERE url = ? AND owner_id = ? AND purpose = ?').get(url, ownerId, purpose) as ChatUploadRow | undefined;
  }
}
