import type { SandboxClock } from '../clock/sandbox-clock.js';
import type { Db } from '../db/database.js';
import { deliverMail } from './mail-delivery.js';
import type { Outbox } from './outbox.js';
import { payingMembers } from './paying-members.js';
import type { UnsubscribeLinks } from './unsubscribe-links.js';
import { planTargetsOf, type EmailSequenceRow } from './email-sequence-store.js';

const dayMs = 86_400_000;

interface DueStep {
  step_id: string;
  subject: string;
  html_body: string;
  user_id: string;
  email: string;
}

/**
 * Runs the drip sequences. A member enrols when a subscription to a targeted plan starts after the
 * sequence was made; each active step goes once, `delayDays` after that start, while the sequence
 * is active and the member still pays and takes broadcast e-mails. A paused sequence sends what
 * came due in the meantime once it is active again.
 */
export class EmailSequenceRunner {
  constructor(
    private readonly db: Db,
    private readonly outbox: Outbox,
    private readonly unsubscribeLinks: UnsubscribeLinks,
    private readonly clock: SandboxClock,
    private readonly publicUrl: string,
  ) {}

  runDue(): void {
    const active = this.db.prepare('SELECT * FROM email_sequences WHERE is_active = 1').all() as EmailSequenceRow[];
    for (const sequence of active) {
      this.enrol(sequence);
      this.sendDue(sequence);
    }
  }

  private targets(sequence: EmailSequenceRow): string[] | null {
    return sequence.target_all_paid === 1 ? null : planTargetsOf(sequence);
  }

  private enrol(sequence: EmailSequenceRow): void {
    const planIds = this.targets(sequence);
    const starts = this.db
      .prepare(
        `SELECT s.user_id, MIN(s.created_at) AS started_at FROM subscriptions s
           JOIN billing_plans p ON p.id = s.billing_plan_id AND p.is_free = 0
         WHERE s.community_id = @communityId AND s.created_at > @createdAt
           AND (@allPlans = 1 OR p.id IN (SELECT value FROM json_each(@planIds)))
           AND NOT EXISTS (SELECT 1 FROM email_sequence_enrolments e WHERE e.sequence_id = @sequenceId AND e.user_id = s.user_id)
         GROUP BY s.user_id`,
      )
      .all({
        sequenceId: sequence.id,
        communityId: sequence.community_id,
        createdAt: sequence.created_at,
        allPlans: planIds === null ? 1 : 0,
        planIds: JSON.stringify(planIds ?? []),
      }) as { user_id: string; started_at: string }[];
    const insert = this.db.prepare('INSERT OR IGNORE INTO email_sequence_enrolments (sequence_id, user_id, started_at) VALUES (?, ?, ?)');
    for (const start of starts) insert.run(sequence.id, start.user_id, this.clock.fromRealTime(start.started_at));
  }

  private sendDue(sequence: EmailSequenceRow): void {
    const now = this.clock.now().getTime();
    const due = this.db
      .prepare(
        `SELECT t.id AS step_id, t.subject, t.html_body, e.user_id, u.email
         FROM email_sequence_enrolments e
           JOIN email_sequence_steps t ON t.sequence_id = e.sequence_id AND t.is_active = 1
           JOIN users u ON u.id = e.user_id
         WHERE e.sequence_id = @sequenceId
           AND (julianday(e.started_at) - 2440587.5) * 86400000 + t.delay_days * ${dayMs} <= @now
           AND NOT EXISTS (SELECT 1 FROM email_sequence_deliveries d WHERE d.step_id = t.id AND d.user_id = e.user_id)
         ORDER BY e.started_at, e.user_id, t.delay_days, t.sort_order`,
      )
      .all({ sequenceId: sequence.id, now }) as DueStep[];
    if (due.length === 0) return;
    const paying = new Set(payingMembers(this.db, sequence.community_id, this.targets(sequence)).map((member) => member.id));
    const record = this.db.prepare('INSERT OR IGNORE INTO email_sequence_deliveries (step_id, user_id, sent_at) VALUES (?, ?, ?)');
    for (const step of due) {
      if (!paying.has(step.user_id)) continue;
      const token = this.unsubscribeLinks.issue(step.user_id, sequence.community_id, 'broadcasts');
      const unsubscribe = `${this.publicUrl}/unsubscribe?token=${encodeURIComponent(token)}`;
      // Recorded first: a step reaches a member once even if writing the mail fails half-way.
      if (record.run(step.step_id, step.user_id, new Date(now).toISOString()).changes === 0) continue;
      deliverMail(this.outbox, step.email, step.subject, `${step.html_body}\n<p><a href="${unsubscribe}">Unsubscribe</a></p>`, unsubscribe);
    }
  }
}
