import type { Db } from '../db/database.js';

export interface SentEmail {
  id: number;
  to: string;
  subject: string;
  body: string;
  link: string | null;
  sentAt: string;
}

const columns = 'id, to_email AS "to", subject, body, link, sent_at AS sentAt';

/** The sandbox sends no real mail: messages are kept here, where tests and developers read them. */
export class Outbox {
  constructor(private readonly db: Db) {}

  send(to: string, subject: string, body: string, link: string | null): void {
    this.db
      .prepare('INSERT INTO sent_emails (to_email, subject, body, link, sent_at) VALUES (?, ?, ?, ?, ?)')
      .run(to, subject, body, link, new Date().toISOString());
    console.log(`[sandbox] e-mail to ${to}: ${subject}`);
  }

  /** Every message sent to the address, oldest first, up to `limit`. */
  listTo(to: string, limit: number): SentEmail[] {
    return this.db.prepare(`SELECT ${columns} FROM sent_emails WHERE to_email = ? ORDER BY id LIMIT ?`).all(to, limit) as SentEmail[];
  }

  lastTo(to: string | null): SentEmail | undefined {
    return (
      to
        ? this.db.prepare(`SELECT ${columns} FROM sent_emails WHERE to_email = ? ORDER BY id DESC LIMIT 1`).get(to)
        : this.db.prepare(`SELECT ${columns} FROM sent_emails ORDER BY id DESC LIMIT 1`).get()
    ) as SentEmail | undefined;
  }
}
