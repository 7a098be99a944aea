import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';

export interface EmailSequenceRow {
  id: string;
  community_id: string;
  name: string;
  is_active: number;
  target_all_paid: number;
  plan_target_ids: string;
  created_at: string;
}

export interface EmailSequenceStepRow {
  id: string;
  sequence_id: string;
  subject: string;
  html_body: string;
  delay_days: number;
  is_active: number;
  sort_order: number;
}

export interface SequenceSettings {
  name: string;
  isActive: boolean;
  targetAllPaid: boolean;
  planTargetIds: string[];
}

export interface StepFields {
  subject: string;
  htmlBody: string;
  delayDays: number;
  isActive: boolean;
}

/** A community's drip sequences and their steps; steps run in day order, then their own order. */
export class EmailSequenceStore {
  constructor(private readonly db: Db) {}

  list(communityId: string): (EmailSequenceRow & { step_count: number })[] {
    return this.db
      .prepare(
        `SELECT s.*, (SELECT COUNT(*) FROM email_sequence_steps t WHERE t.sequence_id = s.id) AS step_count
         FROM email_sequences s WHERE s.community_id = ? ORDER BY s.created_at, s.rowid`,
      )
      .all(communityId) as (EmailSequenceRow & { step_count: number })[];
  }

  find(id: string): EmailSequenceRow | undefined {
    return this.db.prepare('SELECT * FROM email_sequences WHERE id = ?').get(id) as EmailSequenceRow | undefined;
  }

  /** `createdAt` in real time: members are enrolled by subscriptions, which start in real time. */
  create(communityId: string, settings: SequenceSettings, createdAt: string): EmailSequenceRow {
    const id = randomUUID();
    this.db
      .prepare(
        'INSERT INTO email_sequences (id, community_id, name, is_active, target_all_paid, plan_target_ids, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)',
      )
      .run(id, communityId, settings.name, settings.isActive ? 1 : 0, settings.targetAllPaid ? 1 : 0, JSON.stringify(settings.planTargetIds), createdAt);
    return this.find(id)!;
  }

  update(id: string, settings: SequenceSettings): EmailSequenceRow {
    this.db
      .prepare('UPDATE email_sequences SET name = ?, is_active = ?, target_all_paid = ?, plan_target_ids = ? WHERE id = ?')
      .run(settings.name, settings.isActive ? 1 : 0, settings.targetAllPaid ? 1 : 0, JSON.stringify(settings.planTargetIds), id);
    return this.find(id)!;
  }

  delete(id: string): void {
    this.db.prepare('DELETE FROM email_sequences WHERE id = ?').run(id);
  }

  steps(sequenceId: string): (EmailSequenceStepRow & { sent_count: number })[] {
    return this.db
      .prepare(
        `SELECT t.*, (SELECT COUNT(*) FROM email_sequence_deliveries d WHERE d.step_id = t.id) AS sent_count
         FROM email_sequence_steps t WHERE t.sequence_id = ? ORDER BY t.delay_days, t.sort_order, t.rowid`,
      )
      .all(sequenceId) as (EmailSequenceStepRow & { sent_count: number })[];
  }

  findStep(id: string): EmailSequenceStepRow | undefined {
    return this.db.prepare('SELECT * FROM email_sequence_steps WHERE id = ?').get(id) as EmailSequenceStepRow | undefined;
  }

  addStep(sequenceId: string, fields: StepFields): EmailSequenceStepRow {
    const id = randomUUID();
    const next = this.db.prepare('SELECT COALESCE(MAX(sort_order), -1) + 1 AS n FROM email_sequence_steps WHERE sequence_id = ?').get(sequenceId) as {
      n: number;
    };
    this.db
      .prepare('INSERT INTO email_sequence_steps (id, sequence_id, subject, html_body, delay_days, is_active, sort_order) VALUES (?, ?, ?, ?, ?, ?, ?)')
      .run(id, sequenceId, fields.subject, fields.htmlBody, fields.delayDays, fields.isActive ? 1 : 0, next.n);
    return this.findStep(id)!;
  }

  updateStep(id: string, fields: StepFields): void {
    this.db
      .prepare('UPDATE email_sequence_steps SET subject = ?, html_body = ?, delay_days = ?, is_active = ? WHERE id = ?')
      .run(fields.subject, fields.htmlBody, fields.delayDays, fields.isActive ? 1 : 0, id);
  }

  deleteStep(id: string): void {
    this.db.prepare('DELETE FROM email_sequence_steps WHERE id = ?').run(id);
  }

  reorderSteps(stepIds: readonly string[]): void {
    const set = this.db.prepare('UPDATE email_sequence_steps SET sort_order = ? WHERE id = ?');
    this.db.transaction(() => stepIds.forEach((id, index) => set.run(index, id)))();
  }
}

export function planTargetsOf(sequence: EmailSequenceRow): string[] {
  return JSON.parse(sequence.plan_target_ids) as string[];
}
