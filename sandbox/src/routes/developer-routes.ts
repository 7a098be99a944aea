import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import type { CommunityRow } from '../communities/community-store.js';
import { apiKeyLifetimesDays, isApiKeyScope, type ApiKeyScope } from '../developer-api/api-key-scopes.js';
import { toApiKeyRecord, type ApiKeyRow } from '../developer-api/api-key-store.js';
import { badRequest, conflict } from '../http/api-error.js';
import { isGuid, requiredTrimmedText } from '../http/field-checks.js';
import type { JsonObject } from '../http/json-body.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { checkWebhookUrl } from '../webhooks/webhook-address.js';
import { webhookEventCode } from '../webhooks/webhook-event-codes.js';
import { isDeliveryStatus, toDeliveryRecord, type DeliveryStatus, type WebhookRow } from '../webhooks/webhook-store.js';

const keyNotFound = 'API key not found';
const webhookNotFound = 'Webhook not found';
const deliveryNotFound = 'Delivery not found';
const maxNameLength = 100;
const maxUrlLength = 2000;
const dayMs = 86_400_000;

function readScopes(body: JsonObject): ApiKeyScope[] {
  const value = body.scopes;
  if (!Array.isArray(value) || value.length === 0) throw badRequest('Choose at least one scope');
  const unknown = value.find((scope) => !isApiKeyScope(scope));
  if (unknown !== undefined) throw badRequest(`Unknown scope: ${String(unknown)}`);
  return [...new Set(value as ApiKeyScope[])];
}

function readLifetime(body: JsonObject): number | null {
  const value = body.expiresInDays;
  if (value === undefined || value === null) return null;
  if (!(apiKeyLifetimesDays as readonly unknown[]).includes(value)) throw badRequest('expiresInDays must be 30, 90, 180 or 365');
  return value as number;
}

function readEventCodes(body: JsonObject): number[] {
  const value = body.eventTypes;
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value)) throw badRequest('eventTypes must be a list of event codes');
  const unknown = value.find((code) => typeof code !== 'number' || webhookEventCode(code) === undefined);
  if (unknown !== undefined) throw badRequest(`Unknown event code: ${String(unknown)}`);
  return [...new Set(value as number[])].sort((a, b) => a - b);
}

function readActive(body: JsonObject): boolean {
  if (typeof body.isActive !== 'boolean') throw badRequest('isActive must be true or false');
  return body.isActive;
}

/** A creator's developer API keys, webhooks and the webhooks' delivery log. */
export function addDeveloperRoutes(router: Router, services: SandboxServices): void {
  const { communities, apiKeys, webhooks, webhookEvents, clock, settings } = services;
  const keysBase = '/community/:communityId/api-keys';
  const hooksBase = '/community/:communityId/webhooks';
  const administered = (ctx: AuthedRouteContext): CommunityRow => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const keyOf = (ctx: AuthedRouteContext): ApiKeyRow => {
    const community = administered(ctx);
    const id = ctx.params.keyId!;
    return recordOfCommunity(isGuid(id) ? apiKeys.find(id) : undefined, community, keyNotFound);
  };
  const webhookOf = (ctx: AuthedRouteContext): WebhookRow => {
    const community = administered(ctx);
    const id = ctx.params.webhookId!;
    return recordOfCommunity(isGuid(id) ? webhooks.find(id) : undefined, community, webhookNotFound);
  };
  const deliveryOf = (ctx: AuthedRouteContext) => {
    const community = administered(ctx);
    const id = ctx.params.deliveryId!;
    return recordOfCommunity(isGuid(id) ? webhooks.delivery(id) : undefined, community, deliveryNotFound);
  };

  router.addAuthed('GET', keysBase, (ctx) => ({ success: true, apiKeys: apiKeys.ofCommunity(administered(ctx).id).map(toApiKeyRecord) }));

  router.addAuthed('GET', `${keysBase}/activity`, (ctx) => {
    const community = administered(ctx);
    const keyId = ctx.query.get('keyId') || null;
    if (keyId !== null) recordOfCommunity(isGuid(keyId) ? apiKeys.find(keyId) : undefined, community, keyNotFound);
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', 25, 1, 100);
    const { rows, totalCount } = apiKeys.activity(community.id, keyId, (page - 1) * pageSize, pageSize);
    return {
      success: true,
      activity: rows.map((row) => ({ id: row.id, keyId: row.key_id, keyName: row.key_name, method: row.method, path: row.path, statusCode: row.status_code, createdAt: row.created_at })),
      totalCount,
      page,
      pageSize,
    };
  });

  router.addAuthed('POST', keysBase, (ctx) => {
    const community = administered(ctx);
    const name = requiredTrimmedText(ctx.body, 'name', maxNameLength);
    const scopes = readScopes(ctx.body);
    const days = readLifetime(ctx.body);
    // A second click of Create must not make a second key.
    if (apiKeys.ofCommunity(community.id).some((key) => key.name.toLowerCase() === name.toLowerCase())) throw conflict(`An API key named "${name}" already exists`);
    const now = clock.now();
    const { row, secret } = apiKeys.create({
      communityId: community.id,
      name,
      scopes,
      expiresAt: days === null ? null : new Date(now.getTime() + days * dayMs).toISOString(),
      createdBy: ctx.user.userId,
      createdAt: now.toISOString(),
    });
    ctx.status = 201;
    return { success: true, secret, apiKey: toApiKeyRecord(row), message: 'API key created' };
  });

  router.addAuthed('PATCH', `${keysBase}/:keyId`, (ctx) => {
    const key = keyOf(ctx);
    apiKeys.setActive(key.id, readActive(ctx.body));
    return { success: true, apiKey: toApiKeyRecord(apiKeys.find(key.id)!) };
  });

  router.addAuthed('DELETE', `${keysBase}/:keyId`, (ctx) => {
    apiKeys.revoke(keyOf(ctx).id);
    return { success: true };
  });

  router.addAuthed('GET', hooksBase, (ctx) => ({ success: true, webhooks: webhooks.ofCommunity(administered(ctx).id).map((row) => webhooks.present(row)) }));

  router.addAuthed('POST', hooksBase, (ctx) => {
    const community = administered(ctx);
    const name = requiredTrimmedText(ctx.body, 'name', maxNameLength);
    const urlText = requiredTrimmedText(ctx.body, 'url', maxUrlLength);
    const checked = checkWebhookUrl(urlText, settings.testMode);
    if ('refusal' in checked) throw badRequest(checked.refusal);
    const codes = readEventCodes(ctx.body);
    if (webhooks.ofCommunity(community.id).some((hook) => hook.name.toLowerCase() === name.toLowerCase())) throw conflict(`A webhook named "${name}" already exists`);
    const { row, secret } = webhooks.create(community.id, name, checked.url.toString(), codes, clock.now().toISOString());
    ctx.status = 201;
    return { success: true, secret, webhook: webhooks.present(row), message: 'Webhook created' };
  });

  // Literal paths before the :webhookId twins.
  router.addAuthed('GET', `${hooksBase}/deliveries`, (ctx) => {
    const community = administered(ctx);
    const webhookId = ctx.query.get('webhookId') || undefined;
    if (webhookId !== undefined) recordOfCommunity(isGuid(webhookId) ? webhooks.find(webhookId) : undefined, community, webhookNotFound);
    const statusText = ctx.query.get('status') || undefined;
    if (statusText !== undefined && !isDeliveryStatus(statusText)) throw badRequest('status must be Pending, Delivered, Failed or Exhausted');
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', 25, 1, 100);
    const { rows, totalCount } = webhooks.deliveries(community.id, { webhookId, status: statusText as DeliveryStatus | undefined }, (page - 1) * pageSize, pageSize);
    return { success: true, deliveries: rows.map((row) => toDeliveryRecord(row, false)), totalCount, page, pageSize };
  });

  router.addAuthed('GET', `${hooksBase}/deliveries/:deliveryId`, (ctx) => ({ success: true, delivery: toDeliveryRecord(deliveryOf(ctx), true) }));

  router.addAuthed('POST', `${hooksBase}/deliveries/:deliveryId/retry`, (ctx) => {
    webhookEvents.retry(deliveryOf(ctx));
    return { success: true, message: 'Retry queued' };
  });

  router.addAuthed('PUT', `${hooksBase}/:webhookId`, (ctx) => {
    const hook = webhookOf(ctx);
    webhooks.setActive(hook.id, readActive(ctx.body));
    return { success: true, webhook: webhooks.present(webhooks.find(hook.id)!) };
  });

  router.addAuthed('DELETE', `${hooksBase}/:webhookId`, (ctx) => {
    webhooks.delete(webhookOf(ctx).id);
    return { success: true };
  });

  router.addAuthed('POST', `${hooksBase}/:webhookId/test`, (ctx) => {
    const deliveryId = webhookEvents.sendTest(webhookOf(ctx));
    return { success: true, deliveryId, message: 'Test delivery queued' };
  });
}
