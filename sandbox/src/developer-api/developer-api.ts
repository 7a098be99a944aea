import type { IncomingMessage, ServerResponse } from 'node:http';
import { badRequest, notFound, ApiError } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import { readJsonBody, type JsonObject } from '../http/json-body.js';
import { queryInteger } from '../http/query-numbers.js';
import { containsPattern } from '../http/like-pattern.js';
import { messageText } from '../chat/chat-message-input.js';
import type { ChatRoomRow } from '../communities/community-store.js';
import type { SandboxServices } from '../sandbox-services.js';
import type { ApiKeyScope } from './api-key-scopes.js';
import type { ApiKeyRow } from './api-key-store.js';
import { DeveloperRateLimit } from './developer-rate-limit.js';
import { postChatMessage } from '../chat/chat-message-posting.js';

export const developerApiPath = '/dev/v1';

interface DevCall {
  key: ApiKeyRow;
  params: Record<string, string>;
  query: URLSearchParams;
  body: JsonObject;
}

interface DevRoute {
  method: string;
  segments: string[];
  scope: ApiKeyScope;
  status?: number;
  handle(call: DevCall): JsonObject;
}

const invalidKey = 'Invalid or missing API key';
const maxCardFields = 25;

function match(route: DevRoute, method: string, segments: string[]): Record<string, string> | null {
  if (route.method !== method || route.segments.length !== segments.length) return null;
  const params: Record<string, string> = {};
  for (let i = 0; i < segments.length; i++) {
    const want = route.segments[i]!;
    if (want.startsWith(':')) params[want.slice(1)] = decodeURIComponent(segments[i]!);
    else if (want !== segments[i]) return null;
  }
  return params;
}

function send(res: ServerResponse, status: number, body: unknown, remaining: number | null): void {
  const text = JSON.stringify(body);
  const headers: Record<string, string | number> = { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(text), 'Cache-Control': 'no-store' };
  if (remaining !== null) headers['X-RateLimit-Remaining'] = remaining;
  res.writeHead(status, headers).end(text);
}

/** A structured message as the chat shows it: "[card]{json}[/card]" before the text. */
function cardContent(body: JsonObject, text: string): string {
  const card = body.card;
  if (typeof card !== 'object' || card === null || Array.isArray(card)) throw badRequest('card must be an object with a title and fields');
  const { title, fields, color } = card as JsonObject;
  if (typeof title !== 'string' || title.trim() === '' || title.length > 200) throw badRequest('card.title is required (at most 200 characters)');
  const list = fields === undefined ? [] : fields;
  if (!Array.isArray(list) || list.length > maxCardFields) throw badRequest(`card.fields must be a list of at most ${maxCardFields} label and value pairs`);
  const cleanFields = list.map((field) => {
    const entry = field as JsonObject;
    if (typeof entry?.label !== 'string' || (typeof entry.value !== 'string' && typeof entry.value !== 'number')) throw badRequest('each card field needs a label and a value');
    return { label: entry.label.slice(0, 100), value: String(entry.value).slice(0, 500) };
  });
  const colour = typeof color === 'string' && /^#[0-9a-fA-F]{6}$/.test(color) ? color : '#5865f2';
  return `[card]${JSON.stringify({ color: colour, title: title.trim(), fields: cleanFields })}[/card]${text}`;
}

/**
 * The developer API a community's keys call, under /dev/v1 beside the app's API: each call names its
 * key in X-Api-Key, needs the scope of its route, counts against the key's minute and is logged on
 * the key.
 */
export class DeveloperApi {
  private readonly limits = new DeveloperRateLimit();
  private readonly routes: DevRoute[];

  constructor(private readonly services: SandboxServices) {
    this.routes = [
      { method: 'GET', segments: ['chat', 'rooms'], scope: 'chat:read', handle: (call) => this.rooms(call) },
      { method: 'POST', segments: ['chat', 'rooms', ':roomId', 'messages'], scope: 'chat:write', status: 201, handle: (call) => this.postMessage(call) },
      { method: 'GET', segments: ['members'], scope: 'members:read', handle: (call) => this.members(call) },
    ];
  }

  async handle(req: IncomingMessage, res: ServerResponse, path: string, query: URLSearchParams): Promise<void> {
    const method = req.method ?? 'GET';
    const header = req.headers['x-api-key'];
    const secret = typeof header === 'string' ? header.trim() : '';
    const key = secret === '' ? undefined : this.services.apiKeys.findBySecret(secret);
    if (!key || key.is_active !== 1 || (key.expires_at !== null && Date.parse(key.expires_at) <= this.services.clock.now().getTime())) {
      req.resume();
      return send(res, 401, { success: false, message: invalidKey }, null);
    }
    const segments = path.split('/').filter((part) => part !== '');
    const write = method !== 'GET' && method !== 'HEAD';
    const rate = this.limits.take(key.id, write);
    const finish = (status: number, body: unknown) => {
      this.services.apiKeys.recordUse(key, method, `${developerApiPath}/${segments.join('/')}`, status, new Date().toISOString());
      send(res, status, body, rate.remaining);
    };
    if (!rate.allowed) {
      req.resume();
      return finish(429, { success: false, message: 'Rate limit exceeded' });
    }
    let found: { route: DevRoute; params: Record<string, string> } | undefined;
    for (const route of this.routes) {
      const params = match(route, method, segments);
      if (params) {
        found = { route, params };
        break;
      }
    }
    if (!found) {
      req.resume();
      return finish(404, { success: false, message: 'Not found' });
    }
    const scopes = JSON.parse(key.scopes) as string[];
    if (!scopes.includes(found.route.scope)) {
      req.resume();
      return finish(403, { success: false, message: 'Insufficient scope' });
    }
    try {
      const body = write ? await readJsonBody(req) : {};
      const answer = found.route.handle({ key, params: found.params, query, body });
      finish(found.route.status ?? 200, answer);
    } catch (error) {
      if (error instanceof ApiError) return finish(error.status, { success: false, message: error.message });
      console.error(`[sandbox] developer API ${method} ${path} failed:`, error);
      finish(500, { success: false, message: 'Something went wrong on the server' });
    }
  }

  private roomOf(key: ApiKeyRow, roomId: string): ChatRoomRow {
    const room = isGuid(roomId) ? this.services.chatRooms.rooms(key.community_id).find((row) => row.id === roomId) : undefined;
    if (!room) throw notFound('Chat room not found');
    return room;
  }

  private rooms({ key }: DevCall): JsonObject {
    const rooms = this.services.chatRooms.rooms(key.community_id).map((room) => ({
      id: room.id,
      name: room.name,
      description: room.description ?? null,
      memberCount: this.services.chatActivity.readersOf(room).length,
    }));
    return { success: true, rooms };
  }

  private postMessage({ key, params, body }: DevCall): JsonObject {
    const room = this.roomOf(key, params.roomId!);
    const format = body.format ?? 'text';
    if (format !== 'text' && format !== 'html' && format !== 'card') throw badRequest('format must be text, html or card');
    const text = messageText(body, format === 'card');
    const content = format === 'card' ? cardContent(body, text.trim() === '' || text === '\u200b' ? '' : text) : text;
    // The key speaks for the community: its messages carry the name of whoever made the key, and a bot badge.
    const authorId = key.created_by ?? this.services.communities.findById(key.community_id)!.owner_id;
    const record = postChatMessage(this.services, room, authorId, { content, apiKeyId: key.id });
    return { success: true, data: record };
  }

  private members({ key, query }: DevCall): JsonObject {
    const page = queryInteger(query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(query, 'pageSize', 25, 1, 100);
    const search = (query.get('search') ?? '').trim().slice(0, 100).toLowerCase();
    const like = containsPattern(search);
    const where = `m.community_id = @communityId AND (@search = '' OR lower(u.first_name || ' ' || u.last_name) LIKE @like ESCAPE '\\' OR lower(u.email) LIKE @like ESCAPE '\\')`;
    const db = this.services.db;
    const params = { communityId: key.community_id, search, like, limit: pageSize, offset: (page - 1) * pageSize };
    const total = db.prepare(`SELECT COUNT(*) AS n FROM memberships m JOIN users u ON u.id = m.user_id WHERE ${where}`).get(params) as { n: number };
    const rows = db
      .prepare(
        `SELECT u.id, u.first_name, u.last_name, u.email, m.role, m.joined_at FROM memberships m JOIN users u ON u.id = m.user_id
         WHERE ${where} ORDER BY m.joined_at, u.id LIMIT @limit OFFSET @offset`,
      )
      .all(params) as { id: string; first_name: string; last_name: string; email: string; role: number; joined_at: string }[];
    return {
      success: true,
      members: rows.map((row) => ({ id: row.id, firstName: row.first_name, lastName: row.last_name, email: row.email, role: row.role, joinedAt: row.joined_at })),
      totalCount: total.n,
      page,
      pageSize,
    };
  }
}
