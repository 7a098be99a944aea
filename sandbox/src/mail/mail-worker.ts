import type { Db } from '../db/database.js';
import { deliverMail } from './mail-delivery.js';
import type { Outbox } from './outbox.js';
import type { UnsubscribeLinks } from './unsubscribe-links.js';

interface QueuedRecipient {
  broadcast_id: string;
  user_id: string;
  email: string;
  subject: string;
  html_body: string;
  community_id: string;
  community_name: string;
}

function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

/**
 * Writes out queued direct e-mails: one outbox message per recipient with the message HTML and the
 * member's unsubscribe link, counting undeliverable addresses as failures. A broadcast ends Sent
 * when anything arrived, else Failed.
 */
export class MailWorker {
  constructor(
    private readonly db: Db,
    private readonly outbox: Outbox,
    private readonly unsubscribeLinks: UnsubscribeLinks,
    private readonly publicUrl: string,
  ) {}

  runDue(): void {
    const { db } = this;
    const queued = db
      .prepare(
        `SELECT r.broadcast_id, r.user_id, u.email, b.content_title AS subject, b.html_body, b.community_id, c.name AS community_name
         FROM email_broadcast_recipients r
           JOIN email_broadcasts b ON b.id = r.broadcast_id
           JOIN users u ON u.id = r.user_id
           JOIN communities c ON c.id = b.community_id
         ORDER BY b.created_at, r.broadcast_id, r.rowid`,
      )
      .all() as QueuedRecipient[];
    if (queued.length === 0) return;
    const done = db.prepare('DELETE FROM email_broadcast_recipients WHERE broadcast_id = ? AND user_id = ?');
    const count = db.prepare(
      `UPDATE email_broadcasts SET status = 'Processing', success_count = success_count + @ok, failure_count = failure_count + @failed WHERE id = @id`,
    );
    const finish = db.prepare(
      `UPDATE email_broadcasts SET status = CASE WHEN success_count > 0 THEN 'Sent' ELSE 'Failed' END
       WHERE id = ? AND NOT EXISTS (SELECT 1 FROM email_broadcast_recipients WHERE broadcast_id = email_broadcasts.id)`,
    );
    const touched = new Set<string>();
    for (const item of queued) {
      const token = this.unsubscribeLinks.issue(item.user_id, item.community_id, 'broadcasts');
      const unsubscribe = `${this.publicUrl}/unsubscribe?token=${encodeURIComponent(token)}`;
      const body = `${item.html_body}\n<p><a href="${escapeHtml(unsubscribe)}">Stop e-mails from ${escapeHtml(item.community_name)}</a></p>`;
      const ok = deliverMail(this.outbox, item.email, item.subject, body, unsubscribe);
      db.transaction(() => {
        done.run(item.broadcast_id, item.user_id);
        count.run({ id: item.broadcast_id, ok: ok ? 1 : 0, failed: ok ? 0 : 1 });
      })();
      touched.add(item.broadcast_id);
    }
    for (const id of touched) finish.run(id);
  }
}
