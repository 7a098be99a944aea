import { createHash, randomBytes } from 'node:crypto';
import type { SandboxServices } from '../sandbox-services.js';
import { maxAttempts } from '../webhooks/webhook-events.js';
import { demoApiKeys, demoCommunities, demoWebhookDeliveries, demoWebhooks, demoRooms } from './demo-ids.js';

const hour = 3_600_000;

/**
 * Market Minds' developer tools: "Trading Bot" (in use) and "CRM Sync" (switched off), and the
 * "Chat Relay" webhook, switched off so that the demo calls nothing outside, with one delivery of
 * each status. The keys' own values are random and kept nowhere: only their hashes are stored.
 * Runs with the services because a signing secret is stored encrypted under the running key.
 */
export function seedDeveloperDemo({ db, communities, webhooks }: SandboxServices): void {
  const community = communities.findById(demoCommunities.marketMinds)!;
  const now = Date.now();
  const at = (hoursAgo: number) => new Date(now - hoursAgo * hour).toISOString();
  const key = db.prepare(
    `INSERT INTO api_keys (id, community_id, name, key_prefix, key_hash, scopes, is_active, expires_at, last_used_at, request_count, created_by, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const randomKey = () => `nwk_${randomBytes(24).toString('base64url')}`;
  for (const [id, name, scopes, active, expiresAt, lastUsed, count, created] of [
    [demoApiKeys.tradingBot, 'Trading Bot', ['chat:read', 'chat:write', 'stock-picks:read', 'stock-picks:write'], 1, null, at(2), 1284, at(24 * 40)],
    [demoApiKeys.crmSync, 'CRM Sync', ['members:read'], 0, new Date(now + 60 * 24 * hour).toISOString(), at(24 * 12), 342, at(24 * 30)],
  ] as const) {
    const secret = randomKey();
    key.run(id, community.id, name, secret.slice(0, 12), createHash('sha256').update(secret).digest('hex'), JSON.stringify(scopes), active, expiresAt, lastUsed, count, community.owner_id, created);
  }

  const { row } = webhooks.create(community.id, 'Chat Relay', 'https://relay.example.com/webhooks/nestwick', [510], at(24 * 20));
  db.prepare('UPDATE webhooks SET id = ?, is_active = 0 WHERE id = ?').run(demoWebhooks.chatRelay, row.id);
  const event = db.prepare('INSERT INTO webhook_events (id, community_id, code, event_type, data, created_at) VALUES (?, ?, 510, ?, ?, ?)');
  const delivery = db.prepare(
    `INSERT INTO webhook_deliveries (id, webhook_id, community_id, event_id, status, attempt_count, max_attempts, next_attempt_at, response_status_code,
       duration_ms, last_error, payload, response_body, created_at, delivered_at)
     VALUES (@id, @webhookId, @communityId, @id, @status, @attempts, @max, @next, @code, @duration, @error, @payload, @body, @created, @delivered)`,
  );
  const cases = [
    { id: demoWebhookDeliveries.delivered, status: 'Delivered', attempts: 1, code: 200, duration: 142, error: null, body: '{"ok":true}', hoursAgo: 30, content: 'AAPL breaking out above 190', delivered: at(30) },
    { id: demoWebhookDeliveries.failed, status: 'Failed', attempts: 2, code: 503, duration: 87, error: 'The endpoint answered HTTP 503', body: 'Service Unavailable', hoursAgo: 6, content: 'Watching NVDA into earnings', delivered: null },
    { id: demoWebhookDeliveries.exhausted, status: 'Exhausted', attempts: maxAttempts, code: null, duration: 10_000, error: 'No answer within 10 seconds', body: null, hoursAgo: 52, content: 'Closed half of TSLA', delivered: null },
    { id: demoWebhookDeliveries.pending, status: 'Pending', attempts: 0, code: null, duration: null, error: null, body: null, hoursAgo: 0.2, content: 'Good morning traders', delivered: null },
  ];
  for (const entry of cases) {
    const createdAt = at(entry.hoursAgo);
    const data = { roomId: demoRooms.marketsGeneral, roomName: 'general', content: entry.content, isBot: false, createdAt };
    event.run(entry.id, community.id, 'chat.message_posted', JSON.stringify(data), createdAt);
    delivery.run({
      id: entry.id,
      webhookId: demoWebhooks.chatRelay,
      communityId: community.id,
      status: entry.status,
      attempts: entry.attempts,
      max: maxAttempts,
      // Not due: the demo never sends on its own (the webhook is off; a retry asks for it).
      next: null,
      code: entry.code,
      duration: entry.duration,
      error: entry.error,
      payload: JSON.stringify({ id: entry.id, event: 'chat.message_posted', eventName: 'Chat Message Posted', communityId: community.id, createdAt, data }),
      body: entry.body,
      created: createdAt,
      delivered: entry.delivered,
    });
  }
}
