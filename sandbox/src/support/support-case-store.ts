import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { containsPattern, likeEscape } from '../http/like-pattern.js';

/**
 * Where one kind of case a creator files with the platform team is kept: support tickets and
 * feature requests share their shape (a titled case of one author, a status, a thread of replies).
 */
export interface SupportCaseTables {
  cases: 'support_tickets' | 'feature_requests';
  titleColumn: 'subject' | 'title';
  messages: 'support_ticket_messages' | 'feature_request_messages';
  caseColumn: 'ticket_id' | 'request_id';
}

export interface SupportCaseRow {
  id: string;
  user_id: string;
  community_id: string | null;
  title: string;
  description: string;
  status: number;
  /** feature requests only */
  type?: number;
  created_at: string;
  updated_at: string;
  user_name: string;
  user_email: string;
  community_name: string | null;
  message_count: number;
}

export interface SupportCaseMessageRow {
  id: string;
  sender_id: string | null;
  sender_name: string;
  is_master_admin: number;
  content: string;
  created_at: string;
}

export interface SupportCaseQuery {
  /** the author whose cases are listed; null lists every author's (the platform team's view) */
  userId: string | null;
  status?: number;
  type?: number;
  /** found in the title or the description, and for the team's view in the author's name or e-mail */
  search?: string;
  offset: number;
  limit: number;
}

export interface NewSupportCase {
  userId: string;
  communityId: string | null;
  title: string;
  description: string;
  type?: number;
}

/** The cases of one kind with their threads; the creator's pages and the operator console both read them here. */
export class SupportCaseStore {
  private readonly select: string;

  constructor(
    private readonly db: Db,
    private readonly tables: SupportCaseTables,
  ) {
    const { cases, titleColumn, messages, caseColumn } = tables;
    this.select = `SELECT c.*, c.${titleColumn} AS title,
        trim(u.first_name || ' ' || u.last_name) AS user_name, u.email AS user_email, cm.name AS community_name,
        (SELECT COUNT(*) FROM ${messages} m WHERE m.${caseColumn} = c.id) AS message_count
      FROM ${cases} c JOIN users u ON u.id = c.user_id LEFT JOIN communities cm ON cm.id = c.community_id`;
  }

  list(query: SupportCaseQuery): { rows: SupportCaseRow[]; totalCount: number } {
    const where: string[] = [];
    const params: unknown[] = [];
    if (query.userId !== null) {
      where.push('c.user_id = ?');
      params.push(query.userId);
    }
    if (query.status !== undefined) {
      where.push('c.status = ?');
      params.push(query.status);
    }
    if (query.type !== undefined) {
      where.push('c.type = ?');
      params.push(query.type);
    }
    if (query.search) {
      const pattern = containsPattern(query.search);
      const fields = [`c.${this.tables.titleColumn}`, 'c.description'];
      if (query.userId === null) fields.push(`trim(u.first_name || ' ' || u.last_name)`, 'u.email');
      where.push(`(${fields.map((field) => `${field} LIKE ? ESCAPE '${likeEscape}'`).join(' OR ')})`);
      for (let i = 0; i < fields.length; i++) params.push(pattern);
    }
    const filter = where.length ? `WHERE ${where.join(' AND ')}` : '';
    const rows = this.db
      .prepare(`${this.select} ${filter} ORDER BY c.created_at DESC, c.id LIMIT ? OFFSET ?`)
      .all(...params, query.limit, query.offset) as SupportCaseRow[];
    const { n } = this.db
      .prepare(`SELECT COUNT(*) AS n FROM ${this.tables.cases} c JOIN users u ON u.id = c.user_id ${filter}`)
      .get(...params) as { n: number };
    return { rows, totalCount: n };
  }

  find(id: string): SupportCaseRow | undefined {
    return this.db.prepare(`${this.select} WHERE c.id = ?`).get(id) as SupportCaseRow | undefined;
  }

  messages(id: string): SupportCaseMessageRow[] {
    const { messages, caseColumn } = this.tables;
    return this.db
      .prepare(
        `SELECT m.id, m.sender_id, m.is_master_admin, m.content, m.created_at,
           COALESCE(trim(u.first_name || ' ' || u.last_name), 'Nestwick Team') AS sender_name
         FROM ${messages} m LEFT JOIN users u ON u.id = m.sender_id
         WHERE m.${caseColumn} = ? ORDER BY m.created_at, m.rowid`,
      )
      .all(id) as SupportCaseMessageRow[];
  }

  create(input: NewSupportCase, at = new Date().toISOString()): string {
    const id = randomUUID();
    const { cases, titleColumn } = this.tables;
    if (cases === 'feature_requests') {
      this.db
        .prepare(`INSERT INTO feature_requests (id, user_id, community_id, type, title, description, status, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)`)
        .run(id, input.userId, input.communityId, input.type ?? 0, input.title, input.description, at, at);
    } else {
      this.db
        .prepare(`INSERT INTO ${cases} (id, user_id, community_id, ${titleColumn}, description, status, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 0, ?, ?)`)
        .run(id, input.userId, input.communityId, input.title, input.description, at, at);
    }
    return id;
  }

  /** A reply in the case's thread; `isMasterAdmin` marks the platform team's. */
  addMessage(caseId: string, senderId: string | null, content: string, isMasterAdmin: boolean, at = new Date().toISOString()): SupportCaseMessageRow {
    const id = randomUUID();
    const { cases, messages, caseColumn } = this.tables;
    this.db.transaction(() => {
      this.db
        .prepare(`INSERT INTO ${messages} (id, ${caseColumn}, sender_id, is_master_admin, content, created_at) VALUES (?, ?, ?, ?, ?, ?)`)
        .run(id, caseId, senderId, isMasterAdmin ? 1 : 0, content, at);
      this.db.prepare(`UPDATE ${cases} SET updated_at = ? WHERE id = ?`).run(at, caseId);
    })();
    return this.messages(caseId).find((message) => message.id === id)!;
  }

  setStatus(caseId: string, status: number, at = new Date().toISOString()): boolean {
    return this.db.prepare(`UPDATE ${this.tables.cases} SET status = ?, updated_at = ? WHERE id = ?`).run(status, at, caseId).changes === 1;
  }
}

export const supportTicketTables: SupportCaseTables = {
  cases: 'support_tickets',
  titleColumn: 'subject',
  messages: 'support_ticket_messages',
  caseColumn: 'ticket_id',
};

export const featureRequestTables: SupportCaseTables = {
  cases: 'feature_requests',
  titleColumn: 'title',
  messages: 'feature_request_messages',
  caseColumn: 'request_id',
};
