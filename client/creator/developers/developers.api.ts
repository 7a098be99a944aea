import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import {
  ApiKeyActivityAnswer,
  ApiKeyBody,
  ApiKeysAnswer,
  DeliveriesAnswer,
  DeliveryAnswer,
  DeliveryQuery,
  SecretAnswer,
  WebhookBody,
  WebhooksAnswer,
} from './developer-records';

const keys = (communityId: string) => `/community/${pathSegment(communityId)}/api-keys`;
const hooks = (communityId: string) => `/community/${pathSegment(communityId)}/webhooks`;

/** The administered community's developer API keys, webhooks and webhook deliveries. */
@Injectable({ providedIn: 'root' })
export class DevelopersApi extends PlatformApi {
  getApiKeys(communityId: string): Observable<ApiKeysAnswer> {
    return this.get<ApiKeysAnswer>(keys(communityId));
  }

  createApiKey(communityId: string, body: ApiKeyBody): Observable<SecretAnswer> {
    return this.post<SecretAnswer>(keys(communityId), body);
  }

  toggleApiKey(communityId: string, keyId: string, isActive: boolean): Observable<ResultEnvelope> {
    return this.patch<ResultEnvelope>(`${keys(communityId)}/${pathSegment(keyId)}`, { isActive });
  }

  revokeApiKey(communityId: string, keyId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${keys(communityId)}/${pathSegment(keyId)}`);
  }

  getApiKeyActivity(communityId: string, query: { keyId?: string; page?: number; pageSize?: number } = {}): Observable<ApiKeyActivityAnswer> {
    return this.get<ApiKeyActivityAnswer>(`${keys(communityId)}/activity`, { params: queryParams({ ...query }) });
  }

  getWebhooks(communityId: string): Observable<WebhooksAnswer> {
    return this.get<WebhooksAnswer>(hooks(communityId));
  }

  createWebhook(communityId: string, body: WebhookBody): Observable<SecretAnswer> {
    return this.post<SecretAnswer>(hooks(communityId), body);
  }

  updateWebhook(communityId: string, webhookId: string, isActive: boolean): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${hooks(communityId)}/${pathSegment(webhookId)}`, { isActive });
  }

  deleteWebhook(communityId: string, webhookId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${hooks(communityId)}/${pathSegment(webhookId)}`);
  }

  testWebhook(communityId: string, webhookId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${hooks(communityId)}/${pathSegment(webhookId)}/test`);
  }

  getWebhookDeliveries(communityId: string, query: DeliveryQuery): Observable<DeliveriesAnswer> {
    return this.get<DeliveriesAnswer>(`${hooks(communityId)}/deliveries`, { params: queryParams({ ...query }) });
  }

  getWebhookDelivery(communityId: string, deliveryId: string): Observable<DeliveryAnswer> {
    return this.get<DeliveryAnswer>(`${hooks(communityId)}/deliveries/${pathSegment(deliveryId)}`);
  }

  retryWebhookDelivery(communityId: string, deliveryId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${hooks(communityId)}/deliveries/${pathSegment(deliveryId)}/retry`);
  }
}
