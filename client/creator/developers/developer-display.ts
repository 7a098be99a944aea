import { usageAge } from '../../core/notifications/notification-age';
import { API_KEY_EXPIRY_CHOICES, API_SCOPE_GROUPS } from './developer-scopes';
import { ApiKey, ApiKeyBody, DeliveryStatus, Webhook, WebhookBody, WebhookDelivery } from './developer-records';

export const DELIVERY_STATUSES: readonly DeliveryStatus[] = ['Pending', 'Delivered', 'Failed', 'Exhausted'];

const DELIVERY_TONES: Record<DeliveryStatus, string> = { Pending: 'blue', Delivered: 'green', Failed: 'yellow', Exhausted: 'red' };

export function deliveryTone(status: string): string {
  return DELIVERY_TONES[status as DeliveryStatus] ?? 'grey';
}

/** Green for 2xx, red from 400, plain otherwise. */
export function httpTone(code: number | undefined): string {
  if (code === undefined) return '';
  if (code >= 200 && code < 300) return 'ok';
  return code >= 400 ? 'bad' : '';
}

export function canRetry(delivery: Pick<WebhookDelivery, 'status'>): boolean {
  return delivery.status === 'Failed' || delivery.status === 'Exhausted';
}

export function scopeCount(key: Pick<ApiKey, 'scopes'>): string {
  return key.scopes.length === 1 ? '1 scope' : `${key.scopes.length} scopes`;
}

export function lastUsed(key: Pick<ApiKey, 'lastUsedAt'>, now: Date = new Date()): string {
  return key.lastUsedAt ? usageAge(key.lastUsedAt, now) : 'Never';
}

export function relativeTime(value: string | undefined, now: Date = new Date()): string {
  return value ? usageAge(value, now) : '—';
}

export function eventsText(webhook: Pick<Webhook, 'eventTypes'>): string {
  const count = webhook.eventTypes.length;
  if (count === 0) return 'All events';
  return `${count} ${count === 1 ? 'event' : 'events'}`;
}

export function requestCount(count: number): string {
  return count.toLocaleString('en-US');
}

/** Local short date and time ("1/2/27, 3:04 PM"), "Never" when absent. */
export function deliveredAt(value: string | undefined): string {
  if (!value) return 'Never';
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? 'Never' : date.toLocaleString('en-US', { dateStyle: 'short', timeStyle: 'short' });
}

export function apiKeyBody(name: string, scopes: ReadonlySet<string>, days: number | null): ApiKeyBody {
  // In the table's order, whatever order they were ticked in.
  const ordered = API_SCOPE_GROUPS.flatMap((group) => group.scopes.map((scope) => scope.value)).filter((value) => scopes.has(value));
  const known = API_KEY_EXPIRY_CHOICES.some((choice) => choice.days === days);
  return { name: name.trim(), scopes: ordered, ...(days !== null && known ? { expiresInDays: days } : {}) };
}

export function webhookBody(name: string, url: string, codes: ReadonlySet<number>): WebhookBody {
  const eventTypes = [...codes].sort((a, b) => a - b);
  return { name: name.trim(), url: url.trim(), ...(eventTypes.length > 0 ? { eventTypes } : {}) };
}

/** A JSON payload shown indented when it parses, else as it came. */
export function readablePayload(text: string): string {
  try {
    return JSON.stringify(JSON.parse(text), null, 2);
  } catch {
    return text;
  }
}
