import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import type { ReportContentType, ReportReason } from './report-kinds.js';
import type { ReportStatus } from './report-status.js';

export interface NewReport {
  reporterId: string;
  contentType: ReportContentType;
  contentId: string;
  reason: ReportReason;
  details: string | null;
  communityId: string | null;
}

export interface ReportRow {
  id: string;
  reporter_id: string;
  content_type: ReportContentType;
  content_id: string;
  reason: ReportReason;
  details: string | null;
  community_id: string | null;
  status: ReportStatus;
  created_at: string;
  reporter_name: string;
  reporter_email: string;
  community_name: string | null;
}

export interface ReportQuery {
  /** the community whose reports are listed; null: those of no community; undefined: every report (the operator's view) */
  communityId?: string | null;
  status?: ReportStatus;
  offset: number;
  limit: number;
}

const selectReports = `SELECT r.*, trim(u.first_name || ' ' || u.last_name) AS reporter_name, u.email AS reporter_email, c.name AS community_name
  FROM reports r JOIN users u ON u.id = r.reporter_id LEFT JOIN communities c ON c.id = r.community_id`;

/** Reports of content and people. A user's first report of an item stands; repeats are not stored. */
export class ReportStore {
  constructor(private readonly db: Db) {}

  /** true when stored, false when the user had already reported the item. */
  add(report: NewReport): boolean {
    const result = this.db
      .prepare(
        `INSERT INTO reports (id, reporter_id, content_type, content_id, reason, details, community_id, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?)
         ON CONFLICT (reporter_id, content_type, content_id) DO NOTHING`,
      )
      .run(randomUUID(), report.reporterId, report.contentType, report.contentId, report.reason, report.details, report.communityId, new Date().toISOString());
    return result.changes === 1;
  }

  find(id: string): ReportRow | undefined {
    return this.db.prepare(`${selectReports} WHERE r.id = ?`).get(id) as ReportRow | undefined;
  }

  /** Newest first. */
  list(query: ReportQuery): { rows: ReportRow[]; totalCount: number } {
    const where: string[] = [];
    const params: unknown[] = [];
    if (query.communityId === null) where.push('r.community_id IS NULL');
    else if (query.communityId !== undefined) {
      where.push('r.community_id = ?');
      params.push(query.communityId);
    }
    if (query.status !== undefined) {
      where.push('r.status = ?');
      params.push(query.status);
    }
    const filter = where.length ? `WHERE ${where.join(' AND ')}` : '';
    const rows = this.db
      .prepare(`${selectReports} ${filter} ORDER BY r.created_at DESC, r.id LIMIT ? OFFSET ?`)
      .all(...params, query.limit, query.offset) as ReportRow[];
    const { n } = this.db.prepare(`SELECT COUNT(*) AS n FROM reports r ${filter}`).get(...params) as { n: number };
    return { rows, totalCount: n };
  }

  setStatus(id: string, status: ReportStatus): boolean {
    return this.db.prepare('UPDATE reports SET status = ? WHERE id = ?').run(status, id).changes === 1;
  }
}

/** A report as moderators read it. */
export function toReportRecord(row: ReportRow) {
  return {
    id: row.id,
    reporterId: row.reporter_id,
    reporterName: row.reporter_name,
    reporterEmail: row.reporter_email,
    contentType: row.content_type,
    contentId: row.content_id,
    reason: row.reason,
    details: row.details,
    communityId: row.community_id,
    communityName: row.community_name,
    status: row.status,
    createdAt: row.created_at,
  };
}
