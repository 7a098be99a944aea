import { createHash, randomBytes, randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';
import type { ApiKeyScope } from './api-key-scopes.js';

export const keyPrefixLength = 12;

export interface ApiKeyRow {
  id: string;
  community_id: string;
  name: string;
  key_prefix: string;
  key_hash: string;
  scopes: string;
  is_active: number;
  expires_at: string | null;
  last_used_at: string | null;
  request_count: number;
  created_by: string | null;
  created_at: string;
}

export interface ApiKeyRequestRow {
  id: string;
  key_id: string;
  method: string;
  path: string;
  status_code: number;
  created_at: string;
}

const hashOf = (key: string) => createHash('sha256').update(key).digest('hex');

/**
 * A community's developer API keys. The key itself is handed out once; only its SHA-256 and its
 * first characters are kept, so a key is found again by hashing what a caller sends.
 */
export class ApiKeyStore {
  constructor(private readonly db: Db) {}

  create(input: { communityId: string; name: string; scopes: ApiKeyScope[]; expiresAt: string | null; createdBy: string; createdAt: string }): { row: ApiKeyRow; secret: string } {
    const secret = `nwk_${randomBytes(24).toString('base64url')}`;
    const id = randomUUID();
    this.db
      .prepare(
        `INSERT INTO api_keys (id, community_id, name, key_prefix, key_hash, scopes, is_active, expires_at, created_by, created_at)
         VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?)`,
      )
      .run(id, input.communityId, input.name, secret.slice(0, keyPrefixLength), hashOf(secret), JSON.stringify(input.scopes), input.expiresAt, input.createdBy, input.createdAt);
    return { row: this.find(id)!, secret };
  }

  find(id: string): ApiKeyRow | undefined {
    return this.db.prepare('SELECT * FROM api_keys WHERE id = ?').get(id) as ApiKeyRow | undefined;
  }

  findBySecret(secret: string): ApiKeyRow | undefined {
    return this.db.prepare('SELECT * FROM api_keys WHERE key_hash = ?').get(hashOf(secret)) as ApiKeyRow | undefined;
  }

  ofCommunity(communityId: string): ApiKeyRow[] {
    return this.db.prepare('SELECT * FROM api_keys WHERE community_id = ? ORDER BY created_at DESC, id').all(communityId) as ApiKeyRow[];
  }

  setActive(id: string, isActive: boolean): void {
    this.db.prepare('UPDATE api_keys SET is_active = ? WHERE id = ?').run(isActive ? 1 : 0, id);
  }

  /** A revoked key is gone, with its activity. */
  revoke(id: string): void {
    this.db.prepare('DELETE FROM api_keys WHERE id = ?').run(id);
  }

  recordUse(row: ApiKeyRow, method: string, path: string, statusCode: number, at: string): void {
    this.db.transaction(() => {
      this.db.prepare('UPDATE api_keys SET request_count = request_count + 1, last_used_at = ? WHERE id = ?').run(at, row.id);
      this.db
        .prepare('INSERT INTO api_key_requests (id, key_id, community_id, method, path, status_code, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)')
        .run(randomUUID(), row.id, row.community_id, method, path, statusCode, at);
    })();
  }

  activity(communityId: string, keyId: string | null, offset: number, limit: number): { rows: (ApiKeyRequestRow & { key_name: string })[]; totalCount: number } {
    const where = keyId === null ? 'r.community_id = @communityId' : 'r.community_id = @communityId AND r.key_id = @keyId';
    const total = this.db.prepare(`SELECT COUNT(*) AS n FROM api_key_requests r WHERE ${where}`).get({ communityId, keyId }) as { n: number };
    const rows = this.db
      .prepare(
        `SELECT r.*, k.name AS key_name FROM api_key_requests r JOIN api_keys k ON k.id = r.key_id
         WHERE ${where} ORDER BY r.created_at DESC, r.id LIMIT @limit OFFSET @offset`,
      )
      .all({ communityId, keyId, limit, offset }) as (ApiKeyRequestRow & { key_name: string })[];
    return { rows, totalCount: total.n };
  }
}

export function toApiKeyRecord(row: ApiKeyRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    name: row.name,
    keyPrefix: row.key_prefix,
    scopes: JSON.parse(row.scopes) as string[],
    isActive: row.is_active === 1,
    expiresAt: row.expires_at ?? undefined,
    lastUsedAt: row.last_used_at ?? undefined,
    requestCount: row.request_count,
    createdAt: row.created_at,
  });
}
