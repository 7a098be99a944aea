import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import type { ReportContentType, ReportReason } from './report-kinds.js';

export interface NewReport {
  reporterId: string;
  contentType: ReportContentType;
  contentId: string;
  reason: ReportReason;
  details: string | null;
  communityId: string | null;
}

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
}
