import { randomBytes, randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';
import type { WebhookSecretBox } from './webhook-secret-box.js';

export const deliveryStatuses = ['Pending', 'Delivered', 'Failed', 'Exhausted'] as const;
export type DeliveryStatus = (typeof deliveryStatuses)[number];

export interface WebhookRow {
  id: string;
  community_id: string;
  name: string;
  url: string;
  event_types: string;
  is_active: number;
  secret_cipher: string;
  created_at: string;
}

export interface DeliveryRow {
  id: string;
  webhook_id: string;
  community_id: string;
  event_id: string;
  status: DeliveryStatus;
  attempt_count: number;
  max_attempts: number;
  next_attempt_at: string | null;
  response_status_code: number | null;
  duration_ms: number | null;
  last_error: string | null;
  payload: string;
  response_body: string | null;
  created_at: string;
  delivered_at: string | null;
}

/** A delivery with the names the log shows beside it. */
export interface DeliveryView extends DeliveryRow {
  event_name: string;
  webhook_name: string;
}

export interface DeliveryFilter {
  webhookId?: string;
  status?: DeliveryStatus;
}

export function isDeliveryStatus(value: string): value is DeliveryStatus {
  return (deliveryStatuses as readonly string[]).includes(value);
}

/** A community's webhooks and their delivery log. The signing secret leaves this store only once, at creation. */
export class WebhookStore {
  constructor(
    private readonly db: Db,
    private readonly secrets: WebhookSecretBox,
  ) {}

  create(communityId: string, name: string, url: string, eventTypes: number[], createdAt: string): { row: WebhookRow; secret: string } {
    const secret = `whsec_${randomBytes(24).toString('base64url')}`;
    const id = randomUUID();
    this.db
      .prepare('INSERT INTO webhooks (id, community_id, name, url, event_types, is_active, secret_cipher, created_at) VALUES (?, ?, ?, ?, ?, 1, ?, ?)')
      .run(id, communityId, name, url, JSON.stringify(eventTypes), this.secrets.seal(secret), createdAt);
    return { row: this.find(id)!, secret };
  }

  find(id: string): WebhookRow | undefined {
    return this.db.prepare('SELECT * FROM webhooks WHERE id = ?').get(id) as WebhookRow | undefined;
  }

  signingSecret(row: WebhookRow): string {
    return this.secrets.open(row.secret_cipher);
  }

  ofCommunity(communityId: string): WebhookRow[] {
    return this.db.prepare('SELECT * FROM webhooks WHERE community_id = ? ORDER BY created_at DESC, id').all(communityId) as WebhookRow[];
  }

  /** Active webhooks that listen to the code (an empty list listens to every code). */
  listeners(communityId: string, code: number): WebhookRow[] {
    return (this.db.prepare('SELECT * FROM webhooks WHERE community_id = ? AND is_active = 1').all(communityId) as WebhookRow[]).filter((row) => {
      const codes = JSON.parse(row.event_types) as number[];
      return codes.length === 0 || codes.includes(code);
    });
  }

  setActive(id: string, isActive: boolean): void {
    this.db.prepare('UPDATE webhooks SET is_active = ? WHERE id = ?').run(isActive ? 1 : 0, id);
  }

  /** The webhook goes with its whole delivery history. */
  delete(id: string): void {
    this.db.prepare('DELETE FROM webhooks WHERE id = ?').run(id);
  }

  present(row: WebhookRow): Record<string, unknown> {
    const counts = this.db
      .prepare(
        `SELECT COUNT(*) AS total,
                COALESCE(SUM(status = 'Delivered'), 0) AS delivered,
                COALESCE(SUM(status IN ('Failed', 'Exhausted')), 0) AS failed,
                MAX(delivered_at) AS last
         FROM webhook_deliveries WHERE webhook_id = ?`,
      )
      .get(row.id) as { total: number; delivered: number; failed: number; last: string | null };
    return compactRecord({
      id: row.id,
      name: row.name,
      url: row.url,
      eventTypes: JSON.parse(row.event_types) as number[],
      isActive: row.is_active === 1,
      successCount: counts.delivered,
      failedCount: counts.failed,
      totalDeliveries: counts.total,
      lastDeliveredAt: counts.last ?? undefined,
      createdAt: row.created_at,
    });
  }

  deliveries(communityId: string, filter: DeliveryFilter, offset: number, limit: number): { rows: DeliveryView[]; totalCount: number } {
    const where = ['d.community_id = @communityId'];
    if (filter.webhookId) where.push('d.webhook_id = @webhookId');
    if (filter.status) where.push('d.status = @status');
    const params = { communityId, webhookId: filter.webhookId ?? null, status: filter.status ?? null, offset, limit };
    const total = this.db.prepare(`SELECT COUNT(*) AS n FROM webhook_deliveries d WHERE ${where.join(' AND ')}`).get(params) as { n: number };
    const rows = this.db
      .prepare(
        `SELECT d.*, e.event_type AS event_type, w.name AS webhook_name, e.code AS code
         FROM webhook_deliveries d JOIN webhook_events e ON e.id = d.event_id JOIN webhooks w ON w.id = d.webhook_id
         WHERE ${where.join(' AND ')} ORDER BY d.created_at DESC, d.id LIMIT @limit OFFSET @offset`,
      )
      .all(params) as (DeliveryRow & { webhook_name: string; event_type: string })[];
    return { rows: rows.map((row) => ({ ...row, event_name: eventNameOf(row.payload) })), totalCount: total.n };
  }

  delivery(id: string): DeliveryView | undefined {
    const row = this.db
      .prepare('SELECT d.*, w.name AS webhook_name FROM webhook_deliveries d JOIN webhooks w ON w.id = d.webhook_id WHERE d.id = ?')
      .get(id) as (DeliveryRow & { webhook_name: string }) | undefined;
    return row && { ...row, event_name: eventNameOf(row.payload) };
  }
}

function eventNameOf(payload: string): string {
  try {
    return String((JSON.parse(payload) as { eventName?: unknown }).eventName ?? '');
  } catch {
    return '';
  }
}

export function toDeliveryRecord(row: DeliveryView, detail: boolean): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    webhookId: row.webhook_id,
    eventName: row.event_name,
    webhookName: row.webhook_name,
    status: row.status,
    responseStatusCode: row.response_status_code ?? undefined,
    attemptCount: row.attempt_count,
    maxAttempts: row.max_attempts,
    durationMs: row.duration_ms ?? undefined,
    createdAt: row.created_at,
    deliveredAt: row.delivered_at ?? undefined,
    nextAttemptAt: row.next_attempt_at ?? undefined,
    lastError: detail ? (row.last_error ?? undefined) : undefined,
    payload: detail ? row.payload : undefined,
    responseBody: detail ? (row.response_body ?? undefined) : undefined,
  });
}
