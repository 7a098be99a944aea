import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { authorColumns, flatAuthorFields, type AuthorColumns } from '../social/author-fields.js';

export interface VideoCommentRow extends AuthorColumns {
  id: string;
  video_id: string;
  content: string;
  created_at: string;
  /** the community of the video's category */
  community_id: string;
}

const selectComments = `
  SELECT vc.id, vc.video_id, vc.author_id, vc.content, vc.created_at, c.community_id, ${authorColumns}
  FROM video_comments vc
  JOIN library_videos v ON v.id = vc.video_id
  JOIN community_content c ON c.id = v.category_id
  JOIN users u ON u.id = vc.author_id`;

/** Comments under library videos, newest first as the video page shows them. */
export class VideoCommentStore {
  constructor(private readonly db: Db) {}

  findById(id: string): VideoCommentRow | undefined {
    return this.db.prepare(`${selectComments} WHERE vc.id = ?`).get(id) as VideoCommentRow | undefined;
  }

  listForVideo(videoId: string, limit: number, offset = 0): VideoCommentRow[] {
    return this.db
      .prepare(`${selectComments} WHERE vc.video_id = ? ORDER BY vc.created_at DESC, vc.rowid DESC LIMIT ? OFFSET ?`)
      .all(videoId, limit, offset) as VideoCommentRow[];
  }

  countForVideo(videoId: string): number {
    return (this.db.prepare('SELECT COUNT(*) AS n FROM video_comments WHERE video_id = ?').get(videoId) as { n: number }).n;
  }

  insert(comment: { id?: string; videoId: string; authorId: string; content: string; createdAt?: string }): VideoCommentRow {
    const id = comment.id ?? randomUUID();
    this.db
      .prepare('INSERT INTO video_comments (id, video_id, author_id, content, created_at) VALUES (?, ?, ?, ?, ?)')
      .run(id, comment.videoId, comment.authorId, comment.content, comment.createdAt ?? new Date().toISOString());
    return this.findById(id)!;
  }

  delete(id: string): void {
    this.db.prepare('DELETE FROM video_comments WHERE id = ?').run(id);
  }
}

/** A video comment as clients read it (the post comment record); its text is plain. */
export function toVideoComment(row: VideoCommentRow): Record<string, unknown> {
  return { id: row.id, content: row.content, createdAt: row.created_at, ...flatAuthorFields(row) };
}
