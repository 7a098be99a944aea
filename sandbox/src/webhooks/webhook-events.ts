import { randomUUID } from 'node:crypto';
import type { SandboxClock } from '../clock/sandbox-clock.js';
import type { Db } from '../db/database.js';
import { conflict } from '../http/api-error.js';
import { testEvent, webhookEventCode } from './webhook-event-codes.js';
import { sendWebhook, type SendOutcome } from './webhook-sender.js';
import { webhookSignature } from './webhook-signature.js';
import type { DeliveryRow, WebhookRow, WebhookStore } from './webhook-store.js';

/** Minutes after the first, second, third and fourth failed attempt before the next one. */
export const retryDelaysMinutes = [1, 5, 30, 120] as const;
export const maxAttempts = retryDelaysMinutes.length + 1;

export type WebhookSend = (url: string, headers: Record<string, string>, body: string) => Promise<SendOutcome>;

/**
 * Community events and their webhook deliveries. Raising an event only writes rows: the sends run
 * afterwards, outside the request that raised it, so a slow or silent receiver never slows the
 * action. Each delivery is tried now, then after 1, 5, 30 and 120 minutes on the sandbox clock
 * while it fails, and is Exhausted after the fifth failure.
 */
export class WebhookEvents {
  private readonly inFlight = new Set<string>();
  private wake: ReturnType<typeof setImmediate> | null = null;
  private readonly settledWaiters: (() => void)[] = [];

  constructor(
    private readonly db: Db,
    private readonly store: WebhookStore,
    private readonly clock: SandboxClock,
    private readonly send: WebhookSend,
  ) {}

  static overHttp(db: Db, store: WebhookStore, clock: SandboxClock, testMode: boolean): WebhookEvents {
    return new WebhookEvents(db, store, clock, (url, headers, body) => sendWebhook(url, headers, body, testMode));
  }

  /** Records the event and queues one delivery per listening webhook; never sends inside the call. */
  raise(communityId: string, eventCode: number, data: Record<string, unknown>): void {
    const code = webhookEventCode(eventCode);
    if (!code) throw new RangeError(`Unknown webhook event code ${eventCode}`);
    const listeners = this.store.listeners(communityId, eventCode);
    const eventId = this.recordEvent(communityId, eventCode, code.type, data);
    if (listeners.length === 0) return;
    const payload = this.payloadOf(eventId, code.type, code.label, communityId, data);
    for (const webhook of listeners) this.queue(webhook, eventId, payload);
    this.scheduleRun();
  }

  /** "Test": one delivery of webhook.test to this webhook, enabled or not. */
  sendTest(webhook: WebhookRow): string {
    const data = { message: 'This is a test delivery from Nestwick.', webhookId: webhook.id, webhookName: webhook.name };
    const eventId = this.recordEvent(webhook.community_id, null, testEvent.type, data);
    const id = this.queue(webhook, eventId, this.payloadOf(eventId, testEvent.type, testEvent.label, webhook.community_id, data));
    this.scheduleRun();
    return id;
  }

  /** A Failed or Exhausted delivery is tried again now (after this request); others are 409. */
  retry(delivery: DeliveryRow): void {
    if (delivery.status !== 'Failed' && delivery.status !== 'Exhausted') throw conflict(`A ${delivery.status.toLowerCase()} delivery cannot be retried`);
    this.db.prepare('UPDATE webhook_deliveries SET next_attempt_at = ?, status = ? WHERE id = ?').run(this.clock.now().toISOString(), 'Failed', delivery.id);
    this.scheduleRun();
  }

  /** Starts every delivery that is due on the sandbox clock and not already on its way. */
  runDue(): void {
    const due = this.db
      .prepare(
        `SELECT d.* FROM webhook_deliveries d
         WHERE d.status IN ('Pending', 'Failed') AND d.next_attempt_at IS NOT NULL AND d.next_attempt_at <= ?
         ORDER BY d.next_attempt_at, d.created_at`,
      )
      .all(this.clock.now().toISOString()) as DeliveryRow[];
    for (const delivery of due) {
      if (this.inFlight.has(delivery.id)) continue;
      this.inFlight.add(delivery.id);
      void this.attempt(delivery).finally(() => {
        this.inFlight.delete(delivery.id);
        if (this.inFlight.size === 0) this.settledWaiters.splice(0).forEach((done) => done());
      });
    }
  }

  /** Resolves once no delivery is on its way (tests and the clock control wait on it). */
  settled(): Promise<void> {
    if (this.inFlight.size === 0 && this.wake === null) return Promise.resolve();
    return new Promise((done) => this.settledWaiters.push(done));
  }

  private async attempt(delivery: DeliveryRow): Promise<void> {
    const webhook = this.store.find(delivery.webhook_id);
    if (!webhook) return;
    const now = this.clock.now();
    const seconds = Math.floor(now.getTime() / 1000);
    const headers = {
      'X-Nestwick-Event': eventTypeOf(delivery.payload),
      'X-Nestwick-Delivery': delivery.id,
      'X-Nestwick-Signature': webhookSignature(this.store.signingSecret(webhook), seconds, delivery.payload),
    };
    let outcome: SendOutcome;
    try {
      outcome = await this.send(webhook.url, headers, delivery.payload);
    } catch (error) {
      outcome = { statusCode: null, responseBody: null, error: error instanceof Error ? error.message : String(error), durationMs: 0 };
    }
    // The webhook may have gone while the send ran; its deliveries went with it.
    if (!this.db.prepare('SELECT 1 FROM webhook_deliveries WHERE id = ?').get(delivery.id)) return;
    const attempts = delivery.attempt_count + 1;
    const ok = outcome.statusCode !== null && outcome.statusCode >= 200 && outcome.statusCode < 300;
    const finishedAt = this.clock.now();
    const nextDelay = retryDelaysMinutes[attempts - 1];
    const status = ok ? 'Delivered' : attempts >= delivery.max_attempts || nextDelay === undefined ? 'Exhausted' : 'Failed';
    const nextAttemptAt = status === 'Failed' ? new Date(finishedAt.getTime() + nextDelay! * 60_000).toISOString() : null;
    this.db
      .prepare(
        `UPDATE webhook_deliveries SET status = ?, attempt_count = ?, next_attempt_at = ?, response_status_code = ?, duration_ms = ?,
           last_error = ?, response_body = ?, delivered_at = COALESCE(?, delivered_at) WHERE id = ?`,
      )
      .run(
        status,
        attempts,
        nextAttemptAt,
        outcome.statusCode,
        outcome.durationMs,
        ok ? null : outcome.error,
        outcome.responseBody,
        ok ? finishedAt.toISOString() : null,
        delivery.id,
      );
  }

  private recordEvent(communityId: string, code: number | null, type: string, data: Record<string, unknown>): string {
    const id = randomUUID();
    this.db
      .prepare('INSERT INTO webhook_events (id, community_id, code, event_type, data, created_at) VALUES (?, ?, ?, ?, ?, ?)')
      .run(id, communityId, code, type, JSON.stringify(data), this.clock.now().toISOString());
    return id;
  }

  private payloadOf(eventId: string, type: string, label: string, communityId: string, data: Record<string, unknown>): string {
    return JSON.stringify({ id: eventId, event: type, eventName: label, communityId, createdAt: this.clock.now().toISOString(), data });
  }

  private queue(webhook: WebhookRow, eventId: string, payload: string): string {
    const id = randomUUID();
    const now = this.clock.now().toISOString();
    this.db
      .prepare(
        `INSERT INTO webhook_deliveries (id, webhook_id, community_id, event_id, status, attempt_count, max_attempts, next_attempt_at, payload, created_at)
         VALUES (?, ?, ?, ?, 'Pending', 0, ?, ?, ?, ?)`,
      )
      .run(id, webhook.id, webhook.community_id, eventId, maxAttempts, now, payload, now);
    return id;
  }

  /** After the raising request's work (and its transaction) is done. */
  private scheduleRun(): void {
    if (this.wake !== null) return;
    this.wake = setImmediate(() => {
      this.wake = null;
      this.runDue();
      if (this.inFlight.size === 0) this.settledWaiters.splice(0).forEach((done) => done());
    });
  }
}

function eventTypeOf(payload: string): string {
  try {
    return String((JSON.parse(payload) as { event?: unknown }).event ?? '');
  } catch {
    return '';
  }
}
