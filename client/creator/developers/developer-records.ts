import { PagedResult, ResultEnvelope } from '../../core/records/result-envelope';

export interface ApiKey {
  id: string;
  name: string;
  keyPrefix: string;
  scopes: string[];
  isActive: boolean;
  expiresAt?: string;
  lastUsedAt?: string;
  requestCount: number;
  createdAt: string;
}

export interface ApiKeysAnswer extends ResultEnvelope {
  apiKeys?: ApiKey[];
}

export interface ApiKeyBody {
  name: string;
  scopes: string[];
  /** left out for a key that never expires */
  expiresInDays?: number;
}

/** The answer of a create: the secret is in it once and nowhere else. */
export interface SecretAnswer extends ResultEnvelope {
  secret?: string;
}

export interface ApiKeyActivityAnswer extends PagedResult {
  activity?: { id: string; keyId: string; keyName: string; method: string; path: string; statusCode: number; createdAt: string }[];
}

export interface Webhook {
  id: string;
  name: string;
  url: string;
  /** empty for every event */
  eventTypes: number[];
  isActive: boolean;
  successCount: number;
  failedCount: number;
  totalDeliveries: number;
  lastDeliveredAt?: string;
}

export interface WebhooksAnswer extends ResultEnvelope {
  webhooks?: Webhook[];
}

export interface WebhookBody {
  name: string;
  url: string;
  /** left out when no event was chosen (every event) */
  eventTypes?: number[];
}

export type DeliveryStatus = 'Pending' | 'Delivered' | 'Failed' | 'Exhausted';

export interface WebhookDelivery {
  id: string;
  eventName: string;
  webhookName: string;
  status: DeliveryStatus;
  responseStatusCode?: number;
  attemptCount: number;
  maxAttempts: number;
  durationMs?: number;
  createdAt: string;
  deliveredAt?: string;
  lastError?: string;
  payload?: string;
  responseBody?: string;
}

export interface DeliveriesAnswer extends PagedResult {
  deliveries?: WebhookDelivery[];
}

export interface DeliveryAnswer extends ResultEnvelope {
  delivery?: WebhookDelivery;
}

export interface DeliveryQuery {
  webhookId?: string;
  status?: DeliveryStatus;
  page: number;
  pageSize: number;
}
