import type { Db } from '../db/database.js';
import { hashToken, newOpaqueToken } from '../auth/opaque-token.js';

/** The kinds of community e-mail a member can turn off, as named on the unsubscribe page. */
export const emailContentTypes = ['posts', 'events', 'courses', 'broadcasts'] as const;
export type EmailContentType = (typeof emailContentTypes)[number];

export function isEmailContentType(value: string): value is EmailContentType {
  return (emailContentTypes as readonly string[]).includes(value);
}

// Links sit in mailboxes for a long time; a month keeps old mails useful without living for ever.
const linkLifetimeMs = 30 * 24 * 3_600_000;

export interface UnsubscribeTarget {
  userId: string;
  communityId: string;
  communityName: string;
  contentType: string;
}

/** Unsubscribe links of community e-mails: stored hashed, usable more than once (a second click changes nothing). */
export class UnsubscribeLinks {
  constructor(private readonly db: Db) {}

  issue(userId: string, communityId: string, contentType: EmailContentType): string {
    const token = newOpaqueToken();
    this.db
      .prepare('INSERT INTO email_unsubscribe_tokens (token_hash, user_id, community_id, content_type, expires_at) VALUES (?, ?, ?, ?, ?)')
      .run(hashToken(token), userId, communityId, contentType, Date.now() + linkLifetimeMs);
    return token;
  }

  /** The link's target, or undefined when the token is unknown or expired. */
  find(token: string): UnsubscribeTarget | undefined {
    const row = this.db
      .prepare(
        `SELECT t.user_id AS userId, t.community_id AS communityId, c.name AS communityName, t.content_type AS contentType, t.expires_at AS expiresAt
         FROM email_unsubscribe_tokens t JOIN communities c ON c.id = t.community_id WHERE t.token_hash = ?`,
      )
      .get(hashToken(token)) as (UnsubscribeTarget & { expiresAt: number }) | undefined;
    if (!row || row.expiresAt <= Date.now()) return undefined;
    const { expiresAt: _expiresAt, ...target } = row;
    return target;
  }

  optOut(target: UnsubscribeTarget): void {
    this.db
      .prepare('INSERT OR IGNORE INTO email_opt_outs (user_id, community_id, content_type, opted_out_at) VALUES (?, ?, ?, ?)')
      .run(target.userId, target.communityId, target.contentType, new Date().toISOString());
  }
}
